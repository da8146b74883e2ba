-- The measured values of the ABS (3003, reference 1418) as a function group of their own: group 23
-- "Measurements" with the final type 72 "Measured values" and its function, the supply voltages (action
-- 7201, code 72, treatment 3: a guided measurement), answered by the VCI with the message 7251, whose labels
-- are the table's title, unit and name/value pairs.
INSERT INTO TDB31 (FLD01, FLD03, FLD04, FLD05, FLD07) VALUES
    (23, 0, 0, 3, -1),
    (72, -1, 23, 80, -1);
INSERT INTO TDB71 (FLD02, FLD03, FLD04) VALUES
    ('Measurements', 23, 1), ('Mediciones', 23, 3),
    ('Measured values', 72, 1), ('Valores medidos', 72, 3);
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7201, 'Tensiones de alimentación', 72, 72, 3, 7201);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Supply voltages', 7201, 1), ('Tensiones de alimentación', 7201, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (7201, 1418, 7201, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 0);
-- Offered with both ABS variants.
INSERT INTO TDB162 (FLD02, FLD03) VALUES (6, 7201), (7, 7201);
INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES (7251, 'BODY_MEASURED_VALUES', 4);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Supply voltages|V|Battery voltage|#|Alternator output|#', 7251, 1),
    ('Tensiones de alimentación|V|Tensión de batería|#|Salida del alternador|#', 7251, 3);
