-- Languages of the file: 4 French; its name in English, Spanish and French.
INSERT INTO TDB47 (FLD01, FLD03) VALUES
    (4, 'fr');

INSERT INTO TDB114 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 'French', 4, 1),
    (2, 'Francés', 4, 3),
    (3, 'Français', 4, 4);
