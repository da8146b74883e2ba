-- The system scan of the demo tractor H500 10101 (trade name 50005, system 3006) may be run: it gets the
-- connection that the vehicle system scan of 10103 has, and the system scan is diagnosed by software, so
-- the system selection continues to the scan of the present systems and its result screen. (The system
-- scan of 10103 keeps no connection.)
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (50005, 1, 1);
UPDATE TDB28 SET FLD08 = -1 WHERE FLD01 = 3006;
-- The engine control is presented through the tester display (view kind 3, the keypad): a system chosen
-- on the scan result shows the display its runtime writes.
UPDATE TDB28 SET FLD34 = 3 WHERE FLD01 = 3001;
