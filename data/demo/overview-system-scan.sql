-- The system scan of the demo truck 10103 (trade name 50017, system 3006) may be run: it gets the
-- connection of the vehicle system scan and is diagnosed by software, so the system selection continues
-- to the scan of the present systems and its result screen.
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (50017, 1, 1);
UPDATE TDB28 SET FLD08 = -1 WHERE FLD01 = 3006;
