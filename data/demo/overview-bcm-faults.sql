-- The body controller's (system 3005, reference 1446) fault texts for the codes its runtime reading
-- reports in the system overview: the components 789 and 790 and the failure modes 2 and 3.
-- Faults: (id, system, code, option, component type (6 FMI), text, symptom). The door lock actuator's
-- fault leads to the symptom "Central locking does not lock the driver's door" and its three steps.
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD05, FLD08, FLD09, FLD12) VALUES
    (13500, 3005, '789', 1, 1, 13500, 0),
    (13501, 3005, '790', 2, 1, 13501, 13500),
    (13502, 3005, '2', 3, 6, 13502, 0),
    (13503, 3005, '3', 4, 6, 13503, 0);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Interior lighting circuit', 13500, 1), ('Circuito de iluminación interior', 13500, 3),
    ('Door lock actuator, driver side', 13501, 1), ('Actuador del cierre de la puerta del conductor', 13501, 3),
    ('Data erratic', 13502, 1), ('Datos erráticos', 13502, 3),
    ('Voltage above normal', 13503, 1), ('Tensión por encima de lo normal', 13503, 3);
INSERT INTO TDB200 (FLD01, FLD02) VALUES (13500, 13504);
-- Steps: (id, symptom, title, code, order, help, component, ..., parent step).
INSERT INTO TDB201 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD24) VALUES
    (13500, 13500, 13505, 'A', 1, 0),
    (13501, 13500, 13506, 'B', 2, 13500),
    (13502, 13500, 13507, 'C', 3, 13501);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES
    ('Central locking does not lock the driver''s door', 13504, 1),
    ('El cierre centralizado no bloquea la puerta del conductor', 13504, 3),
    ('Check the fuse of the central locking', 13505, 1), ('Compruebe el fusible del cierre centralizado', 13505, 3),
    ('Check the actuator''s connector in the door', 13506, 1),
    ('Compruebe el conector del actuador en la puerta', 13506, 3),
    ('Measure the actuator''s resistance', 13507, 1), ('Mida la resistencia del actuador', 13507, 3);
