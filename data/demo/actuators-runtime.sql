-- The brake control RT's modulator test on the runtime road (action code 13401, system action 13401): one
-- actuator step (code 1, representation 3) with four option buttons, one information line and a graph
-- title; its front left wheel speed is meant for a curve (representation 4), the front right one shows as a
-- value. The brake control's edition and content variants offer it.
--
-- Ids: action, system action and name text 13401; step label 13402; step 13401; graph title 13403;
-- measurement items 13401-13402 and their step entries 13401-13402.
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13401, 'Prueba del modulador', 13401, 8, 1, 13401);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Modulator test', 13401, 1), ('Prueba del modulador', 13401, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13401, 2302, 13401, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES (421, 13401), (422, 13401), (411, 13401), (412, 13401);
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (13402, 'STEP_13402', 0, 4, 1, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Build up|Hold|Release|Pulse|Hold a button to drive the front left modulator', 13402, 1),
    ('Aumentar|Mantener|Soltar|Pulsar|Mantenga un botón para accionar el modulador delantero izquierdo', 13402, 3);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Modulator pressure', 13403, 1), ('Presión del modulador', 13403, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (13401, 13401, 13402, 0, 1, 3, 0, 0, NULL, NULL, 13403);
INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13,
                    FLD14, FLD15, FLD16, FLD17, FLD18, FLD20, FLD21) VALUES
    (13401, 13401, 62022, 22, 1, 0, 7, 0, 150, 2, 0, 4, 0, 0, 150, 10, 0, -1, NULL, 0),
    (13402, 13401, 62023, 23, 2, 0, 7, 0, 150, 2, 0, 1, 0, 0, 150, 10, 0, -1, NULL, 0);
INSERT INTO TDB163 (FLD02, FLD03) VALUES
    (411, 13401), (411, 13402), (412, 13401), (412, 13402), (421, 13401), (421, 13402), (422, 13401), (422, 13402);
-- The step's measurements: the front left wheel speed as a curve on the left axis, the front right a value.
INSERT INTO TDB158 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD14) VALUES
    (13401, 13401, 13401, 1, 4, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (13402, 13402, 13401, 2, 1, 1, 0, 0, 0, 0, 0, 0, 'L', 0);
