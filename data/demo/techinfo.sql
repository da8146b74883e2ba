-- Technical information of the demo: helps of the engine control's live data, of a measurement and of a
-- fault code, with their pictures (below Files/techinfo/).
--
-- Help paragraphs 5201 to 5209 (TDB129 with their type: 0 plain, 1 bold heading, 2 bold underlined
-- heading; texts in TDB72 by paragraph id, English 1 and Spanish 3); helps 5001 to 5005 compose them
-- (TDB128); fault helps 5501 and 5502 (TDB131).
INSERT INTO TDB129 (FLD01, FLD03) VALUES (5201, 1), (5202, 0), (5203, 0), (5204, 2), (5205, 0), (5206, 0),
    (5207, 0), (5208, 0), (5209, 0);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES
    ('Live data of the engine control', 5201, 1), ('Datos en tiempo real del control del motor', 5201, 3),
    ('Run the engine at idle speed and compare the values with the workshop manual.', 5202, 1),
    ('Haga funcionar el motor al ralentí y compare los valores con el manual de taller.', 5202, 3),
    ('On the H500 the coolant temperature is read from the second sensor.', 5203, 1),
    ('En el H500 la temperatura del refrigerante se lee del segundo sensor.', 5203, 3),
    ('Coolant temperature', 5204, 1), ('Temperatura del refrigerante', 5204, 3),
    ('The value rises to 90 °C once the engine is warm.', 5205, 1),
    ('El valor sube hasta 90 °C con el motor caliente.', 5205, 3),
    ('The sensor sits in the thermostat housing.', 5206, 1),
    ('El sensor está en la caja del termostato.', 5206, 3),
    ('Check the plug of the air mass sensor and its wiring for damage.', 5207, 1),
    ('Compruebe el conector del sensor de masa de aire y su cableado.', 5207, 3),
    ('FMI 3: voltage above normal or shorted to high.', 5208, 1),
    ('FMI 3: tensión por encima de lo normal o cortocircuito a positivo.', 5208, 3),
    ('Unplug the sensor and measure the supply voltage.', 5209, 1),
    ('Desconecte el sensor y mida la tensión de alimentación.', 5209, 3);
INSERT INTO TDB128 (FLD01, FLD02, FLD03, FLD04) VALUES
    (5001, 5001, 5201, 1), (5002, 5001, 5202, 2),
    (5003, 5002, 5201, 1), (5004, 5002, 5203, 2),
    (5005, 5003, 5204, 1), (5006, 5003, 5205, 2),
    (5007, 5004, 5206, 1);
INSERT INTO TDB131 (FLD01, FLD02, FLD03, FLD04) VALUES (5001, 5501, 5207, 1), (5002, 5502, 5208, 1),
    (5003, 5502, 5209, 2);

-- Pictures (TDB86: path, the picture's own help).
INSERT INTO TDB86 (FLD01, FLD03, FLD04) VALUES
    (5101, 'Files/techinfo/live_data_plug.png', 0),
    (5102, 'Files/techinfo/live_data_location.png', 0),
    (5103, 'Files/techinfo/coolant_circuit.png', 5004);

-- The live data of the engine control (system action 1004): general help 5001 with two pictures, and
-- help 5002 for the H500 (model 10101).
UPDATE TDB14 SET FLD05 = 5001 WHERE FLD01 = 1004;
INSERT INTO TDB115 (FLD01, FLD02, FLD03) VALUES (5001, 1004, 5101), (5002, 1004, 5102);
INSERT INTO TDB116 (FLD01, FLD02, FLD03, FLD04) VALUES (5001, 1004, 10101, 5002);

-- The coolant temperature (measurement 63024): help 5003 with its picture and a second one whose own help
-- says where the sensor is.
UPDATE TDB216 SET FLD04 = 1 WHERE FLD01 = 1;
INSERT INTO TDB216 (FLD01, FLD02, FLD03, FLD04) VALUES (5001, 63024, 5103, 2);

-- Fault help of the air mass code 110 of the engine control and of its FMI 3.
UPDATE TDB117 SET FLD06 = 5501 WHERE FLD01 = 1;
UPDATE TDB117 SET FLD06 = 5502 WHERE FLD01 = 9;

-- Technical data of the ABS (system 3003, its own information id): type 5701 "Brake system data" with
-- sections 5811 "Wheel speed sensors" (a header item, a highlighted item, an item with a picture and an
-- information text with LF line ends, an item with a procedure) and 5812 "Air supply" (an item with
-- composed information of three paragraphs).
UPDATE TDB28 SET FLD20 = 3003 WHERE FLD01 = 3003;
INSERT INTO TDB74 (FLD01, FLD03, FLD04, FLD05) VALUES (5701, 0, -1, 0);
INSERT INTO TDB75 (FLD02, FLD03, FLD04) VALUES ('Brake system data', 1, 5701), ('Datos del sistema de frenos', 3, 5701),
    ('Capacities', 1, 1), ('Capacidades', 3, 1), ('Tightening torques', 1, 2), ('Pares de apriete', 3, 2);
INSERT INTO TDB73 (FLD01, FLD02, FLD03, FLD04) VALUES (5801, 5701, 3003, 1);
INSERT INTO TDB76 (FLD01, FLD02, FLD03, FLD04) VALUES (5811, 5801, 5821, 1), (5812, 5801, 5822, 2);
INSERT INTO TDB78 (FLD02, FLD03, FLD04) VALUES ('Wheel speed sensors', 1, 5821), ('Sensores de velocidad de rueda', 3, 5821),
    ('Air supply', 1, 5822), ('Alimentación de aire', 3, 5822),
    ('Engine oil', 1, 5823), ('Aceite del motor', 3, 5823), ('Cylinder head', 1, 5824), ('Culata', 3, 5824);
INSERT INTO TDB79 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (5901, 5811, 5831, 0, 0, 0, -1, 1, 0, 0, 0),
    (5902, 5811, 5832, 5871, 5841, 0, 0, 2, -1, 0, 0),
    (5903, 5811, 5833, 5872, 5842, 5104, 0, 3, 0, 0, 0),
    (5904, 5811, 5834, 0, 0, 0, 0, 4, 0, 5701, 0),
    (5905, 5812, 5835, 5873, 0, 0, 0, 1, 0, 0, 5851);
INSERT INTO TDB81 (FLD02, FLD03, FLD04) VALUES
    ('Front axle sensors', 1, 5831), ('Sensores del eje delantero', 3, 5831),
    ('Air gap', 1, 5832), ('Entrehierro', 3, 5832),
    ('Sensor resistance', 1, 5833), ('Resistencia del sensor', 3, 5833),
    ('Sensor test', 1, 5834), ('Prueba del sensor', 3, 5834),
    ('Cut-in pressure', 1, 5835), ('Presión de conexión', 3, 5835),
    ('Oil capacity', 1, 5836), ('Capacidad de aceite', 3, 5836),
    ('With filter change', 1, 5837), ('Con cambio de filtro', 3, 5837),
    ('Head bolts', 1, 5838), ('Tornillos de culata', 3, 5838);
INSERT INTO TDB83 (FLD02, FLD03, FLD04) VALUES ('0.7 mm at most', 1, 5871), ('0,7 mm como máximo', 3, 5871),
    ('1.0 to 2.4 kOhm', 1, 5872), ('1,0 a 2,4 kOhm', 3, 5872), ('10.0 bar', 1, 5873), ('10,0 bar', 3, 5873),
    ('38 l', 1, 5874), ('38 l', 3, 5874), ('40 l', 1, 5875), ('40 l', 3, 5875),
    ('60 Nm + 90° + 90°', 1, 5876), ('60 Nm + 90° + 90°', 3, 5876);
INSERT INTO TDB85 (FLD02, FLD03, FLD04) VALUES
    ('Push the sensor against the pole wheel before measuring.', 1, 5841),
    ('Empuje el sensor contra la rueda fónica antes de medir.', 3, 5841),
    ('Measured at 20 °C.' || char(10) || 'Disconnect the sensor from the ABS control unit first.', 1, 5842),
    ('Medido a 20 °C.' || char(10) || 'Desconecte antes el sensor de la unidad de control ABS.', 3, 5842),
    ('The compressor starts to deliver below this pressure.', 1, 5861),
    ('El compresor empieza a suministrar por debajo de esta presión.', 3, 5861),
    (char(13) || char(10), 1, 5862), (char(13) || char(10), 3, 5862),
    ('Check the governor when it does not.', 1, 5863), ('Si no lo hace, compruebe el regulador.', 3, 5863),
    ('Value in bold blue.', 1, 5864), ('Valor en negrita azul.', 3, 5864);
INSERT INTO TDB218 (FLD01, FLD02, FLD03, FLD04) VALUES (5001, 5851, 5861, 1), (5002, 5851, 5862, 2), (5003, 5851, 5863, 3);
INSERT INTO TDB86 (FLD01, FLD03, FLD04) VALUES (5104, 'Files/techinfo/abs_sensor_gap.png', 0);
INSERT INTO TDB200 (FLD01, FLD02) VALUES (5701, 5210);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES ('Wheel speed sensor test', 5210, 1),
    ('Prueba del sensor de velocidad de rueda', 5210, 3);

-- Technical data of the D13 420 hp (engine 1 of the H500): its types 1 "Capacities" and 2 "Tightening
-- torques", one section each; the oil capacity with a value format (blue, bold) and a child item.
UPDATE TDB101 SET FLD04 = FLD02 WHERE FLD03 = 1;
INSERT INTO TDB102 (FLD01, FLD02, FLD03, FLD04) VALUES
    (5911, (SELECT FLD01 FROM TDB101 WHERE FLD02 = 1 AND FLD03 = 1), 5823, 1),
    (5912, (SELECT FLD01 FROM TDB101 WHERE FLD02 = 2 AND FLD03 = 1), 5824, 1);
INSERT INTO TDB103 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD08, FLD12, FLD13, FLD15) VALUES
    (5921, 5911, 5836, 5874, 5864, 1, 5001, 0, 0),
    (5922, 5911, 5837, 5875, 0, 2, 0, 0, 5921),
    (5923, 5912, 5838, 5876, 0, 1, 0, 0, 0);
INSERT INTO TDB228 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES (5001, 10, -1, 0, 0, '', '0;0;255', 0);

-- Components of the ABS on its wiring diagram 5001 for the H500 (configuration 5001, one page with the
-- areas of A12, A2 and B1), and the sensor cable without a code. A12 has information lines, a picture
-- and a location picture for every model; B1 a picture with its own help and a link to the section of
-- the wheel speed sensors.
INSERT INTO TDB95 (FLD01, FLD02, FLD03, FLD04) VALUES (5001, 0, 3003, 5001);
INSERT INTO TDB133 (FLD01, FLD02, FLD03) VALUES (5001, 5001, 10101);
INSERT INTO TDB98 (FLD01, FLD02, FLD04, FLD05) VALUES (5001, 5001, 1, 'Files/techinfo/abs_diagram.png');
INSERT INTO TDB137 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09) VALUES
    (5001, 5001, 3500, 2850, 6500, 6430, 'A12', 5801, 0),
    (5002, 5001, 900, 1300, 2100, 3000, 'A2', 5802, 0),
    (5003, 5001, 7900, 1300, 9100, 3000, 'B1', 5803, 5806);
INSERT INTO TDB87 (FLD01, FLD02, FLD03, FLD05, FLD06, FLD07, FLD08) VALUES
    (5001, 'A12', 3003, 5801, 5701, -1, 0), (5002, 'A2', 3003, 5802, 0, 0, 0), (5003, 'B1', 3003, 5803, 0, -1, 0),
    (5004, '', 3003, 5804, 5702, 0, 2);
INSERT INTO TDB88 (FLD02, FLD03, FLD04) VALUES
    ('ABS control unit', 1, 5801), ('Unidad de control ABS', 3, 5801),
    ('Modulator valve front left', 1, 5802), ('Válvula moduladora delantera izquierda', 3, 5802),
    ('Wheel speed sensor front left', 1, 5803), ('Sensor de velocidad de rueda delantero izquierdo', 3, 5803),
    ('Sensor cable', 1, 5804), ('Cable del sensor', 3, 5804),
    ('Pole wheel', 1, 5806), ('Rueda fónica', 3, 5806);
INSERT INTO TDB138 (FLD01, FLD02, FLD03) VALUES (5001, 5001, 5001), (5002, 5002, 5002), (5003, 5003, 5003);
INSERT INTO TDB127 (FLD01, FLD02, FLD03, FLD04) VALUES (5001, 5701, 5601, 1), (5002, 5701, 5602, 2), (5003, 5702, 5603, 1);
INSERT INTO TDB126 (FLD02, FLD03, FLD04) VALUES
    ('Mounted on the frame behind the cab.', 1, 5601), ('Montada en el bastidor detrás de la cabina.', 3, 5601),
    ('Connector X1, 18 pins.', 1, 5602), ('Conector X1, 18 pines.', 3, 5602),
    ('Length 2 m, two cores.', 1, 5603), ('Longitud 2 m, dos hilos.', 3, 5603);
INSERT INTO TDB92 (FLD01, FLD03, FLD04) VALUES (5101, 'Files/techinfo/abs_ecu.png', 0),
    (5102, 'Files/techinfo/wheel_sensor.png', 5006);
-- The help of the wheel sensor's picture (help 5006, paragraph 5211).
INSERT INTO TDB129 (FLD01, FLD03) VALUES (5211, 0);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES ('The sensor sits in a spring bush in the wheel hub.', 5211, 1),
    ('El sensor va en un casquillo elástico en el cubo de la rueda.', 5211, 3);
INSERT INTO TDB128 (FLD01, FLD02, FLD03, FLD04) VALUES (5008, 5006, 5211, 1);
INSERT INTO TDB90 (FLD01, FLD02, FLD03) VALUES (5001, 5001, 5101), (5002, 5003, 5102);
INSERT INTO TDB93 (FLD01, FLD03, FLD04) VALUES (5101, 'Files/techinfo/abs_ecu_location.png', 0);
INSERT INTO TDB91 (FLD01, FLD02, FLD03, FLD04) VALUES (5001, 5001, 5101, 0);
INSERT INTO TDB166 (FLD01, FLD02, FLD03) VALUES (5001, 5811, 5003);

-- Wiring diagrams of the ABS for the H500: diagram 5001 (kind 1) as the system's configuration "ABS
-- 4S/4M" with two pages, diagram 5002 (kind 2, relays without components) as the model's configuration
-- "ABS relays" with one page. The pages are drawn by esquemas/dibujar_esquemas.py from the same area
-- table as the rows below. Page 1: A12, A2 (in two areas), B1, connector X1 with three names (the third
-- name id 0) and the comment C1; page 2: A12, B1 and X1.
INSERT INTO TDB97 (FLD01, FLD02, FLD03) VALUES (5001, 'ABS wiring diagram', 1), (5002, 'ABS relay plate', 2);
INSERT INTO TDB96 (FLD02, FLD03, FLD04) VALUES
    ('ABS 4S/4M', 1, 5951), ('ABS 4S/4M', 3, 5951), ('ABS relays', 1, 5952), ('Relés ABS', 3, 5952);
UPDATE TDB95 SET FLD02 = 5951 WHERE FLD01 = 5001;
INSERT INTO TDB231 (FLD01, FLD02, FLD03, FLD04) VALUES (5001, 10101, 5952, 5002);
UPDATE TDB98 SET FLD05 = 'Files/techinfo/esquemas/abs_page1.png' WHERE FLD01 = 5001;
INSERT INTO TDB98 (FLD01, FLD02, FLD04, FLD05) VALUES
    (5002, 5001, 2, 'Files/techinfo/esquemas/abs_page2.png'), (5003, 5002, 1, 'Files/techinfo/esquemas/abs_relays.png');
INSERT INTO TDB137 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (5004, 5001, 900, 7000, 2100, 8700, 'A2', 5802, 0, 0, 0),
    (5005, 5001, 7900, 7000, 9100, 8700, 'X1', 5807, 5808, 0, 5809),
    (5006, 5001, 4300, 800, 5700, 1900, 'C1', 5810, 0, 0, 0),
    (5007, 5002, 1000, 2000, 3500, 6000, 'A12', 5801, 0, 0, 0),
    (5008, 5002, 6500, 1500, 8500, 3500, 'B1', 5803, 0, 0, 0),
    (5009, 5002, 6500, 6000, 8500, 8000, 'X1', 5807, 0, 0, 0),
    (5010, 5003, 1500, 2500, 3500, 5500, 'K1', 5811, 0, 0, 0),
    (5011, 5003, 5500, 2500, 7500, 5500, 'K2', 5812, 0, 0, 0);
INSERT INTO TDB87 (FLD01, FLD02, FLD03, FLD05, FLD06, FLD07, FLD08) VALUES
    (5005, 'C1', 3003, 5810, 0, 0, 3), (5006, 'X1', 3003, 5807, 0, 0, 0);
INSERT INTO TDB88 (FLD02, FLD03, FLD04) VALUES
    ('Connector X1', 1, 5807), ('Conector X1', 3, 5807),
    ('Sensor side', 1, 5808), ('Lado del sensor', 3, 5808),
    ('Valve side', 1, 5809), ('Lado de la válvula', 3, 5809),
    ('Fuse F12 sits in the cab', 1, 5810), ('El fusible F12 está en la cabina', 3, 5810),
    ('ABS relay', 1, 5811), ('Relé ABS', 3, 5811),
    ('Retarder relay', 1, 5812), ('Relé del retardador', 3, 5812);
INSERT INTO TDB138 (FLD01, FLD02, FLD03) VALUES
    (5004, 5004, 5002), (5005, 5005, 5006), (5006, 5006, 5005), (5007, 5007, 5001), (5008, 5008, 5003),
    (5009, 5009, 5006);

-- Message keys of the bulletin trees (text ids 8401-8403).
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (8401, 0, '', 'Mensaje_Kelva1', 0, 8401),
    (8402, 0, '', 'Mensaje_Kelva2', 0, 8402),
    (8403, 0, '', 'Etiqueta_Otros', 0, 8403);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (84001, 'Dosing system documentation', 8401, 1), (84002, 'Documentación del sistema de dosificación', 8401, 3),
    (84003, 'Dosing system manual', 8402, 1), (84004, 'Manual del sistema de dosificación', 8402, 3),
    (84005, 'Others', 8403, 1), (84006, 'Otros', 8403, 3);

-- Technical documents of the H500 tractor (make 101, family 1011, model 10101, ABS trade name 50003),
-- all on the file of TB-0001: bulletins at make, family, model and trade-name level (8405 titled only in
-- German), manual-diagnosis helps of kinds 6 and 12, the generic and the model-specific troubleshooting
-- document of ABS fault 1001, and a technical note of the oil filter service.
INSERT INTO TDB144 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (8401, 0, 'TB-0001.xml', 0, 2, 8401), (8402, 0, 'TB-0001.xml', 0, 13, 8402), (8403, 0, 'TB-0001.xml', -1, 2, 8403),
    (8404, 0, 'TB-0001.xml', 0, 2, 8404), (8405, 0, 'TB-0001.xml', 0, 2, 8405), (8406, 0, 'TB-0001.xml', 0, 6, 8406),
    (8407, 0, 'TB-0001.xml', 0, 12, 8407), (8408, 0, 'TB-0001.xml', 0, 2, 8408), (8409, 0, 'TB-0001.xml', 0, 2, 8409),
    (8410, 0, 'TB-0001.xml', 0, 10, 8410);
INSERT INTO TDB145 (FLD02, FLD03, FLD04) VALUES
    ('TB-0101 Halvorsen service intervals', 1, 8401), ('TB-0101 Intervalos de servicio Halvorsen', 3, 8401),
    ('TB-0102 H-Series cab tilt pump', 1, 8402), ('TB-0102 Bomba de basculación de cabina serie H', 3, 8402),
    ('TB-0103 H500 AdBlue heater relay', 1, 8403), ('TB-0103 Relé del calentador de AdBlue H500', 3, 8403),
    ('TB-0104 ABS sensor cable routing', 1, 8404), ('TB-0104 Tendido del cable del sensor ABS', 3, 8404),
    ('TB-0105 Nur für den deutschen Markt', 2, 8405),
    ('ABS manual diagnosis', 1, 8406), ('Diagnosis manual del ABS', 3, 8406),
    ('ABS blink codes', 1, 8407), ('Códigos de parpadeo del ABS', 3, 8407),
    ('Wheel sensor fault: general procedure', 1, 8408), ('Avería del sensor de rueda: procedimiento general', 3, 8408),
    ('Wheel sensor fault on the H500', 1, 8409), ('Avería del sensor de rueda en el H500', 3, 8409),
    ('Oil filter with bypass valve', 1, 8410), ('Filtro de aceite con válvula de derivación', 3, 8410);
INSERT INTO TDB146 (FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (8401, 101, 0, 0, 0), (8402, 101, 1011, 0, 0), (8403, 101, 1011, 10101, 0), (8404, 101, 1011, 10101, 50003),
    (8405, 101, 1011, 10101, 0), (8406, 0, 0, 0, 50003);
INSERT INTO TDB170 (FLD02, FLD06) VALUES (8407, 50003);

-- Manual-diagnosis codes of the ABS trade name: blink code 12 stands for three wheel-sensor faults, 15 for
-- the front left one alone, blink code 4 is the failure mode "open circuit" (kind 6).
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD05, FLD08, FLD09, FLD11, FLD12) VALUES
    (8401, 3003, '1001', 8401, 1, 0, 8408, 5701), (8402, 3003, '1002', 8402, 1, 0, 0, 0),
    (8403, 3003, '1003', 8403, 1, 0, 0, 0), (8404, 3003, '4', 8404, 6, 0, 0, 0);
INSERT INTO TDB185 (FLD02, FLD03, FLD04) VALUES (8401, 8409, 10101);
INSERT INTO TDB147 (FLD02, FLD03, FLD04) VALUES (50003, 8401, '12'), (50003, 8402, '12'), (50003, 8403, '12'),
    (50003, 8401, '15'),
    (50003, 8404, '4');
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Wheel speed sensor front left', 8401, 1), ('Sensor de velocidad de rueda delantero izquierdo', 8401, 3),
    ('Wheel speed sensor front right', 8402, 1), ('Sensor de velocidad de rueda delantero derecho', 8402, 3),
    ('Wheel speed sensor rear left', 8403, 1), ('Sensor de velocidad de rueda trasero izquierdo', 8403, 3),
    ('Open circuit', 8404, 1), ('Circuito abierto', 8404, 3);

-- Symptoms of the H500 tractor: two of the model, one of the brakes (type 3) and two of the ABS (system
-- 3003, trade name ABS). The first, "Engine cranks but does not start", has four steps.
INSERT INTO TDB200 (FLD01, FLD02) VALUES (5702, 5220), (5703, 5221), (5704, 5222), (5705, 5223);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES
    ('Engine cranks but does not start', 5220, 1), ('El motor gira pero no arranca', 5220, 3),
    ('Warning lamps stay on', 5221, 1), ('Los testigos permanecen encendidos', 5221, 3),
    ('Vehicle pulls to one side when braking', 5222, 1), ('El vehículo se desvía al frenar', 5222, 3),
    ('ABS lamp flashes while driving', 5223, 1), ('El testigo ABS parpadea en marcha', 5223, 3),
    ('Check the battery voltage', 5224, 1), ('Compruebe la tensión de la batería', 5224, 3),
    ('Check the fuel supply', 5225, 1), ('Compruebe la alimentación de combustible', 5225, 3),
    ('Check the wheel speed sensors', 5226, 1), ('Compruebe los sensores de velocidad de rueda', 5226, 3),
    ('Read the fault codes', 5227, 1), ('Lea los códigos de avería', 5227, 3);
INSERT INTO TDB204 (FLD02, FLD03, FLD04, FLD05) VALUES (5702, 10101, 0, 0), (5703, 10101, 0, 0),
    (5704, 10101, 3, 0), (5701, 10101, 3, 3003), (5705, 10101, 3, 3003);
INSERT INTO TDB201 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD13, FLD16, FLD24) VALUES
    (5701, 5702, 5224, 'A', 1, 5001, 5001, 0, 0, 0, 0),
    (5702, 5702, 5225, 'B', 2, 5002, 0, 5003, 1, 0, 5701),
    (5703, 5702, 5226, 'C', 3, 5003, 5001, 5003, 0, 5811, 5702),
    (5704, 5702, 5227, 'D', 4, 5004, 0, 0, 8404, 0, 5703);
INSERT INTO TDB202 (FLD02, FLD03, FLD04) VALUES (5701, 5101, 1), (5701, 5102, 2), (5703, 5104, 1);
INSERT INTO TDB229 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (5701, 5701, 5704, 0, 5702, 0),
    (5702, 5703, 0, 0, 5702, 5705);

-- Repair times of the H500 tractor: one for every engine with a two-line note, one of engine 1.
INSERT INTO TDB209 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (5001, 10101, 0, 5001, '1.5', 5711),
    (5002, 10101, 1, 5002, '0.8', 0);
INSERT INTO TDB113 (FLD02, FLD03, FLD04) VALUES
    ('Replace wheel speed sensor', 1, 5001), ('Sustituir sensor de velocidad de rueda', 3, 5001),
    ('Replace oil filter', 1, 5002), ('Sustituir filtro de aceite', 3, 5002);
INSERT INTO TDB127 (FLD01, FLD02, FLD03, FLD04) VALUES (5011, 5711, 5611, 1), (5012, 5711, 5612, 2);
INSERT INTO TDB126 (FLD01, FLD02, FLD03, FLD04) VALUES
    (5611, 'Includes removal of the wheel.', 1, 5611), (5612, 'Incluye desmontar la rueda.', 3, 5611),
    (5613, 'Add 0.3 h for the second axle.', 1, 5612), (5614, 'Añada 0,3 h para el segundo eje.', 3, 5612);

-- Service plan of the D13 420 hp of the H500 (engine-of-model 1): types "Oil service" and "Inspection"
-- sharing the interval "Every 60 000 km", sections "Engine" and "Chassis", five services; the oil filter
-- has technical note 8410.
INSERT INTO TDB105 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (5001, 1, 5201, 5301, 5401, 5101, 0), (5002, 1, 5201, 5301, 5401, 5102, 8410),
    (5003, 1, 5201, 5301, 5402, 5103, 0), (5004, 1, 5202, 5301, 5401, 5104, 0), (5005, 1, 5202, 5301, 5402, 5105, 0);
INSERT INTO TDB110 (FLD02, FLD03, FLD04) VALUES ('Oil service', 1, 5201), ('Servicio de aceite', 3, 5201),
    ('Inspection', 1, 5202), ('Inspección', 3, 5202);
INSERT INTO TDB111 (FLD02, FLD03, FLD04) VALUES ('Every 60 000 km', 1, 5301), ('Cada 60 000 km', 3, 5301);
INSERT INTO TDB112 (FLD02, FLD03, FLD04) VALUES ('Engine', 1, 5401), ('Motor', 3, 5401), ('Chassis', 1, 5402),
    ('Chasis', 3, 5402);
INSERT INTO TDB113 (FLD02, FLD03, FLD04) VALUES
    ('Change engine oil', 1, 5101), ('Cambiar aceite del motor', 3, 5101),
    ('Replace oil filter', 1, 5102), ('Sustituir filtro de aceite', 3, 5102),
    ('Grease chassis points', 1, 5103), ('Engrasar puntos del chasis', 3, 5103),
    ('Check drive belts', 1, 5104), ('Comprobar correas', 3, 5104),
    ('Check brake linings', 1, 5105), ('Comprobar forros de freno', 3, 5105);

-- The SCR dosing system (reference 2009) of the L300 (model 10104): a dosing-system trade name, so the
-- bulletin trees of make 101 with the dosing entries show its document entry.
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD10, FLD11, FLD13, FLD15, FLD16, FLD25, FLD28, FLD29, FLD30) VALUES
    (8420, 'SCR dosing', 2009, 2009, 0, 1, 0, 0, 0, 8420, 0, NULL, '61', 2000, 5000);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES ('SCR dosing', 8420, 1), ('Dosificación SCR', 8420, 3);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (8420, 3, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES (8420, 3, 2, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES (8421, 'SCR', 'SCR-8421', 8420, 10104, 0, 0);

-- The ABS trade name of the H500 offers manual diagnosis (its codes above); the ABS system has technical
-- information (its technical data, diagrams and components above), so the selection offers them.
UPDATE TDB46 SET FLD06 = 1 WHERE FLD01 = 50003;
UPDATE TDB28 SET FLD07 = -1 WHERE FLD01 = 3003;

-- Each technical document of the H500 on a file of its own.
UPDATE TDB144 SET FLD03 = 'TB-0101.xml' WHERE FLD01 = 8401;
UPDATE TDB144 SET FLD03 = 'TB-0102.xml' WHERE FLD01 = 8402;
UPDATE TDB144 SET FLD03 = 'TB-0103.xml' WHERE FLD01 = 8403;
UPDATE TDB144 SET FLD03 = 'TB-0104.xml' WHERE FLD01 = 8404;
UPDATE TDB144 SET FLD03 = 'TB-0105.xml' WHERE FLD01 = 8405;
UPDATE TDB144 SET FLD03 = 'DM-0106.xml' WHERE FLD01 = 8406;
UPDATE TDB144 SET FLD03 = 'DM-0107.xml' WHERE FLD01 = 8407;
UPDATE TDB144 SET FLD03 = 'TS-0108.xml' WHERE FLD01 = 8408;
UPDATE TDB144 SET FLD03 = 'TS-0109.xml' WHERE FLD01 = 8409;
UPDATE TDB144 SET FLD03 = 'NT-0110.xml' WHERE FLD01 = 8410;
