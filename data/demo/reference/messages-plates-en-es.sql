-- The wait text of the live-values screen while it builds a parameter plate, in English (1) and Spanish
-- (3). Key id and text id 14701, TDB60 rows 14701-14702.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (14701, 0, '', 'Mensaje_CreandoPrevisualizacion', 0, 14701);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (14701, 'Creating the preview', 14701, 1),
    (14702, 'Creando la previsualización', 14701, 3);
