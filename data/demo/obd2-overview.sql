-- The control units the OBD2 scan finds on the generic OBD2 model 5282 (both catalogues) by their
-- bus addresses, read by the OBD2 system overview of the identification screen:
-- - Engine: one detection group (1) answering on J1708 (MID 128) and J1939 (SA 0); the model lists the
--   generic trade name "OBD2-ENG" (system "Generic OBD2 engine") for the type, so the first unit that
--   answers stands for it;
-- - Brakes: one detection group (3) answering on J1939 (SA 11) and J1708 (MID 136); the J1708 unit has a
--   firmware variant that its firmware does not match, so it connects with its reference unknown;
-- - Body: a unit on MID 164 marked for the system scan, which the overview never connects.
-- Every unit is reached through connection 1 of the 16-pin socket, the model's one connector, and told
-- apart in the simulated vehicle by its connection text (the unit's code, in hex).
-- Ids: systems, trade names 14120-14125 (references 14120-14125), system actions 14120-14123, steps
-- 14120-14121, model connectors 14120-14121, variant 14110, faults 14111-14113, texts 14110-14113.
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD10, FLD11, FLD13, FLD15, FLD16, FLD25, FLD28, FLD29, FLD30, FLD36, FLD37) VALUES
    (14120, 'Engine control', 14120, 14120, 0, 1, 0, 0, 0, 14120, 0, '128', NULL, 100, 300, '45313238', 1),
    (14121, 'Engine control', 14121, 14121, 0, 1, 0, 0, 0, 14121, 0, NULL, '0', 100, 300, '45303030', 1),
    (14122, 'Brake control', 14122, 14122, 0, 3, 0, 0, 0, 14122, 0, NULL, '11', 100, 300, '41303131', 3),
    (14123, 'Brake control', 14123, 14123, 0, 3, 0, 0, 0, 14123, 0, '136', NULL, 100, 300, '41313336', 3),
    (14124, 'Body system scan', 14124, 14124, 0, 4, 0, 0, 0, 14124, 1, '164', NULL, 100, 300, '42313634', 4),
    (14125, 'Generic OBD2 engine', 14125, 14125, 0, 26, 1, 0, 0, 14125, 0, NULL, NULL, 100, 300, NULL, 0);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
    ('Engine control', 14120, NULL), ('Engine control', 14121, NULL), ('Brake control', 14122, NULL),
    ('Brake control', 14123, NULL), ('Body system scan', 14124, NULL), ('Generic OBD2 engine', 14125, NULL);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES
    (14120, 2, -1), (14121, 3, -1), (14122, 3, -1), (14123, 2, -1), (14124, 2, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES
    (14120, 2, 1, -1), (14121, 3, 2, -1), (14122, 3, 2, -1), (14123, 2, 1, -1), (14124, 2, 1, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (14120, 'ENG-J1708', 'OBD2-14120', 14120, 5282, 0, 0),
    (14121, 'ENG-J1939', 'OBD2-14121', 14121, 5282, 0, 0),
    (14122, 'ABS-J1939', 'OBD2-14122', 14122, 5282, 0, 0),
    (14123, 'ABS-J1708', 'OBD2-14123', 14123, 5282, 0, 0),
    (14124, 'BODY-SCAN', 'OBD2-14124', 14124, 5282, 0, 0),
    (14125, 'OBD2-ENG', 'OBD2-14125', 14125, 5282, 0, 0);
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES
    (14120, 1, 1), (14121, 1, 1), (14122, 1, 1), (14123, 1, 1), (14124, 1, 1);
INSERT INTO TDB184 (FLD01, FLD02, FLD03, FLD04) VALUES (14120, 5282, 1, 1), (14121, 5282, 2, 1);
-- The brake controls' fault reading (action code 3, ending with the fault-list step 254).
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (14120, 14122, 1, 0, 0, 1, -1, -1, -1, 0, 0, 0, 10, 0), (14121, 14122, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0),
    (14122, 14123, 1, 0, 0, 1, -1, -1, -1, 0, 0, 0, 10, 0), (14123, 14123, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (14120, 14120, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0), (14121, 14122, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0);
INSERT INTO TDB161 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (14110, '14110', 14110, 14123, 1, -1, '', 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES (14110, 14122), (14110, 14123);
-- Fault texts of the J1939 brake control: one with a quote, "&" and "<".
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD05, FLD08, FLD09, FLD10, FLD13, FLD14) VALUES
    (14111, 14122, '789', 0, 1, 14111, 'SPN 789', 0, 0),
    (14112, 14122, '7', 0, 6, 14112, NULL, 0, 0),
    (14113, 14122, '1069', 0, 1, 14113, 'SPN 1069', 0, 0);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Brake firmware (base)', 14110, 1), ('Firmware de frenos (base)', 14110, 3),
    ('Wheel speed sensor front left', 14111, 1), ('Sensor de velocidad de rueda delantero izquierdo', 14111, 3),
    ('Mechanical system not responding', 14112, 1), ('El sistema mecánico no responde', 14112, 3),
    ('Tyre size "front" & <rear> mismatch', 14113, 1), ('Tamaño de neumático "delantero" & <trasero> distinto', 14113, 3);
