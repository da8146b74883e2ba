-- The system overview of the Ridge L4 (10105), a model without a system-scan trade name: its engine
-- control, transmission and body controller are reached through the 16-pin socket, its ABS and EBS through
-- the 9-pin socket (VCI family 1), so the selection screen offers System overview for it.
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES
    (50101, 1, 1), (50103, 1, 1), (50105, 2, 1), (50106, 2, 1), (50107, 1, 1);
INSERT INTO TDB184 (FLD01, FLD02, FLD03, FLD04) VALUES (12401, 10105, 1, 1), (12402, 10105, 1, 2);
-- The trade names each connector does not reach.
INSERT INTO TDB189 (FLD01, FLD02, FLD03) VALUES
    (12401, 50105, 12401), (12402, 50106, 12401),
    (12403, 50101, 12402), (12404, 50102, 12402), (12405, 50103, 12402), (12406, 50104, 12402),
    (12407, 50107, 12402), (12408, 50108, 12402);
