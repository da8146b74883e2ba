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
