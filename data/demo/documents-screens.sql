-- Documents of the technical-document screen: the generic troubleshooting document of the ABS failure
-- mode "open circuit" (fault 8404), of the same type as that of wheel-sensor fault 1001, so the two merge
-- when a fault carries both. It is of kind 15, which carries no warning on a troubleshooting document.
INSERT INTO TDB144 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (12501, 0, 'TS-0111.xml', 0, 15, 12501);
INSERT INTO TDB145 (FLD02, FLD03, FLD04) VALUES
    ('Open circuit: general procedure', 1, 12501), ('Circuito abierto: procedimiento general', 3, 12501);
UPDATE TDB117 SET FLD11 = 12501 WHERE FLD01 = 8404;
