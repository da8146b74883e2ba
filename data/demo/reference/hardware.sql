-- VCI hardware versions and the serial-number ranges of the VCI families.
INSERT INTO TDB132 (FLD01, FLD03) VALUES
    (1, 'VL7'),
    (2, 'VL8');

INSERT INTO TDB67 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (1, 100000000, 199999999, 1, 1, 'Korvex VCI 1'),
    (2, 200000000, 299999999, 2, 2, 'Korvex VCI 2');
