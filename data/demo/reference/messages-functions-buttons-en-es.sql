-- The answers of the questions of the function screens ("Yes" / "No"), in English (1) and Spanish (3),
-- for the databases that do not take them from the North-American messages. Key ids 7741-7742, TDB60
-- rows 77281-77284.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7741, 0, '', 'Estado_Bloqueo1', 0, 7741),
    (7742, 0, '', 'Estado_Bloqueo2', 0, 7742);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (77281, 'Yes', 7741, 1),
    (77282, 'Sí', 7741, 3),
    (77283, 'No', 7742, 1),
    (77284, 'No', 7742, 3);
