-- Actions of the demo systems: action types, actions with their names in English (1) and Spanish (3),
-- the system actions of each demo system, master-mode entries of setup project 10 (the demo template's)
-- and the variant links of the engine control's entries.
--
-- Action codes: 3 reads the fault codes, 1600 erases them (both treatment 4, the fault state). Treatments
-- 6, 7, 9, 10 and 11 are groups.
-- Types: 16 identification (always first), 2 faults, 5 live values, 8 actuator tests, 10 adjustments,
-- 22 the header of the fault-erasing group; 30 and 31 group the types in the grouped menus.

INSERT INTO TDB31 (FLD01, FLD03, FLD04, FLD05, FLD07) VALUES
    (2, -1, 30, 20, -1),
    (5, -1, 30, 10, -1),
    (8, -1, 31, 40, -1),
    (10, -1, 31, 50, -1),
    (16, -1, 30, 60, -1),
    (22, -1, 0, 70, -1),
    (30, 0, 0, 1, -1),
    (31, 0, 0, 2, -1),
    (90, -1, 0, 90, 0);
INSERT INTO TDB71 (FLD02, FLD03, FLD04) VALUES
    ('Fault codes', 2, 1), ('Códigos de avería', 2, 3),
    ('Live values', 5, 1), ('Valores en tiempo real', 5, 3),
    ('Actuator tests', 8, 1), ('Pruebas de actuadores', 8, 3),
    ('Adjustments', 10, 1), ('Ajustes', 10, 3),
    ('Identification', 16, 1), ('Identificación', 16, 3),
    ('Erase fault codes', 22, 1), ('Borrado de averías', 22, 3),
    ('Diagnosis', 30, 1), ('Diagnóstico', 30, 3),
    ('Service functions', 31, 1), ('Funciones de servicio', 31, 3),
    ('Factory only', 90, 1), ('Solo fábrica', 90, 3);

INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 'Lectura de averías', 3, 2, 4, 1),
    (2, 'Borrado de averías', 1600, 22, 4, 2),
    (3, 'Identificación de la unidad', 10, 16, 1, 3),
    (4, 'Valores del motor', 20, 5, 7, 4),
    (5, 'Régimen del motor', 21, 5, 1, 5),
    (6, 'Temperatura del refrigerante', 22, 5, 1, 6),
    (7, 'Presión de aceite', 23, 5, 1, 7),
    (8, 'Prueba del ventilador', 30, 8, 1, 8),
    (9, 'Prueba de inyectores', 31, 8, 6, 9),
    (10, 'Calibración del pedal', 40, 10, 1, 10),
    (11, 'Valores de frenos', 50, 5, 9, 11),
    (12, 'Velocidad de las ruedas', 51, 5, 1, 12),
    (13, 'Presión de frenado', 52, 5, 1, 13),
    (14, 'Prueba de moduladores', 60, 8, 1, 14),
    (15, 'Marcha engranada', 70, 5, 1, 15),
    (16, 'Aprendizaje del embrague', 71, 10, 1, 16),
    (17, 'Estado de las luces', 80, 5, 10, 17),
    (18, 'Ajuste de fábrica', 99, 90, 1, 18);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Read fault codes', 1, 1), ('Lectura de averías', 1, 3),
    ('Erase fault codes', 2, 1), ('Borrado de averías', 2, 3),
    ('Control unit identification', 3, 1), ('Identificación de la unidad', 3, 3),
    ('Engine values', 4, 1), ('Valores del motor', 4, 3),
    ('Engine speed', 5, 1), ('Régimen del motor', 5, 3),
    ('Coolant temperature', 6, 1), ('Temperatura del refrigerante', 6, 3),
    ('Oil pressure', 7, 1), ('Presión de aceite', 7, 3),
    ('Fan test', 8, 1), ('Prueba del ventilador', 8, 3),
    ('Injector test', 9, 1), ('Prueba de inyectores', 9, 3),
    ('Pedal calibration', 10, 1), ('Calibración del pedal', 10, 3),
    ('Brake values', 11, 1), ('Valores de frenos', 11, 3),
    ('Wheel speeds', 12, 1), ('Velocidad de las ruedas', 12, 3),
    ('Brake pressure', 13, 1), ('Presión de frenado', 13, 3),
    ('Modulator test', 14, 1), ('Prueba de moduladores', 14, 3),
    ('Engaged gear', 15, 1), ('Marcha engranada', 15, 3),
    ('Clutch learning', 16, 1), ('Aprendizaje del embrague', 16, 3),
    ('Light status', 17, 1), ('Estado de las luces', 17, 3),
    ('Factory setting', 18, 1), ('Ajuste de fábrica', 18, 3),
    -- System-specific names.
    ('Trailer brake values', 101, 1), ('Valores de frenos del remolque', 101, 3);

-- System actions: id, system reference, action, parent action, selection request, pages, presence,
-- occurrence, erase, specific text, expert, parent system action, order, plate-printing action.
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    -- Engine control (1221): every entry of the menu.
    (1001, 1221, 1, 0, 0, 1, -1, -1, 0, 0, 0, 0, 10, 0),
    (1002, 1221, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (1003, 1221, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0),
    (1004, 1221, 4, 0, -1, 0, 0, 0, 0, 0, 0, 0, 30, 0),
    (1005, 1221, 5, 4, 0, 0, 0, 0, 0, 0, 0, 1004, 1, 0),
    (1006, 1221, 6, 4, 0, 0, 0, 0, 0, 0, 0, 1004, 2, 0),
    (1007, 1221, 7, 4, 0, 0, 0, 0, 0, 0, 0, 1004, 3, 0),
    (1008, 1221, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0),
    (1009, 1221, 9, 0, 0, 0, 0, 0, 0, 0, -1, 0, 41, 0),
    (1010, 1221, 10, 0, 0, 0, 0, 0, 0, 0, -1, 0, 50, 0),
    -- Transmission control (1408).
    (1101, 1408, 1, 0, 0, 1, -1, 0, 0, 0, 0, 0, 10, 0),
    (1102, 1408, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (1103, 1408, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0),
    (1104, 1408, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0),
    (1105, 1408, 16, 0, 0, 0, 0, 0, 0, 0, -1, 0, 40, 0),
    -- ABS (1418) and EBS (1425): brake values as a group with its children.
    (1201, 1418, 1, 0, 0, 1, -1, -1, 0, 0, 0, 0, 10, 0),
    (1202, 1418, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (1203, 1418, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0),
    (1204, 1418, 12, 11, 0, 0, 0, 0, 0, 0, 0, 1203, 1, 0),
    (1205, 1418, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0),
    (1301, 1425, 1, 0, 0, 1, -1, -1, 0, 0, 0, 0, 10, 0),
    (1302, 1425, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (1303, 1425, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0),
    (1304, 1425, 12, 11, 0, 0, 0, 0, 0, 0, 0, 1303, 1, 0),
    (1305, 1425, 13, 11, 0, 0, 0, 0, 0, 0, 0, 1303, 2, 0),
    -- Body controller (1446).
    (1401, 1446, 1, 0, 0, 1, -1, 0, 0, 0, 0, 0, 10, 0),
    (1402, 1446, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0),
    (1403, 1446, 18, 0, 0, 0, 0, 0, 0, 0, -1, 0, 90, 0),
    -- Trailer EBS (1512): its own name for the brake values.
    (1501, 1512, 1, 0, 0, 1, -1, -1, 0, 0, 0, 0, 10, 0),
    (1502, 1512, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (1503, 1512, 11, 0, 0, 0, 0, 0, 0, 101, 0, 0, 30, 0),
    (1504, 1512, 13, 11, 0, 0, 0, 0, 0, 0, 0, 1503, 1, 0),
    -- Generic J1708 and J1939 systems (1100, 1101, 1102): fault codes only.
    (1601, 1100, 1, 0, 0, 1, -1, -1, 0, 0, 0, 0, 10, 0),
    (1602, 1100, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (1611, 1101, 1, 0, 0, 1, -1, -1, 0, 0, 0, 0, 10, 0),
    (1612, 1101, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (1621, 1102, 1, 0, 0, 1, -1, -1, 0, 0, 0, 0, 10, 0),
    (1622, 1102, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0);

-- Master mode under the demo's setup project 10: the expert service functions.
INSERT INTO TDB213 (FLD01, FLD02, FLD03) VALUES (1, 1009, 10), (2, 1010, 10), (3, 1105, 10), (4, 1403, 99);

-- Variants of the system actions (the demo variants of connectors.sql). Engine control (1221, system
-- 3001): firmware variants 1, 2 and 3, content variants 4 ("Standard data set") and 5 ("Basic data set");
-- the injector test only with the standard data set. ABS (1418, system 3003): variants 6 (4 channels)
-- and 7 (6 channels); the modulator test only on 6 channels.
INSERT INTO TDB162 (FLD02, FLD03) VALUES
    (1, 1001), (2, 1001), (3, 1001), (4, 1001), (5, 1001),
    (1, 1002), (2, 1002), (3, 1002), (4, 1002), (5, 1002),
    (1, 1003), (2, 1003), (3, 1003), (4, 1003), (5, 1003),
    (1, 1004), (2, 1004), (3, 1004), (4, 1004), (5, 1004),
    (1, 1005), (2, 1005), (3, 1005), (4, 1005), (5, 1005),
    (1, 1006), (2, 1006), (3, 1006), (4, 1006), (5, 1006),
    (1, 1007), (2, 1007), (3, 1007), (4, 1007), (5, 1007),
    (1, 1008), (2, 1008), (3, 1008), (4, 1008), (5, 1008),
    (1, 1009), (2, 1009), (3, 1009), (4, 1009),
    (1, 1010), (2, 1010), (3, 1010), (4, 1010), (5, 1010),
    (6, 1201), (7, 1201), (6, 1202), (7, 1202), (6, 1203), (7, 1203), (6, 1204), (7, 1204),
    (7, 1205);

-- Measurement entries of the group actions (measurement ids as the control units report them), and the
-- system display of the body controller's light status.
INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD13) VALUES
    (1, 1004, 190, 0), (2, 1004, 110, 0), (3, 1009, 651, 0), (4, 1203, 904, 0), (5, 1303, 904, 0),
    (6, 1503, 904, 0), (7, 1402, 520, 1);
INSERT INTO TDB214 (FLD01, FLD02) VALUES (1, 1402);
INSERT INTO TDB215 (FLD01, FLD02, FLD03) VALUES (1, 1, 7);
