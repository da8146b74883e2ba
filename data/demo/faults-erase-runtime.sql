-- The brake control RT's (reference 2302) fault memory can be erased on the runtime road: its fault
-- reading (system action 23101) carries the erase flag, and the erasing function (action 2, code 1600)
-- is one of its system actions, offered where the control unit lists it among its actions. Ids: system
-- action 14400.
UPDATE TDB14 SET FLD10 = -1 WHERE FLD01 = 23101;
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (14400, 2302, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES (411, 14400), (412, 14400), (421, 14400), (422, 14400);
-- The erasing function ends with the fault-list step 254, which shows what is left in the memory.
-- Step 14400.
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (14400, 14400, 61009, 0, 254, 0, 0, 0, NULL, NULL, 0);
