-- A system overview whose brakes row is a trade name standing for the model's brake systems: in a bench
-- model of a hidden make of its own (no selection lists it; the host opens it by its id), the grouping
-- trade name "BRAKES" (type 26) lists the brakes (type 3) below it, the ABS and the EBS. The overview
-- reaches the brakes through the ABS (reference 1418, 16-pin socket) and shows the row as "BRAKES";
-- continuing from it shows the list of the brake systems.
-- Ids 14350-14352: make, model, the grouping system and its names, trade names, overview connectors.
INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (14350, 'Overview bench', 1, -1, 0, 0);
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (14350, 'Overview bench tractor', 14350, 0, 2016, 0, NULL, NULL, -1, 0, -1);
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD08, FLD10, FLD11, FLD13, FLD15, FLD16, FLD25, FLD28, FLD29, FLD30) VALUES
    (14350, 'Brake systems', 1418, 1418, 0, 26, -1, 3, -1, 0, 14350, 0, '136', '11', 2000, 5000);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES ('Brake systems', 14350, 1), ('Sistemas de freno', 14350, 3);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (14350, 2, -1), (14350, 3, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES (14350, 2, 1, -1), (14350, 3, 2, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (14350, 'BRAKES', 'BRAKES-14350', 14350, 14350, 0, 0),
    (14351, 'ABS', 'ABS-14351', 3003, 14350, 0, 0),
    (14352, 'EBS', 'EBS-14352', 3004, 14350, 0, 0);
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (14350, 1, 1), (14351, 1, 1), (14352, 1, 1);
INSERT INTO TDB184 (FLD01, FLD02, FLD03, FLD04) VALUES (14350, 14350, 1, 1), (14351, 14350, 2, 1);
