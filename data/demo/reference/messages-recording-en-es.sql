-- Messages of the printed sheet, the time profile, the snapshot panel, the advanced trace and the
-- validation mark, in English (1) and Spanish (3); the validation panel's labels as control texts of
-- the main form.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7001, 0, '', 'Mensaje_CopyRightQM', 0, 7001),
    (7002, 0, '', 'Mensaje_NoGraficadas', 0, 7002),
    (7003, 0, '', 'Mensaje_Grabando', 0, 7003),
    (7004, 0, '', 'Mensaje_EnPausa', 0, 7004),
    (7005, 0, '', 'Mensaje_Reseteando', 0, 7005),
    (7006, 0, '', 'Mensaje_Parar', 0, 7006),
    (7007, 0, '', 'Mensaje_ResetRTComAvanzado', 0, 7007),
    (7008, 0, '', 'Mensaje_GuardarRTCOM', 0, 7008);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (70001, 'Korvex Truck diagnosis. The values printed are those the control unit reported at the time of printing; check them against the vehicle maker''s specifications before any repair.', 7001, 1),
    (70002, 'Diagnosis Korvex Truck. Los valores impresos son los que la unidad de control indicó al imprimir; compruébelos con las especificaciones del fabricante antes de reparar.', 7001, 3),
    (70003, 'No value of this screen can be graphed.', 7002, 1), (70004, 'Ningún valor de esta pantalla se puede representar en gráfica.', 7002, 3),
    (70005, 'Recording', 7003, 1), (70006, 'Grabando', 7003, 3),
    (70007, 'Paused', 7004, 1), (70008, 'En pausa', 7004, 3),
    (70009, 'Resetting', 7005, 1), (70010, 'Reseteando', 7005, 3),
    (70011, 'Stopped', 7006, 1), (70012, 'Parado', 7006, 3),
    (70013, 'Empty the recording made so far?', 7007, 1), (70014, '¿Vaciar la grabación hecha hasta ahora?', 7007, 3),
    (70015, 'Hand the session trace and the recording over?', 7008, 1), (70016, '¿Entregar la traza de la sesión y la grabación?', 7008, 3);
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7020, 7, 'AXKorvex_Truck', 'Panel_MensajeMarcaVal.Panel_CabMensajeMarcaVal.Label_CabMensajeMarcaVal', 2, 7020),
    (7021, 7, 'AXKorvex_Truck', 'Panel_MensajeMarcaVal.Label_CabSelMarca', 2, 7021),
    (7022, 7, 'AXKorvex_Truck', 'Panel_MensajeMarcaVal.Label_CabComentarioMarcaVal', 2, 7022);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (70201, 'VALIDATION MARK', 7020, 1), (70202, 'MARCA DE VALIDACIÓN', 7020, 3),
    (70203, 'Result of the test', 7021, 1), (70204, 'Resultado de la prueba', 7021, 3),
    (70205, 'Comment', 7022, 1), (70206, 'Comentario', 7022, 3);
