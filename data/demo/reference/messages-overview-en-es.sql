-- Messages of the system overview and the system scan screens: the erase run's button, question and wait
-- header, the cancel wait, and the row texts of a control unit whose reference or system was not
-- identified; in English (1) and Spanish (3). Key ids 98501-98506, TDB60 rows 98601-98612.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (98501, 0, '', 'Mensaje_BorrarErroresOverview', 0, 98501),
    (98502, 0, '', 'Mensaje_ConfirmarBorrado', 0, 98502),
    (98503, 0, '', 'Mensaje_BorradoErrores', 0, 98503),
    (98504, 0, '', 'mensaje_FinalizandoProceso', 0, 98504),
    (98505, 0, '', 'mensaje_ReferenciaECUDes', 0, 98505),
    (98506, 0, '', 'mensaje_NoIdentificado', 0, 98506);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (98601, 'Erase faults', 98501, 1),
    (98602, 'Borrar errores', 98501, 3),
    (98603, 'The fault memories of every system with faults will be erased. Go on?', 98502, 1),
    (98604, 'Se borrará la memoria de errores de todos los sistemas con errores. ¿Continuar?', 98502, 3),
    (98605, 'ERASING FAULTS', 98503, 1),
    (98606, 'BORRANDO ERRORES', 98503, 3),
    (98607, 'Ending the process...', 98504, 1),
    (98608, 'Finalizando el proceso...', 98504, 3),
    (98609, 'unknown control unit reference', 98505, 1),
    (98610, 'referencia de la unidad de control desconocida', 98505, 3),
    (98611, 'not identified', 98506, 1),
    (98612, 'no identificado', 98506, 3);
