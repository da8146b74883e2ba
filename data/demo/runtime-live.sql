-- The engine control RT's live values on the runtime road (treatment 7): a live-values function whose
-- fourteen measurements the mechanic chooses and pages through six at a time (engine speed without a unit,
-- temperatures, pressures, the vehicle speed, the battery voltage, two states, two values with exceptions,
-- the unit's part number as a word), and a connection that lets the system selection continue to the
-- engine control RT of 10303 (as the brake control RT's in runtime-scans.sql).
-- Ids 13301-13399: action type, action, system action and label 13301, measurement items 13301-13314, states and
-- exceptions 13301-13306.
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (50301, 1, 1);
-- The function's type 13301 "Live values" stands in the measurements group 23 (actions-measurements.sql),
-- whose live values the mechanic may store in the workshop program.
INSERT INTO TDB31 (FLD01, FLD03, FLD04, FLD05, FLD07) VALUES (13301, -1, 23, 81, -1);
INSERT INTO TDB71 (FLD02, FLD03, FLD04) VALUES ('Live values', 13301, 1), ('Valores en tiempo real', 13301, 3);
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13301, 'Valores en tiempo real del motor', 13301, 13301, 7, 13301);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Engine live values', 13301, 1), ('Valores en tiempo real del motor', 13301, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13301, 2301, 13301, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 0);
-- Measurement items: as the system measurements' (runtime.sql), in the function's own order.
INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13,
                    FLD14, FLD15, FLD16, FLD17, FLD18, FLD20, FLD21) VALUES
    (13301, 13301, 62001, 1, 1, 0, NULL, 0, 3000, 2, 0, 1, 0, 0, 3000, 100, 0, -1, NULL, 0),
    (13302, 13301, 62002, 2, 2, 0, 4, -40, 150, 1, 0, 2, 0, -40, 150, 10, 0, -1, NULL, 1),
    (13303, 13301, 62003, 3, 3, 0, 1, 0, 10, 3, 0, 1, 0, 0, 10, 1, 0, -1, NULL, 0),
    (13304, 13301, 62004, 4, 4, 0, 2, 0, 400, 2, 0, 1, 0, 0, 400, 50, 0, -1, NULL, 0),
    (13305, 13301, 62005, 5, 5, 0, 7, 0, 150, 2, 0, 3, 0, 0, 150, 10, 0, -1, NULL, 0),
    (13306, 13301, 62006, 6, 6, 0, 11, 0, 32, 1, 0, 1, 0, 8, 32, 2, 0, -1, NULL, 1),
    (13307, 13301, 62007, 7, 7, 0, NULL, 0, 0, NULL, -1, 0, 0, 0, 0, 0, 0, -1, NULL, 0),
    (13308, 13301, 62008, 8, 8, 0, NULL, 0, 0, NULL, -1, 0, 0, 0, 0, 0, 0, -1, NULL, 0),
    (13309, 13301, 62009, 9, 9, 0, NULL, -5, 5, 1, 0, 3, 0, -5, 5, 1, -1, -1, '0', 1),
    (13310, 13301, 62010, 10, 10, 0, NULL, 0, 100, 2, 0, 2, 0, 0, 100, 10, -1, -1, '0', 0),
    (13311, 13301, 62011, 11, 11, 0, 4, -40, 60, 1, 0, 3, 0, -40, 60, 10, 0, -1, NULL, 1),
    (13312, 13301, 62012, 12, 12, 0, NULL, 0, 0, NULL, 0, 0, 0, 0, 0, 0, 0, -1, NULL, 0),
    (13313, 13301, 62017, 17, 13, 0, NULL, 0, 100, 2, 0, 1, 0, 0, 100, 10, 0, -1, NULL, 0),
    (13314, 13301, 62019, 19, 14, 0, 1, 0, 2500, 2, 0, 1, 0, 0, 2500, 250, 0, -1, NULL, 0);
-- The states of the engaged gear and the cooling fan, and the exceptions of the injector correction and
-- the fuel level (their texts are the system measurements').
INSERT INTO TDB156 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13301, 13307, 0, 64101, 'grey.png', '0'),
    (13302, 13307, 1, 64102, 'green.png', '1'),
    (13303, 13307, 2, 64103, 'green.png', '2'),
    (13304, 13307, 3, 64104, 'amber.png', '[3,4]'),
    (13305, 13308, 0, 64105, 'grey.png', '0'),
    (13306, 13308, 1, 64106, 'green.png', '1');
INSERT INTO TDB208 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (13301, 13309, '65535', 64114, '65535'),
    (13302, 13309, '65534', 64115, '[65534,65535]'),
    (13303, 13310, '65535', 64116, '65535'),
    (13304, 13310, '65534', 64117, '[65534,65535]');
-- Every variant of the engine control offers the function and its measurements, but the firmware variant
-- FW-B (405) the rail pressure (62019), as for the system's measurements.
INSERT INTO TDB162 (FLD02, FLD03) VALUES
    (401, 13301), (402, 13301), (403, 13301), (404, 13301), (405, 13301), (406, 13301), (407, 13301);
INSERT INTO TDB163 (FLD02, FLD03) VALUES
    (401, 13301), (401, 13302), (401, 13303), (401, 13304), (401, 13305), (401, 13306), (401, 13307), (401, 13308),
    (401, 13309), (401, 13310), (401, 13311), (401, 13312), (401, 13313), (401, 13314), (402, 13301), (402, 13302),
    (402, 13303), (402, 13304), (402, 13305), (402, 13306), (402, 13307), (402, 13308), (402, 13309), (402, 13310),
    (402, 13311), (402, 13312), (402, 13313), (402, 13314), (403, 13301), (403, 13302), (403, 13303), (403, 13304),
    (403, 13305), (403, 13306), (403, 13307), (403, 13308), (403, 13309), (403, 13310), (403, 13311), (403, 13312),
    (403, 13313), (403, 13314), (404, 13301), (404, 13302), (404, 13303), (404, 13304), (404, 13305), (404, 13306),
    (404, 13307), (404, 13308), (404, 13309), (404, 13310), (404, 13311), (404, 13312), (404, 13313), (404, 13314),
    (405, 13301), (405, 13302), (405, 13303), (405, 13304), (405, 13305), (405, 13306), (405, 13307), (405, 13308),
    (405, 13309), (405, 13310), (405, 13311), (405, 13312), (405, 13313), (406, 13301), (406, 13302),
    (406, 13303), (406, 13304), (406, 13305), (406, 13306), (406, 13307), (406, 13308), (406, 13309), (406, 13310),
    (406, 13311), (406, 13312), (406, 13313), (406, 13314), (407, 13301), (407, 13302), (407, 13303), (407, 13304),
    (407, 13305), (407, 13306), (407, 13307), (407, 13308), (407, 13309), (407, 13310), (407, 13311), (407, 13312),
    (407, 13313), (407, 13314);

-- The brake control RT's system display as a function of the same type (treatment 11, system action 13302):
-- code 2605 marks a system display whose areas' measurements bring it into the function tree. Its two
-- pages are the brake pictures (800 x 450) with the areas of the brake display of runtime.sql and
-- runtime-systemdisplay.sql: kinds 1 to 5, the switch (kind 5) starting the brake values (system action
-- 23103), whose group's area with a measurement shows while it runs. Pages 13301-13302, areas 13301-13310.
-- A panel takes its kind's size, not the corners' span: the states list (kind 4, 365 x 155 at the picture's
-- scale) starts at 5250 so that it ends inside the picture's frame.
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13302, 'Vista del sistema de frenos', 2605, 13301, 11, 13302);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Brake system display', 13302, 1), ('Vista del sistema de frenos', 13302, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13302, 2302, 13302, 0, 0, 0, 0, 0, 0, 0, 0, 0, 26, 0);
INSERT INTO TDB214 (FLD01, FLD02, FLD03, FLD04) VALUES
    (13301, 13302, 1, 'rt\brakes_overview.png'), (13302, 13302, 2, 'rt\brakes_detail.png');
INSERT INTO TDB215 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09) VALUES
    (13301, 13301, 63059, 500, 1778, 2500, 3778, 1, 0),
    (13302, 13301, 63060, 500, 4222, 4250, 5222, 2, 0),
    (13303, 13301, 0, 6000, 7333, 6500, 8222, 5, 23103),
    (13304, 13301, 63061, 500, 6444, 2500, 8444, 1, 23103),
    (13305, 13301, 63066, 5625, 3667, 5963, 4267, 3, 0),
    (13306, 13302, 63007, 5250, 1778, 9813, 5222, 4, 0),
    (13307, 13302, 63058, 500, 1778, 2500, 3778, 1, 0),
    (13308, 13302, 63059, 500, 3778, 4250, 4778, 2, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES (411, 13302), (412, 13302), (421, 13302), (422, 13302);
-- The brake variants offer the engaged gear of the display's areas: a unit that reports it present (the
-- walk's own scenario, not the demo vehicle's) gets the display in its function tree.
INSERT INTO TDB163 (FLD02, FLD03) VALUES
    (411, 63007), (411, 63066), (412, 63007), (412, 63066), (421, 63007), (421, 63066), (422, 63007), (422, 63066);
