-- The ABS's modulator test on the classic road (action code 60, system action 1205): the VCI answers the
-- action frame with an interaction frame of interactivity 2 ("Y02" + message 13401) and one value frame per
-- "#"; holding "Modulator on" sends "IOPC1", letting go "FOPC1", and the VCI answers each with the frames
-- of the driven or stopped modulator. Labels: the two option buttons, the message, then name and value
-- pairs; the value "_" marks the line that shows the option chosen.
--
-- Message id 13401.
INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES (13401, 'ABS_MODULATOR_TEST', 5);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Modulator on|Modulator off|Hold Modulator on to pulse the front left modulator, release it to stop|Modulator current|# A|Brake pressure circuit 1|# bar|Selected option|_', 13401, 1),
    ('Modulador on|Modulador off|Mantenga Modulador on para accionar el modulador delantero izquierdo, suéltelo para parar|Corriente del modulador|# A|Presión del circuito 1|# bar|Opción elegida|_', 13401, 3);

-- The ABS's modulator test runs in the interaction state (treatment 5).
UPDATE TDB01 SET FLD05 = 5 WHERE FLD01 = 14;
