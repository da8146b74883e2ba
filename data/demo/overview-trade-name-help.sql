-- The grouping trade name "BRAKES" of the overview bench (model 14350, system 14350) has instructions of
-- its own: continuing from its overview row shows them before the list of the brake systems it stands
-- for, in place of the trade-name help that every listing system without instructions shares.
--
-- Ids 15000-15005: help 15000; paragraphs and help rows 15001-15005.

UPDATE TDB28 SET FLD12 = 15000 WHERE FLD01 = 14350;

-- A bold heading, then two plain lines, each on a line of its own.
INSERT INTO TDB129 (FLD01, FLD03) VALUES (15001, 1), (15002, 0), (15003, 0), (15004, 0), (15005, 0);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES
    ('Brake systems', 15001, 1), ('Sistemas de freno', 15001, 3),
    (char(13) || char(10), 15002, 1), (char(13) || char(10), 15002, 3),
    ('Keep the parking brake applied and the wheels chocked while a brake system is diagnosed.', 15003, 1),
    ('Mantenga el freno de estacionamiento accionado y las ruedas calzadas mientras se diagnostica un sistema de freno.',
     15003, 3),
    (char(13) || char(10), 15004, 1), (char(13) || char(10), 15004, 3),
    ('The next list holds the brake systems of this vehicle, the ABS and the EBS: choose the one named on the type plate of its control unit.',
     15005, 1),
    ('La lista siguiente contiene los sistemas de freno de este vehículo, el ABS y el EBS: elija el que figura en la placa de su unidad de control.',
     15005, 3);
INSERT INTO TDB128 (FLD01, FLD02, FLD03, FLD04) VALUES
    (15001, 15000, 15001, 1), (15002, 15000, 15002, 2), (15003, 15000, 15003, 3), (15004, 15000, 15004, 4),
    (15005, 15000, 15005, 5);
