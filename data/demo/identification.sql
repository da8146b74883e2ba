-- The control units of the demo truck's vehicle system scan (data/sim/demo.json, "vehicle") as the
-- catalogue knows them: a retarder control answering on J1708 (MID 142) and on J1939 (SA 61), one
-- grouping (51) and one maker (Voxar, acronym "VXR"); a control unit on MID 150 of no known maker; a brake
-- control on MID 172 whose maker (Kestrel, "KST") the catalogue lists under two SAE manufacturers. Ids:
-- systems 3651-3659 (references 1651-1659), makers 51-52, SAE manufacturer models 15751-15753, trade names
-- 50651-50659.
INSERT INTO TDB10 (FLD01, FLD02) VALUES (51, 'Voxar'), (52, 'Kestrel');
INSERT INTO TDB187 (FLD02, FLD03) VALUES (51, 'VXR'), (52, 'KST');
-- The scanned systems (SAE, FLD13 -1) by address, and the maker-brand systems the trade names stand on.
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD10, FLD11, FLD13, FLD15, FLD16, FLD22, FLD25, FLD28, FLD29, FLD30) VALUES
    (3651, 'Retarder control', 1651, 1651, 0, 2, 0, 0, -1, 3651, 0, 51, '142', NULL, 2000, 5000),
    (3652, 'Retarder control', 1652, 1652, 0, 2, 0, 0, -1, 3652, 0, 51, NULL, '61', 2000, 5000),
    (3653, 'Voxar retarder', 1653, 1653, 51, 2, 0, 0, 0, 3653, 0, 0, '142', NULL, 2000, 5000),
    (3654, 'Voxar retarder', 1654, 1654, 51, 2, 0, 0, 0, 3654, 0, 0, NULL, '61', 2000, 5000),
    (3655, 'Unidentified control unit', 1655, 1655, 0, 4, 0, 0, -1, 3655, 0, 0, '150', NULL, 2000, 5000),
    (3656, 'Brake control', 1656, 1656, 0, 3, 0, 0, -1, 3656, 0, 0, '172', NULL, 2000, 5000),
    (3657, 'Kestrel brake control', 1657, 1657, 52, 3, 0, 0, 0, 3657, 0, 0, '172', NULL, 2000, 5000),
    (3658, 'Kestrel trailer brakes', 1658, 1658, 52, 3, 0, 0, 0, 3658, 0, 0, '172', NULL, 2000, 5000);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
    ('Retarder control', 3651, NULL), ('Retarder control', 3652, NULL),
    ('Voxar retarder', 3653, NULL), ('Voxar retarder', 3654, NULL),
    ('Unidentified control unit', 3655, 1), ('Unidad de control no identificada', 3655, 3),
    ('Brake control', 3656, 1), ('Control de frenos', 3656, 3),
    ('Kestrel brake control', 3657, NULL), ('Kestrel trailer brakes', 3658, NULL);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES
    (3651, 2, -1), (3652, 3, -1), (3653, 2, -1), (3654, 3, -1), (3655, 2, -1), (3656, 2, -1), (3657, 2, -1),
    (3658, 2, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES
    (3651, 2, 1, -1), (3652, 3, 2, -1), (3653, 2, 1, -1), (3654, 3, 2, -1), (3655, 2, 1, -1), (3656, 2, 1, -1),
    (3657, 2, 1, -1), (3658, 2, 1, -1);
-- The system models the units report.
INSERT INTO TDB183 (FLD02, FLD03) VALUES (3653, 'VX-R2'), (3654, 'VX-R2'), (3657, 'KB-7'), (3658, 'KB-7');
-- SAE manufacturers (models of make 157) and their trade names.
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (15751, 'Voxar Retarders', 157, 0, 0, 0, NULL, NULL, 0, 0, 0),
    (15752, 'Kestrel Brakes', 157, 0, 0, 0, NULL, NULL, 0, 0, 0),
    (15753, 'Kestrel Trailer Systems', 157, 0, 0, 0, NULL, NULL, 0, 0, 0);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (50651, 'VX-RET', 'VX-RET-50651', 3653, 15751, 0, 0),
    (50652, 'VX-RET', 'VX-RET-50652', 3654, 15751, 0, 0),
    (50653, 'KB-7', 'KB-7-50653', 3657, 15752, 0, 0),
    (50654, 'KB-7 T', 'KB-7T-50654', 3658, 15753, 0, 0);
