-- Troubleshooting by symptom of the ABS of the H500 (system 3003, model 10101), ids 13600-13699:
-- 13601 "Pérdida de presión en el circuito" with a step tree (a child step, an orphan step that no top
-- step reaches, two links to the same step, a symptom link to 13602, a picture with its own help, a
-- component of another system, one with a wiring-diagram configuration, a bulletin of kind 2 and one of
-- kind 13 that warns of its interactive picture, and a section);
-- 13602 with a double quote in its name, linking on to 13603 "PERDIDA de PRESION al frenar"; 13604 with
-- mark-up characters in its name and step text; the steps of the procedure 5701 of the ABS technical
-- data; the fault 110 of the engine control linked to symptom 13605.
INSERT INTO TDB200 (FLD01, FLD02) VALUES (13601, 13601), (13602, 13602), (13603, 13603), (13604, 13604),
    (13605, 13605);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES
    ('Pérdida de presión en el circuito', 13601, 1), ('Pérdida de presión en el circuito', 13601, 3),
    ('Lamp "STOP" lit while driving', 13602, 1), ('Testigo "STOP" encendido en marcha', 13602, 3),
    ('PERDIDA de PRESION al frenar', 13603, 1), ('PERDIDA de PRESION al frenar', 13603, 3),
    ('Noise <b> & "knock" at the axle </>', 13604, 1), ('Ruido <b> & "golpe" en el eje </>', 13604, 3),
    ('Air mass sensor signal implausible', 13605, 1), ('Señal del sensor de masa de aire no plausible', 13605, 3),
    ('Check the air pressure gauge', 13610, 1), ('Compruebe el manómetro de aire', 13610, 3),
    ('Check the compressor', 13611, 1), ('Compruebe el compresor', 13611, 3),
    ('Check the air dryer', 13612, 1), ('Compruebe el secador de aire', 13612, 3),
    ('Check the spare circuit', 13613, 1), ('Compruebe el circuito de reserva', 13613, 3),
    ('Check the warning lamp circuit', 13614, 1), ('Compruebe el circuito del testigo', 13614, 3),
    ('Read the brake fault codes', 13615, 1), ('Lea los códigos de avería de los frenos', 13615, 3),
    ('Measure the sensor resistance', 13616, 1), ('Mida la resistencia del sensor', 13616, 3),
    ('Listen to the axle <b>', 13617, 1), ('Escuche el eje <b>', 13617, 3),
    ('Check the air mass sensor plug', 13618, 1), ('Compruebe el conector del sensor de masa de aire', 13618, 3),
    ('Start the engine and let the pressure build up to 10 bar.', 13630, 1),
    ('Arranque el motor y deje que la presión suba hasta 10 bar.', 13630, 3),
    ('When the pressure does not rise, see', 13631, 1), ('Si la presión no sube, vea', 13631, 3),
    (char(13) || char(10), 13632, 1), (char(13) || char(10), 13632, 3),
    ('When the lamp stays on, see', 13633, 1), ('Si el testigo sigue encendido, vea', 13633, 3),
    ('Listen for air escaping at the compressor outlet.', 13634, 1),
    ('Escuche si escapa aire en la salida del compresor.', 13634, 3),
    ('Then check the dryer:', 13635, 1), ('Después compruebe el secador:', 13635, 3),
    ('Replace the cartridge when it is older than 3 years.', 13636, 1),
    ('Sustituya el cartucho si tiene más de 3 años.', 13636, 3),
    ('Check the lamp and its fuse.', 13637, 1), ('Compruebe el testigo y su fusible.', 13637, 3),
    ('When the pressure also drops, see', 13638, 1), ('Si además baja la presión, vea', 13638, 3),
    ('Read the fault codes of the brake control.', 13639, 1), ('Lea los códigos de avería del control de frenos.', 13639, 3),
    ('Sensor gap', 13640, 1), ('Entrehierro del sensor', 13640, 3),
    ('Measure the gap with a feeler gauge.', 13641, 1), ('Mida el entrehierro con una galga.', 13641, 3),
    ('Listen for a noise <b> & check "the" bearing </>', 13642, 1),
    ('Escuche si hay un ruido <b> y compruebe "el" rodamiento </>', 13642, 3),
    ('Unplug the sensor and measure 1.0 to 2.4 kOhm across its pins.', 13643, 1),
    ('Desconecte el sensor y mida de 1,0 a 2,4 kOhm entre sus pines.', 13643, 3),
    ('Check the plug of the air mass sensor and its wiring for damage.', 13644, 1),
    ('Compruebe el conector del sensor de masa de aire y su cableado.', 13644, 3);
INSERT INTO TDB129 (FLD01, FLD03) VALUES (13630, 0), (13631, 0), (13632, 0), (13633, 0), (13634, 0), (13635, 0),
    (13636, 0), (13637, 0), (13638, 0), (13639, 0), (13640, 1), (13641, 0), (13642, 0), (13643, 0), (13644, 0);
-- Helps 13601-13608 of the steps and of the picture.
INSERT INTO TDB128 (FLD01, FLD02, FLD03, FLD04) VALUES
    (13601, 13601, 13630, 1), (13602, 13601, 13631, 2), (13603, 13601, 13632, 3), (13604, 13601, 13633, 4),
    (13605, 13602, 13634, 1), (13606, 13602, 13635, 2),
    (13607, 13603, 13636, 1),
    (13608, 13604, 13637, 1), (13609, 13604, 13638, 2),
    (13610, 13605, 13639, 1),
    (13611, 13606, 13640, 1), (13612, 13606, 13641, 2),
    (13613, 13607, 13642, 1),
    (13614, 13608, 13643, 1),
    (13615, 13609, 13644, 1);
INSERT INTO TDB204 (FLD02, FLD03, FLD04, FLD05) VALUES (13601, 10101, 3, 3003), (13602, 10101, 3, 3003),
    (13603, 10101, 3, 3003), (13604, 10101, 3, 3003);
-- Steps: (id, symptom, title, code, order, help, component ids FLD07/FLD08, bulletin FLD13, section FLD16,
-- parent FLD24). 13613 names a parent that is no step: it is never shown.
INSERT INTO TDB201 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD13, FLD16, FLD24) VALUES
    (13601, 13601, 13610, 'A', 1, 13601, 0, 0, 8402, 0, 0),
    (13602, 13601, 13611, 'B', 2, 13602, 5001, 8697, 8404, 0, 0),
    (13603, 13601, 13612, 'B1', 3, 13603, 0, 0, 0, 5811, 13602),
    (13604, 13601, 13613, 'X', 4, 0, 0, 0, 0, 0, 13699),
    (13605, 13602, 13614, 'A', 1, 13604, 0, 0, 0, 0, 0),
    (13606, 13603, 13615, 'A', 1, 13605, 0, 0, 0, 0, 0),
    (13607, 13604, 13617, '<i>', 1, 13607, 0, 0, 0, 0, 0),
    (13608, 5701, 13616, 'A', 1, 13608, 0, 0, 0, 0, 0),
    (13609, 13605, 13618, 'A', 1, 13609, 0, 0, 0, 0, 0);
-- Step links: A to B1 and B to B1 (the same target), A to symptom 13602, and 13602's step to 13603.
INSERT INTO TDB229 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13601, 13601, 13603, 13602, 13601, 0), (13602, 13602, 13603, 13606, 13601, 0),
    (13603, 13601, 0, 13604, 13601, 13602), (13604, 13605, 0, 13609, 13602, 13603);
-- Step A's picture with its own help (13606: a heading and a line).
INSERT INTO TDB86 (FLD01, FLD03, FLD04) VALUES (13601, 'techinfo/abs_sensor_gap.png', 13606);
INSERT INTO TDB202 (FLD02, FLD03, FLD04) VALUES (13601, 13601, 1);
-- The engine control's fault 110 leads to the steps of symptom 13605.
UPDATE TDB117 SET FLD12 = 13605 WHERE FLD01 = 1;
-- The ABS live values (system action 1200) get help 13610: a bold underlined heading and two lines (line
-- breaks between them), with
-- the two live-data pictures, so the live-values screen's Help opens the help screen with its pictures.
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES
    ('ABS live values', 13645, 1), ('Valores en tiempo real del ABS', 13645, 3),
    ('Drive at walking pace and watch the four wheel speeds.', 13646, 1),
    ('Conduzca al paso y observe las cuatro velocidades de rueda.', 13646, 3),
    ('They must agree within 2 km/h.', 13647, 1), ('Deben coincidir con una diferencia máxima de 2 km/h.', 13647, 3),
    (char(13) || char(10), 13648, 1), (char(13) || char(10), 13648, 3);
INSERT INTO TDB129 (FLD01, FLD03) VALUES (13645, 2), (13646, 0), (13647, 0), (13648, 0);
INSERT INTO TDB128 (FLD01, FLD02, FLD03, FLD04) VALUES
    (13616, 13610, 13645, 1), (13619, 13610, 13648, 2), (13617, 13610, 13646, 3), (13620, 13610, 13648, 4),
    (13618, 13610, 13647, 5);
UPDATE TDB14 SET FLD05 = 13610 WHERE FLD01 = 1200;
INSERT INTO TDB115 (FLD01, FLD02, FLD03) VALUES (13601, 1200, 5101), (13602, 1200, 5102);
