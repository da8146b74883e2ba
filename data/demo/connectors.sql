-- Demo variants, connectors, connections and engines. Plain text; the builder enciphers the columns the
-- schema marks "-- enc". Languages: 1 English, 3 Spanish. VCI families: 1 and 2. Picture names are
-- relative to the installation's "Files" folder (built from data/demo/Files/).

-- Variants of the engine control (3001) and of the ABS (3003).
INSERT INTO TDB161 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (1, '1002', 1, 3001, 1, 0, '00,01', 0),
    (2, '1001', 2, 3001, 1, -1, '00', 0),
    (3, '4294967297', 3, 3001, 1, 0, '00,01,02', 2),
    (4, '2', 4, 3001, 2, 0, '', 0),
    (5, '1', 5, 3001, 2, -1, '', 0),
    (6, '10', 6, 3003, 1, -1, '0B', 0),
    (7, '9', 7, 3003, 1, 0, '0B', 0);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Firmware 1002 (2014)', 1, 1), ('Firmware 1002 (2014)', 1, 3),
    ('Firmware 1001 (2010)', 2, 1), ('Firmware 1001 (2010)', 2, 3),
    ('Firmware 2019 Euro 6', 3, 1), ('Firmware 2019 Euro 6', 3, 3),
    ('Standard data set', 4, 1), ('Datos estandar', 4, 3),
    ('Basic data set', 5, 1), ('Datos basicos', 5, 3),
    ('ABS 4 channels', 6, 1), ('ABS 4 canales', 6, 3),
    ('ABS 6 channels', 7, 1), ('ABS 6 canales', 7, 3);
INSERT INTO TDB165 (FLD02, FLD03) VALUES (1, 'EC-1002-A'), (1, 'EC-1002-B'), (2, 'EC-1001'), (3, 'EC-2019'), (7, 'ABS6-0917');
-- The variant-editing help paragraph of the engine control of the H500.
UPDATE TDB46 SET FLD08 = 7001 WHERE FLD04 = 3001 AND FLD05 IN (10101, 10102);

-- Connectors and their pictures.
INSERT INTO TDB06 (FLD01, FLD02, FLD03) VALUES
    (1, '16-pin diagnostic socket', 'connectors\diag16.png'),
    (2, '9-pin round socket', 'connectors\round9.png'),
    (3, 'Universal multi-pin cable', 'connectors/multipin.png');
INSERT INTO TDB56 (FLD01, FLD02) VALUES (1, 'connections\detail_cable.png');
INSERT INTO TDB57 (FLD01, FLD02) VALUES (1, 'connections\pinout_diag16.png'), (2, 'connections\pinout_round9.png');
INSERT INTO TDB58 (FLD01, FLD02) VALUES (1, 'connections\location_dash.png'), (2, 'connections\location_frame.png');

-- Connections: 1 through the 16-pin socket (both families), 2 through the 9-pin socket (family 1) or the
-- multi-pin cable (family 2).
INSERT INTO TDB52 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES (1, '0A', 1, 1, 1), (2, '0B', 0, 2, 2);
INSERT INTO TDB54 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 1, 1, 1, '', 1), (2, 1, 1, 2, '1A', 1), (3, 2, 2, 1, '1B', 2);
INSERT INTO TDB27 (FLD01, FLD02, FLD03, FLD04) VALUES (1, 2, 3, 2);
INSERT INTO TDB66 (FLD02, FLD03, FLD04) VALUES
    ('Plug the universal cable into the frame socket and turn the ignition on.', 1, 1),
    ('Conecte el cable universal a la toma del chasis y de el contacto.', 1, 3);
INSERT INTO TDB190 (FLD02, FLD03, FLD04, FLD05) VALUES
    (1, 1, 'Below the dashboard, driver side', 1),
    (1, 2, 'Behind the fuse panel', 2),
    (2, 2, 'Left frame rail, behind the cab', 1);
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES
    (50001, 1, 1), (50002, 1, 1), (50003, 2, 1), (50004, 1, 1), (50004, 2, 2),
    (50007, 1, 1), (50008, 1, 1), (50009, 2, 1), (50010, 1, 1), (50010, 2, 2);

-- Instruction steps (the step of every language names the socket).
INSERT INTO TDB225 (FLD02, FLD03, FLD04) VALUES
    (11, 1, 1), (12, 1, 2), (13, 1, 3), (21, 2, 1), (12, 2, 2);
INSERT INTO TDB227 (FLD02, FLD03, FLD04) VALUES
    (1, 11, 'Switch the ignition off. '), (3, 11, 'Quite el contacto. '),
    (1, 12, 'Plug the VCI cable into the socket and switch the ignition on. '),
    (3, 12, 'Conecte el cable de la VCI a la toma y de el contacto. '),
    (NULL, 13, '[16-pin]'),
    (1, 21, 'Open the left side cover of the cab. '), (3, 21, 'Abra la tapa lateral izquierda de la cabina. ');

-- Connectors of the H500 (10101) for the system overview: the 16-pin socket reaches the engine control,
-- the transmission and the body controller; the 9-pin socket the ABS and the body controller.
INSERT INTO TDB184 (FLD01, FLD02, FLD03, FLD04) VALUES (1, 10101, 1, 1), (2, 10101, 1, 2), (3, 10101, 2, 1);
INSERT INTO TDB189 (FLD02, FLD03) VALUES
    (50003, 1), (50005, 1), (50006, 1),
    (50001, 2), (50002, 2), (50005, 2), (50006, 2),
    (50003, 3), (50005, 3), (50006, 3);

-- Engines.
INSERT INTO TDB100 (FLD01, FLD02, FLD04, FLD05, FLD08) VALUES
    (1, 'D13 420 hp', 2010, 2016, -1),
    (2, 'MX-13 480 hp', 2015, 0, 0),
    (3, 'ISX 450 hp', 2008, 2013, 0),
    (4, 'D16 750 hp', 2014, 0, -1),
    (5, 'D8 280 hp', 2012, 2019, 0),
    (6, 'D13 460 hp Euro 6', 2017, 0, 0);
INSERT INTO TDB104 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 1, 10101, 101), (2, 6, 10102, 0), (3, 1, 10102, 0), (4, 4, 10103, 0), (5, 2, 10201, 0), (6, 2, 10202, 0),
    (7, 3, 10301, 0);
INSERT INTO TDB140 (FLD02, FLD03) VALUES (5, 1012);
INSERT INTO TDB139 (FLD02, FLD03) VALUES (6, 101);
INSERT INTO TDB232 (FLD02, FLD03) VALUES (1, 50001), (6, 50007);
-- Technical-data types (1 and 2 relevant) and values.
INSERT INTO TDB74 (FLD01, FLD05) VALUES (1, -1), (2, -1), (3, 0);
INSERT INTO TDB101 (FLD02, FLD03) VALUES (1, 1), (2, 1), (1, 2), (3, 2), (1, 4), (2, 6);
-- Maintenance services of the H500 engines.
INSERT INTO TDB105 (FLD02) VALUES (1), (2), (3);

-- Connections of the H700 (10103) trade names, so that its systems can be chosen and connected from the
-- system selection (the H500 models open through their model group).
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (50013, 1, 1), (50014, 1, 1), (50015, 2, 1), (50016, 1, 1);
