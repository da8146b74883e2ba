-- Messages of the technical-data screen and of the system information menu, in English (1) and Spanish
-- (3). Key ids and text ids 8650-8659, TDB60 rows 28650-28669. The dosing documents' and the PDF viewer's
-- messages are those of the technical information's and the service plan's files.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (8650, 0, '', 'Etiqueta_Componentes', 0, 8650),
    (8651, 0, '', 'Etiqueta_Configuraciones', 0, 8651),
    (8652, 0, '', 'Mensaje_VerEsquema', 0, 8652),
    (8657, 0, '', 'Mensaje_Buscar', 0, 8657);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (28650, 'Components', 8650, 1), (28651, 'Componentes', 8650, 3),
    (28652, 'Configurations', 8651, 1), (28653, 'Configuraciones', 8651, 3),
    (28654, 'View wiring diagram', 8652, 1), (28655, 'Ver esquema', 8652, 3),
    (28664, 'Search', 8657, 1), (28665, 'Buscar', 8657, 3);
