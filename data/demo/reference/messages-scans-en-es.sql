-- Messages of the main window's scans and of the runtime road's selection answers, in English (1) and
-- Spanish (3).
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (6301, 0, '', 'Mensaje_SistemasPresentes0', 0, 6301),
    (6302, 0, '', 'mensaje_ErrorVIN3', 0, 6302),
    (6303, 0, '', 'Mensaje_ErrorVIN4', 0, 6303),
    (6304, 0, '', 'Mensaje_NoTieneConexiones', 0, 6304),
    (6305, 0, '', 'Mensaje_SistemasPresentesConcretos0', 0, 6305);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (63001, 'No system of the vehicle has answered.', 6301, 1), (63002, 'Ningún sistema del vehículo ha respondido.', 6301, 3),
    (63003, 'Check the connection to the vehicle and try again, or choose the vehicle manually.', 6302, 1), (63004, 'Compruebe la conexión con el vehículo e inténtelo de nuevo, o elija el vehículo manualmente.', 6302, 3),
    (63005, 'No vehicle identification number was read. Enter it or skip this step.', 6303, 1), (63006, 'No se ha leído el número de identificación del vehículo. Introdúzcalo u omita este paso.', 6303, 3),
    (63007, 'This system has no connections.', 6304, 1), (63008, 'Este sistema no tiene conexiones.', 6304, 3),
    (63009, 'No concrete control unit fits the answer of the identification.', 6305, 1), (63010, 'Ninguna unidad de control concreta corresponde a la respuesta de la identificación.', 6305, 3);
