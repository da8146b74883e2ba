-- A guided runtime function of the engine control RT step by step on the live-values screen: the idle speed
-- adjustment (type 10, treatment 1, system action 13303) with an information step of two texts (code 1), an
-- information step with a variable (code 2), a running step with two values and a button (code 3), an edit step (code 4)
-- and an information step with an edit box (code 5). A unit offers it only when it reports its code 13303
-- (the walk's own scenario). Ids 13303-13349: action, system action and label 13303, step labels and
-- steps 13311-13315, step measurements 13311-13312.
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13303, 'Ajuste guiado del ralentí', 13303, 10, 1, 13303);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Guided idle speed adjustment', 13303, 1), ('Ajuste guiado del ralentí', 13303, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13303, 2301, 13303, 0, 0, 0, 0, 0, 0, 0, 0, 0, 55, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES
    (401, 13303), (402, 13303), (403, 13303), (404, 13303), (405, 13303), (406, 13303), (407, 13303);
-- Step labels: buttons FLD04, information segments FLD05, variables FLD06, header FLD07, menu options FLD08.
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (13311, 'STEP_13311', 0, 0, 2, 0, 0, 0),
    (13312, 'STEP_13312', 0, 0, 1, 1, 0, 0),
    (13313, 'STEP_13313', 0, 1, 1, 0, 0, 0),
    (13314, 'STEP_13314', 0, 2, 1, 0, -1, 0),
    (13315, 'STEP_13315', 0, 1, 2, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Idle speed adjustment|Warm the engine up and keep the pedal released', 13311, 1),
    ('Ajuste del ralentí|Caliente el motor y no pise el pedal', 13311, 3),
    ('Coolant temperature reached: # °C', 13312, 1), ('Temperatura del refrigerante alcanzada: # °C', 13312, 3),
    ('Continue|Measuring the idle speed...', 13313, 1), ('Continuar|Midiendo el ralentí...', 13313, 3),
    ('OK|Cancel|Enter the new idle speed|Idle speed (rpm)', 13314, 1),
    ('Aceptar|Cancelar|Introduzca el nuevo ralentí|Ralentí (rpm)', 13314, 3),
    ('OK|Idle speed stored in the control unit|Idle speed to confirm (rpm)', 13315, 1),
    ('Aceptar|Ralentí guardado en la unidad|Ralentí que confirmar (rpm)', 13315, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (13311, 13303, 13311, 0, 1, 1, 0, 0, NULL, NULL, 0),
    (13312, 13303, 13312, 0, 2, 1, 0, 0, NULL, NULL, 0),
    (13313, 13303, 13313, 0, 3, 8, 0, 0, NULL, NULL, 0),
    (13314, 13303, 13314, 0, 4, 4, 0, 0, NULL, NULL, 0),
    (13315, 13303, 13315, 0, 5, 12, 0, 0, NULL, NULL, 0);
-- The running step's values: the engine speed and the battery voltage of the engine's live values.
INSERT INTO TDB158 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD14) VALUES
    (13311, 13301, 13313, 1, 0, 1, 0, 0, 0, 0, 0, 0, 'L', -1),
    (13312, 13306, 13313, 2, 0, 1, 0, 0, 0, 0, 0, 0, 'L', 0);

-- The calibration file of the engine control RT (type 8, treatment 1, system action 13304): a save step
-- (code 1, kind 9) and an open step (code 2, kind 10) of ".zcf" parameter files. Action, system action and
-- label 13304, step labels and steps 13321-13322.
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13304, 'Fichero de parámetros', 13304, 8, 1, 13304);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Parameter file', 13304, 1), ('Fichero de parámetros', 13304, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13304, 2301, 13304, 0, 0, 0, 0, 0, 0, 0, 0, 0, 56, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES
    (401, 13304), (402, 13304), (403, 13304), (404, 13304), (405, 13304), (406, 13304), (407, 13304);
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (13321, 'STEP_13321', 0, 2, 1, 0, 0, 0),
    (13322, 'STEP_13322', 0, 2, 1, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Save|Cancel|Save the parameters of the control unit', 13321, 1),
    ('Guardar|Cancelar|Guarde los parámetros de la unidad', 13321, 3),
    ('Open|Cancel|Open a parameter file', 13322, 1), ('Abrir|Cancelar|Abra un fichero de parámetros', 13322, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (13321, 13304, 13321, 0, 1, 9, 0, 0, NULL, '.zcf', 0),
    (13322, 13304, 13322, 0, 2, 10, 0, 0, NULL, '.zcf', 0);

-- The injector check of the engine control RT (type 5, treatment 1, system action 13305): a table step with
-- three option buttons (code 1, kind 26) whose rows are the injectors and whose columns their values (the
-- collections of the injector table), the cells filled by the unit. Action, system action and label 13305,
-- step label and step 13331.
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13305, 'Comprobación de inyectores', 13305, 5, 1, 13305);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Injector check', 13305, 1), ('Comprobación de inyectores', 13305, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (13305, 2301, 13305, 0, 0, 0, 0, 0, 0, 0, 0, 0, 57, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES
    (401, 13305), (402, 13305), (403, 13305), (404, 13305), (405, 13305), (406, 13305), (407, 13305);
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (13331, 'STEP_13331', 0, 3, 1, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Code|Check|Reset|Choose an injector', 13331, 1), ('Codificar|Comprobar|Reiniciar|Elija un inyector', 13331, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (13331, 13305, 13331, 0, 1, 26, 0, 0, NULL, NULL, 0);
-- Its collections: the values (805) across, the injectors (804) down.
INSERT INTO TDB205 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES (13331, 13331, 805, 804, 64144);
