-- The system scan of the demo tractor H500 10101 (trade name 50005, system 3006) may be run: it gets the
-- connection that the vehicle system scan of 10103 has, and the system scan is diagnosed by software, so
-- the system selection continues to the scan of the present systems and its result screen. (The system
-- scan of 10103 keeps no connection.)
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (50005, 1, 1);
UPDATE TDB28 SET FLD08 = -1 WHERE FLD01 = 3006;
-- The engine control is diagnosed through its function tree (its system actions are listed in
-- actions.sql), not as a display system: a system chosen on the scan result connects to its function
-- groups.
UPDATE TDB28 SET FLD34 = 1 WHERE FLD01 = 3001;
-- Its fault reading (system action 1001) ends with the fault-list step 254, as the runtime systems' do.
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (14450, 1001, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0);
-- The engine control's fault texts for what its reading reports: (id, system, code, option, component type
-- (6 FMI), text).
INSERT INTO TDB117 (FLD01, FLD02, FLD03, FLD05, FLD08, FLD09) VALUES
    (14451, 3001, '110', 14451, 1, 64154),
    (14452, 3001, '100', 14452, 1, 64155),
    (14453, 3001, '0', 14453, 6, 64160),
    (14454, 3001, '1', 14454, 6, 64161);
