-- The OBD pseudo-systems the OBD2 scan connects in turn (J1708, J1939, UDS), found by their trade-name
-- references (on the generic OBD2 model 5282 of both catalogues); each is reached through the
-- frame socket's connections.
-- They only ask the VCI for the bus addresses, so their reset and diagnosis waits are short. Systems
-- 13101-13103 (references 13101-13103), trade names 13101-13103.
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD10, FLD11, FLD13, FLD15, FLD16, FLD25, FLD28, FLD29, FLD30) VALUES
    (13101, 'OBD J1708 scan', 13101, 13101, 0, 26, 0, 0, -1, 13101, 0, NULL, NULL, 100, 300),
    (13102, 'OBD J1939 scan', 13102, 13102, 0, 26, 0, 0, -1, 13102, 0, NULL, NULL, 100, 300),
    (13103, 'OBD UDS scan', 13103, 13103, 0, 26, 0, 0, -1, 13103, 0, NULL, NULL, 100, 300);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
    ('OBD J1708 scan', 13101, NULL), ('OBD J1939 scan', 13102, NULL), ('OBD UDS scan', 13103, NULL);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (13101, 2, -1), (13102, 3, -1), (13103, 28, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES (13101, 2, 1, -1), (13102, 3, 2, -1), (13103, 28, 3, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (13101, 'OBD J1708', '2431885224', 13101, 5282, 0, 0),
    (13102, 'OBD J1939', '2431895224', 13102, 5282, 0, 0),
    (13103, 'OBD UDS', '2431905224', 13103, 5282, 0, 0);
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES
    (13101, 1, 1), (13101, 2, 2), (13102, 1, 1), (13102, 2, 2), (13103, 1, 1), (13103, 2, 2);
