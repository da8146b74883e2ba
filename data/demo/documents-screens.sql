-- Documents of the technical-document screen: a kind-15 bulletin (the interactive-picture warning before
-- its pages) on the ABS of the H500, on the file of TB-0001, and the generic troubleshooting document of
-- the ABS failure mode "open circuit" (fault 8404), of the same type as that of wheel-sensor fault 1001,
-- so the two merge when a fault carries both; it is of kind 15, which carries no warning on a
-- troubleshooting document.
INSERT INTO TDB144 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (12500, 0, 'TB-0001.xml', 0, 15, 12500), (12501, 0, 'TS-0111.xml', 0, 15, 12501);
INSERT INTO TDB145 (FLD02, FLD03, FLD04) VALUES
    ('TB-0106 Air brake modulator: interactive wiring', 1, 12500),
    ('TB-0106 Modulador de freno neumático: cableado interactivo', 3, 12500),
    ('Open circuit: general procedure', 1, 12501), ('Circuito abierto: procedimiento general', 3, 12501);
INSERT INTO TDB146 (FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (12500, 101, 1011, 10101, 50003);
UPDATE TDB117 SET FLD11 = 12501 WHERE FLD01 = 8404;
