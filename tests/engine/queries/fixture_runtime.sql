-- A small reference database for the runtime-road readers. Languages 1 (English) and 3 (Spanish).
--
-- Systems (id, reference): 1/100 with parent 2 and measurement parent 2; 2/200 with measurement parent
-- 3; 3/300; 4/400 and 5/500 measurement parents of each other (a cycle); 6/600 with bad variant data.
-- Action ids differ from their codes except for the fixed actions 1308 and 1595.

INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD18, FLD19, FLD24, FLD36) VALUES
    (1, 'Child', 100, 2, 2, 'rt_engine.so', '0A1B2C'),
    (2, 'Parent', 200, NULL, 3, NULL, NULL),
    (3, 'Grandparent', 300, NULL, NULL, NULL, NULL),
    (4, 'Cycle A', 400, NULL, 5, NULL, NULL),
    (5, 'Cycle B', 500, NULL, 4, NULL, NULL),
    (6, 'Bad variants', 600, NULL, NULL, NULL, '');

INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (22, 'Live values', 5, 5, 6, 122),
    (23, 'More values', 6, 5, 1, 123),
    (24, 'Gear test', 7, 8, 1, 124),
    (31, 'Connection', 1523, 16, 1, 131),
    (1308, 'System measurements', 1308, 0, 0, 1308),
    (1595, 'Additional measurements', 1595, 0, 0, 1595);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Live values', 122, 1), ('Valores en tiempo real', 122, 3), ('More values', 123, 1),
    ('gear test', 124, 1), ('Connection', 131, 1);

INSERT INTO TDB14 (FLD01, FLD02, FLD03) VALUES
    (1001, 100, 22), (1002, 100, 23), (1003, 100, 24), (1008, 100, 1308), (1009, 100, 1595),
    (2008, 200, 1308), (3008, 300, 1308), (4001, 400, 22), (6001, 600, 22);

-- Labels: buttons FLD04, information segments FLD05, variables FLD06, header FLD07, menu options FLD08.
INSERT INTO TDB22 (FLD01, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (7001, 0, 1, 0, 0, 0), (7002, 2, 3, 0, 0, 0), (7004, 0, 1, 0, 0, 0), (7006, 0, 1, 0, 0, 0),
    (7007, 3, 1, 0, 0, 0), (7008, 0, 2, 0, 0, 0), (50399, 0, 1, 0, 0, 0),
    (7101, 2, 3, 1, 0, 0), (7102, 0, 3, 0, 0, 0), (7103, 1, 2, 0, -1, 2), (7104, 0, 1, 0, 0, 0),
    (7105, 0, 1, 0, 0, 0), (7106, 0, 1, 0, 0, 0), (7107, 0, 1, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Engine speed:', 7001, 1), ('Régimen del motor:', 7001, 3),
    ('P|Q|Gear|#|state', 7002, 1),
    ('Boost pressure.', 7004, 1),
    ('Coolant temperature', 7006, 1), ('Temperatura del refrigerante', 7006, 3),
    ('Too|few', 7007, 1),
    ('#|#', 7008, 1),
    ('Hidden', 50399, 1),
    ('A|B|C|#|D', 7101, 1), ('A|B|C|#|D', 7102, 1), ('OK|L1|#|Head|M1|M2', 7103, 1),
    ('Table step', 7104, 1), ('Bulletin step', 7105, 1), ('Solo español', 7106, 3),
    ('Measurement step', 7107, 1);

INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('A|B|C|#|D', 8002, 1), ('Temperatura', 8006, 3),
    ('Off', 8101, 1), ('On', 8102, 1), ('Fault', 8103, 1), ('Parent off', 8104, 1), ('Parent on', 8105, 1),
    ('Own state', 8106, 1), ('Not available', 8201, 1),
    ('Graph', 8601, NULL), ('Texto del paso', 8603, 3),
    ('Gears', 8701, 1), ('Modes', 8702, 1), ('Gear table', 8704, 1),
    ('Bee', 8711, 1), ('small a', 8712, 1), ('Big A', 8713, NULL), ('Ten', 8714, 1), ('Ex', 8715, 1),
    ('Element', 8800, NULL),
    ('Coolant sensor', 8901, 1), ('Coolant sensor circuit', 8902, 1), ('Voltage below normal', 8903, 1),
    ('Mixed fallback', 8904, 1), ('Firmware fault', 8905, 1), ('Firmware and content fault', 8906, 1),
    ('Ambient temperature', 8951, 1), ('Door', 8952, 1), ('Unlinked', 8953, 1), ('Open', 8961, 1),
    ('Content A', 9031, 1), ('Content B', 9032, 1), ('Content C', 9033, 1), ('Content D', 9034, 1),
    ('Firmware base', 9035, 1), ('Edition', 9036, 1), ('Bad one', 9061, 1), ('Bad two', 9062, 1);

INSERT INTO TDB148 (FLD01, FLD03) VALUES (1, 601), (2, 602);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 'Speed', 601, 1), (2, 'Velocidad', 601, 3), (3, 'Temperature', 602, 1);
INSERT INTO TDB150 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 'rpm', 1, -1, 3, NULL), (2, '°C', 2, -1, 4, 2);
INSERT INTO TDB153 (FLD01, FLD02) VALUES (1, 0.5);

-- Measurement items: (id, system action, measurement, help, order, label text, unit, range, resolution,
-- state, representation, only in its step, display range, increment, exceptions, relevant, default code,
-- resolution treatment).
INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13,
                    FLD14, FLD15, FLD16, FLD17, FLD18, FLD20, FLD21) VALUES
    (501, 1001, 7001, 11, 2, 0, 1, 0, 8000, 1, 0, 1, 0, 600, 7000, 50, 0, -1, '0', 1),
    (502, 1001, 7002, 12, 1, 8002, NULL, 0, 0, NULL, -1, 2, 0, 0, 0, 0, 0, 0, NULL, 0),
    (503, 1001, 50399, 0, 3, 0, 1, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0),
    (504, 1001, 7004, 0, 4, 0, NULL, 0, 0, NULL, 0, 0, -1, 0, 0, 0, -1, 0, 'FFFF', 0),
    (506, 1001, 7006, 0, 5, 8006, 2, -40, 150, NULL, 0, 3, 0, 20, 120, 1, 0, -1, NULL, 0),
    (505, 1002, 7002, 0, 1, 0, NULL, 0, 0, NULL, -1, 0, 0, 0, 0, 0, 0, 0, NULL, 0),
    (507, 1003, 7007, 0, 1, 0, NULL, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0),
    (508, 1003, 7008, 0, 2, 0, NULL, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0),
    (511, 1008, 7001, 0, 1, 0, 1, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0),
    (512, 1009, 7004, 0, 2, 0, NULL, 0, 0, NULL, 0, 0, -1, 0, 0, 0, -1, 0, NULL, 0),
    (521, 2008, 7002, 0, 1, 0, NULL, 0, 0, NULL, -1, 0, 0, 0, 0, 0, 0, 0, NULL, 0),
    (531, 3008, 7006, 0, 1, 0, 2, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0),
    (4501, 4001, 7002, 0, 1, 0, NULL, 0, 0, NULL, -1, 0, 0, 0, 0, 0, 0, 0, NULL, 0);

-- Reference ranges of item 501, and of the step measurements 901 and 902.
INSERT INTO TDB173 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 501, 0, 600, 255, 0), (2, 501, 600, 8000, 65280, 0), (3, 0, 10, 20, 1, 901), (4, 0, 30, 40, 2, 902);
INSERT INTO TDB156 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 502, 0, 8101, 'grey.png', ' 0 '), (2, 502, 1, 8102, 'green.png', '1'), (3, 505, 2, 8103, 'red.png', '2'),
    (4, 521, 0, 8104, NULL, '0'), (5, 521, 1, 8105, NULL, '1'), (6, 4501, 7, 8106, NULL, '7');
INSERT INTO TDB208 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (1, 504, '65535', 8201, ' x '), (2, 512, '0', 8201, '');
INSERT INTO TDB86 (FLD01, FLD03) VALUES (1, 'a.png'), (2, 'b.png');
INSERT INTO TDB216 (FLD01, FLD02, FLD03) VALUES (1, 506, 1), (2, 506, 2);

-- Steps: (id, system action, label, own text, code, representation, additional measurements, converter,
-- bulletin, file extension, graph title).
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (601, 1001, 7101, 0, 10, 1, -1, 0, NULL, '*.bin', 8601),
    (602, 1001, 7102, 0, 11, 2, 0, 0, NULL, NULL, 0),
    (603, 1001, 7103, 8603, 12, 3, 0, -1, NULL, NULL, 0),
    (604, 1001, 7104, 0, 13, 13, 0, 0, NULL, NULL, 0),
    (605, 1001, 7105, 0, 19, 19, 0, 0, 4242, NULL, 0),
    (606, 1001, 7106, 0, 14, 1, 0, 0, NULL, NULL, 0),
    (607, 1001, 7107, 0, 15, 4, 0, 0, NULL, NULL, 0),
    (4601, 4001, 7107, 0, 10, 4, 0, 0, NULL, NULL, 0);
-- Step measurements: (id, item, step, order, representation, kind, range, display range, increment,
-- virtual instrument, axis, limit).
INSERT INTO TDB158 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13,
                    FLD14) VALUES
    (901, 501, 607, 3, 5, 1, 0, 100, 0, 0, 1, 1, 'L', 0),
    (902, 502, 607, 1, 6, 0, 0, 0, 5, 15, 0, 1, 'R', -1),
    (903, 506, 607, 2, 7, 0, 0, 0, 0, 0, 0, 3, NULL, 0),
    (904, 501, 604, 1, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0),
    (905, 506, 604, 2, 0, 1, 0, 0, 0, 0, 0, 0, NULL, 0),
    (946, 4501, 4601, 1, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0);

-- Collections (id, runtime code), those of step 601, names for system 1, the table of step 604.
INSERT INTO TDB179 (FLD01, FLD02) VALUES (701, 51), (702, 52), (703, 53), (704, 54);
INSERT INTO TDB181 (FLD01, FLD02, FLD03) VALUES (1, 601, 701), (2, 601, 702), (3, 601, 703);
INSERT INTO TDB178 (FLD01, FLD02, FLD03, FLD04) VALUES (1, 701, 1, 8701), (2, 702, 1, 8702);
INSERT INTO TDB205 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES (1, 604, 701, 702, 8704);
INSERT INTO TDB180 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (1, 701, 'B', 8711, 1), (2, 701, 'a', 8712, NULL), (3, 701, 'A', 8713, NULL), (4, 701, '10', 8714, NULL),
    (5, 702, 'X', 8715, NULL);
-- Collection 704 (code 54): 130 elements "E000" to "E129".
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 129)
INSERT INTO TDB180 (FLD01, FLD02, FLD03, FLD04, FLD05) SELECT 1000 + i, 704, printf('E%03d', i), 8800, NULL FROM n;

-- Variants (id, code, name, system, kind, base, address string, range start, range length).
INSERT INTO TDB161 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD10, FLD11) VALUES
    (31, '20', 9031, 1, 2, 0, 'ADDR-A', -1, -1),
    (32, '$1F', 9032, 1, 2, 0, 'ADDR-B', 2, 3),
    (33, '5000000000', 9033, 1, 2, 0, 'ADDR-C', -1, -1),
    (34, '7', 9034, 1, 2, 0, 'ADDR-D', -1, -1),
    (35, '-3', 9035, 1, 1, -1, 'ADDR-FW', -1, -1),
    (36, '0x10', 9036, 1, 3, 0, 'ADDR-ED', -1, -1),
    (61, '1', 9061, 6, 1, 0, '', -1, -1),
    (62, 'FF', 9062, 6, 1, 0, '', -1, -1);
INSERT INTO TDB165 (FLD01, FLD02, FLD03) VALUES (1, 31, 'ECU-A1'), (2, 34, 'O''Brien');
INSERT INTO TDB211 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (1, 31, '10', '50', 1), (2, 32, '100', '200', 1), (3, 33, 'A', 'C', 2), (4, 34, '25', '35', 1),
    (5, 61, 'zz', '9', 1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES (77, 'EMS', 'EMS-77', 1, 0);
INSERT INTO TDB212 (FLD01, FLD02, FLD03) VALUES (1, 31, 77), (2, 34, 77);
INSERT INTO TDB95 (FLD01, FLD04) VALUES (1, 901), (2, 902);
INSERT INTO TDB233 (FLD01, FLD02, FLD03) VALUES (1, 31, 2), (2, 31, 1);
INSERT INTO TDB162 (FLD01, FLD02, FLD03) VALUES
    (1, 35, 1001), (2, 35, 1002), (3, 31, 1001), (4, 31, 1002), (5, 31, 1003), (6, 36, 1002);
INSERT INTO TDB163 (FLD01, FLD02, FLD03) VALUES
    (1, 35, 501), (2, 35, 502), (3, 35, 505), (4, 31, 502), (5, 31, 505), (6, 31, 501), (7, 36, 502);

-- Faults of system 1: (id, system, code, option, component type, text, visible code, demo, long duration).
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD05, FLD08, FLD09, FLD10, FLD13, FLD14) VALUES
    (1, 1, '110', 5, 1, 8901, 'P0110', -1, 0),
    (2, 1, '110', 6, 1, 8902, '  ', 0, -1),
    (3, 1, '9', 7, 6, 8903, NULL, 0, 0),
    (4, 1, '520', 8, 1, 8904, ' 520-X ', -1, 0),
    (5, 1, '777', 9, 1, 8905, NULL, 0, -1),
    (6, 1, '888', 10, 1, 8906, NULL, 0, 0);
INSERT INTO TDB164 (FLD01, FLD02, FLD03) VALUES (1, 35, 5), (2, 35, 6), (3, 31, 6);
INSERT INTO TDB147 (FLD01, FLD02, FLD03, FLD04) VALUES (1, 77, 1, 'M110'), (2, 77, 3, 'M9'), (3, 77, 2, 'M110');
INSERT INTO TDB174 (FLD01, FLD02, FLD03) VALUES (1, 3, 'Bus off');

-- Additional information, its states, data sets.
INSERT INTO TDB171 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (1, '01', 8951, 0, 1, 2, 31), (2, '02', 8952, -1, 0, NULL, 32), (3, '03', 8953, 0, 0, NULL, 0);
INSERT INTO TDB195 (FLD01, FLD02, FLD03) VALUES (1, 1, 1), (2, 1, 2);
INSERT INTO TDB172 (FLD01, FLD02, FLD03, FLD04) VALUES (1, '02', 1, 8961);
INSERT INTO TDB175 (FLD01, FLD02, FLD03) VALUES (1, 1, 1);
INSERT INTO TDB176 (FLD01, FLD02, FLD03) VALUES (1, 0, 'ENGINE');
INSERT INTO TDB177 (FLD01, FLD02, FLD03, FLD04) VALUES (1, 1, 'MAX_RPM', '2100'), (2, 1, 'O''KEY', 'quoted');

-- System displays: two pages of system action 1001 (page order 2 first in the table), one of 4001.
INSERT INTO TDB214 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 1001, 2, 'Files\sd\p2.png'), (2, 1001, 1, 'Files\sd\p1~.png'), (3, 4001, 1, 'cycle.png');
INSERT INTO TDB215 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09) VALUES
    (1, 2, 531, 1, 2, 3, 4, 5, 0),
    (2, 2, 521, 10, 20, 30, 40, 1, 0),
    (3, 2, 999, 0, 0, 1, 1, 0, 1001),
    (4, 2, 0, 0, 0, 1, 1, 0, 0),
    (5, 1, 501, 5, 5, 50, 50, 2, -1),
    (6, 3, 999, 0, 0, 1, 1, 0, 0);
