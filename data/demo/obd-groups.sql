-- The generic road's model group: two generic heavy-duty OBD models of the generic make under one picture
-- and help text (the OBD menu lists the group's models). Ids 6820, 6821 and group 68.
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (6820, 'Generic HD-OBD J1939', 156, 0, 0, 0, NULL, NULL, 0, 0, 0),
    (6821, 'Generic HD-OBD J1708', 156, 0, 0, 0, NULL, NULL, 0, 0, 0);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (680201, 'HD-OBD J1939', 'HDOBD-680201', 3102, 6820, 0, 0),
    (680202, 'HD-OBD J1708', 'HDOBD-680202', 3101, 6821, 0, 0);
INSERT INTO TDB223 (FLD02, FLD03, FLD04, FLD05) VALUES (68, 6820, 501, 1), (68, 6821, 501, 1);
