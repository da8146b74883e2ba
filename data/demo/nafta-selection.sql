-- North-American manual selection and VIN panel (the North-American database only):
-- makes 24 (Alliston) and 146 (Cumberland), which read their VIN through the models 5558 and 5559 and
-- their VIN-reading systems of type 725; the pseudo makes "GENERIC", "OBD" and "GENERIC SAE", listed after
-- every real make, and "SYSTEM MANUFACTURERS", never listed; a family with exactly ten models, one with
-- eleven (ten of mixed-case names and one flagged for VIN reading) and one without models; a model whose
-- only systems are a system scan; and a model without systems. Ids 24, 146, 5558, 5559 and the 68xx /
-- 680xxx ranges.

INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (24, 'Alliston', 1, 0, 0, 0),
    (146, 'Cumberland', 1, 0, 0, 0),
    (6801, 'GENERIC', 1, 0, 0, 0),
    (6802, 'OBD', 1, 0, 0, 0),
    (6803, 'GENERIC SAE', 1, 0, 0, 0),
    (6804, 'SYSTEM MANUFACTURERS', 1, 0, 0, 0);
INSERT INTO TDB182 (FLD02, FLD03) VALUES (24, '1FU'), (24, '3AK'), (146, '1XK');

INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES
    (2401, 'Longhaul', 24),
    (2402, 'Vocational', 24),
    (2403, 'Glider kits', 24),
    (14601, 'Cumberland 579', 146),
    (680401, 'Generic heavy duty', 6801),
    (680402, 'OBD heavy duty', 6802),
    (680403, 'SAE systems', 6803);
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (680101, 'Longhaul LH110', 24, 2401, 2015, 0, 'DD15', 'Tractor', -1, 0, 0),
    (680102, 'Longhaul LH120', 24, 2401, 2015, 0, 'DD15', 'Tractor', -1, 0, 0),
    (680103, 'Longhaul LH130', 24, 2401, 2015, 0, 'DD15', 'Tractor', -1, 0, 0),
    (680104, 'Longhaul LH140', 24, 2401, 2015, 0, 'DD15', 'Tractor', -1, 0, 0),
    (680105, 'Longhaul LH150', 24, 2401, 2015, 0, 'DD15', 'Tractor', -1, 0, 0),
    (680106, 'Longhaul LH160', 24, 2401, 2015, 0, 'DD15', 'Tractor', -1, 0, 0),
    (680107, 'Longhaul LH170', 24, 2401, 2015, 0, 'DD15', 'Tractor', -1, 0, 0),
    (680108, 'Longhaul LH180', 24, 2401, 2015, 0, 'DD15', 'Tractor', -1, 0, 0),
    (680109, 'Longhaul LH190', 24, 2401, 2015, 0, 'DD15', 'Tractor', -1, 0, 0),
    (680110, 'Longhaul LH200', 24, 2401, 2015, 0, 'DD15', 'Tractor', -1, 0, 0),
    (680201, 'VX Dump 4x2', 24, 2402, 2016, 0, 'DD13', NULL, -1, 0, 0),
    (680202, 'vx dump 6x4', 24, 2402, 2016, 0, 'DD13', NULL, -1, 0, 0),
    (680203, 'Vx Mixer', 24, 2402, 2016, 0, 'DD13', NULL, -1, 0, 0),
    (680204, 'VOCATIONAL Crane', 24, 2402, 2016, 0, 'DD13', NULL, -1, 0, 0),
    (680205, 'Refuse Side-Loader', 24, 2402, 2016, 0, 'DD13', NULL, -1, 0, 0),
    (680206, 'refuse rear-loader', 24, 2402, 2016, 0, 'DD13', NULL, -1, 0, 0),
    (680207, 'Tow & <Recovery>', 24, 2402, 2016, 0, 'DD13', NULL, -1, 0, 0),
    (680208, 'Plow@Winter|Kit', 24, 2402, 2016, 0, 'DD13', NULL, -1, 0, 0),
    (680209, 'Vx Tanker', 24, 2402, 2016, 0, 'DD13', NULL, -1, 0, 0),
    (680210, 'Boom Lift', 24, 2402, 2016, 0, 'DD13', NULL, -1, 0, 0),
    (5558, 'Alliston VIN reader', 24, 2402, 0, 0, NULL, NULL, -1, 0, -1),
    (680301, 'Cumberland 579 Day Cab', 146, 14601, 2014, 0, 'PX-9', 'Tractor', -1, 0, 0),
    (680302, 'Cumberland 579 Sleeper', 146, 14601, 2014, 0, 'MX-13', 'Tractor', -1, 0, 0),
    (680303, 'Cumberland 579 Glider', 146, 14601, 2014, 0, NULL, 'Tractor', -1, 0, 0),
    (5559, 'Cumberland VIN reader', 146, 14601, 0, 0, NULL, NULL, -1, 0, -1),
    (680401, 'Generic HD J1939', 6801, 680401, 0, 0, NULL, NULL, -1, 0, 0),
    (680402, 'OBD HD', 6802, 680402, 0, 0, NULL, NULL, -1, 0, 0),
    (680403, 'SAE J1708 systems', 6803, 680403, 0, 0, NULL, NULL, -1, 0, 0);

-- The VIN-reading systems (type 725, never listed on the system screen).
INSERT INTO TDB34 (FLD01) VALUES (725);
INSERT INTO TDB49 (FLD02, FLD03, FLD04) VALUES ('VIN reading', 725, 1), ('Lectura del VIN', 725, 3);
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD10, FLD11, FLD13, FLD15, FLD16, FLD25, FLD28, FLD29, FLD30) VALUES
    (6801, 'VIN reader', 1997, 1997, 0, 725, 0, 0, 0, 6801, 0, '128', '0', 2000, 5000);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES ('VIN reader', 6801, 1), ('Lector del VIN', 6801, 3);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (6801, 3, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES (6801, 3, 2, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (680001, 'EMS', 'EMS-680001', 3001, 680101, 0, 0),
    (680002, 'ABS', 'ABS-680002', 3003, 680101, 0, 0),
    (680003, 'EMS', 'EMS-680003', 3001, 680102, 0, 0),
    (680004, 'ABS', 'ABS-680004', 3003, 680102, 0, 0),
    (680005, 'EMS', 'EMS-680005', 3001, 680103, 0, 0),
    (680006, 'ABS', 'ABS-680006', 3003, 680103, 0, 0),
    (680007, 'EMS', 'EMS-680007', 3001, 680104, 0, 0),
    (680008, 'ABS', 'ABS-680008', 3003, 680104, 0, 0),
    (680009, 'EMS', 'EMS-680009', 3001, 680105, 0, 0),
    (680010, 'ABS', 'ABS-680010', 3003, 680105, 0, 0),
    (680011, 'EMS', 'EMS-680011', 3001, 680106, 0, 0),
    (680012, 'ABS', 'ABS-680012', 3003, 680106, 0, 0),
    (680013, 'EMS', 'EMS-680013', 3001, 680107, 0, 0),
    (680014, 'ABS', 'ABS-680014', 3003, 680107, 0, 0),
    (680015, 'EMS', 'EMS-680015', 3001, 680108, 0, 0),
    (680016, 'ABS', 'ABS-680016', 3003, 680108, 0, 0),
    (680017, 'EMS', 'EMS-680017', 3001, 680109, 0, 0),
    (680018, 'ABS', 'ABS-680018', 3003, 680109, 0, 0),
    (680019, 'EMS', 'EMS-680019', 3001, 680110, 0, 0),
    (680020, 'ABS', 'ABS-680020', 3003, 680110, 0, 0),
    (680021, 'EMS', 'EMS-680021', 3001, 680201, 0, 0),
    (680022, 'VSS', 'VSS-680022', 3007, 680201, 0, 0),
    (680023, 'EMS', 'EMS-680023', 3001, 680202, 0, 0),
    (680024, 'VSS', 'VSS-680024', 3007, 680202, 0, 0),
    (680025, 'EMS', 'EMS-680025', 3001, 680203, 0, 0),
    (680026, 'VSS', 'VSS-680026', 3007, 680203, 0, 0),
    (680027, 'EMS', 'EMS-680027', 3001, 680204, 0, 0),
    (680028, 'VSS', 'VSS-680028', 3007, 680204, 0, 0),
    (680029, 'EMS', 'EMS-680029', 3001, 680205, 0, 0),
    (680030, 'VSS', 'VSS-680030', 3007, 680205, 0, 0),
    (680031, 'EMS', 'EMS-680031', 3001, 680206, 0, 0),
    (680032, 'VSS', 'VSS-680032', 3007, 680206, 0, 0),
    (680033, 'EMS', 'EMS-680033', 3001, 680207, 0, 0),
    (680034, 'VSS', 'VSS-680034', 3007, 680207, 0, 0),
    (680035, 'EMS', 'EMS-680035', 3001, 680208, 0, 0),
    (680036, 'VSS', 'VSS-680036', 3007, 680208, 0, 0),
    (680037, 'EMS', 'EMS-680037', 3001, 680209, 0, 0),
    (680038, 'VSS', 'VSS-680038', 3007, 680209, 0, 0),
    (680039, 'EMS', 'EMS-680039', 3001, 680210, 0, 0),
    (680040, 'VSS', 'VSS-680040', 3007, 680210, 0, 0),
    (680043, 'VINR', 'VINR-680043', 6801, 5558, 0, 0),
    (680044, 'EMS', 'EMS-680044', 3001, 680301, 0, 0),
    (680045, 'TCU', 'TCU-680045', 3002, 680301, 0, 0),
    (680046, 'SCAN', 'SCAN-680046', 3006, 680302, 0, 0),
    (680047, 'VINR', 'VINR-680047', 6801, 5559, 0, 0),
    (680048, 'SAE J1939', 'SAEJ1939-680048', 3102, 680401, 0, 0),
    (680049, 'OBD', 'OBD-680049', 3104, 680402, 0, 0),
    (680050, 'SAE J1708', 'SAEJ1708-680050', 3101, 680403, 0, 0);
-- The VIN-reading trade names connect through two multiplexer codes each.
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (680043, 1, 1), (680043, 2, 2), (680047, 1, 1), (680047, 2, 2);

-- The makes whose VIN the manual selection reads or takes typed.
UPDATE TDB206 SET FLD03 = '157,24,146' WHERE FLD02 = 'Marcas_VIN_Americano';
