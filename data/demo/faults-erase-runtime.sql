-- The brake control RT's (reference 2302) fault memory can be erased on the runtime road: its fault
-- reading (system action 23101) carries the erase flag, and the erasing function (action 2, code 1600)
-- is one of its system actions, offered where the control unit lists it among its actions. Ids: system
-- action 14400.
UPDATE TDB14 SET FLD10 = -1 WHERE FLD01 = 23101;
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (14400, 2302, 2, 0, 0, 0, 0, 0, -1, 0, 0, 0, 20, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES (411, 14400), (412, 14400), (421, 14400), (422, 14400);
-- The erasing function: a message the mechanic confirms (code 1, an information step), then the
-- fault-list step 254, which shows what is left in the memory. Label 14400, steps 14400-14401.
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (14400, 'STEP_14400', 0, 0, 2, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Erase fault codes|The fault memory has been erased. Switch the ignition off and on', 14400, 1),
    ('Borrado de averías|La memoria de averías se ha borrado. Quite y ponga el contacto', 14400, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (14400, 14400, 61009, 0, 254, 0, 0, 0, NULL, NULL, 0),
    (14401, 14400, 14400, 0, 1, 1, 0, 0, NULL, NULL, 0);
