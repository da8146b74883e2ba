-- Messages of the fault-code screen: the fault grid's code and presence headers, the header of the fault
-- count, and the captions and hints of its read-again and erase buttons; in English (1) and Spanish (3).
-- Key ids and text ids 8600-8609, TDB60 rows 38600-38619.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (8600, 0, '', 'Mensaje_CodigoErrorMay', 0, 8600),
    (8601, 0, '', 'Mensaje_PresenciaError', 0, 8601),
    (8602, 0, '', 'Mensaje_NrErrores', 0, 8602),
    (8603, 7, 'AXKorvex_Truck', 'Frame_Diagnosis.RoundButton_ReadErrors', 21, 8603),
    (8604, 7, 'AXKorvex_Truck', 'Frame_Diagnosis.RoundButton_DeleteErrors', 21, 8604),
    (8605, 7, 'AXKorvex_Truck', 'Frame_Diagnosis.RoundButton_ReadErrors', 13, 8605),
    (8606, 7, 'AXKorvex_Truck', 'Frame_Diagnosis.RoundButton_DeleteErrors', 13, 8606);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (38600, 'FAULT CODE', 8600, 1),
    (38601, 'CÓDIGO DE ERROR', 8600, 3),
    (38602, 'Presence', 8601, 1),
    (38603, 'Presencia', 8601, 3),
    (38604, 'Faults read: ', 8602, 1),
    (38605, 'Errores leídos: ', 8602, 3),
    (38606, 'Read again', 8603, 1),
    (38607, 'Leer de nuevo', 8603, 3),
    (38608, 'Erase', 8604, 1),
    (38609, 'Borrar', 8604, 3),
    (38610, 'Read the fault memory of the control unit again', 8605, 1),
    (38611, 'Leer de nuevo la memoria de errores de la unidad de control', 8605, 3),
    (38612, 'Erase the fault memory of the control unit', 8606, 1),
    (38613, 'Borrar la memoria de errores de la unidad de control', 8606, 3);
