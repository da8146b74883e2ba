-- The inspection plan of the H500's D13 (engine-of-model link 1, service type 5202, every 60 000 km) gets a
-- section "Cab" that holds no service yet: its plan row names the section and no service (0).
INSERT INTO TDB105 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES (13500, 1, 5202, 5301, 13500, 0, 0);
INSERT INTO TDB112 (FLD02, FLD03, FLD04) VALUES ('Cab', 1, 13500), ('Cabina', 3, 13500);
