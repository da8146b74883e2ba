-- Technical documents of the demo: the bulletin TB-0001 (three pages, English and Spanish) on the ABS
-- of the H500 tractor, its file enciphered under "DFilesB" by the installation builder.
INSERT INTO TDB144 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 0, 'TB-0001.xml', -1, 2, 1);
INSERT INTO TDB145 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 'TB-0001 Air brake modulator: warning lamp at rest', 1, 1),
    (2, 'TB-0001 Modulador de freno neumático: testigo encendido en parado', 3, 1);
INSERT INTO TDB146 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 1, 101, 1011, 10101, 50003);
