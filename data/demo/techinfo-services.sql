-- The service plan screen and the model-information menu on the D13 420 hp of the H500 (engine-of-model
-- link 1): the oil service gets a second interval "Every 120 000 km" with the section "Transmission" of
-- three services, the gearbox oil change explained by technical note 12; the engine's services are
-- explained by note 12 as well. The D13 of the H5xx (link 3) has an inspection without a technical note.
-- The D13 gets a listed (not relevant) technical-data type "Service specifications"; the D16 750 hp of
-- the H700 (engine 4) gets a section for its only type, the relevant "Capacities", so it has relevant
-- types only.
INSERT INTO TDB105 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (8801, 1, 5201, 8802, 8803, 8806, 12), (8802, 1, 5201, 8802, 8803, 8807, 0),
    (8803, 1, 5201, 8802, 8803, 8808, 0), (8804, 3, 5202, 5301, 5402, 5105, 0);
INSERT INTO TDB111 (FLD02, FLD03, FLD04) VALUES ('Every 120 000 km', 1, 8802), ('Cada 120 000 km', 3, 8802);
INSERT INTO TDB112 (FLD02, FLD03, FLD04) VALUES ('Transmission', 1, 8803), ('Transmisión', 3, 8803);
INSERT INTO TDB113 (FLD02, FLD03, FLD04) VALUES
    ('Change gearbox oil', 1, 8806), ('Cambiar aceite de la caja de cambios', 3, 8806),
    ('Check clutch wear', 1, 8807), ('Comprobar desgaste del embrague', 3, 8807),
    ('Inspect propeller shaft <U-joints> & centre bearing', 1, 8808),
    ('Inspeccionar árbol de transmisión <crucetas> y rodamiento central', 3, 8808);
INSERT INTO TDB144 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (12, 0, 'NT-0110.xml', 0, 10, 8812);
INSERT INTO TDB145 (FLD02, FLD03, FLD04) VALUES ('Gearbox oil grades', 1, 8812),
    ('Grados de aceite de la caja de cambios', 3, 8812);
UPDATE TDB104 SET FLD04 = 12 WHERE FLD01 = 1;
INSERT INTO TDB74 (FLD01, FLD03, FLD04, FLD05) VALUES (8801, 0, -1, 0);
INSERT INTO TDB75 (FLD02, FLD03, FLD04) VALUES ('Service specifications', 1, 8801),
    ('Especificaciones de servicio', 3, 8801);
INSERT INTO TDB101 (FLD01, FLD02, FLD03, FLD04) VALUES (8801, 8801, 1, 3);
INSERT INTO TDB102 (FLD01, FLD02, FLD03, FLD04) VALUES (8812, 8801, 5824, 1);
INSERT INTO TDB103 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD08, FLD12, FLD13, FLD15) VALUES
    (8812, 8812, 5838, 5876, 0, 1, 0, 0, 0);
INSERT INTO TDB102 (FLD01, FLD02, FLD03, FLD04) VALUES
    (8811, (SELECT FLD01 FROM TDB101 WHERE FLD02 = 1 AND FLD03 = 4), 5823, 1);
INSERT INTO TDB103 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD08, FLD12, FLD13, FLD15) VALUES
    (8811, 8811, 5838, 5876, 0, 1, 0, 0, 0);
