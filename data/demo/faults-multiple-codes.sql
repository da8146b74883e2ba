-- A fault with several visible codes on the runtime road: the engine control RT (system 3301, reference
-- 2301) as fitted to a model of its own, "Ridge 3 F" (model 14401, trade name 14401; the model's ABS,
-- trade name 14402, gives it its diagnosis functions). The engine control's trade name has no variants of
-- its own, so the unit is told apart by firmware only; a unit whose firmware reference is none of the
-- known ones is read with the base firmware variant 404, and its fault 640 is reported under the three
-- visible codes the reference data gives it. Ids 14401-14403 (faults, texts, variant links).
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (14401, 'Ridge 3 F', 103, 1031, 2019, 0, 'X15', NULL, -1, 4, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (14401, 'EMS RT-F', 'EMS-14401', 3301, 14401, 0, 1),
    (14402, 'ABS', 'ABS-14402', 3003, 14401, 0, 0);
-- The diagnostic socket's connection of the demo vehicles.
INSERT INTO TDB53 (FLD01, FLD02, FLD03, FLD04) VALUES (14401, 14401, 1, 1);
-- Faults: (id, system, code, option, component type, text, visible code, demo, long duration).
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD05, FLD08, FLD09, FLD10, FLD13, FLD14) VALUES
    (14401, 3301, '640', 31, 1, 14401, 'P0640', 0, 0),
    (14402, 3301, '640', 32, 1, 14402, 'P0641', 0, 0),
    (14403, 3301, '640', 33, 1, 14403, 'P0642', 0, 0);
INSERT INTO TDB164 (FLD01, FLD02, FLD03) VALUES (14401, 404, 14401), (14402, 404, 14402), (14403, 404, 14403);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Intake air heater circuit', 14401, 1), ('Circuito del calentador del aire de admisión', 14401, 3),
    ('Intake air heater relay', 14402, 1), ('Relé del calentador del aire de admisión', 14402, 3),
    ('Intake air heater supply', 14403, 1), ('Alimentación del calentador del aire de admisión', 14403, 3);
