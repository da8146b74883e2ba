-- What the classic communication road reads while it talks to the VCI: messages with their identifiers,
-- treatments and texts (marks "#" for values, "|" between labels) in English (1) and Spanish (3); words
-- of value frames; the components and fault types of the fault codes of two demo systems (engine control
-- 3001 and ABS 3003) with the additional information they report; fault kinds; data sets; the details of
-- a few live values; and the message keys of the fault screen and its trace.
--
-- Message ids: 1501-1599 screens and questions (1583 is the switch-on question that an ECU reset feeds
-- itself), 20101-20299 components, 21001-21199 fault types. Word ids 125-127. TDB154 texts 2701-2799.

INSERT INTO TDB22 (FLD01, FLD02, FLD03) VALUES
    (1501, 'BODY_STARTUP', 4),
    (1502, 'BODY_ECU_ERROR', 4),
    (1503, 'BODY_ECU_NOERROR', 2),
    (1504, 'BODY_ECU_ERRORS_CLEARED', 2),
    (1505, 'BODY_STRALIS_BC_INFO_CLEARED', 2),
    (1506, 'BODY_SWITCH_OFF_SYSTEM', 2),
    (1507, 'BODY_SWITCH_OFF_SYSTEM_2', 2),
    (1508, 'BODY_SWITCH_OFF_AND_ON_SYSTEM', 2),
    (1509, 'BODY_PROCESSING', 2),
    (1510, 'BODY_RETARDO_SELECCION_MEDIDAS', 2),
    (1511, 'TITLE_ERROR_NOT_AVAILABLE', 1),
    (1512, 'TITLE_UNKNOWN_ERROR', 1),
    (1513, 'BODY_READING_FAULTS', 1),
    (1514, 'BODY_ECU_NO_ANSWER', 3),
    (1515, 'BODY_ACTION_FINISHED', 2),
    (1516, 'BODY_ECU_INFORMATION', 2),
    (1520, 'BODY_VEHICLE_SPEED', 4),
    (1521, 'BODY_IGNITION_STATE', 0),
    (1522, 'BODY_ENGAGED_GEAR', 4),
    (1583, 'BODY_SWITCH_ON_SYSTEM', 2),
    (20101, 'COMP_COOLANT_TEMPERATURE_SENSOR', 1),
    (20102, 'COMP_INJECTOR', 1),
    (20103, 'COMP_OIL_PRESSURE_SENSOR', 1),
    (20201, 'COMP_WHEEL_SPEED_SENSOR', 1),
    (20202, 'COMP_MODULATOR_VALVE', 1),
    (21001, 'TYPE_SHORT_CIRCUIT_GROUND', 1),
    (21002, 'TYPE_SIGNAL_ABOVE_RANGE', 1),
    (21003, 'TYPE_OPEN_CIRCUIT', 1),
    (21101, 'TYPE_AIR_GAP_TOO_LARGE', 1),
    (21102, 'TYPE_CABLE_BREAK', 1);

INSERT INTO TDB59 (FLD02, FLD03, FLD04) VALUES
    ('Korvex VCI|#|Serial number|#|Firmware|#|Hardware|#|#|Bluetooth', 1501, 1),
    ('Korvex VCI|#|Número de serie|#|Firmware|#|Hardware|#|#|Bluetooth', 1501, 3),
    ('Faults stored: #', 1502, 1),
    ('Averías memorizadas: #', 1502, 3),
    ('No faults stored in the control unit', 1503, 1),
    ('No hay averías memorizadas en la unidad de control', 1503, 3),
    ('The fault memory has been erased|Switch the ignition off and on', 1504, 1),
    ('Se ha borrado la memoria de averías|Quite y ponga el contacto', 1504, 3),
    ('The body controller information has been erased', 1505, 1),
    ('Se ha borrado la información del módulo de carrocería', 1505, 3),
    ('Switch the ignition off', 1506, 1),
    ('Quite el contacto', 1506, 3),
    ('Switch the ignition off and wait*', 1507, 1),
    ('Quite el contacto y espere*', 1507, 3),
    ('Switch the ignition off and on again', 1508, 1),
    ('Quite y vuelva a poner el contacto', 1508, 3),
    ('Processing...', 1509, 1),
    ('Procesando...', 1509, 3),
    ('Preparing the measurements...', 1510, 1),
    ('Preparando las medidas...', 1510, 3),
    ('Fault not available', 1511, 1),
    ('Avería no disponible', 1511, 3),
    ('Unknown fault|code #', 1512, 1),
    ('Avería desconocida|código #', 1512, 3),
    ('Reading the fault memory...', 1513, 1),
    ('Leyendo la memoria de averías...', 1513, 3),
    ('The control unit does not answer', 1514, 1),
    ('La unidad de control no responde', 1514, 3),
    ('Action finished', 1515, 1),
    ('Acción terminada', 1515, 3),
    ('Control unit information|#', 1516, 1),
    ('Información de la unidad de control|#', 1516, 3),
    ('Speed # km/h|Vehicle', 1520, 1),
    ('Velocidad # km/h|Vehículo', 1520, 3),
    ('Ignition|on', 1521, 1),
    ('Contacto|puesto', 1521, 3),
    ('Engaged gear|#', 1522, 1),
    ('Marcha engranada|#', 1522, 3),
    ('Switch the ignition on|Then press Accept', 1583, 1),
    ('Ponga el contacto|Después pulse Aceptar', 1583, 3),
    -- Components and fault types; "£", "µ", "œ" and "*" are marks of the editors and never shown.
    ('Coolant temperature sensor', 20101, 1),
    ('Sensor de temperatura del refrigerante', 20101, 3),
    ('Injector|cylinder #', 20102, 1),
    ('Inyector|cilindro #', 20102, 3),
    ('Oil pressure sensor£', 20103, 1),
    ('Sensor de presión de aceite£', 20103, 3),
    ('Wheel speed sensor|front left', 20201, 1),
    ('Sensor de velocidad de rueda|delantera izquierda', 20201, 3),
    ('Modulator valve #', 20202, 1),
    ('Válvula moduladora #', 20202, 3),
    ('Short circuit to ground', 21001, 1),
    ('Cortocircuito a masa', 21001, 3),
    ('Signal above range|# bar', 21002, 1),
    ('Señal por encima del rango|# bar', 21002, 3),
    ('Open circuit', 21003, 1),
    ('Circuito abierto', 21003, 3),
    ('Air gap too large', 21101, 1),
    ('Entrehierro demasiado grande', 21101, 3),
    ('Cable break', 21102, 1),
    ('Cable roto', 21102, 3),
    -- Words of value frames of kind W.
    ('Neutral', 125, 1),
    ('Punto muerto', 125, 3),
    ('Reverse', 126, 1),
    ('Marcha atrás', 126, 3),
    ('First', 127, 1),
    ('Primera', 127, 3),
    -- Labels of live values (by measurement id).
    ('Engine speed|# rpm', 190, 1),
    ('Régimen del motor|# rpm', 190, 3),
    ('Coolant temperature|# °C', 110, 1),
    ('Temperatura del refrigerante|# °C', 110, 3),
    ('Injector 1 quantity|# mg', 651, 1),
    ('Cantidad del inyector 1|# mg', 651, 3),
    ('Light status|#', 520, 1),
    ('Estado de las luces|#', 520, 3);

-- Live values: engine speed (representation 0, no unit), coolant temperature (representation 2 with
-- three reference ranges, only for the standard data set 4 and firmware 1), the light status (a state).
INSERT INTO TDB153 (FLD01, FLD02) VALUES (1, 0.1), (2, 1), (3, 0.5);
UPDATE TDB141 SET FLD04 = 11, FLD05 = 1, FLD08 = 0, FLD09 = 3000, FLD10 = 2, FLD12 = 0, FLD14 = 0, FLD15 = 3500,
    FLD16 = 500 WHERE FLD01 = 1;
UPDATE TDB141 SET FLD04 = 12, FLD05 = 2, FLD07 = 4, FLD08 = 70, FLD09 = 105, FLD10 = 1, FLD12 = 2, FLD14 = -40,
    FLD15 = 150, FLD16 = 10 WHERE FLD01 = 2;
UPDATE TDB141 SET FLD05 = 1, FLD11 = -1, FLD12 = 1 WHERE FLD01 = 7;
INSERT INTO TDB163 (FLD01, FLD02, FLD03) VALUES (1, 4, 2), (2, 1, 2), (3, 4, 1), (4, 5, 1), (5, 1, 1);
-- The injector test's injector quantity (entry 3), with either data set and firmware 1.
INSERT INTO TDB163 (FLD01, FLD02, FLD03) VALUES (6, 4, 3), (7, 5, 3), (8, 1, 3);
INSERT INTO TDB173 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (1, 2, -40, 70, 16711680),
    (2, 2, 70, 105, 65280),
    (3, 2, 105, 150, 255),
    (4, 7, 0, 1, 65280);
INSERT INTO TDB156 (FLD01, FLD02, FLD03, FLD04) VALUES (1, 7, 0, 2701), (2, 7, 1, 2702);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
    ('Off', 2701, 1), ('Apagadas', 2701, 3),
    ('On', 2702, 1), ('Encendidas', 2702, 3),
    -- Names of the additional information.
    ('Engine speed', 2711, 1), ('Régimen del motor', 2711, 3),
    ('Coolant temperature', 2712, 1), ('Temperatura del refrigerante', 2712, 3),
    ('Operating hours', 2713, 1), ('Horas de funcionamiento', 2713, 3),
    ('Vehicle speed', 2714, 1), ('Velocidad del vehículo', 2714, 3),
    ('Supply voltage', 2715, 1), ('Tensión de alimentación', 2715, 3);

-- Additional information of the faults: engine control 3001 reports codes 01, 02, 03 and 05; the ABS 3003
-- reports 04 and 05.
INSERT INTO TDB171 (FLD01, FLD02, FLD03, FLD06) VALUES
    (1, '01', 2711, NULL),
    (2, '02', 2712, 4),
    (3, '03', 2713, NULL),
    (4, '04', 2714, 7),
    (5, '05', 2715, 11);
INSERT INTO TDB195 (FLD01, FLD02, FLD03) VALUES
    (1, 3001, 1), (2, 3001, 2), (3, 3001, 3), (4, 3001, 5), (5, 3003, 4), (6, 3003, 5);

-- Fault kinds.
INSERT INTO TDB118 (FLD01, FLD02, FLD03) VALUES
    (1, 'Electrical fault', -1),
    (2, 'Mechanical fault', -1),
    (3, 'Internal fault', 0);

-- Data sets: "ABC" of the engine control (3001) and another "ABC" of the ABS (3003).
INSERT INTO TDB176 (FLD01, FLD03) VALUES (1, 'ABC'), (2, 'ABC'), (3, 'IDLE');
INSERT INTO TDB175 (FLD01, FLD02, FLD03) VALUES (1, 3001, 1), (2, 3003, 2), (3, 3001, 3);
INSERT INTO TDB177 (FLD01, FLD02, FLD03, FLD04) VALUES
    (1, 1, 'X1', '12.5'),
    (2, 1, 'X2', 'ON'),
    (3, 2, 'X1', '7'),
    (4, 3, 'RPM', '650');

-- Message keys of the fault screen and its trace records (text ids 2701-2799).
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (2701, 0, '', 'Mensaje_ErrorPresente', 0, 2701),
    (2702, 0, '', 'Mensaje_ErrorNoPresente', 0, 2702),
    (2703, 0, '', 'Mensaje_InformacionAdicional', 0, 2703),
    (2704, 0, '', 'Mensaje_DescripcionError', 0, 2704),
    (2705, 0, '', 'Mensaje_Presencia', 0, 2705),
    (2706, 0, '', 'Etiqueta_OcurrenciaError', 0, 2706),
    (2707, 0, '', 'Mensaje_CargarErrores', 0, 2707),
    (2708, 0, '', 'Mensaje_FalloLecturaErrores', 0, 2708);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (27001, 'Present', 2701, 1), (27002, 'Presente', 2701, 3),
    (27003, 'Not present', 2702, 1), (27004, 'No presente', 2702, 3),
    (27005, 'Additional information', 2703, 1), (27006, 'Información adicional', 2703, 3),
    (27007, 'Description', 2704, 1), (27008, 'Descripción', 2704, 3),
    (27009, 'Presence', 2705, 1), (27010, 'Presencia', 2705, 3),
    (27011, 'Occurrences', 2706, 1), (27012, 'Ocurrencias', 2706, 3),
    (27013, 'Reading the fault codes...', 2707, 1), (27014, 'Leyendo los códigos de avería...', 2707, 3),
    (27015, 'Some fault codes could not be read', 2708, 1),
    (27016, 'No se han podido leer algunos códigos de avería', 2708, 3);
