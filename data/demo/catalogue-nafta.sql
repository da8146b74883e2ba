-- North-American additions to the demo catalogue (reference database of the North-American market only):
-- make 306 with the generic OBD2 model 5282 that the OBD2 scan selects, and a North-American make whose
-- model has no systems yet (no diagnosis is offered for it). Ids 301-306, families 3011-3061.
INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (301, 'Prairieline', 1, 0, 0, 0),
    (306, 'OBD2 Vehicles', 1, 0, 0, 0);
INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES
    (3011, 'Prairie Classic', 301),
    (3061, 'OBD2', 306);
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (30101, 'Prairie 389', 301, 3011, 2012, 0, 'X15', 'Tractor', -1, 0, 0),
    (5282, 'OBD2 generic', 306, 3061, 0, 0, NULL, NULL, -1, 0, 0);
