-- The runtime vehicle's connection as the main window follows it: the brake control's connection action
-- (system action 23106) offers, beside its progress text (code 1) and its information step (code 2), a
-- second progress text (code 3) and an attention step (code 4). Labels 61101-61103, steps 65101-65102.
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (61101, 'STEP_61101', 0, 0, 1, 0, 0, 0),
    (61102, 'STEP_61102', 0, 1, 1, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Reading the brake control identification', 61101, 1), ('Leyendo la identificación del control de frenos', 61101, 3),
    ('OK|Keep the parking brake applied during the test', 61102, 1), ('Aceptar|Mantenga el freno de estacionamiento durante la prueba', 61102, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (65101, 23106, 61101, 0, 3, 2, 0, 0, NULL, NULL, 0),
    (65102, 23106, 61102, 0, 4, 24, 0, 0, NULL, NULL, 0);
-- Connections that let the system selection continue: the runtime brake control of 10303 and the vehicle
-- system scan of the demo truck 10103 (its system scan keeps none).
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (50302, 1, 1), (50018, 1, 1);
-- The runtime systems are diagnosed by software, as the classic ones (the selection's rows run before them).
UPDATE TDB28 SET FLD08 = -1 WHERE FLD01 IN (3301, 3302);
