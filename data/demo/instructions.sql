-- The safety and work instructions of a system (help 9460: a bold warning followed by plain lines),
-- paragraphs 9461-9464.
INSERT INTO TDB129 (FLD01, FLD03) VALUES (9461, 1), (9462, 0), (9463, 1), (9464, 0);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES
    ('Warning: ', 9461, 1), ('Atención: ', 9461, 3),
    ('chock the wheels and apply the parking brake before the brake system is tested. ', 9462, 1),
    ('calce las ruedas y eche el freno de estacionamiento antes de probar el sistema de frenos. ', 9462, 3),
    ('Note: ', 9463, 1), ('Nota: ', 9463, 3),
    ('the air pressure must stay above 6 bar during the test.', 9464, 1),
    ('la presión de aire debe mantenerse por encima de 6 bar durante la prueba.', 9464, 3);
INSERT INTO TDB128 (FLD01, FLD02, FLD03, FLD04) VALUES
    (9461, 9460, 9461, 1), (9462, 9460, 9462, 2), (9463, 9460, 9463, 3), (9464, 9460, 9464, 4);
