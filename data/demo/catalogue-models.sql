-- Model families and models of the make Halvorsen (101) that fill both panes of the model screen, and a
-- brake system whose trade names are listed with the brake-modulator help (listing kind 1) with its
-- picture 3840 under "Files". Ids: families 1013-1016, models 10150-10169, system 3009, trade names
-- 50150-50170 (every model has the engine control, the M400 also the brake modulators).

INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES
    (1013, 'M-Series', 101),
    (1014, 'R-Series', 101),
    (1015, 'X-Series', 101),
    (1016, 'Vocational', 101);

INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (10150, 'M400', 101, 1013, 2011, 2017, 'D11', 'Distribution', -1, 0, 0),
    (10151, 'M400', 101, 1013, 2018, 0, 'D11 Euro 6', 'Distribution', -1, 0, 0),
    (10152, 'M450', 101, 1013, 2016, 0, 'D11', 'Refuse', -1, 0, 0),
    (10153, 'M450 Hybrid', 101, 1013, 2021, 0, 'D8H', 'City', -1, 0, 0),
    (10154, 'R600', 101, 1014, 2009, 2015, 'D13', 'Long haul', -1, 0, 0),
    (10155, 'R600', 101, 1014, 2016, 0, 'D13 Euro 6', 'Long haul', -1, 0, 0),
    (10156, 'R640', 101, 1014, 2019, 0, 'D13TC', 'Long haul', -1, 0, 0),
    (10157, 'R680', 101, 1014, 2020, 0, 'D16', 'Heavy haul', -1, 0, 0),
    (10158, 'X900', 101, 1015, 2012, 2018, 'D16', 'Construction', -1, 0, 0),
    (10159, 'X900', 101, 1015, 2019, 0, 'D16 Euro 6', 'Construction', -1, 0, 0),
    (10160, 'X950 8x4', 101, 1015, 2020, 0, 'D16', 'Tipper', -1, 0, 0),
    (10161, 'X950 6x6', 101, 1015, 2020, 0, 'D16', 'Off-road', -1, 0, 0),
    (10162, 'V200 Fire', 101, 1016, 2014, 0, 'D8', 'Fire engine', -1, 0, 0),
    (10163, 'V220 Crane', 101, 1016, 2015, 0, 'D11', 'Crane carrier', -1, 0, 0),
    (10164, 'V240 Mixer', 101, 1016, 2017, 0, 'D11', 'Concrete mixer', -1, 0, 0),
    (10165, 'H650', 101, 1011, 2019, 0, 'D13', 'Rigid', -1, 0, 0),
    (10166, 'H500 LNG', 101, 1011, 2021, 0, 'G13', 'Tractor', -1, 0, 0),
    (10167, 'H650 Tipper', 101, 1011, 2020, 0, 'D13', 'Tipper', -1, 0, 0),
    (10168, 'H600', 101, 1011, 2018, 0, 'D13', 'Tractor', -1, 0, 0),
    (10169, 'H600 LNG', 101, 1011, 2021, 0, 'G13', 'Tractor', -1, 0, 0);

-- The brake modulators of the M400: the trade names of this system are chosen with the brake help.
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD10, FLD11, FLD13, FLD15, FLD16, FLD25, FLD28, FLD29, FLD30) VALUES
    (3009, 'Brake modulators', 1430, 1430, 0, 3, 1, 0, 0, 3009, 0, NULL, '11', 2000, 5000);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
    ('Brake modulators', 3009, 1), ('Moduladores de freno', 3009, 3);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (3009, 3, -1);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES (3009, 3, 2, -1);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (50150, 'EBS modulators', 'EBS-50150', 3009, 10150, 0, 0),
    (50151, 'EMS', 'EMS-50151', 3001, 10150, 0, 0),
    (50152, 'EMS', 'EMS-50152', 3001, 10151, 0, 0),
    (50153, 'EMS', 'EMS-50153', 3001, 10152, 0, 0),
    (50154, 'EMS', 'EMS-50154', 3001, 10153, 0, 0),
    (50155, 'EMS', 'EMS-50155', 3001, 10154, 0, 0),
    (50156, 'EMS', 'EMS-50156', 3001, 10155, 0, 0),
    (50157, 'EMS', 'EMS-50157', 3001, 10156, 0, 0),
    (50158, 'EMS', 'EMS-50158', 3001, 10157, 0, 0),
    (50159, 'EMS', 'EMS-50159', 3001, 10158, 0, 0),
    (50160, 'EMS', 'EMS-50160', 3001, 10159, 0, 0),
    (50161, 'EMS', 'EMS-50161', 3001, 10160, 0, 0),
    (50162, 'EMS', 'EMS-50162', 3001, 10161, 0, 0),
    (50163, 'EMS', 'EMS-50163', 3001, 10162, 0, 0),
    (50164, 'EMS', 'EMS-50164', 3001, 10163, 0, 0),
    (50165, 'EMS', 'EMS-50165', 3001, 10164, 0, 0),
    (50166, 'EMS', 'EMS-50166', 3001, 10165, 0, 0),
    (50167, 'EMS', 'EMS-50167', 3001, 10166, 0, 0),
    (50168, 'EMS', 'EMS-50168', 3001, 10167, 0, 0),
    (50169, 'EMS', 'EMS-50169', 3001, 10168, 0, 0),
    (50170, 'EMS', 'EMS-50170', 3001, 10169, 0, 0);
INSERT INTO TDB93 (FLD01, FLD03) VALUES (3840, 'modulators_brakes.png');
