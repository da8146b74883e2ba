-- Technical documents of the demo: the bulletin TB-0001 (four pages, English and Spanish) on the ABS
-- of the H500 tractor, its file enciphered under "DFilesB" by the installation builder.
INSERT INTO TDB144 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 0, 'TB-0001.xml', -1, 2, 1);
INSERT INTO TDB145 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 'TB-0001 Air brake modulator: warning lamp at rest', 1, 1),
    (2, 'TB-0001 Modulador de freno neumático: testigo encendido en parado', 3, 1);
INSERT INTO TDB146 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 1, 101, 1011, 10101, 50003);
-- The gallery of page elements: GAL-0001 (four pages: rows, a column table and every line kind, the
-- last page landscape; one file a language, as lines carry one language) and GAL-0002, a report-marked
-- document with the report page header.
INSERT INTO TDB144 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (2, 0, 'GAL-0001-en.xml', -1, 2, 2),
    (3, 0, 'GAL-0001-es.xml', -1, 2, 3),
    (4, 0, 'GAL-0002.xml', -1, 2, 4);
INSERT INTO TDB145 (FLD01, FLD02, FLD03, FLD04) VALUES
    (3, 'GAL-0001 Gallery of page elements', 1, 2),
    (4, 'GAL-0001 Galería de elementos de página', 3, 3),
    (5, 'GAL-0002 Report page header', 1, 4),
    (6, 'GAL-0002 Cabecera de informe', 3, 4);
INSERT INTO TDB146 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (2, 2, 101, 1011, 10101, 50003),
    (3, 3, 101, 1011, 10101, 50003),
    (4, 4, 101, 1011, 10101, 50003);
