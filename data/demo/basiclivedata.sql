-- The basic live data of the demo installation: the fixed trade name "2631623997" on the runtime road,
-- whose system (13750, reference 13750) offers, once connected, a live-value action of group 3 and
-- treatment 6 (action 13751, code 1319) and the fixed actions 1308 (the system's measurements) and 1523
-- (the connection). Both the live-value action and 1308 carry the same thirteen measurements, two of which
-- share a display order. The trade name belongs to no model, so no selection list shows it.
--
-- Ids 13750-13799: system, reference, trade name and their texts 13750; action 13751 and its text;
-- system actions 13751-13753; measurement labels 13760-13772; measurement items 13773-13798.

-- The action group 3, listed first among a system's action types.
INSERT INTO TDB31 (FLD01, FLD03, FLD04, FLD05, FLD07) VALUES (3, 0, 0, 0, -1);
INSERT INTO TDB71 (FLD02, FLD03, FLD04) VALUES ('Basic live data', 3, 1), ('Datos básicos', 3, 3);

INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD10, FLD11, FLD13, FLD15, FLD16, FLD18, FLD19, FLD24,
                  FLD25, FLD28, FLD29, FLD30, FLD34, FLD36) VALUES
    (13750, 'Basic live data', 13750, 13750, 0, 1, 0, 0, 0, 13750, 0, NULL, NULL, 'rt_engine', NULL, '0', 2000, 5000, 1,
     '0102A0FF');
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES ('Basic live data', 13750, 1), ('Datos básicos', 13750, 3);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (13750, 3, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES (13750, 3, 2, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (13750, 'Basic live data', '2631623997', 13750, 0, 0, 0);

INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13751, 'Datos básicos en tiempo real', 1319, 3, 6, 13751);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Basic live values', 13751, 1), ('Datos básicos en tiempo real', 13751, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13751, 13750, 13751, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0),
    (13752, 13750, 1308, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    (13753, 13750, 1523, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- The measurements: the development label, then the name in English and Spanish.
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (13760, 'BLD_ENGINE_SPEED', 0, 0, 1, 0, 0, 0),
    (13761, 'BLD_VEHICLE_SPEED', 0, 0, 1, 0, 0, 0),
    (13762, 'BLD_COOLANT_TEMP', 0, 0, 1, 0, 0, 0),
    (13763, 'BLD_OIL_PRESSURE', 0, 0, 1, 0, 0, 0),
    (13764, 'BLD_BOOST_PRESSURE', 0, 0, 1, 0, 0, 0),
    (13765, 'BLD_BATTERY_VOLTAGE', 0, 0, 1, 0, 0, 0),
    (13766, 'BLD_FUEL_LEVEL', 0, 0, 1, 0, 0, 0),
    (13767, 'BLD_AMBIENT_TEMP', 0, 0, 1, 0, 0, 0),
    (13768, 'BLD_AIR_PRESSURE_1', 0, 0, 1, 0, 0, 0),
    (13769, 'BLD_AIR_PRESSURE_2', 0, 0, 1, 0, 0, 0),
    (13770, 'BLD_ACCEL_PEDAL', 0, 0, 1, 0, 0, 0),
    (13771, 'BLD_ENGINE_LOAD', 0, 0, 1, 0, 0, 0),
    (13772, 'BLD_EXHAUST_TEMP', 0, 0, 1, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Engine speed', 13760, 1), ('Régimen del motor', 13760, 3),
    ('Vehicle speed', 13761, 1), ('Velocidad del vehículo', 13761, 3),
    ('Coolant temperature', 13762, 1), ('Temperatura del refrigerante', 13762, 3),
    ('Oil pressure', 13763, 1), ('Presión de aceite', 13763, 3),
    ('Boost pressure', 13764, 1), ('Presión de sobrealimentación', 13764, 3),
    ('Battery voltage', 13765, 1), ('Tensión de batería', 13765, 3),
    ('Fuel level', 13766, 1), ('Nivel de combustible', 13766, 3),
    ('Ambient temperature', 13767, 1), ('Temperatura ambiente', 13767, 3),
    ('Air pressure circuit 1', 13768, 1), ('Presión de aire circuito 1', 13768, 3),
    ('Air pressure circuit 2', 13769, 1), ('Presión de aire circuito 2', 13769, 3),
    ('Accelerator pedal', 13770, 1), ('Pedal del acelerador', 13770, 3),
    ('Engine load', 13771, 1), ('Carga del motor', 13771, 3),
    ('Exhaust temperature', 13772, 1), ('Temperatura de escape', 13772, 3);
-- Measurement items of the live-value action (13751) and of 1308 (13752): (id, system action, measurement,
-- help, order, label text, unit, range, resolution, state, representation, only in its step, display
-- range, increment, exceptions, relevant, default code, resolution treatment).
INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13,
                    FLD14, FLD15, FLD16, FLD17, FLD18, FLD20, FLD21) VALUES
    (13773, 13751, 13760, 0, 1, 0, NULL, 0, 3000, 2, 0, 1, 0, 0, 3000, 100, 0, -1, NULL, 0),
    (13774, 13751, 13761, 0, 2, 0, 7, 0, 150, 2, 0, 3, 0, 0, 150, 10, 0, -1, NULL, 0),
    (13775, 13751, 13762, 0, 3, 0, 4, -40, 150, 1, 0, 2, 0, -40, 150, 10, 0, -1, NULL, 0),
    (13776, 13751, 13763, 0, 4, 0, 1, 0, 10, 3, 0, 1, 0, 0, 10, 1, 0, -1, NULL, 0),
    (13777, 13751, 13764, 0, 5, 0, 2, 0, 400, 2, 0, 1, 0, 0, 400, 50, 0, -1, NULL, 0),
    (13778, 13751, 13765, 0, 6, 0, 11, 0, 32, 1, 0, 1, 0, 8, 32, 2, 0, -1, NULL, 0),
    (13779, 13751, 13766, 0, 7, 0, NULL, 0, 100, 2, 0, 2, 0, 0, 100, 10, 0, -1, NULL, 0),
    (13780, 13751, 13767, 0, 8, 0, 4, -40, 60, 1, 0, 3, 0, -40, 60, 10, 0, -1, NULL, 0),
    (13781, 13751, 13768, 0, 9, 0, 1, 0, 12, 1, 0, 1, 0, 0, 12, 2, 0, -1, NULL, 0),
    (13782, 13751, 13769, 0, 9, 0, 1, 0, 12, 1, 0, 1, 0, 0, 12, 2, 0, -1, NULL, 0),
    (13783, 13751, 13770, 0, 11, 0, NULL, 0, 100, 2, 0, 3, 0, 0, 100, 10, 0, -1, NULL, 0),
    (13784, 13751, 13771, 0, 12, 0, NULL, 0, 100, 2, 0, 3, 0, 0, 100, 10, 0, -1, NULL, 0),
    (13785, 13751, 13772, 0, 13, 0, 4, 0, 800, 1, 0, 2, 0, 0, 800, 100, 0, -1, NULL, 0),
    (13786, 13752, 13760, 0, 1, 0, NULL, 0, 3000, 2, 0, 1, 0, 0, 3000, 100, 0, -1, NULL, 0),
    (13787, 13752, 13761, 0, 2, 0, 7, 0, 150, 2, 0, 3, 0, 0, 150, 10, 0, -1, NULL, 0),
    (13788, 13752, 13762, 0, 3, 0, 4, -40, 150, 1, 0, 2, 0, -40, 150, 10, 0, -1, NULL, 0),
    (13789, 13752, 13763, 0, 4, 0, 1, 0, 10, 3, 0, 1, 0, 0, 10, 1, 0, -1, NULL, 0),
    (13790, 13752, 13764, 0, 5, 0, 2, 0, 400, 2, 0, 1, 0, 0, 400, 50, 0, -1, NULL, 0),
    (13791, 13752, 13765, 0, 6, 0, 11, 0, 32, 1, 0, 1, 0, 8, 32, 2, 0, -1, NULL, 0),
    (13792, 13752, 13766, 0, 7, 0, NULL, 0, 100, 2, 0, 2, 0, 0, 100, 10, 0, -1, NULL, 0),
    (13793, 13752, 13767, 0, 8, 0, 4, -40, 60, 1, 0, 3, 0, -40, 60, 10, 0, -1, NULL, 0),
    (13794, 13752, 13768, 0, 9, 0, 1, 0, 12, 1, 0, 1, 0, 0, 12, 2, 0, -1, NULL, 0),
    (13795, 13752, 13769, 0, 9, 0, 1, 0, 12, 1, 0, 1, 0, 0, 12, 2, 0, -1, NULL, 0),
    (13796, 13752, 13770, 0, 11, 0, NULL, 0, 100, 2, 0, 3, 0, 0, 100, 10, 0, -1, NULL, 0),
    (13797, 13752, 13771, 0, 12, 0, NULL, 0, 100, 2, 0, 3, 0, 0, 100, 10, 0, -1, NULL, 0),
    (13798, 13752, 13772, 0, 13, 0, 4, 0, 800, 1, 0, 2, 0, 0, 800, 100, 0, -1, NULL, 0);
