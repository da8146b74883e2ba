-- Messages of the session report and the graph report: the closing question and the report footer and
-- additional-information labels; in English (1) and Spanish (3). Key ids and text ids 9951-9969, TDB60
-- rows 29501-29599.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (9951, 0, '', 'Mensaje_InformeAbierto', 0, 9951),
    (9954, 0, '', 'Etiqueta_Observaciones', 0, 9954),
    (9955, 0, '', 'Etiqueta_Firma', 0, 9955),
    (9956, 0, '', 'Etiqueta_Fecha', 0, 9956),
    (9957, 0, '', 'Etiqueta_Hora', 0, 9957);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (29501, 'A diagnosis report is open. Do you want to finish it?', 9951, 1),
    (29502, 'Hay un informe de diagnosis abierto. ¿Desea finalizarlo?', 9951, 3),
    (29507, 'Remarks', 9954, 1),
    (29508, 'Observaciones', 9954, 3),
    (29509, 'Signature', 9955, 1),
    (29510, 'Firma', 9955, 3),
    (29511, 'Date', 9956, 1),
    (29512, 'Fecha', 9956, 3),
    (29513, 'Time', 9957, 1),
    (29514, 'Hora', 9957, 3);
