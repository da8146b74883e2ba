-- The system overview of the Ridge L4 (10105), a model without a system-scan trade name: its engine
-- control, transmission, ABS and body controller are reached through the 16-pin socket (both VCI
-- families), so the selection screen offers System overview for it.
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (50101, 1, 1), (50103, 1, 1), (50105, 1, 1), (50107, 1, 1);
INSERT INTO TDB184 (FLD01, FLD02, FLD03, FLD04) VALUES (12401, 10105, 1, 1), (12402, 10105, 2, 1);
-- The body controller answers on the runtime road: its fault reading ends with the fault-list step 254.
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (12401, 1401, 61005, 0, 254, 0, 0, 0, NULL, NULL, 0);
