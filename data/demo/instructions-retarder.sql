-- A system whose safety and work instructions are shown before it is connected: the retarder of the
-- Titan 6x4 (model 10202), trade name "RET". Its instructions (help 14510) mix bold and plain lines, with
-- one line break between the two warnings, so the two lines of the first warning follow on one line.
--
-- Ids 14500-14599: system, reference, trade name and name key 14500; help 14510; paragraphs and help
-- rows 14511-14515.

INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD10, FLD11, FLD12, FLD13, FLD15, FLD16,
                  FLD25, FLD28, FLD29, FLD30) VALUES
    (14500, 'Retarder', 14500, 14500, 0, 2, 0, -1, 0, 0, 14510, 0, 14500, 0, NULL, '15', 2000, 5000);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES ('Retarder', 14500, 1), ('Retardador', 14500, 3);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (14500, 3, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES (14500, 3, 2, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (14500, 'RET', 'RET-14500', 14500, 10202, 0, 0);
-- Connected through the 16-pin socket.
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (14500, 1, 1);

-- The instructions: bold, plain, a line break, bold, plain.
INSERT INTO TDB129 (FLD01, FLD03) VALUES (14511, 1), (14512, 0), (14513, 0), (14514, 1), (14515, 0);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES
    ('Danger: ', 14511, 1), ('Peligro: ', 14511, 3),
    ('switch the retarder off and let it cool down before its oil circuit is opened.', 14512, 1),
    ('apague el retardador y déjelo enfriar antes de abrir su circuito de aceite.', 14512, 3),
    (char(13) || char(10), 14513, 1), (char(13) || char(10), 14513, 3),
    ('Note: ', 14514, 1), ('Nota: ', 14514, 3),
    ('the engine must run at idle while the retarder is tested.', 14515, 1),
    ('el motor debe girar al ralentí mientras se prueba el retardador.', 14515, 3);
INSERT INTO TDB128 (FLD01, FLD02, FLD03, FLD04) VALUES
    (14511, 14510, 14511, 1), (14512, 14510, 14512, 2), (14513, 14510, 14513, 3), (14514, 14510, 14514, 4),
    (14515, 14510, 14515, 5);
