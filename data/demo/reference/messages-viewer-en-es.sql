-- Messages of the document viewer: the error panel of a print job that failed; in English (1) and
-- Spanish (3). Key ids and text ids 9981-9989, TDB60 rows 29801-29899.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (9981, 0, '', 'Mensaje_ErrorImpresion', 0, 9981),
    (9982, 0, '', 'Cabecera_ErrorImpresion', 0, 9982);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (29801, 'The document could not be printed. Check the printer and try again.', 9981, 1),
    (29802, 'No se ha podido imprimir el documento. Compruebe la impresora e inténtelo de nuevo.', 9981, 3),
    (29803, 'Printing', 9982, 1),
    (29804, 'Impresión', 9982, 3);
