-- The brake control RT's edition variants: the mechanic types the edition value before the connection;
-- editions A to M and N to Z by range, "EBS-E1" also by value. Variant codes are numbers, as the runtime
-- takes them. Variants 421-422, ranges 11-12, trade-name links 11-12, texts 64190-64191.
INSERT INTO TDB161 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD10, FLD11) VALUES
    (421, '21', 64190, 3302, 3, 0, '1E,01', 0, -1, -1),
    (422, '22', 64191, 3302, 3, 0, '1E,02', 0, -1, -1);
INSERT INTO TDB165 (FLD02, FLD03) VALUES (421, 'EBS-E1');
INSERT INTO TDB212 (FLD01, FLD02, FLD03) VALUES (11, 421, 50302), (12, 422, 50302);
INSERT INTO TDB211 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES (11, 421, 'A', 'M', 2), (12, 422, 'N', 'Z', 2);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Edition A-M', 64190, 1), ('Edición A-M', 64190, 3),
    ('Edition N-Z', 64191, 1), ('Edición N-Z', 64191, 3);

-- A menu step of the brake control RT's connection (code 5 of its connection action 23106): the header,
-- then three options. Label 61090, step 65090.
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (61090, 'STEP_61090', 0, 1, 1, 0, -1, 3);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('OK|Choose where the brakes are tested|Axle test|Front axle|Rear axle|Trailer', 61090, 1),
    ('Aceptar|Elija dónde se prueban los frenos|Prueba de ejes|Eje delantero|Eje trasero|Remolque', 61090, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (65090, 23106, 61090, 0, 5, 5, 0, 0, NULL, NULL, 0);
