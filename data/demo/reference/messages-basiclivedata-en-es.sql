-- Messages of the basic live data screen, in English (1) and Spanish (3).
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13701, 0, '', 'Mensaje_ConectarBLD', 0, 13701),
    (13702, 0, '', 'Mensaje_NOBLD', 0, 13702),
    (13703, 0, '', 'Mensaje_IntenteloDeNuevo', 0, 13703);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (137011, 'Connecting to the vehicle for its basic live data...', 13701, 1),
    (137013, 'Conectando con el vehículo para sus datos básicos...', 13701, 3),
    (137021, 'The vehicle delivers no basic live data.', 13702, 1),
    (137023, 'El vehículo no entrega datos básicos.', 13702, 3),
    (137031, 'Please try again.', 13703, 1),
    (137033, 'Inténtelo de nuevo.', 13703, 3);
