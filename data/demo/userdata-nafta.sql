-- The North-American user database of the demo ("x2KorvexNafta"): the selection history of last vehicles
-- (newest last: a trailer, a vehicle known only by the VIN of an earlier scan, a truck with a vehicle system
-- scan, the generic OBD2 vehicle, then older trailers, light duty, powertrain and trucks; 33 entries, of
-- which the list shows the newest 30) and two favourites (a trailer and a truck).
INSERT INTO TDB18 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (1, 1, -1, 101, 10101, 1011, 50003, NULL, NULL, NULL, NULL),
    (2, 1, -1, 101, 10102, 1011, 50009, NULL, NULL, NULL, NULL),
    (3, 1, -1, 102, 10201, 1021, 50027, NULL, NULL, NULL, NULL),
    (4, 1, -1, 101, 10101, 1011, 50002, NULL, NULL, NULL, NULL),
    (5, 1, -1, 101, 10102, 1011, 50008, NULL, NULL, NULL, NULL),
    (6, 1, -1, 101, 10104, 1012, 50020, NULL, NULL, NULL, NULL),
    (7, 1, -1, 102, 10201, 1021, 50026, NULL, NULL, NULL, NULL),
    (8, 1, -1, 102, 10202, 1021, 50032, NULL, NULL, NULL, NULL),
    (9, 1, -1, 102, 10203, 1022, 50038, NULL, NULL, NULL, NULL),
    (10, 1, -1, 103, 10301, 1031, 50044, NULL, NULL, NULL, NULL),
    (11, 1, -1, 103, 10302, 1031, 50050, NULL, NULL, NULL, NULL),
    (12, 1, -1, 103, 10303, 1031, 50056, NULL, NULL, NULL, NULL),
    (13, 1, -1, 101, 10101, 1011, 50001, NULL, NULL, NULL, NULL),
    (14, 1, -1, 101, 10102, 1011, 50007, NULL, NULL, NULL, NULL),
    (15, 1, -1, 101, 10104, 1012, 50019, NULL, NULL, NULL, NULL),
    (16, 1, -1, 102, 10201, 1021, 50025, NULL, NULL, NULL, NULL),
    (17, 1, -1, 102, 10202, 1021, 50031, NULL, NULL, NULL, NULL),
    (18, 1, -1, 102, 10203, 1022, 50037, NULL, NULL, NULL, NULL),
    (19, 1, -1, 103, 10301, 1031, 50043, NULL, NULL, NULL, NULL),
    (20, 1, -1, 103, 10302, 1031, 50049, NULL, NULL, NULL, NULL),
    (21, 1, -1, 103, 10303, 1031, 50055, NULL, NULL, NULL, NULL),
    (22, 1, -1, 103, 10105, 1032, 50101, NULL, NULL, NULL, NULL),
    (23, 1, -1, 103, 10105, 1032, 50102, NULL, NULL, NULL, NULL),
    (24, 4, -1, 401, 40101, 4011, 50069, NULL, NULL, NULL, NULL),
    (25, 7, -1, 701, 70101, 7011, 50072, NULL, NULL, NULL, NULL),
    (26, 2, -1, 201, 20102, 2011, 50063, NULL, NULL, NULL, NULL),
    (27, 2, -1, 202, 20201, 2021, 50065, NULL, NULL, NULL, NULL),
    (28, 2, -1, 202, 20202, 2021, 50067, NULL, NULL, NULL, NULL),
    (29, 2, -1, 201, 20101, 2011, 50062, NULL, NULL, NULL, NULL),
    (30, 1, -1, 306, 5282, 3061, -1, NULL, NULL, NULL, NULL),
    (31, 1, -1, 101, 10103, 1011, 50013, NULL, NULL, NULL, NULL),
    (32, -1, -1, -1, -1, -1, -1, '1XKAD49X0EJ391234', 'Truck', 'Cumberland', 'Cumberland 579'),
    (33, 2, -1, 201, 20101, 2011, 50061, NULL, NULL, NULL, NULL);
INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (1, 1, 101, 10103, 50013),
    (2, 2, 201, 20102, 50063);
