-- Diagnosis functions of the demo systems (the system actions shown on the function screens), model
-- groups with their pictures, and the brake-modulator pictures.

-- Function texts in English (1) and Spanish (3).
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES
    ('Fault memory', 1, 1), ('Memoria de averías', 1, 3),
    ('Live data', 2, 1), ('Datos en tiempo real', 2, 3),
    ('Component tests', 3, 1), ('Pruebas de componentes', 3, 3);

-- Fault reading of every system, the live-value groups and the first component tests are functions.
UPDATE TDB14 SET FLD16 = -1, FLD17 = 1 WHERE FLD03 = 1 AND FLD04 = 0;
UPDATE TDB14 SET FLD16 = -1, FLD17 = 2 WHERE FLD01 IN (1004, 1104, 1203, 1303, 1402, 1503);
UPDATE TDB14 SET FLD16 = -1, FLD17 = 3 WHERE FLD01 IN (1008, 1205);

-- Model groups: the two H500 generations under one picture and help text.
INSERT INTO TDB223 (FLD02, FLD03, FLD04, FLD05) VALUES (1, 10101, 501, 1), (1, 10102, 501, 1);
INSERT INTO TDB86 (FLD01, FLD03) VALUES (1, 'Files/groups/h500.png');

-- Brake-modulator pictures.
INSERT INTO TDB93 (FLD01, FLD03) VALUES (1, 'modulator_4s4m.png'), (2, 'modulator_trailer.png');

-- Every demo system has diagnosis software except the body controller, which is diagnosed by hand from
-- its information.
UPDATE TDB28 SET FLD08 = -1 WHERE FLD01 <> 3005;
UPDATE TDB28 SET FLD07 = -1 WHERE FLD01 IN (3003, 3005);
