-- Demo vehicle catalogue (plain text; the builder enciphers the columns the schema marks "-- enc").
-- Languages: 1 English, 3 Spanish. Vehicle types 1 trucks, 2 trailers, 4 light duty, 7 powertrain;
-- make 156 holds the generic diagnosis pseudo-models 689, 690 and 709; make 157 holds the
-- North-American (SAE) system manufacturers.

-- Vehicle types and their names.
INSERT INTO TDB35 (FLD01, FLD03) VALUES (1, 0), (2, 0), (4, 0), (7, 0);
INSERT INTO TDB48 (FLD02, FLD03, FLD04) VALUES
    ('Trucks', 1, 1), ('Camiones', 1, 3), ('Trailers', 2, 1), ('Remolques', 2, 3),
    ('Light duty', 4, 1), ('Vehículos ligeros', 4, 3), ('Powertrain', 7, 1), ('Tren motriz', 7, 3);

-- Makes (FLD04 hidden, FLD05 VIN redirection, FLD06 models ordered by position) and their WMIs.
INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (101, 'Halvorsen', 1, 0, 0, 0),
    (102, 'Brennmark', 1, 0, -1, 0),
    (103, 'Oakridge Motors', 1, 0, 0, -1),
    (201, 'Trelborg Trailers', 2, 0, 0, 0),
    (202, 'Kessler Axles', 2, 0, 0, -1),
    (401, 'Vantage', 4, 0, 0, 0),
    (701, 'Durapower', 7, 0, 0, 0),
    (156, 'Generic', 1, -1, 0, 0),
    (157, 'SAE Manufacturers', 1, -1, 0, 0);
INSERT INTO TDB182 (FLD02, FLD03) VALUES (101, 'YH1'), (101, 'YH2'), (102, 'WBM'), (103, '1OM'), (201, 'YT9'), (401, 'VNT');

-- Model families.
INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES
    (1011, 'H-Series', 101),
    (1012, 'L-Series', 101),
    (1021, 'Titan', 102),
    (1022, 'Urban', 102),
    (1031, 'Ridge', 103),
    (2011, 'Curtain-sider', 201),
    (2021, 'Axle systems', 202),
    (4011, 'Vantage Van', 401),
    (7011, 'Durapower engines', 701);

-- Models (the models of make 157 are the SAE system manufacturers).
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (10101, 'H500', 101, 1011, 2010, 2016, 'D13', 'Tractor', -1, 0, -1),
    (10102, 'H500', 101, 1011, 2017, 0, 'D13 Euro 6', 'Tractor', -1, 0, -1),
    (10103, 'H700', 101, 1011, 2014, 0, 'D16', 'Heavy haul', -1, 0, 0),
    (10104, 'L300', 101, 1012, 2012, 2019, 'D8', NULL, -1, 0, 0),
    (10201, 'Titan 4x2', 102, 1021, 2015, 0, 'MX-13', 'Rigid', -1, 0, -1),
    (10202, 'Titan 6x4', 102, 1021, 2015, 0, 'MX-13', 'Tipper', -1, 0, 0),
    (10203, 'Urban E', 102, 1022, 2020, 0, NULL, 'Electric', -1, 0, 0),
    (10301, 'Ridge 2', 103, 1031, 2008, 2013, 'ISX', NULL, -1, 2, 0),
    (10302, 'Ridge 1', 103, 1031, 2003, 2008, 'ISM', NULL, -1, 1, 0),
    (10303, 'Ridge 3', 103, 1031, 2014, 0, 'X15', NULL, -1, 3, -1),
    (20101, 'Curtain 13.6', 201, 2011, 2011, 0, NULL, 'Semi-trailer', -1, 0, 0),
    (20102, 'Curtain Mega', 201, 2011, 2016, 0, NULL, 'Semi-trailer', -1, 0, 0),
    (20201, 'EBS axle 2', 202, 2021, 2012, 0, NULL, NULL, -1, 1, 0),
    (20202, 'EBS axle 3', 202, 2021, 2018, 0, NULL, NULL, -1, 2, 0),
    (40101, 'Vantage 3.5t', 401, 4011, 2016, 0, '2.3 dCi', 'Van', -1, 0, 0),
    (70101, 'DP 9L', 701, 7011, 2013, 0, 'DP9', 'Industrial', -1, 0, 0),
    (689, 'Generic J1708', 156, 0, 0, 0, NULL, NULL, 0, 0, 0),
    (690, 'Generic J1939', 156, 0, 0, 0, NULL, NULL, 0, 0, 0),
    (709, 'Generic OBD', 156, 0, 0, 0, NULL, NULL, 0, 0, 0),
    (15701, 'Bendmark Brakes', 157, 0, 0, 0, NULL, NULL, 0, 0, 0),
    (15702, 'Alliston Transmissions', 157, 0, 0, 0, NULL, NULL, 0, 0, 0),
    (15703, 'Cumberland Engines', 157, 0, 0, 0, NULL, NULL, 0, 0, 0);
INSERT INTO TDB209 (FLD02, FLD03) VALUES (10101, 1), (10102, 1), (10201, 2), (10301, 3);

-- System types and their names.
INSERT INTO TDB34 (FLD01) VALUES (1), (2), (3), (4), (25), (26), (27);
INSERT INTO TDB49 (FLD02, FLD03, FLD04) VALUES
    ('Engine', 1, 1), ('Motor', 1, 3),
    ('Transmission', 2, 1), ('Cambio', 2, 3),
    ('Brakes', 3, 1), ('Frenos', 3, 3),
    ('Body', 4, 1), ('Carrocería', 4, 3),
    ('System scan', 25, 1), ('Escaneo de sistemas', 25, 3),
    ('Generic', 26, 1), ('Genérico', 26, 3),
    ('Vehicle system scan', 27, 1), ('Escaneo del vehículo', 27, 3);

-- Protocols and baud rates.
INSERT INTO TDB168 (FLD01, FLD02, FLD03) VALUES (2, 'J1708', 'J1708'), (3, 'J1939', 'J1939'), (28, 'UDS', 'UDS');
INSERT INTO TDB198 (FLD01, FLD02) VALUES (1, '9600'), (2, '250000'), (3, '500000');

-- Systems (FLD05 manufacturer, FLD06 type, FLD10 type listed under it, FLD11 classic road, FLD13 SAE,
-- FLD15 name key, FLD16 system scan, FLD25 J1708 MID, FLD28 J1939 source address) and their names.
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD10, FLD11, FLD13, FLD15, FLD16, FLD25, FLD28, FLD29, FLD30) VALUES
    (3001, 'Engine control', 1221, 1221, 0, 1, 0, 0, 0, 3001, 0, '128', '0', 2000, 5000),
    (3002, 'Transmission control', 1408, 1408, 0, 2, 0, 0, 0, 3002, 0, '130', '3', 2000, 5000),
    (3003, 'ABS', 1418, 1418, 0, 3, 0, -1, 0, 3003, 0, '136', '11', 2000, 5000),
    (3004, 'EBS', 1425, 1425, 0, 3, 0, 0, 0, 3004, 0, NULL, '11', 2000, 5000),
    (3005, 'Body controller', 1446, 1446, 0, 4, 3, 0, 0, 3005, 0, NULL, '33', 2000, 5000),
    (3006, 'System scan', 1999, 1999, 0, 25, 0, 0, 0, 3006, -1, NULL, NULL, 2000, 5000),
    (3007, 'Vehicle system scan', 2999, 2999, 0, 27, 0, 0, 0, 3007, -1, NULL, NULL, 2000, 5000),
    (3008, 'Trailer EBS', 1512, 1512, 0, 3, 0, 0, 0, 3008, 0, NULL, '11', 2000, 5000),
    (3101, 'J1708 generic engine', 1100, 1100, 0, 26, 0, 0, -1, 3101, 0, '128', NULL, 2000, 5000),
    (3102, 'J1939 generic engine', 1101, 1101, 0, 26, 0, 0, -1, 3102, 0, NULL, '0', 2000, 5000),
    (3103, 'J1939 generic brakes', 1102, 1102, 0, 26, 0, 0, -1, 3103, 0, NULL, '11', 2000, 5000),
    (3104, 'OBD generic', 1103, 1103, 0, 26, 0, 0, 0, 3104, 0, NULL, NULL, 2000, 5000),
    (3201, 'Bendmark ABS', 1418, 1418, 20, 3, 0, 0, -1, 3201, 0, '136', '11', 2000, 5000),
    (3202, 'Alliston transmission', 1408, 1408, 21, 2, 0, 0, -1, 3202, 0, '130', '3', 2000, 5000),
    (3203, 'Cumberland engine', 1221, 1221, 22, 1, 0, 0, -1, 3203, 0, '128', '0', 2000, 5000),
    (3204, 'Cumberland scan', 1998, 1998, 22, 25, 0, 0, 0, 3204, -1, '128', '0', 2000, 5000);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
    ('Engine control', 3001, 1), ('Control del motor', 3001, 3),
    ('Transmission control', 3002, 1), ('Control del cambio', 3002, 3),
    ('ABS', 3003, 1), ('ABS', 3003, 3),
    ('EBS', 3004, 1), ('EBS', 3004, 3),
    ('Body controller', 3005, 1), ('Módulo de carrocería', 3005, 3),
    ('System scan', 3006, 1), ('Escaneo de sistemas', 3006, 3),
    ('Vehicle system scan', 3007, 1), ('Escaneo del vehículo', 3007, 3),
    ('Trailer EBS', 3008, 1), ('EBS del remolque', 3008, 3),
    ('J1708 generic engine', 3101, NULL),
    ('J1939 generic engine', 3102, NULL),
    ('J1939 generic brakes', 3103, NULL),
    ('OBD generic', 3104, NULL),
    ('Bendmark ABS', 3201, NULL),
    ('Alliston transmission', 3202, NULL),
    ('Cumberland engine', 3203, NULL),
    ('Cumberland scan', 3204, NULL);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES
    (3001, 2, -1),
    (3001, 3, -1),
    (3002, 2, -1),
    (3002, 3, -1),
    (3003, 2, -1),
    (3003, 3, -1),
    (3004, 3, -1),
    (3005, 3, -1),
    (3005, 28, -1),
    (3006, 2, -1),
    (3006, 3, -1),
    (3007, 3, -1),
    (3008, 28, -1),
    (3101, 2, -1),
    (3102, 3, -1),
    (3103, 3, -1),
    (3104, 28, -1),
    (3201, 2, -1),
    (3201, 3, -1),
    (3202, 2, -1),
    (3202, 3, -1),
    (3203, 2, -1),
    (3203, 3, -1),
    (3204, 2, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES
    (3001, 2, 1, -1),
    (3001, 3, 2, -1),
    (3002, 2, 1, -1),
    (3002, 3, 2, -1),
    (3003, 2, 1, -1),
    (3003, 3, 2, -1),
    (3004, 3, 2, -1),
    (3005, 3, 2, -1),
    (3005, 28, 3, -1),
    (3006, 2, 1, -1),
    (3006, 3, 2, -1),
    (3007, 3, 2, -1),
    (3008, 28, 3, -1),
    (3101, 2, 1, -1),
    (3102, 3, 2, -1),
    (3103, 3, 2, -1),
    (3104, 28, 3, -1),
    (3201, 2, 1, -1),
    (3201, 3, 2, -1),
    (3202, 2, 1, -1),
    (3202, 3, 2, -1),
    (3203, 2, 1, -1),
    (3203, 3, 2, -1),
    (3204, 2, 1, -1);
INSERT INTO TDB183 (FLD02, FLD03) VALUES (3201, 'BM-ABS6'), (3202, 'AT-3000'), (3203, 'CE-2250');
INSERT INTO TDB10 (FLD01, FLD02) VALUES (20, 'Bendmark'), (21, 'Alliston'), (22, 'Cumberland');
INSERT INTO TDB187 (FLD02, FLD03) VALUES (20, 'BDM'), (21, 'ALN'), (22, 'CMB');
INSERT INTO TDB92 (FLD01, FLD03, FLD04) VALUES (1, 'Files/info/engine_location.png', 0), (2, 'Files/info/abs_location.png', 0);

-- Trade names: one system as fitted to one model (FLD06 manual diagnosis, FLD07 information picture).
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (50001, 'EMS', 'EMS-50001', 3001, 10101, 0, 1),
    (50002, 'TCU', 'TCU-50002', 3002, 10101, 0, 0),
    (50003, 'ABS', 'ABS-50003', 3003, 10101, 0, 2),
    (50004, 'BCM', 'BCM-50004', 3005, 10101, 0, 0),
    (50005, 'SCAN', 'SCAN-50005', 3006, 10101, 0, 0),
    (50006, 'VSS', 'VSS-50006', 3007, 10101, 0, 0),
    (50007, 'EMS', 'EMS-50007', 3001, 10102, 0, 1),
    (50008, 'TCU', 'TCU-50008', 3002, 10102, 0, 0),
    (50009, 'ABS', 'ABS-50009', 3003, 10102, 0, 2),
    (50010, 'BCM', 'BCM-50010', 3005, 10102, 0, 0),
    (50011, 'SCAN', 'SCAN-50011', 3006, 10102, 0, 0),
    (50012, 'VSS', 'VSS-50012', 3007, 10102, 0, 0),
    (50013, 'EMS', 'EMS-50013', 3001, 10103, 0, 1),
    (50014, 'TCU', 'TCU-50014', 3002, 10103, 0, 0),
    (50015, 'ABS', 'ABS-50015', 3003, 10103, 0, 2),
    (50016, 'BCM', 'BCM-50016', 3005, 10103, 0, 0),
    (50017, 'SCAN', 'SCAN-50017', 3006, 10103, 0, 0),
    (50018, 'VSS', 'VSS-50018', 3007, 10103, 0, 0),
    (50019, 'EMS', 'EMS-50019', 3001, 10104, 0, 1),
    (50020, 'TCU', 'TCU-50020', 3002, 10104, 0, 0),
    (50021, 'ABS', 'ABS-50021', 3003, 10104, 0, 2),
    (50022, 'BCM', 'BCM-50022', 3005, 10104, 0, 0),
    (50023, 'SCAN', 'SCAN-50023', 3006, 10104, 0, 0),
    (50024, 'VSS', 'VSS-50024', 3007, 10104, 0, 0),
    (50025, 'EMS', 'EMS-50025', 3001, 10201, 0, 1),
    (50026, 'TCU', 'TCU-50026', 3002, 10201, 0, 0),
    (50027, 'ABS', 'ABS-50027', 3003, 10201, 0, 2),
    (50028, 'BCM', 'BCM-50028', 3005, 10201, 0, 0),
    (50029, 'SCAN', 'SCAN-50029', 3006, 10201, 0, 0),
    (50030, 'VSS', 'VSS-50030', 3007, 10201, 0, 0),
    (50031, 'EMS', 'EMS-50031', 3001, 10202, 0, 1),
    (50032, 'TCU', 'TCU-50032', 3002, 10202, 0, 0),
    (50033, 'ABS', 'ABS-50033', 3003, 10202, 0, 2),
    (50034, 'BCM', 'BCM-50034', 3005, 10202, 0, 0),
    (50035, 'SCAN', 'SCAN-50035', 3006, 10202, 0, 0),
    (50036, 'VSS', 'VSS-50036', 3007, 10202, 0, 0),
    (50037, 'EMS', 'EMS-50037', 3001, 10203, 0, 1),
    (50038, 'TCU', 'TCU-50038', 3002, 10203, 0, 0),
    (50039, 'ABS', 'ABS-50039', 3003, 10203, 0, 2),
    (50040, 'BCM', 'BCM-50040', 3005, 10203, 0, 0),
    (50041, 'SCAN', 'SCAN-50041', 3006, 10203, 0, 0),
    (50042, 'VSS', 'VSS-50042', 3007, 10203, 0, 0),
    (50043, 'EMS', 'EMS-50043', 3001, 10301, 0, 1),
    (50044, 'TCU', 'TCU-50044', 3002, 10301, 0, 0),
    (50045, 'ABS', 'ABS-50045', 3003, 10301, 0, 2),
    (50046, 'BCM', 'BCM-50046', 3005, 10301, 0, 0),
    (50047, 'SCAN', 'SCAN-50047', 3006, 10301, 0, 0),
    (50048, 'VSS', 'VSS-50048', 3007, 10301, 0, 0),
    (50049, 'EMS', 'EMS-50049', 3001, 10302, 0, 1),
    (50050, 'TCU', 'TCU-50050', 3002, 10302, 0, 0),
    (50051, 'ABS', 'ABS-50051', 3003, 10302, 0, 2),
    (50052, 'BCM', 'BCM-50052', 3005, 10302, 0, 0),
    (50053, 'SCAN', 'SCAN-50053', 3006, 10302, 0, 0),
    (50054, 'VSS', 'VSS-50054', 3007, 10302, 0, 0),
    (50055, 'EMS', 'EMS-50055', 3001, 10303, 0, 1),
    (50056, 'TCU', 'TCU-50056', 3002, 10303, 0, 0),
    (50057, 'ABS', 'ABS-50057', 3003, 10303, 0, 2),
    (50058, 'BCM', 'BCM-50058', 3005, 10303, 0, 0),
    (50059, 'SCAN', 'SCAN-50059', 3006, 10303, 0, 0),
    (50060, 'VSS', 'VSS-50060', 3007, 10303, 0, 0),
    (50061, 'TEBS', 'TEBS-50061', 3008, 20101, 0, 0),
    (50062, 'SCAN', 'SCAN-50062', 3006, 20101, 0, 0),
    (50063, 'TEBS', 'TEBS-50063', 3008, 20102, 0, 0),
    (50064, 'SCAN', 'SCAN-50064', 3006, 20102, 0, 0),
    (50065, 'TEBS', 'TEBS-50065', 3008, 20201, 0, 0),
    (50066, 'SCAN', 'SCAN-50066', 3006, 20201, 0, 0),
    (50067, 'TEBS', 'TEBS-50067', 3008, 20202, 0, 0),
    (50068, 'SCAN', 'SCAN-50068', 3006, 20202, 0, 0),
    (50069, 'EMS', 'EMS-50069', 3001, 40101, 0, 0),
    (50070, 'ABS', 'ABS-50070', 3003, 40101, 0, 0),
    (50071, 'SCAN', 'SCAN-50071', 3006, 40101, 0, 0),
    (50072, 'EMS', 'EMS-50072', 3001, 70101, 0, 0),
    (50073, 'SAE J1708', 'SAEJ1708-50073', 3101, 689, 0, 0),
    (50074, 'SAE J1939', 'SAEJ1939-50074', 3102, 690, 0, 0),
    (50075, 'SAE J1939', 'SAEJ1939-50075', 3103, 690, 0, 0),
    (50076, 'OBD', 'OBD-50076', 3104, 709, 0, 0),
    (50077, 'BM-ABS', 'BM-ABS-50077', 3201, 15701, 0, 0),
    (50078, 'AT-TRN', 'AT-TRN-50078', 3202, 15702, 0, 0),
    (50079, 'CE-ENG', 'CE-ENG-50079', 3203, 15703, 0, 0),
    (50080, 'CE-SCAN', 'CE-SCAN-50080', 3204, 15703, 0, 0);

-- System selection content: a model with eleven trade names (the search shows above ten), one with
-- exactly ten (among them system names with "&", "<" and a 300-character name, shown as they are), and
-- model 123 with trailer systems of several makers whose template order (OrdenTrailerFabricantes 3,1,2)
-- is not their name order.
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (10105, 'Ridge L4', 103, 1032, 2015, 0, 'D11', 'Distribution', -1, 4, 0),
    (10106, 'Ridge L6', 103, 1032, 2018, 0, 'D11', 'Municipal', -1, 5, 0),
    (123, 'Trailer multi-axle', 201, 2011, 2012, 0, NULL, 'Semi-trailer', -1, 0, 0);
INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES (1032, 'Ridge Vocational', 103);
INSERT INTO TDB10 (FLD01, FLD02) VALUES (1, 'Alder'), (2, 'Birchwood'), (3, 'Cedarline');
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD10, FLD11, FLD13, FLD15, FLD16, FLD25, FLD28, FLD29, FLD30) VALUES
    (3601, 'Alder TEBS', 1512, 1512, 1, 3, 0, 0, 0, 3601, 0, NULL, '11', 2000, 5000),
    (3602, 'Birchwood TEBS', 1512, 1512, 2, 3, 0, 0, 0, 3602, 0, NULL, '11', 2000, 5000),
    (3603, 'Cedarline TEBS', 1512, 1512, 3, 3, 0, 0, 0, 3603, 0, NULL, '11', 2000, 5000),
    (3604, 'Axle lift', 1513, 1513, 0, 4, 0, 0, 0, 3604, 0, NULL, '33', 2000, 5000),
    (3605, 'Lights & <Signals>', 1447, 1447, 0, 4, 0, 0, 0, 3605, 0, NULL, '33', 2000, 5000),
    (3606, 'Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally ', 1448, 1448, 0, 4, 0, 0, 0, 3606, 0, NULL, '33', 2000, 5000);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
    ('Alder TEBS', 3601, 1), ('Alder TEBS', 3601, 3),
    ('Birchwood TEBS', 3602, 1), ('Birchwood TEBS', 3602, 3),
    ('Cedarline TEBS', 3603, 1), ('Cedarline TEBS', 3603, 3),
    ('Axle lift', 3604, 1), ('Elevador de eje', 3604, 3),
    ('Lights & <Signals>', 3605, 1), ('Luces & <Señales>', 3605, 3),
    ('Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally ', 3606, 1), ('Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally long name Auxiliary heater control unit with an exceptionally ', 3606, 3);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES
    (3601, 3, -1), (3602, 3, -1), (3603, 3, -1), (3604, 28, -1), (3605, 28, -1), (3606, 28, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES
    (3601, 3, 2, -1), (3602, 3, 2, -1), (3603, 3, 2, -1), (3604, 28, 3, -1), (3605, 28, 3, -1), (3606, 28, 3, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (50101, 'EMS', 'EMS-50101', 3001, 10105, 0, 0),
    (50102, 'EMS B', 'EMS-50102', 3001, 10105, 0, 0),
    (50103, 'TCU', 'TCU-50103', 3002, 10105, 0, 0),
    (50104, 'TCU B', 'TCU-50104', 3002, 10105, 0, 0),
    (50105, 'ABS', 'ABS-50105', 3003, 10105, 0, 0),
    (50106, 'EBS', 'EBS-50106', 3004, 10105, 0, 0),
    (50107, 'BCM', 'BCM-50107', 3005, 10105, 0, 0),
    (50108, 'BCM B', 'BCM-50108', 3005, 10105, 0, 0),
    (50109, 'LIFT', 'LIFT-50109', 3604, 10105, 0, 0),
    (50110, 'LIGHTS', 'LIGHTS-50110', 3605, 10105, 0, 0),
    (50111, 'HEATER', 'HEATER-50111', 3606, 10105, 0, 0),
    (50121, 'EMS', 'EMS-50121', 3001, 10106, 0, 0),
    (50122, 'TCU', 'TCU-50122', 3002, 10106, 0, 0),
    (50123, 'ABS', 'ABS-50123', 3003, 10106, 0, 0),
    (50124, 'EBS', 'EBS-50124', 3004, 10106, 0, 0),
    (50125, 'BCM', 'BCM-50125', 3005, 10106, 0, 0),
    (50126, 'LIFT', 'LIFT-50126', 3604, 10106, 0, 0),
    (50127, 'LIGHTS & <b>', 'LIGHTS-50127', 3605, 10106, 0, 0),
    (50128, 'HEATER', 'HEATER-50128', 3606, 10106, 0, 0),
    (50129, 'SCAN', 'SCAN-50129', 3006, 10106, 0, 0),
    (50130, 'VSS', 'VSS-50130', 3007, 10106, 0, 0),
    (50141, 'TEBS A', 'TEBS-50141', 3601, 123, 0, 0),
    (50142, 'TEBS B', 'TEBS-50142', 3602, 123, 0, 0),
    (50143, 'TEBS C', 'TEBS-50143', 3603, 123, 0, 0),
    (50144, 'LIFT', 'LIFT-50144', 3604, 123, 0, 0),
    (50145, 'TEBS', 'TEBS-50145', 3008, 123, 0, 0);
