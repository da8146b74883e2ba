-- Messages of the function groups and the function menu (the disconnection wait, the summary-graph
-- question, the measurement-groups entry) and the control texts of their header and question, in English (1) and Spanish (3).
-- Key ids 7721-7740, TDB60 rows 77201-77280.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7721, 0, '', 'Mensaje_EsperaDesconexion', 0, 7721),
    (7722, 0, '', 'Mensaje_VerGraficas', 0, 7722),
    (7723, 0, '', 'Mensaje_GruposDefinidosUsuario', 0, 7723),
    (7724, 0, '', 'Mensaje_NoMostrarSesion', 0, 7724),
    -- Control texts of the function screens (the header captions and the plate-printing question).
    (7725, 7, 'AXKorvex_Truck', 'Frame_TipoAccion.NxHeaderPanel_TipoAccion', 17, 7725),
    (7726, 7, 'AXKorvex_Truck', 'Frame_Accion.Label_CabMensaje', 2, 7726),
    (7727, 7, 'AXKorvex_Truck', 'Frame_Accion.Label_Mensaje', 2, 7727),
    (7728, 7, 'AXKorvex_Truck', 'Frame_Accion.RoundButton_Aceptar', 21, 7728),
    (7729, 7, 'AXKorvex_Truck', 'Frame_Accion.RoundButton_Cancelar', 21, 7729);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (77201, 'Disconnecting, please wait...', 7721, 1),
    (77202, 'Desconectando, espere por favor...', 7721, 3),
    (77203, 'The function recorded graphs. Do you want to see them?', 7722, 1),
    (77204, 'La función ha registrado gráficas. ¿Desea verlas?', 7722, 3),
    (77205, ' User-defined measurement groups ', 7723, 1),
    (77206, ' Grupos de medidas definidos por el usuario ', 7723, 3),
    (77207, 'Do not show again in this session', 7724, 1),
    (77208, 'No volver a mostrar en esta sesión', 7724, 3),
    (77209, 'Function groups', 7725, 1),
    (77210, 'Grupos de funciones', 7725, 3),
    (77211, 'Plate printing', 7726, 1),
    (77212, 'Impresión de placa', 7726, 3),
    (77213, 'The control unit can print its data plate first. Do you want to print the plate before the function?', 7727, 1),
    (77214, 'La unidad de control puede imprimir antes su placa de datos. ¿Desea imprimir la placa antes de la función?', 7727, 3),
    (77215, 'Print', 7728, 1),
    (77216, 'Imprimir', 7728, 3),
    (77217, 'Skip', 7729, 1),
    (77218, 'Omitir', 7729, 3);
