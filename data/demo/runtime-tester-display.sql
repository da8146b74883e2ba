-- Two runtime units driven through the emulated display and keypad of a hand-held tester, in a bench
-- model of a hidden make of their own, which no selection lists (the host opens it by its id): after the
-- connection the runtime runs the display action and sends the tester's console texts. "TDS arrows"
-- shows them in the arrow view (view kind 2), "TDS keypad" in the keypad view (kind 3). Both speak J1939
-- on the brake control's runtime. Ids 14311-14312 (systems, names, trade names), make and model 14301.
INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (14301, 'Tester bench', 1, -1, 0, 0);
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (14301, 'Tester display bench', 14301, 0, 2014, 0, NULL, NULL, -1, 0, -1);
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD08, FLD10, FLD11, FLD13, FLD15, FLD16, FLD24, FLD25,
                  FLD28, FLD29, FLD30, FLD34, FLD36) VALUES
    (14311, 'Tester display RT', 2302, 2302, 0, 3, -1, 0, 0, 0, 14311, 0, 'rt_brakes', NULL, '11', 2000, 5000, 2,
     '0203B0'),
    (14312, 'Tester keypad RT', 2302, 2302, 0, 3, -1, 0, 0, 0, 14312, 0, 'rt_brakes', NULL, '11', 2000, 5000, 3,
     '0203B0');
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
    ('Tester display RT', 14311, 1), ('Pantalla de comprobador RT', 14311, 3),
    ('Tester keypad RT', 14312, 1), ('Teclado de comprobador RT', 14312, 3);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (14311, 3, -1), (14312, 3, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES (14311, 3, 2, -1), (14312, 3, 2, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (14311, 'TDS arrows', 'TDS-14311', 14311, 14301, 0, 0),
    (14312, 'TDS keypad', 'TDS-14312', 14312, 14301, 0, 0);
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (14311, 1, 1), (14312, 1, 1);
