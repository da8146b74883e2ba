-- A service control on the runtime road whose service table the mechanic may hand to the workshop program
-- (Store on a step table): the system "Service control RT" (system 14201, reference 1349, the reference the
-- installation's "swtemplate" defines) as the trade name "SRV RT" (14200) of a model of its own, "Ridge 3
-- Service" (14200), so that no other model's system list changes. Its service report (action, action type
-- and system action 14201, among the service functions) is a table step (code 1, kind 25, step 14211): the
-- services down (collection 14201, runtime code 1421), their due state, interval and remaining distance
-- across (collection 14202, runtime code 1422), each service's unit at the right. The first cell of each
-- row is the state measurement "SERVICE DUE" (item and label 14241): 1 "Due now", 0 "Not due". A second
-- table step of the same collections (code 2, step 14212), the trailer's services, may come without rows
-- and columns.
-- Ids 14200-14299: model, trade name, system, action type, actions and system actions 14200-14202; labels
-- 14211, 14212 and 14241; texts 14220-14242; collections and their elements 14201-14206; states 14241-14242.
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (14200, 'Ridge 3 Service', 103, 1031, 2016, 0, 'X15', NULL, -1, 3, -1);
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD08, FLD10, FLD11, FLD13, FLD15, FLD16, FLD18, FLD19,
                  FLD24, FLD25, FLD28, FLD29, FLD30, FLD34, FLD36) VALUES
    (14201, 'Service control RT', 1349, 1349, 0, 1, -1, 0, 0, 0, 14201, 0, NULL, NULL, 'rt_engine', NULL, '0', 2000,
     5000, 1, '0102A0FF');
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
    ('Service control RT', 14201, 1), ('Control de servicio RT', 14201, 3);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (14201, 3, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES (14201, 3, 2, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (14200, 'SRV RT', 'SRV-14200', 14201, 14200, 0, 1);
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (14200, 1, 1);

-- The connection (1523) and the service report, of an action type of its own among the service functions.
INSERT INTO TDB31 (FLD01, FLD03, FLD04, FLD05, FLD07) VALUES (14201, -1, 31, 45, -1);
INSERT INTO TDB71 (FLD02, FLD03, FLD04) VALUES ('Service intervals', 14201, 1), ('Intervalos de servicio', 14201, 3);
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (14201, 'Informe de servicios', 14201, 14201, 1, 14201);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Service overview', 14201, 1), ('Resumen de servicios', 14201, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (14201, 1349, 14201, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0),
    (14202, 1349, 1523, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (14211, 'STEP_14211', 0, 0, 1, 0, 0, 0),
    (14212, 'STEP_14212', 0, 0, 1, 0, 0, 0),
    (14241, 'MEAS_14241', 0, 0, 1, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Services of the vehicle', 14211, 1), ('Servicios del vehículo', 14211, 3),
    ('Services of the trailer', 14212, 1), ('Servicios del remolque', 14212, 3),
    ('SERVICE DUE', 14241, 1), ('SERVICIO PENDIENTE', 14241, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (14211, 14201, 14211, 0, 1, 25, 0, 0, NULL, NULL, 0),
    (14212, 14201, 14212, 0, 2, 25, 0, 0, NULL, NULL, 0);
INSERT INTO TDB205 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (14211, 14211, 14202, 14201, 14220), (14212, 14212, 14202, 14201, 14223);
INSERT INTO TDB179 (FLD01, FLD02) VALUES (14201, 1421), (14202, 1422);
INSERT INTO TDB178 (FLD01, FLD02, FLD03, FLD04) VALUES (14201, 14201, 14201, 14221), (14202, 14202, 14201, 14222);
INSERT INTO TDB180 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (14201, 14201, 'OIL', 14231, 36),
    (14202, 14201, 'AIR', 14232, 36),
    (14203, 14201, 'BRK', 14233, 36),
    (14204, 14202, 'D', 14234, NULL),
    (14205, 14202, 'I', 14235, NULL),
    (14206, 14202, 'R', 14236, NULL);
-- The state measurement of the table's first column.
INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13,
                    FLD14, FLD15, FLD16, FLD17, FLD18, FLD20, FLD21) VALUES
    (14241, 14201, 14241, 41, 1, 0, NULL, 0, 0, NULL, -1, 0, 0, 0, 0, 0, 0, -1, NULL, 0);
INSERT INTO TDB156 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (14241, 14241, 0, 14241, 'grey.png', '0'),
    (14242, 14241, 1, 14242, 'amber.png', '1');
INSERT INTO TDB158 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD14) VALUES
    (14241, 14241, 14211, 1, 0, 0, 0, 0, 0, 0, 0, 0, 'L', 0);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Service intervals', 14220, 1), ('Intervalos de servicio', 14220, 3),
    ('Services', 14221, 1), ('Servicios', 14221, 3),
    ('Service values', 14222, 1), ('Valores de servicio', 14222, 3),
    ('Trailer services', 14223, 1), ('Servicios del remolque', 14223, 3),
    ('Engine oil & filter', 14231, 1), ('Aceite y filtro del motor', 14231, 3),
    ('Air filter', 14232, 1), ('Filtro de aire', 14232, 3),
    ('Brake <disc> check', 14233, 1), ('Revisión de <discos> de freno', 14233, 3),
    ('Due', 14234, 1), ('Pendiente', 14234, 3),
    ('Interval', 14235, 1), ('Intervalo', 14235, 3),
    ('Remaining', 14236, 1), ('Restante', 14236, 3),
    ('Not due', 14241, 1), ('No pendiente', 14241, 3),
    ('Due now', 14242, 1), ('Pendiente ahora', 14242, 3);

-- The service report is also the system's diagnosis function (FLD16, function text FLD17), so the model
-- lists a function as every vehicle model does.
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES ('Service overview', 14250, 1), ('Resumen de servicios', 14250, 3);
UPDATE TDB14 SET FLD16 = -1, FLD17 = 14250 WHERE FLD01 = 14201;
