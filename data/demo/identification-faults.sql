-- The fault memories of the demo truck's scanned control units (data/sim/demo.json, "vehicle"), read and
-- erased from the identification screen on the runtime road: each unit's fault reading (action code 3,
-- with the erase flag) ends with the fault-list step 254, its erasing is action code 1600. Ids: system
-- actions 13101-13116, steps 13101-13108, faults and texts 13101-13107.
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13101, 1651, 1, 0, 0, 1, -1, -1, -1, 0, 0, 0, 10, 0), (13102, 1651, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (13103, 1652, 1, 0, 0, 1, -1, -1, -1, 0, 0, 0, 10, 0), (13104, 1652, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (13105, 1653, 1, 0, 0, 1, -1, -1, -1, 0, 0, 0, 10, 0), (13106, 1653, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (13107, 1654, 1, 0, 0, 1, -1, -1, -1, 0, 0, 0, 10, 0), (13108, 1654, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (13109, 1655, 1, 0, 0, 1, -1, -1, -1, 0, 0, 0, 10, 0), (13110, 1655, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (13111, 1656, 1, 0, 0, 1, -1, -1, -1, 0, 0, 0, 10, 0), (13112, 1656, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (13113, 1657, 1, 0, 0, 1, -1, -1, -1, 0, 0, 0, 10, 0), (13114, 1657, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (13115, 1658, 1, 0, 0, 1, -1, -1, -1, 0, 0, 0, 10, 0), (13116, 1658, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (13101, 13101, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0), (13102, 13103, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0),
    (13103, 13105, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0), (13104, 13107, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0),
    (13105, 13109, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0), (13106, 13111, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0),
    (13107, 13113, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0), (13108, 13115, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0);
-- Each scanned system is told apart on the shared multiplexer code by its connection text (the unit's
-- code in the simulated vehicle, in hex).
UPDATE TDB28 SET FLD36 = '52313432' WHERE FLD01 IN (3651, 3653);
UPDATE TDB28 SET FLD36 = '52303631' WHERE FLD01 IN (3652, 3654);
UPDATE TDB28 SET FLD36 = '55313530' WHERE FLD01 = 3655;
UPDATE TDB28 SET FLD36 = '42313732' WHERE FLD01 IN (3656, 3657, 3658);
-- Fault texts: the brake control's valve fault text holds "<" and "&".
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD05, FLD08, FLD09, FLD10, FLD13, FLD14) VALUES
    (13101, 3653, '520', 1, 1, 13101, 'SID 520', 0, 0),
    (13104, 3653, '610', 4, 1, 13104, 'PID 610', 0, 0),
    (13105, 3657, '790', 5, 1, 13105, 'C0790', 0, 0),
    (13106, 3657, '2', 6, 6, 13106, NULL, 0, 0),
    (13107, 3655, '91', 7, 1, 13107, NULL, 0, 0);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Retarder oil temperature sensor', 13101, 1), ('Sensor de temperatura del aceite del retardador', 13101, 3),
    ('Retarder lever position', 13104, 1), ('Posición de la palanca del retardador', 13104, 3),
    ('Modulator valve supply < 9 V & relay open', 13105, 1), ('Alimentación de la válvula moduladora < 9 V & relé abierto', 13105, 3),
    ('Current below normal', 13106, 1), ('Corriente por debajo de lo normal', 13106, 3),
    ('Supply voltage', 13107, 1), ('Tensión de alimentación', 13107, 3);
