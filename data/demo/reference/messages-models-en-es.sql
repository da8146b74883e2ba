-- Messages of the model, engine and trade-name help screens, in English (1) and Spanish (3). Key ids
-- and text ids 9840-9847, TDB60 rows 26840-26855; Etiqueta_DESCONOCIDO is the VIN Back goes on with
-- when the VIN keyboard has no VIN information.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (9840, 0, '', 'Mensaje_FamiliaModelo', 0, 9840),
    (9841, 0, '', 'Mensaje_SeleccionaModelo', 0, 9841),
    (9842, 0, '', 'Mensaje_SeleccioneMotorizacionModelo', 0, 9842),
    (9843, 0, '', 'Mensaje_InstruccionesDenComercialesBrakes1', 0, 9843),
    (9844, 0, '', 'Mensaje_InstruccionesDenComercialesBrakes2', 0, 9844),
    (9845, 0, '', 'Mensaje_InstruccionesDenComercialesEngine', 0, 9845),
    (9846, 7, 'AXKorvex_Truck', 'Frame_HelpDenComerciales.NxHeaderPanel_Instruction', 17, 9846),
    (9847, 0, '', 'Etiqueta_DESCONOCIDO', 0, 9847);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (26840, 'Model family', 9840, 1),
    (26841, 'Familia de modelos', 9840, 3),
    (26842, 'Select a model', 9841, 1),
    (26843, 'Seleccione un modelo', 9841, 3),
    (26844, 'Select the engine of the model', 9842, 1),
    (26845, 'Seleccione la motorización del modelo', 9842, 3),
    (26846, 'Look for the modulators fitted to the vehicle and compare them with the picture below. ', 9843, 1),
    (26847, 'Busque los moduladores montados en el vehículo y compárelos con la imagen inferior. ', 9843, 3),
    (26848, 'Choose the trade name whose number of sensors and modulators matches (for example 4S/4M).', 9844, 1),
    (26849, 'Elija la denominación cuyo número de sensores y moduladores coincida (por ejemplo 4S/4M).', 9844, 3),
    (26850, 'Read the type plate of the engine control unit and choose the trade name printed on it.', 9845, 1),
    (26851, 'Lea la placa de la unidad de control del motor y elija la denominación impresa en ella.', 9845, 3),
    (26852, 'Instructions', 9846, 1),
    (26853, 'Instrucciones', 9846, 3),
    (26854, 'UNKNOWN', 9847, 1),
    (26855, 'DESCONOCIDO', 9847, 3);
