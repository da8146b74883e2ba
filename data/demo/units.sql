-- Measurement units of the demo: magnitudes with their names, units in four groups (pressure,
-- temperature, speed, distance) and one without a group, the formulas between the units of each group
-- and the two unit configurations (1 metric, 2 imperial). Also a VCI family of ten-digit serial numbers.

-- Names of the magnitudes in English (1), Spanish (3) and French (4).
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (5001, 'Pressure', 2001, 1),
    (5002, 'Presión', 2001, 3),
    (5003, 'Pression', 2001, 4),
    (5004, 'Temperature', 2002, 1),
    (5005, 'Temperatura', 2002, 3),
    (5006, 'Température', 2002, 4),
    (5007, 'Speed', 2003, 1),
    (5008, 'Velocidad', 2003, 3),
    (5009, 'Vitesse', 2003, 4),
    (5010, 'Voltage', 2004, 1),
    (5011, 'Tensión', 2004, 3),
    (5012, 'Tension', 2004, 4),
    (5013, 'Distance', 2005, 1),
    (5014, 'Distancia', 2005, 3),
    (5015, 'Distance', 2005, 4);

INSERT INTO TDB148 (FLD01, FLD03) VALUES
    (1, 2001),
    (2, 2002),
    (3, 2003),
    (4, 2004),
    (5, 2005);

-- Kilometres are unit 36, the distance unit the workshop documents store distances in.
INSERT INTO TDB150 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (1, 'bar', 1, 1, 1),
    (2, 'kPa', 1, 1, 1),
    (3, 'psi', 1, 1, 1),
    (4, '°C', 2, 1, 2),
    (5, '°F', 2, 1, 2),
    (6, 'K', 2, 1, 2),
    (7, 'km/h', 3, 1, 3),
    (8, 'mph', 3, 1, 3),
    (36, 'km', 5, 0, 4),
    (10, 'mi', 5, 0, 4),
    (11, 'V', 4, 1, 0);

-- An operand ends with "$"; a "+" or "-" directly before a digit reads as a sign, so subtractions and
-- additions of constants are written last.
INSERT INTO TDB152 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 1, 2, 'X$100$*'),
    (2, 1, 3, 'X$14.5037738$*'),
    (3, 2, 1, 'X$100$/'),
    (4, 2, 3, 'X$0.145037738$*'),
    (5, 3, 1, 'X$14.5037738$/'),
    (6, 3, 2, 'X$6.89475729$*'),
    (7, 4, 5, 'X$1.8$*32$+'),
    (8, 4, 6, 'X$273.15$+'),
    (9, 5, 4, 'X$1.8$/17.7777777777778$-'),
    (10, 5, 6, 'X$1.8$/255.372222222222$+'),
    (11, 6, 4, 'X$273.15$-'),
    (12, 6, 5, 'X$1.8$*459.67$-'),
    (13, 7, 8, 'X$0.621371192$*'),
    (14, 8, 7, 'X$1.609344$*'),
    (15, 36, 10, 'X$0.621371192$*'),
    (16, 10, 36, 'X$1.609344$*');

INSERT INTO TDB193 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 1, 1, 1),
    (2, 1, 4, 2),
    (3, 1, 7, 3),
    (4, 1, 36, 4),
    (5, 2, 3, 1),
    (6, 2, 5, 2),
    (7, 2, 8, 3),
    (8, 2, 10, 4);

-- A VCI family whose serial numbers have ten digits after their letter.
INSERT INTO TDB132 (FLD01, FLD03) VALUES
    (101, 'VL9');

INSERT INTO TDB67 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (101, 1000000000, 1999999999, 3, 101, 'Korvex VCI 3');

-- Expert modes of content version 1 (the template's VersionContenido).
INSERT INTO TDB143 (FLD01, FLD03, FLD04, FLD05) VALUES
    (1, '3,7,12', 1, 3);

-- Basic data read by the screens.
INSERT INTO TDB206 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 'Modelos_Excluidos_SystemOverview', '690,689, 709', -1),
    (2, 'Marcas_VIN_Americano', '157', -1);
