-- Messages of the connection instructions (the page texts, the box and tab captions and the texts
-- for a missing picture), in English (1) and Spanish (3). Key ids 7221-7240, TDB60 rows 72201-72280.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7221, 0, '', 'Mensaje_SeleccioneConector', 0, 7221),
    (7222, 0, '', 'Mensaje_ConecteConector', 0, 7222),
    (7223, 0, '', 'Etiqueta_Conector', 0, 7223),
    (7224, 0, '', 'Etiqueta_UNIAdapter', 0, 7224),
    (7225, 0, '', 'Descripcion_ImgPin_Out', 0, 7225),
    (7226, 0, '', 'mensaje_ConectorDirecto', 0, 7226),
    (7227, 0, '', 'Mensaje_ConectorNoDisponible', 0, 7227),
    (7228, 0, '', 'Mensaje_DescripcionPinConector', 0, 7228),
    (7229, 0, '', 'Mensaje_InformacionMultipuntas', 0, 7229),
    (7230, 0, '', 'Mensaje_Informativo_NoInfo3', 0, 7230);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (72201, 'Choose the connection and plug the VCI in:', 7221, 1),
    (72202, 'Elija la conexión y conecte la VCI:', 7221, 3),
    (72203, 'Plug the VCI into this socket:', 7222, 1),
    (72204, 'Conecte la VCI a esta toma:', 7222, 3),
    (72205, 'Connector', 7223, 1),
    (72206, 'Conector', 7223, 3),
    (72207, 'Universal adapter', 7224, 1),
    (72208, 'Adaptador universal', 7224, 3),
    (72209, 'Pin-out', 7225, 1),
    (72210, 'Asignación de pines', 7225, 3),
    (72211, 'Direct connector', 7226, 1),
    (72212, 'Conector directo', 7226, 3),
    (72213, 'No picture of the socket location is available', 7227, 1),
    (72214, 'No hay imagen de la ubicación de la toma', 7227, 3),
    (72215, 'Use the pin-out and the instructions', 7228, 1),
    (72216, 'Use la asignación de pines y las instrucciones', 7228, 3),
    (72217, 'The multi-pin cable can be used as well.', 7229, 1),
    (72218, 'También puede usarse el cable multipunta.', 7229, 3),
    (72219, 'No picture available', 7230, 1),
    (72220, 'No hay imagen disponible', 7230, 3);
