-- Messages of the printed sheet, the time profile, the snapshot panel, the advanced trace and the
-- validation mark, in English (1) and Spanish (3); the validation panel's labels as control texts of
-- the main form.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7301, 0, '', 'Mensaje_CopyRightQM', 0, 7301),
    (7302, 0, '', 'Mensaje_NoGraficadas', 0, 7302),
    (7303, 0, '', 'Mensaje_Grabando', 0, 7303),
    (7304, 0, '', 'Mensaje_EnPausa', 0, 7304),
    (7305, 0, '', 'Mensaje_Reseteando', 0, 7305),
    (7306, 0, '', 'Mensaje_Parar', 0, 7306),
    (7307, 0, '', 'Mensaje_ResetRTComAvanzado', 0, 7307),
    (7308, 0, '', 'Mensaje_GuardarRTCOM', 0, 7308);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (70001, 'Korvex Truck diagnosis. The values printed are those the control unit reported at the time of printing; check them against the vehicle maker''s specifications before any repair.', 7301, 1),
    (70002, 'Diagnosis Korvex Truck. Los valores impresos son los que la unidad de control indicó al imprimir; compruébelos con las especificaciones del fabricante antes de reparar.', 7301, 3),
    (70003, 'No value of this screen can be graphed.', 7302, 1), (70004, 'Ningún valor de esta pantalla se puede representar en gráfica.', 7302, 3),
    (70005, 'Recording', 7303, 1), (70006, 'Grabando', 7303, 3),
    (70007, 'Paused', 7304, 1), (70008, 'En pausa', 7304, 3),
    (70009, 'Resetting', 7305, 1), (70010, 'Reseteando', 7305, 3),
    (70011, 'Stopped', 7306, 1), (70012, 'Parado', 7306, 3),
    (70013, 'Empty the recording made so far?', 7307, 1), (70014, '¿Vaciar la grabación hecha hasta ahora?', 7307, 3),
    (70015, 'Hand the session trace and the recording over?', 7308, 1), (70016, '¿Entregar la traza de la sesión y la grabación?', 7308, 3);
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7320, 7, 'AXKorvex_Truck', 'Panel_MensajeMarcaVal.Panel_CabMensajeMarcaVal.Label_CabMensajeMarcaVal', 2, 7320),
    (7321, 7, 'AXKorvex_Truck', 'Panel_MensajeMarcaVal.Label_CabSelMarca', 2, 7321),
    (7322, 7, 'AXKorvex_Truck', 'Panel_MensajeMarcaVal.Label_CabComentarioMarcaVal', 2, 7322);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (70201, 'VALIDATION MARK', 7320, 1), (70202, 'MARCA DE VALIDACIÓN', 7320, 3),
    (70203, 'Result of the test', 7321, 1), (70204, 'Resultado de la prueba', 7321, 3),
    (70205, 'Comment', 7322, 1), (70206, 'Comentario', 7322, 3);
