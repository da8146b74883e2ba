-- The ABS's live-value functions on the classic road: a live-values function whose fourteen measurements
-- the mechanic chooses (treatment 6; wheel speeds, brake pressures, voltages, the unit's temperature and
-- four states, two of which also have a unit of a magnitude, and one value without a unit), an action of
-- type 4 whose four values show as value panels, a function that answers with an information message
-- filling the screen, and the two special-parameters functions (codes 25 and 24).
--
-- Ids 7401-7499: actions 7401-7405, system actions 7412-7415, measurement entries and their texts
-- 7451-7464, message 7481. The live-values type is final: its entry in the action menu starts the type's
-- first function, the one of the lowest system-action id, so the live-values function's system action is
-- 1200, before the ABS's brake values group (1203).
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7401, 'Valores en tiempo real del ABS', 74, 5, 6, 7401),
    (7402, 'Presiones de frenado', 75, 4, 2, 7402),
    (7403, 'Información del sensor', 76, 5, 2, 7403),
    (7404, 'Copia de parámetros', 25, 10, 1, 7404),
    (7405, 'Impresión de parámetros', 24, 10, 1, 7405);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('ABS live values', 7401, 1), ('Valores en tiempo real del ABS', 7401, 3),
    ('Brake pressures', 7402, 1), ('Presiones de frenado', 7402, 3),
    ('Sensor information', 7403, 1), ('Información del sensor', 7403, 3),
    ('Parameter copy', 7404, 1), ('Copia de parámetros', 7404, 3),
    ('Parameter printout', 7405, 1), ('Impresión de parámetros', 7405, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (1200, 1418, 7401, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0),
    (7412, 1418, 7402, 0, 0, 0, 0, 0, 0, 0, 0, 0, 51, 0),
    (7413, 1418, 7403, 0, 0, 0, 0, 0, 0, 0, 0, 0, 52, 0),
    (7414, 1418, 7404, 0, 0, 0, 0, 0, 0, 0, 0, 0, 53, 0),
    (7415, 1418, 7405, 0, 0, 0, 0, 0, 0, 0, 0, 0, 54, 0);
-- The ABS reports content variant 6 or 7 at its connection, and the action menu then offers only the
-- functions linked to that variant.
INSERT INTO TDB162 (FLD02, FLD03) VALUES (6, 1200), (7, 1200);
-- Its measurement entries, for both variants (the measurements' look-up filters by variant too).
INSERT INTO TDB163 (FLD02, FLD03) VALUES
    (6, 7451), (7, 7451), (6, 7452), (7, 7452), (6, 7453), (7, 7453), (6, 7454), (7, 7454), (6, 7455), (7,
    7455), (6, 7456), (7, 7456), (6, 7457), (7, 7457), (6, 7458), (7, 7458), (6, 7459), (7, 7459), (6,
    7460), (7, 7460), (6, 7461), (7, 7461), (6, 7462), (7, 7462), (6, 7463), (7, 7463), (6, 7464), (7, 7464);

-- The measurements' label texts: the name, then "#" where the value goes and the unit.
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Wheel speed front left|# km/h', 7451, 1), ('Velocidad rueda delantera izquierda|# km/h', 7451, 3),
    ('Wheel speed front right|# km/h', 7452, 1), ('Velocidad rueda delantera derecha|# km/h', 7452, 3),
    ('Wheel speed rear left|# km/h', 7453, 1), ('Velocidad rueda trasera izquierda|# km/h', 7453, 3),
    ('Wheel speed rear right|# km/h', 7454, 1), ('Velocidad rueda trasera derecha|# km/h', 7454, 3),
    ('Brake pressure circuit 1|# bar', 7455, 1), ('Presión del circuito 1|# bar', 7455, 3),
    ('Brake pressure circuit 2|# bar', 7456, 1), ('Presión del circuito 2|# bar', 7456, 3),
    ('Reservoir pressure|# kPa', 7457, 1), ('Presión del depósito|# kPa', 7457, 3),
    ('Supply voltage|# V', 7458, 1), ('Tensión de alimentación|# V', 7458, 3),
    ('Sensor voltage|# V', 7459, 1), ('Tensión del sensor|# V', 7459, 3),
    ('Control unit temperature|# °C', 7460, 1), ('Temperatura de la unidad|# °C', 7460, 3),
    ('Brake light switch|#', 7461, 1), ('Interruptor de la luz de freno|#', 7461, 3),
    ('Parking brake|#', 7462, 1), ('Freno de estacionamiento|#', 7462, 3),
    ('ABS warning lamp|#', 7463, 1), ('Testigo del ABS|#', 7463, 3),
    ('Retarder request|# %', 7464, 1), ('Petición del ralentizador|# %', 7464, 3);
-- Entries of the live-values function (1200) and of the type-4 action (7412): help id FLD04, display
-- order FLD05, unit FLD07, expected range FLD08-FLD09, resolution FLD10, state FLD11, representation FLD12,
-- display range FLD14-FLD15, step FLD16.
INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD14, FLD15, FLD16) VALUES
    (7451, 1200, 7451, 0, 1, 7, 0, 120, 2, 0, 2, 0, 0, 160, 20),
    (7452, 1200, 7452, 0, 2, 7, 0, 120, 2, 0, 2, 0, 0, 160, 20),
    (7453, 1200, 7453, 0, 3, 7, 0, 120, 2, 0, 2, 0, 0, 160, 20),
    (7454, 1200, 7454, 0, 4, 7, 0, 120, 2, 0, 2, 0, 0, 160, 20),
    (7455, 1200, 7455, 11, 5, 1, 0, 10, 1, 0, 1, 0, 0, 12, 2),
    (7456, 1200, 7456, 12, 6, 1, 0, 10, 1, 0, 1, 0, 0, 12, 2),
    (7457, 1200, 7457, 0, 7, 2, 600, 1000, 2, 0, 3, 0, 0, 1200, 200),
    (7458, 1200, 7458, 0, 8, 11, 22, 30, 1, 0, 3, 0, 0, 32, 4),
    (7459, 1200, 7459, 0, 9, 11, 0, 5, 1, 0, 3, 0, 0, 5, 1),
    (7460, 1200, 7460, 0, 10, 4, -20, 85, 2, 0, 2, 0, -40, 120, 20),
    (7461, 1200, 7461, 0, 11, 11, 0, 0, 2, -1, 0, 0, 0, 0, 0),
    (7462, 1200, 7462, 0, 12, 1, 0, 0, 2, -1, 0, 0, 0, 0, 0),
    (7463, 1200, 7463, 0, 13, NULL, 0, 0, 2, -1, 0, 0, 0, 0, 0),
    (7464, 1200, 7464, 0, 14, NULL, 0, 100, 2, 0, 3, 0, 0, 100, 10),
    (7471, 7412, 7455, 0, 1, 1, 0, 10, 1, 0, 1, 0, 0, 12, 2),
    (7472, 7412, 7456, 0, 2, 1, 0, 10, 1, 0, 1, 0, 0, 12, 2),
    (7473, 7412, 7457, 0, 3, 2, 600, 1000, 2, 0, 3, 0, 0, 1200, 200),
    (7474, 7412, 7458, 0, 4, 11, 22, 30, 1, 0, 3, 0, 0, 32, 4);

-- The information the sensor function answers with: a message filling the live-values screen.
INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES (7481, 'BODY_ABS_SENSOR_INFO', 2);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Wheel sensors checked|Press Continue to go on', 7481, 1),
    ('Sensores de rueda comprobados|Pulse Continuar para seguir', 7481, 3);

-- The three states' texts: off (0) and on (1).
INSERT INTO TDB156 (FLD01, FLD02, FLD03, FLD04) VALUES
    (7461, 7461, 0, 7491), (7462, 7461, 1, 7492), (7463, 7462, 0, 7491), (7464, 7462, 1, 7492),
    (7465, 7463, 0, 7491), (7466, 7463, 1, 7492);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Off', 7491, 1), ('Apagado', 7491, 3), ('On', 7492, 1), ('Encendido', 7492, 3);

-- The parameter copy (code 25) offered on both content variants of the ABS, under the service functions'
-- adjustments; the VCI answers it with a message that the parameters were copied (12301).
INSERT INTO TDB162 (FLD02, FLD03) VALUES (6, 7414), (7, 7414);
INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES (12301, 'BODY_ABS_PARAM_COPY', 2);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Parameters copied to the new control unit|Press Continue to end', 12301, 1),
    ('Parámetros copiados a la nueva unidad de control|Pulse Continuar para terminar', 12301, 3);
