-- Messages of the technical-data screen and of the system information menu, in English (1) and Spanish
-- (3). Key ids and text ids 8650-8659, TDB60 rows 28650-28669.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (8650, 0, '', 'Etiqueta_Componentes', 0, 8650),
    (8651, 0, '', 'Etiqueta_Configuraciones', 0, 8651),
    (8652, 0, '', 'Mensaje_VerEsquema', 0, 8652),
    (8653, 0, '', 'Mensaje_Kelva1', 0, 8653),
    (8654, 0, '', 'Mensaje_Kelva2', 0, 8654),
    (8655, 0, '', 'Mensaje_DocModoExperto', 0, 8655),
    (8656, 0, '', 'Mensaje_FicheroNoValido', 0, 8656),
    (8657, 0, '', 'Mensaje_Buscar', 0, 8657);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (28650, 'Components', 8650, 1), (28651, 'Componentes', 8650, 3),
    (28652, 'Configurations', 8651, 1), (28653, 'Configuraciones', 8651, 3),
    (28654, 'View wiring diagram', 8652, 1), (28655, 'Ver esquema', 8652, 3),
    (28656, 'Dosing system: operating manual', 8653, 1), (28657, 'Sistema dosificador: manual de uso', 8653, 3),
    (28658, 'Dosing system: installation manual', 8654, 1), (28659, 'Sistema dosificador: manual de instalación', 8654, 3),
    (28660, 'No viewer for PDF documents is set up on this computer.', 8655, 1),
    (28661, 'No hay ningún visor de documentos PDF configurado en este equipo.', 8655, 3),
    (28662, 'The document file is not valid or missing.', 8656, 1),
    (28663, 'El fichero del documento no es válido o no existe.', 8656, 3),
    (28664, 'Search', 8657, 1), (28665, 'Buscar', 8657, 3);
