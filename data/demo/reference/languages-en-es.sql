-- Languages of the file: 1 English, 3 Spanish; their names in both, and in French (held by file 2).
INSERT INTO TDB47 (FLD01, FLD03) VALUES
    (1, 'en'),
    (3, 'es');

INSERT INTO TDB114 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 'English', 1, 1),
    (2, 'Spanish', 3, 1),
    (3, 'Inglés', 1, 3),
    (4, 'Español', 3, 3),
    (5, 'Anglais', 1, 4),
    (6, 'Espagnol', 3, 4);
