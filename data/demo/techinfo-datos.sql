-- Technical data of the demo that the technical-data screen and its search show: three oil sections in the
-- ABS's type 5701 (5801), whose first holds a torque, an item without value, one with a procedure, one with
-- an information text and two with pictures; two more sections of the D13's capacities; a note of two
-- lines with blanks for the wheel sensor B1. Ids 8610 to 8699.
INSERT INTO TDB76 (FLD01, FLD02, FLD03, FLD04) VALUES (8611, 5801, 8621, 3), (8612, 5801, 8622, 4), (8613, 5801, 8623, 5);
INSERT INTO TDB78 (FLD02, FLD03, FLD04) VALUES ('OIL FILTER', 1, 8621), ('FILTRO DE ACEITE', 3, 8621),
    ('Engine oil', 1, 8622), ('Aceite de motor', 3, 8622), ('Oil filter', 1, 8623), ('Filtro de aceite', 3, 8623),
    ('Coolant', 1, 8624), ('Refrigerante', 3, 8624), ('Gearbox oil', 1, 8625), ('Aceite de la caja', 3, 8625);
INSERT INTO TDB79 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (8631, 8611, 8641, 8651, 0, 0, 0, 1, 0, 0, 0),
    (8632, 8611, 8642, 0, 0, 0, 0, 2, 0, 0, 0),
    (8633, 8611, 8643, 0, 0, 0, 0, 3, 0, 5701, 0),
    (8634, 8611, 8644, 8652, 8661, 0, 0, 4, 0, 0, 0),
    (8635, 8611, 8645, 0, 0, 8671, 0, 5, 0, 0, 0),
    (8636, 8611, 8646, 8653, 0, 8672, 0, 6, -1, 0, 0),
    (8637, 8612, 8647, 8654, 0, 0, 0, 1, 0, 0, 0),
    (8638, 8613, 8648, 8655, 0, 0, 0, 1, 0, 0, 0);
INSERT INTO TDB81 (FLD02, FLD03, FLD04) VALUES
    ('Torque', 1, 8641), ('Par de apriete', 3, 8641),
    ('Filter element', 1, 8642), ('Elemento filtrante', 3, 8642),
    ('Oil filter change', 1, 8643), ('Cambio del filtro de aceite', 3, 8643),
    ('Drain plug', 1, 8644), ('Tapón de vaciado', 3, 8644),
    ('Filter housing', 1, 8645), ('Carcasa del filtro', 3, 8645),
    ('<b>Oil</b> cooler', 1, 8646), ('Enfriador de <b>aceite</b>', 3, 8646),
    ('Oil grade', 1, 8647), ('Tipo de aceite', 3, 8647),
    ('Filter type', 1, 8648), ('Tipo de filtro', 3, 8648),
    ('Coolant capacity', 1, 8649), ('Capacidad de refrigerante', 3, 8649),
    ('Gearbox oil capacity', 1, 8650), ('Capacidad de aceite de la caja', 3, 8650);
INSERT INTO TDB83 (FLD02, FLD03, FLD04) VALUES ('25 Nm', 1, 8651), ('25 Nm', 3, 8651),
    ('M22 x 1.5', 1, 8652), ('M22 x 1,5', 3, 8652), ('<font color="#0000FF">2.5 bar</font> oil pressure', 1, 8653),
    ('<font color="#0000FF">2,5 bar</font> de presión de aceite', 3, 8653),
    ('10W-40', 1, 8654), ('10W-40', 3, 8654), ('Spin-on', 1, 8655), ('Roscado', 3, 8655),
    ('45 l', 1, 8656), ('45 l', 3, 8656), ('13 l', 1, 8657), ('13 l', 3, 8657);
INSERT INTO TDB85 (FLD02, FLD03, FLD04) VALUES ('Use a new sealing ring. Oil the ring before fitting.', 1, 8661),
    ('Use una junta nueva. Engrase la junta antes de montarla.', 3, 8661);
-- Picture names are relative to the installation's "Files" folder, as the screen and the print data read
-- them; the sensor-gap picture of the same type is named so as well.
INSERT INTO TDB86 (FLD01, FLD03, FLD04) VALUES (8671, 'techinfo/abs_sensor_gap.png', 0),
    (8672, 'techinfo/coolant_circuit.png', 0);
UPDATE TDB86 SET FLD03 = 'techinfo/abs_sensor_gap.png' WHERE FLD01 = 5104;

-- The D13's capacities (type 1 of engine 1) get two more sections beside its engine oil: three in all.
INSERT INTO TDB102 (FLD01, FLD02, FLD03, FLD04) VALUES
    (8614, (SELECT FLD01 FROM TDB101 WHERE FLD02 = 1 AND FLD03 = 1), 8624, 2),
    (8615, (SELECT FLD01 FROM TDB101 WHERE FLD02 = 1 AND FLD03 = 1), 8625, 3);
INSERT INTO TDB103 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD08, FLD12, FLD13, FLD15) VALUES
    (8639, 8614, 8649, 8656, 0, 1, 0, 0, 0),
    (8640, 8615, 8650, 8657, 0, 1, 0, 0, 0);

-- The wheel sensor's note: "Sensor on the front axle " and " Cable to X1" around a line break.
UPDATE TDB87 SET FLD06 = 8680 WHERE FLD01 = 5003;
INSERT INTO TDB127 (FLD01, FLD02, FLD03, FLD04) VALUES (8681, 8680, 8682, 1), (8683, 8680, 8684, 2), (8685, 8680, 8686, 3);
INSERT INTO TDB126 (FLD02, FLD03, FLD04) VALUES
    ('Sensor on the front axle ', 1, 8682), ('Sensor en el eje delantero ', 3, 8682),
    (char(13) || char(10), 1, 8684), (char(13) || char(10), 3, 8684),
    (' Cable to X1', 1, 8686), (' Cable hasta X1', 3, 8686);

-- Technical-data types the system menu lists by their visibility: the EBS's information id 3004 holds only
-- the type "Pneumatic data", not visible, and no component; information id 8699 (no system of the
-- catalogue) holds that type and the visible "Brake system data" beside the component "Air line".
INSERT INTO TDB74 (FLD01, FLD03, FLD04, FLD05) VALUES (8690, 0, 0, 0);
INSERT INTO TDB75 (FLD02, FLD03, FLD04) VALUES ('Pneumatic data', 1, 8690), ('Datos neumáticos', 3, 8690);
INSERT INTO TDB73 (FLD01, FLD02, FLD03, FLD04) VALUES (8691, 8690, 3004, 1), (8696, 8690, 8699, 1), (8697, 5701, 8699, 2);
INSERT INTO TDB76 (FLD01, FLD02, FLD03, FLD04) VALUES (8692, 8691, 8694, 1), (8693, 8696, 8694, 1), (8688, 8697, 8694, 1);
INSERT INTO TDB78 (FLD02, FLD03, FLD04) VALUES ('Air dryer', 1, 8694), ('Secador de aire', 3, 8694);
INSERT INTO TDB87 (FLD01, FLD02, FLD03, FLD05, FLD06, FLD07, FLD08) VALUES (8697, '', 8699, 8698, 0, 0, 0);
INSERT INTO TDB88 (FLD02, FLD03, FLD04) VALUES ('Air line', 1, 8698), ('Tubería de aire', 3, 8698);
INSERT INTO TDB79 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (8689, 8692, 8684, 8683, 0, 0, 0, 1, 0, 0, 0), (8687, 8693, 8684, 8683, 0, 0, 0, 1, 0, 0, 0),
    (8686, 8688, 8684, 8683, 0, 0, 0, 1, 0, 0, 0);
INSERT INTO TDB81 (FLD02, FLD03, FLD04) VALUES ('Cartridge change', 1, 8684), ('Cambio del cartucho', 3, 8684);
INSERT INTO TDB83 (FLD02, FLD03, FLD04) VALUES ('every 3 years', 1, 8683), ('cada 3 años', 3, 8683);
