-- The generic OBD2 model 5282 of make 306 in the rest-of-the-world catalogue too, so that the OBD2 scan
-- and its overview run there as in the North-American one.
INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (306, 'OBD2 Vehicles', 1, 0, 0, 0);
INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES (3061, 'OBD2', 306);
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (5282, 'OBD2 generic', 306, 3061, 0, 0, NULL, NULL, -1, 0, 0);
