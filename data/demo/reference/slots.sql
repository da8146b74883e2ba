-- Text slots. Project 0: message keys (FLD04) and help-icon entries (kind 24). Project 7: the control
-- texts of display layout 7 (the demo template's application id), by owner (FLD03: the form or frame
-- component name) and dotted component path (FLD04). Text ids: 1001-1099 messages and help icons,
-- 1201-1299 control texts (the unit names use 2001 and up).
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 0, '', 'Mensaje_Espera', 0, 1001),
    (2, 0, '', 'Mensaje_Completado', 0, 1002),
    (3, 0, '', 'Mensaje_Codigo', 0, 1003),
    (4, 0, '', 'Mensaje_ExportOK', 0, 1004),
    (5, 0, '', 'Mensaje_AccesoRestringido', 0, 1005),
    (6, 0, '', 'Mensaje_Error4', 0, 1006),
    (7, 0, '', 'Mensaje_Todos', 0, 1007),
    (8, 0, '', 'Mensaje_ReferenciaEcuNoReconocida', 0, 1008),
    (9, 0, '', 'Cabecera_BorradoErrores', 0, 1009),
    (10, 0, '', 'Mensaje_Ordenador', 0, 1010),
    (50, 0, 'FrameSeleccionModelo', 'ImageAyudaModelo', 24, 1050),
    (51, 0, 'FrameSeleccionMotor', 'ImageAyudaMotor', 24, 1051),
    (101, 7, 'AXKorvex_Truck', '', 0, 1201),
    (102, 7, 'AXKorvex_Truck', 'PanelBotonera.BitBtnContinuar', 1, 1202),
    (103, 7, 'AXKorvex_Truck', 'PanelBotonera.BitBtnAtras', 1, 1203),
    (104, 7, 'AXKorvex_Truck', 'PanelInformacion.LabelVehiculo', 2, 1204),
    (105, 7, 'AXKorvex_Truck', 'PanelInformacion.LabelSistema', 2, 1205),
    (106, 7, 'AXKorvex_Truck', 'PanelBotonera.BitBtnAtras', 13, 1206),
    (120, 7, 'AXKorvex_Truck', 'FrameSeleccionModelo.LabelTitulo', 2, 1220),
    (121, 7, 'AXKorvex_Truck', 'FrameSeleccionModelo.CheckBoxFavoritos', 14, 1221);
