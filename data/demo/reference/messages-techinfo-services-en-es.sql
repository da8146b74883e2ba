-- Messages of the service plan screen and the model-information menu, in English (1) and Spanish (3).
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (8821, 0, '', 'Mensaje_ObservacionesComentarios', 0, 8821),
    (8822, 0, '', 'Mensaje_DocModoExperto', 0, 8822),
    (8823, 0, '', 'Mensaje_FicheroNoValido', 0, 8823);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (88211, 'Comments', 8821, 1), (88212, 'Observaciones', 8821, 3),
    (88221, 'No PDF viewer is installed: the document cannot be opened.', 8822, 1),
    (88222, 'No hay ningún visor de PDF instalado: el documento no se puede abrir.', 8822, 3),
    (88231, 'The document file is not valid.', 8823, 1), (88232, 'El fichero del documento no es válido.', 8823, 3);
