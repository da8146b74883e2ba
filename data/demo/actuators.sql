-- Actuator tests and the connection question of the classic road: the messages the VCI names in its
-- interaction frames ("Y" + interactivity + message id, then one value frame per "#"). Labels: the option
-- buttons first (two with interactivity 1 and 2, four with 3), then the message, then name and value pairs;
-- a value "_" marks the line that shows the option chosen.
--
-- The caption of the actuator-test screen's axis button: message key "Etiqueta_CambiarEje" (slot 29101,
-- text 29101).
--
-- Message ids 29001-29009: 29001 the cooling-fan test (interactivity 2), 29002 the injector test
-- (interactivity 3), 29003 the question a control unit asks before its function groups, 29004 texts of
-- a control unit with markup, an ampersand and a caption of 96 characters.

INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES
    (29001, 'BODY_FAN_TEST', 5),
    (29002, 'BODY_INJECTOR_TEST', 5),
    (29003, 'BODY_CONNECTION_QUESTION', 5),
    (29004, 'BODY_HOSTILE_TEST', 5);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Fan on|Fan off|Hold Fan on to drive the cooling fan, release it to stop|Fan speed|# rpm|Coolant temperature|# °C|Selected option|_', 29001, 1),
    ('Ventilador on|Ventilador off|Mantenga Ventilador on para accionar el ventilador, suéltelo para parar|Régimen del ventilador|# rpm|Temperatura del refrigerante|# °C|Opción elegida|_', 29001, 3),
    ('Injector 1|Injector 2|Injector 3|Injector 4|Hold an injector button to fire that injector|Rail pressure|# bar|Selected injector|_', 29002, 1),
    ('Inyector 1|Inyector 2|Inyector 3|Inyector 4|Mantenga el botón de un inyector para accionarlo|Presión del rail|# bar|Inyector elegido|_', 29002, 3),
    ('Continue|Disconnect|Is the vehicle standing with the parking brake applied?|Gear engaged|N|Answer|_', 29003, 1),
    ('Continuar|Desconectar|¿Está el vehículo parado con el freno de estacionamiento?|Marcha engranada|N|Respuesta|_', 29003, 3),
    ('<b>Start</b> & go|Stop the pump, then wait for the pressure to fall before you open any line or hose of the system|Pump test|Name & <i>value</i>|# bar|Odd', 29004, 1),
    ('<b>Start</b> & go|Stop the pump, then wait for the pressure to fall before you open any line or hose of the system|Prueba de la bomba|Name & <i>value</i>|# bar|Odd', 29004, 3);
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (29101, 0, '', 'Etiqueta_CambiarEje', 0, 29101);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES (29101, 'Change axis', 29101, 1), (29102, 'Cambiar eje', 29101, 3);

-- The runtime road: an interaction step of the brake control RT's connection (system action 23106, step
-- code 6, representation 3), which a scenario plays with {"step": 6}: two buttons and one information
-- line. Label 61901, step 65901.
INSERT INTO TDB22 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
    (61901, 'STEP_61901', 0, 2, 1, 0, 0, 0);
INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Continue|Cancel|Apply the parking brake, then press Continue', 61901, 1),
    ('Continuar|Cancelar|Accione el freno de estacionamiento y pulse Continuar', 61901, 3);
INSERT INTO TDB157 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11) VALUES
    (65901, 23106, 61901, 0, 6, 3, 0, 0, NULL, NULL, 0);
