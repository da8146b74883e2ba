-- The generic road: a model group of two generic heavy-duty OBD models of the generic make under one
-- picture and help text (the OBD menu lists the group's models), and an SAE system manufacturer whose
-- trade names have and have not an information picture. Ids 6820, 6821, 15704, systems 6802 and 6803,
-- manufacturer 23, trade names 680101, 680102, 680201, 680202 and group 68.
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (6820, 'Generic HD-OBD J1939', 156, 0, 0, 0, NULL, NULL, 0, 0, 0),
    (6821, 'Generic HD-OBD J1708', 156, 0, 0, 0, NULL, NULL, 0, 0, 0);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (680201, 'HD-OBD J1939', 'HDOBD-680201', 3102, 6820, 0, 0),
    (680202, 'HD-OBD J1708', 'HDOBD-680202', 3101, 6821, 0, 0);
INSERT INTO TDB223 (FLD02, FLD03, FLD04, FLD05) VALUES (68, 6820, 501, 1), (68, 6821, 501, 1);

-- An SAE system manufacturer with a trade name that has an information picture and one that has none.
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (15704, 'Northway Controls', 157, 0, 0, 0, NULL, NULL, 0, 0, 0);
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD10, FLD11, FLD13, FLD15, FLD16, FLD25, FLD28, FLD29, FLD30) VALUES
    (6802, 'Northway body controller', 1446, 1446, 23, 4, 0, 0, -1, 6802, 0, '172', '49', 2000, 5000),
    (6803, 'Northway brakes', 1418, 1418, 23, 3, 0, 0, -1, 6803, 0, '137', '12', 2000, 5000);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES ('Northway body controller', 6802, NULL), ('Northway brakes', 6803, NULL);
INSERT INTO TDB10 (FLD01, FLD02) VALUES (23, 'Northway');
INSERT INTO TDB187 (FLD02, FLD03) VALUES (23, 'NWY');
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (680101, 'NW-BCM', 'NW-BCM-680101', 6802, 15704, 0, 1),
    (680102, 'NW-BRK', 'NW-BRK-680102', 6803, 15704, 0, 0);
