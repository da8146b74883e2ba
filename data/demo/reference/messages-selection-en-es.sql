-- Messages of the system selection and of what Continue does from it: the waits, the favourites menu, the
-- empty system list, the overview's parameter-file question and the screen's captions; in English (1)
-- and Spanish (3). Key ids and
-- text ids 9661-9679, TDB60 rows 26161-26199.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (9661, 0, '', 'Mensaje_CargandoInfoSistema', 0, 9661),
    (9662, 0, '', 'Mensaje_DiagnosisNoDisponible', 0, 9662),
    (9663, 0, '', 'Mensaje_AddFavoritos', 0, 9663),
    (9664, 0, '', 'Mensaje_DetectandoSistemas', 0, 9664),
    (9665, 0, '', 'Mensaje_ErrorPWM', 0, 9665),
    (9668, 7, 'AXKorvex_Truck', 'Frame_SeleccionSistema.NxHeaderPanel_TipoSistema', 17, 9668),
    (9669, 7, 'AXKorvex_Truck', 'Frame_SeleccionSistema.NxHeaderPanel_Sistema', 17, 9669),
    (9670, 7, 'AXKorvex_Truck', 'Frame_SeleccionSistema.RoundButton_Search', 21, 9670);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (26161, 'Loading the system information...', 9661, 1),
    (26162, 'Cargando la información del sistema...', 9661, 3),
    (26163, 'No diagnosis is available for this vehicle.', 9662, 1),
    (26164, 'No hay diagnosis disponible para este vehículo.', 9662, 3),
    (26165, 'Add to favourites', 9663, 1),
    (26166, 'Añadir a favoritos', 9663, 3),
    (26167, 'Detecting the systems of the vehicle', 9664, 1),
    (26168, 'Detectando los sistemas del vehículo', 9664, 3),
    (26169, 'The parameter file of a system could not be loaded. Continue with the system overview?', 9665, 1),
    (26170, 'No se ha podido cargar el fichero de parámetros de un sistema. ¿Continuar con la vista general?', 9665, 3),
    (26175, 'System types', 9668, 1),
    (26176, 'Tipos de sistema', 9668, 3),
    (26177, 'Systems', 9669, 1),
    (26178, 'Sistemas', 9669, 3),
    (26179, 'Search', 9670, 1),
    (26180, 'Buscar', 9670, 3);
