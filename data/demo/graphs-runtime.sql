-- The brake control RT's live graphs on the runtime road (action code 13410, system action 13410, a
-- live-values function): five steps of representation 1 whose measurements are meant for curves, bars or
-- instruments, each with a graph title:
--   1 a time line of three curves in two units, one of them a limit;
--   2 a time line of three units (the left axis in percent);
--   3 a bar graph of five bars (the pad wear reads "---" in the scenarios that use it);
--   4 a page of three instruments;
--   5 an X-Y graph (the front left wheel speed on the axis "X").
-- The brake control's edition and content variants offer it.
--
-- Ids: action, system action and name text 13410; step labels and steps 13410-13414; graph titles
-- 13410-13414; measurement items 13410-13414; step measurements 13410-13429.
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13410, 'Gráficas de frenos', 13410, 5, 1, 13410);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Brake graphs', 13410, 1), ('Gráficas de frenos', 13410, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13410, 2302, 13410, 0, 0, 0, 0, 0, 0, 0, 0, 0, 55, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES (421, 13410), (422, 13410), (411, 13410), (412, 13410);
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (13410, 'STEP_13410', 0, 0, 1, 0, 0, 0),
    (13411, 'STEP_13411', 0, 0, 1, 0, 0, 0),
    (13412, 'STEP_13412', 0, 0, 1, 0, 0, 0),
    (13413, 'STEP_13413', 0, 0, 1, 0, 0, 0),
    (13414, 'STEP_13414', 0, 0, 1, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Brake pressure and wheel speeds', 13410, 1), ('Presión de freno y velocidades', 13410, 3),
    ('Pressure, speed and voltage', 13411, 1), ('Presión, velocidad y tensión', 13411, 3),
    ('Brake values as bars', 13412, 1), ('Valores de frenos en barras', 13412, 3),
    ('Brake instruments', 13413, 1), ('Instrumentos de frenos', 13413, 3),
    ('Pressure against speed', 13414, 1), ('Presión frente a velocidad', 13414, 3);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Wheel speeds', 13410, 1), ('Velocidades de rueda', 13410, 3),
    ('Three units', 13411, 1), ('Tres unidades', 13411, 3),
    ('Brake bars', 13412, 1), ('Barras de frenos', 13412, 3),
    ('Brake instruments', 13413, 1), ('Instrumentos de frenos', 13413, 3),
    ('Pressure against speed', 13414, 1), ('Presión frente a velocidad', 13414, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (13410, 13410, 13410, 0, 1, 1, 0, 0, NULL, NULL, 13410),
    (13411, 13410, 13411, 0, 2, 1, 0, 0, NULL, NULL, 13411),
    (13412, 13410, 13412, 0, 3, 1, 0, 0, NULL, NULL, 13412),
    (13413, 13410, 13413, 0, 4, 1, 0, 0, NULL, NULL, 13413),
    (13414, 13410, 13414, 0, 5, 1, 0, 0, NULL, NULL, 13414);
INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13,
                    FLD14, FLD15, FLD16, FLD17, FLD18, FLD20, FLD21) VALUES
    (13410, 13410, 62021, 21, 1, 0, 1, 0, 12, 3, 0, 1, 0, 0, 12, 1, 0, -1, NULL, 0),
    (13411, 13410, 62022, 22, 2, 0, 7, 0, 150, 2, 0, 1, 0, 0, 150, 10, 0, -1, NULL, 0),
    (13412, 13410, 62023, 23, 3, 0, 7, 0, 150, 2, 0, 1, 0, 0, 150, 10, 0, -1, NULL, 0),
    (13413, 13410, 62024, 24, 4, 0, NULL, 0, 100, 2, 0, 1, 0, 0, 100, 10, 0, -1, NULL, 0),
    (13414, 13410, 62006, 6, 5, 0, 11, 0, 32, 1, 0, 1, 0, 8, 32, 2, 0, -1, NULL, 1);
INSERT INTO TDB163 (FLD02, FLD03) VALUES
    (411, 13410), (411, 13411), (411, 13412), (411, 13413), (411, 13414),
    (412, 13410), (412, 13411), (412, 13412), (412, 13413), (412, 13414),
    (421, 13410), (421, 13411), (421, 13412), (421, 13413), (421, 13414),
    (422, 13410), (422, 13411), (422, 13412), (422, 13413), (422, 13414);
-- Step measurements: (id, item, step, order, representation, kind, measuring range, display range,
-- increment, instrument representation, axis, limit).
INSERT INTO TDB158 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD14) VALUES
    (13410, 13411, 13410, 1, 4, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (13411, 13412, 13410, 2, 4, 1, 0, 0, 0, 0, 0, 0, 'L', -1),
    (13412, 13410, 13410, 3, 4, 1, 0, 0, 0, 0, 0, 0, 'R', 0),
    (13413, 13413, 13410, 4, 0, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (13414, 13410, 13411, 1, 4, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (13415, 13411, 13411, 2, 4, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (13416, 13414, 13411, 3, 4, 1, 0, 0, 0, 0, 0, 0, 'R', 0),
    (13417, 13410, 13412, 1, 5, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (13418, 13411, 13412, 2, 5, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (13419, 13412, 13412, 3, 5, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (13420, 13413, 13412, 4, 5, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (13421, 13414, 13412, 5, 5, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (13422, 13410, 13413, 1, 6, 1, 0, 0, 0, 0, 0, 1, 'L', 0),
    (13423, 13411, 13413, 2, 6, 1, 0, 0, 0, 0, 0, 2, 'L', 0),
    (13424, 13412, 13413, 3, 6, 1, 0, 0, 0, 0, 0, 2, 'L', 0),
    (13425, 13411, 13414, 1, 4, 1, 0, 0, 0, 0, 0, 0, 'X', 0),
    (13426, 13410, 13414, 2, 4, 1, 0, 0, 0, 0, 0, 0, 'L', 0);
-- Reference ranges of the instruments page's gauge (13422: brake pressure 0-12 bar) and track bars (13423,
-- 13424: wheel speeds 0-150 km/h): (id, item, start, end, colour, step measurement).
INSERT INTO TDB173 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13440, 13410, 0, 8, 65280, 13422),
    (13441, 13410, 8, 12, 255, 13422),
    (13442, 13411, 0, 100, 65280, 13423),
    (13443, 13411, 100, 150, 65535, 13423),
    (13444, 13412, 0, 100, 65280, 13424),
    (13445, 13412, 100, 150, 65535, 13424);
