-- The brake control RT's system display (system action 23104): a second page, and areas of every kind
-- over both pages of the pictures drawn by pictures/dibujar_systemdisplay.py (800 x 450). Corners are in
-- ten-thousandths of the picture's width and height; a panel takes its kind's size (kind 4: 365 x 155 of
-- the 800 x 450 picture, so its area starts at 5250 to end inside the picture's frame). The switch (kind 5)
-- starts the brake values action (system action 23103); the area of the same group with a measurement
-- appears while it runs.
-- Page 14, areas 30-39.
INSERT INTO TDB214 (FLD01, FLD02, FLD03, FLD04) VALUES (14, 23104, 2, 'rt\brakes_detail.png');
INSERT INTO TDB215 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09) VALUES
    (30, 13, 63059, 500, 1778, 2500, 3778, 1, 0),
    (31, 13, 63060, 500, 4222, 4250, 5222, 2, 0),
    (32, 13, 0, 6000, 7333, 6500, 8222, 5, 23103),
    (33, 13, 63061, 500, 6444, 2500, 8444, 1, 23103),
    (34, 13, 63066, 5625, 3667, 5963, 4267, 3, 0),
    (35, 14, 63007, 5250, 1778, 9813, 5222, 4, 0),
    (36, 14, 63058, 500, 1778, 2500, 3778, 1, 0),
    (37, 14, 63059, 500, 3778, 4250, 4778, 2, 0);
