-- The Voxar retarder (system 3653, the trade name the demo truck's retarder is read with) has firmware
-- variants: the unit's firmware value matches none of them, so the reading connects it with its
-- reference unknown and the session engine groups the visible codes of its oil temperature fault 520:
-- three codes, each with its own text. Ids: variant 14101, fault rows 14102-14103, texts 14101-14103.
INSERT INTO TDB161 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (14101, '14101', 14101, 3653, 1, -1, '', 0);
-- The variant offers the retarder's fault reading and erasing (system actions 13105-13106).
INSERT INTO TDB162 (FLD02, FLD03) VALUES (14101, 13105), (14101, 13106);
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD05, FLD08, FLD09, FLD10, FLD13, FLD14) VALUES
    (14102, 3653, '520', 0, 1, 14102, 'SID 521', 0, 0),
    (14103, 3653, '520', 0, 1, 14103, 'SID 522', 0, 0);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Retarder firmware (base)', 14101, 1), ('Firmware del retardador (base)', 14101, 3),
    ('Retarder oil temperature sensor supply', 14102, 1),
    ('Alimentación del sensor de temperatura del aceite del retardador', 14102, 3),
    ('Retarder oil temperature sensor ground', 14103, 1),
    ('Masa del sensor de temperatura del aceite del retardador', 14103, 3);
