-- Two more functions of the ABS (3003, reference 1418) in the group 23 "Measurements", whose type 72 then
-- lists its functions (no longer final) and, since the first of them by name is a live-values function,
-- the user-defined measurement groups after them:
-- - the lighting load (action 13201, code 1320, treatment 3), answered by the VCI with the message 13201 of
--   treatment 5, whose first label is an information text shown above the table; label 1 is the unit,
--   label 2 the table's title and the name/value pairs follow;
-- - the charging system (action 13203, code 1321, treatment 6, system action 13210), a live-values function
--   of four measurements (entries and label texts 13211-13214), the one the measurement groups are made of.
UPDATE TDB31 SET FLD03 = 0 WHERE FLD01 = 72;
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13201, 'Carga de alumbrado', 1320, 72, 3, 13201),
    (13203, 'Sistema de carga', 1321, 72, 6, 13203);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Lighting load', 13201, 1), ('Carga de alumbrado', 13201, 3),
    ('Charging system', 13203, 1), ('Sistema de carga', 13203, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13201, 1418, 13201, 0, 0, 0, 0, 0, 0, 0, 0, 0, 61, 0),
    (13210, 1418, 13203, 0, 0, 0, 0, 0, 0, 0, 0, 0, 62, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES (6, 13201), (7, 13201), (6, 13210), (7, 13210);
INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES (13201, 'BODY_LIGHTING_LOAD', 5);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Switch the low beams and the marker lights on and keep the engine at idle.|V|Lighting load|Supply with lights on|#|Lamp circuit|#', 13201, 1),
    ('Encienda las luces de cruce y de gálibo y mantenga el motor al ralentí.|V|Carga de alumbrado|Alimentación con luces|#|Circuito de lámparas|#', 13201, 3);

-- The charging system's measurements: the label texts, then the entries (help id FLD04, display order FLD05,
-- unit FLD07, expected range FLD08-FLD09, resolution FLD10, state FLD11, representation FLD12, display
-- range FLD14-FLD15, step FLD16), for both ABS variants.
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Battery voltage|# V', 13211, 1), ('Tensión de batería|# V', 13211, 3),
    ('Alternator output|# V', 13212, 1), ('Salida del alternador|# V', 13212, 3),
    ('Charge warning lamp|#', 13213, 1), ('Testigo de carga|#', 13213, 3),
    ('Alternator temperature|# °C', 13214, 1), ('Temperatura del alternador|# °C', 13214, 3);
INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD14, FLD15, FLD16) VALUES
    (13211, 13210, 13211, 0, 1, 11, 22, 30, 1, 0, 3, 0, 0, 32, 4),
    (13212, 13210, 13212, 0, 2, 11, 26, 30, 1, 0, 3, 0, 0, 32, 4),
    (13213, 13210, 13213, 0, 3, NULL, 0, 0, 2, -1, 0, 0, 0, 0, 0),
    (13214, 13210, 13214, 0, 4, 4, -20, 110, 2, 0, 2, 0, -40, 140, 20);
INSERT INTO TDB163 (FLD02, FLD03) VALUES
    (6, 13211), (7, 13211), (6, 13212), (7, 13212), (6, 13213), (7, 13213), (6, 13214), (7, 13214);
