-- The ABS's (reference 1418) warning lamp test on the classic road, in the measurements group 23, whose
-- values the mechanic may store in the workshop program: the type 13900 "Actuator tests" of that group,
-- the action 13900 (code 61, the interaction treatment 5) and its system action, offered with the ABS of
-- 4 channels only (variant 6, the one a control unit without a known reference gets). The VCI answers the
-- action frame with an interaction frame of interactivity 2 ("Y02" + message 13901) and one value frame per
-- "#"; holding "Lamp on" sends "IOPC1", letting go "FOPC1". Labels: the two option buttons, the message,
-- then name and value pairs; the value "_" marks the line that shows the option chosen.
--
-- Ids 13900-13901.
INSERT INTO TDB31 (FLD01, FLD03, FLD04, FLD05, FLD07) VALUES (13900, -1, 23, 82, -1);
INSERT INTO TDB71 (FLD02, FLD03, FLD04) VALUES
    ('Actuator tests', 13900, 1), ('Pruebas de actuadores', 13900, 3);
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13900, 'Prueba del testigo ABS', 61, 13900, 5, 13900);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Warning lamp test', 13900, 1), ('Prueba del testigo ABS', 13900, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13900, 1418, 13900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 70, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES (6, 13900);
INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES (13901, 'ABS_WARNING_LAMP_TEST', 5);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Lamp on|Lamp off|Hold Lamp on to light the ABS warning lamp, release it to stop|Lamp current|# A|Warning lamp|#|Selected option|_', 13901, 1),
    ('Testigo on|Testigo off|Mantenga Testigo on para encender el testigo ABS, suéltelo para apagarlo|Corriente del testigo|# A|Testigo|#|Opción elegida|_', 13901, 3);
