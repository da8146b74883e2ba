-- Functions of the brake control RT with a plate-printing companion: the tachograph calibration (code
-- 12201) names the plate printing (code 12202, system action 12202) as the function to run first. The
-- calibration is an adjustment (type 10), the printing a test (type 8), so the service group holds two types
-- and opens the function menu; both stand at the top of the system's tree and start as extra tests
-- (treatment 1). A runtime scenario that reports 12202 present gets the question before the calibration.
-- Actions, system actions and name texts 12201-12202.
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (12201, 'Calibración del tacógrafo', 12201, 10, 1, 12201),
    (12202, 'Impresión de la placa', 12202, 8, 1, 12202);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Tachograph calibration', 12201, 1), ('Calibración del tacógrafo', 12201, 3),
    ('Plate printing', 12202, 1), ('Impresión de la placa', 12202, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (12201, 2302, 12201, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 12202),
    (12202, 2302, 12202, 0, 0, 0, 0, 0, 0, 0, 0, 0, 41, 0);
-- One progress-text step each (code 1, representation 2). Labels and steps 12201-12202.
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (12201, 'STEP_12201', 0, 0, 1, 0, 0, 0),
    (12202, 'STEP_12202', 0, 0, 1, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Calibrating the tachograph...', 12201, 1), ('Calibrando el tacógrafo...', 12201, 3),
    ('Printing the data plate...', 12202, 1), ('Imprimiendo la placa de datos...', 12202, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (12201, 12201, 12201, 0, 1, 2, 0, 0, NULL, NULL, 0),
    (12202, 12202, 12202, 0, 1, 2, 0, 0, NULL, NULL, 0);
-- The brake control's variants offer its functions: the edition variants (421-422) every system action of
-- the brake control, the firmware variants (411-412) and the edition variants the two functions above. A
-- connection by edition and content variant thus builds a tree.
INSERT INTO TDB162 (FLD02, FLD03) VALUES
    (421, 23101), (421, 23102), (421, 23103), (421, 23104), (421, 23105), (421, 23106), (421, 12201), (421, 12202),
    (422, 23101), (422, 23102), (422, 23103), (422, 23104), (422, 23105), (422, 23106), (422, 12201), (422, 12202),
    (411, 12201), (411, 12202), (412, 12201), (412, 12202);
-- A multiple-choice menu step of the brake control RT's connection (code 7 of its connection action 23106,
-- representation 20): the header, then three checks to choose among. Label and step 12203.
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (12203, 'STEP_12203', 0, 1, 1, 0, -1, 3);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('OK|Tick the checks to run|Brake checks|Lining wear|Air pressure|Parking brake', 12203, 1),
    ('Aceptar|Marque las comprobaciones que desea hacer|Comprobaciones de frenos|Desgaste de forros|Presión de aire|Freno de estacionamiento', 12203, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (12203, 23106, 12203, 0, 7, 20, 0, 0, NULL, NULL, 0);
