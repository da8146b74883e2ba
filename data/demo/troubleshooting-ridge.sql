-- Troubleshooting documents of the body controller of the Ridge L4 (system 3005): a generic component
-- document of its fault 789 and a generic failure-mode document of FMI 2, both of type 2, so the system
-- overview's fault row "Code:789 FMI:2" opens them merged. Ids 13601-13602.
INSERT INTO TDB144 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13601, 0, 'TS-0136.xml', 0, 2, 13601), (13602, 0, 'TS-0137.xml', 0, 2, 13602);
INSERT INTO TDB145 (FLD02, FLD03, FLD04) VALUES
    ('Interior lighting circuit: general procedure', 1, 13601),
    ('Circuito de iluminación interior: procedimiento general', 3, 13601),
    ('Signal erratic: general procedure', 1, 13602), ('Señal errática: procedimiento general', 3, 13602);
-- The documents belong to the body controller's fault rows of component 789 and failure mode 2
-- (overview-bcm-faults.sql).
UPDATE TDB117 SET FLD11 = 13601 WHERE FLD01 = 13500;
UPDATE TDB117 SET FLD11 = 13602 WHERE FLD01 = 13502;
