-- A second measured-value function of the ABS (3003, reference 1418) in the group 23 "Measurements", under
-- a final type of its own (13202, after the type 72): the lighting load (action 13201, code 1320, treatment
-- 3), answered by the VCI with the message 13201 of treatment 5, whose first label is an information text
-- shown above the table; label 1 is the unit, label 2 the table's title and the name/value pairs follow.
INSERT INTO TDB31 (FLD01, FLD03, FLD04, FLD05, FLD07) VALUES (13202, -1, 23, 81, -1);
INSERT INTO TDB71 (FLD02, FLD03, FLD04) VALUES ('Lighting load', 13202, 1), ('Carga de alumbrado', 13202, 3);
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13201, 'Carga de alumbrado', 1320, 13202, 3, 13201);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Lighting load', 13201, 1), ('Carga de alumbrado', 13201, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13201, 1418, 13201, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES (6, 13201), (7, 13201);
INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES (13201, 'BODY_LIGHTING_LOAD', 5);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Switch the low beams and the marker lights on and keep the engine at idle.|V|Lighting load|Supply with lights on|#|Lamp circuit|#', 13201, 1),
    ('Encienda las luces de cruce y de gálibo y mantenga el motor al ralentí.|V|Carga de alumbrado|Alimentación con luces|#|Circuito de lámparas|#', 13201, 3);
