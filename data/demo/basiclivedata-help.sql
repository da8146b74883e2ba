-- A help of the basic live data's engine speed (help 14530: a bold heading and a plain line), so its
-- instrument carries a help button that opens the help screen over the running basic live data.
--
-- Ids 14530-14539: help 14530, paragraphs and help rows 14531-14532.
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES
    ('Engine speed', 14531, 1), ('Régimen del motor', 14531, 3),
    ('The crankshaft speed as the engine control measures it; at idle it stays between 550 and 700 rpm.', 14532, 1),
    ('La velocidad del cigüeñal medida por el control del motor; al ralentí queda entre 550 y 700 rpm.', 14532, 3);
INSERT INTO TDB129 (FLD01, FLD03) VALUES (14531, 1), (14532, 0);
INSERT INTO TDB128 (FLD01, FLD02, FLD03, FLD04) VALUES (14531, 14530, 14531, 1), (14532, 14530, 14532, 2);
UPDATE TDB141 SET FLD04 = 14530 WHERE FLD03 = 13760;
