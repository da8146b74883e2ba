-- The generic OBD2 vehicle in the rest-of-the-world catalogue: make 306 with model 5282, on which the OBD
-- pseudo-systems (obd2-pseudosystems.sql) and the OBD2 overview's units (obd2-overview.sql) stand, so that
-- Reset on the identification screen runs the OBD2 scan and its overview in this market too. The make is
-- hidden, as the generic makes 156 and 157 are: the host opens the model by its id, and the truck makes
-- listed for manual selection stay as they are. The model's vehicle system scan (trade name 14150) is
-- its diagnosable trade name and the road to the identification screen; it connects on connection 1.
INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (306, 'OBD2 Vehicles', 1, -1, 0, 0);
INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES (3061, 'OBD2', 306);
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (5282, 'OBD2 generic', 306, 3061, 0, 0, NULL, NULL, -1, 0, 0);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (14150, 'VSS', 'VSS-14150', 3007, 5282, 0, 0);
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (14150, 1, 1);
