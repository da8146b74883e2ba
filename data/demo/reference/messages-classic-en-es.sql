-- Messages of the classic communication road: the texts of the central error handler that the runtime
-- road does not share, and the connection's wait and progress texts; in English (1) and Spanish (3).
-- Key ids and text ids 9601-9649 (above the keys a test installation adds, so that its texts win), TDB60
-- rows 26001-26099.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (9601, 0, '', 'SubMensaje_Error3', 0, 9601),
    (9602, 0, '', 'SubMensaje_Error11', 0, 9602),
    (9603, 0, '', 'SubMensaje_Informativo4', 0, 9603),
    (9604, 0, '', 'Mensaje_ErrorMAC', 0, 9604),
    (9605, 0, '', 'Mensaje_ErrorLQT', 0, 9605),
    (9606, 0, '', 'Mensaje_ErrorPIC1', 0, 9606),
    (9607, 0, '', 'Mensaje_ErrorPIC2', 0, 9607),
    (9608, 0, '', 'Mensaje_ErrorPIC3', 0, 9608),
    (9609, 0, '', 'Etiqueta_AtencionMAY', 0, 9609),
    (9611, 0, '', 'Mensaje_IdentificandoInterface', 0, 9611),
    (9612, 0, '', 'Mensaje_EsperaConexion', 0, 9612),
    (9613, 0, '', 'Mensaje_Conectando', 0, 9613),
    (9614, 0, '', 'Mensaje_ObteniendoDatos', 0, 9614),
    (9615, 0, '', 'Mensaje_EsperaMAC', 0, 9615);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (26001, 'The request has timed out.', 9601, 1),
    (26002, 'Se ha agotado el tiempo de la petición.', 9601, 3),
    (26003, 'The data cannot be shown.', 9602, 1),
    (26004, 'Los datos no se pueden mostrar.', 9602, 3),
    (26005, 'The operation is not available.', 9603, 1),
    (26006, 'La operación no está disponible.', 9603, 3),
    (26007, 'The MAC address of the interface could not be read.', 9604, 1),
    (26008, 'No se ha podido leer la dirección MAC del interface.', 9604, 3),
    (26009, 'The interface program cannot be started.', 9605, 1),
    (26010, 'No se puede lanzar el programa del interface.', 9605, 3),
    (26011, 'The firmware file cannot be loaded.', 9606, 1),
    (26012, 'No es posible realizar la carga del fichero de firmware.', 9606, 3),
    (26013, 'Error while loading the firmware file.', 9607, 1),
    (26014, 'Error en la carga del fichero de firmware.', 9607, 3),
    (26015, 'The connection was lost while loading the firmware file.', 9608, 1),
    (26016, 'Se ha perdido la conexión durante la carga del fichero de firmware.', 9608, 3),
    (26017, 'ATTENTION', 9609, 1),
    (26018, 'ATENCIÓN', 9609, 3),
    (26021, 'Identifying the interface...', 9611, 1),
    (26022, 'Identificando el interface...', 9611, 3),
    (26023, 'Waiting for the connection...', 9612, 1),
    (26024, 'Esperando la conexión...', 9612, 3),
    (26025, 'Connecting...', 9613, 1),
    (26026, 'Conectando...', 9613, 3),
    (26027, 'Getting the data...', 9614, 1),
    (26028, 'Obteniendo los datos...', 9614, 3),
    (26029, 'Reading the MAC address of the interface...', 9615, 1),
    (26030, 'Leyendo la dirección MAC del interface...', 9615, 3);
-- Messages of a control unit the system does not know (interaction frames "Y" of treatment 4 and 5) and
-- of its selection menu (frame "S"). Message ids 1561-1569.
INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES
    (1561, 'BODY_UNKNOWN_ECU', 4),
    (1562, 'BODY_UNKNOWN_ECU_QUESTION', 5),
    (1563, 'BODY_SELECTION_MENU', 1);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Unknown control unit|The reference is not recognised', 1561, 1),
    ('Unidad de control desconocida|No se reconoce la referencia', 1561, 3),
    ('Unknown control unit|Reference not recognised|Press Continue to connect all the same|Connect as|Press Continue to use the base data', 1562, 1),
    ('Unidad de control desconocida|Referencia no reconocida|Pulse Continuar para conectar igualmente|Conectar como|Pulse Continuar para usar los datos base', 1562, 3),
    ('Select the control unit|Standard|Extended', 1563, 1),
    ('Seleccione la unidad de control|Estándar|Ampliada', 1563, 3);
