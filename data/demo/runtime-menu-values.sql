-- Menus of the engine control RT with live values below them, and its OBD monitor choice:
-- - the gear test (action 14301, type 5, treatment 1, system action 14301): a single-choice menu step
--   (code 1, kind 5) showing the engine speed and the coolant temperature below the list, then a
--   multiple-choice menu step (code 2, kind 20) showing the battery voltage;
-- - the OBD readiness (action 14302, type 8, treatment 1, system action 14302): a multiple-choice menu of the OBD monitors
--   (code 1, kind 22), whose options are the elements of the OBD-monitor collection (803) the unit names.
-- A unit offers them only when it reports their codes (a walk's own scenario), so no other tree holds them.
-- Ids 14301-14310: actions, system actions and name texts 14301-14302; step labels and steps 14301-14303;
-- step measurements 14301-14303; collection link 14301.
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (14301, 'Prueba de marchas', 14301, 5, 1, 14301),
    (14302, 'Preparación de monitores OBD', 14302, 8, 1, 14302);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
    ('Gear test', 14301, 1), ('Prueba de marchas', 14301, 3),
    ('OBD monitor readiness', 14302, 1), ('Preparación de monitores OBD', 14302, 3);
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20) VALUES
    (14301, 2301, 14301, 0, 0, 0, 0, 0, 0, 0, 0, 0, 58, 0),
    (14302, 2301, 14302, 0, 0, 0, 0, 0, 0, 0, 0, 0, 59, 0);
INSERT INTO TDB162 (FLD02, FLD03) VALUES
    (401, 14301), (402, 14301), (403, 14301), (404, 14301), (405, 14301), (406, 14301), (407, 14301),
    (401, 14302), (402, 14302), (403, 14302), (404, 14302), (405, 14302), (406, 14302), (407, 14302);
-- Step labels: buttons FLD04, information segments FLD05, variables FLD06, header FLD07, menu options FLD08.
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (14301, 'STEP_14301', 0, 1, 1, 0, -1, 3),
    (14302, 'STEP_14302', 0, 1, 1, 0, -1, 4),
    (14303, 'STEP_14303', 0, 1, 1, 0, -1, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('OK|Choose the gear to engage with the engine running|Gear test|First gear|Second gear|Reverse', 14301, 1),
    ('Aceptar|Elija la marcha que engranar con el motor en marcha|Prueba de marchas|Primera|Segunda|Marcha atrás', 14301, 3),
    ('OK|Tick the wheels to check|Wheel speed check|Front left|Front right|Rear left|Rear right', 14302, 1),
    ('Aceptar|Marque las ruedas que comprobar|Comprobación de ruedas|Delantera izquierda|Delantera derecha|Trasera izquierda|Trasera derecha', 14302, 3),
    ('OK|Tick the monitors to prepare|OBD monitors', 14303, 1),
    ('Aceptar|Marque los monitores que preparar|Monitores OBD', 14303, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (14301, 14301, 14301, 0, 1, 5, 0, 0, NULL, NULL, 0),
    (14302, 14301, 14302, 0, 2, 20, 0, 0, NULL, NULL, 0),
    (14303, 14302, 14303, 0, 1, 22, 0, 0, NULL, NULL, 0);
-- The values below the menus: the engine speed and the coolant temperature of the engine's live values
-- under the gear menu, the battery voltage under the wheel menu.
INSERT INTO TDB158 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD14) VALUES
    (14301, 13301, 14301, 1, 0, 1, 0, 0, 0, 0, 0, 0, 'L', -1),
    (14302, 13302, 14301, 2, 0, 1, 0, 0, 0, 0, 0, 0, 'L', 0),
    (14303, 13306, 14302, 1, 0, 1, 0, 0, 0, 0, 0, 0, 'L', -1);
INSERT INTO TDB181 (FLD01, FLD02, FLD03) VALUES (14301, 14303, 803);
