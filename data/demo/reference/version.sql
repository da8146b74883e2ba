-- Content and version values.
INSERT INTO TDB142 (FLD01, FLD02) VALUES
    (1, 'Demo content'),
    (5, '12'),
    (12, '2026121');
