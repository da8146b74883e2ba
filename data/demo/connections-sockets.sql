-- Demo connections of the connection instructions (ids 7201-7209): the engine control of the demo truck
-- (model 10103, trade name 50013) gets a direct connection through the cab socket, connector 122, with an empty
-- multiplexer code, and a connection through the 9-pin socket or the universal multi-pin cable whose
-- socket is shown on three location pictures. Picture names are relative to the installation's "Files".

INSERT INTO TDB06 (FLD01, FLD02, FLD03) VALUES (122, '6-pin cab socket', 'connectors\cab6.png');
INSERT INTO TDB57 (FLD01, FLD02) VALUES (7201, 'connections\pinout_cab6.png');
INSERT INTO TDB58 (FLD01, FLD02) VALUES
    (7201, 'connections\location_cab.png'), (7202, 'connections\location_step.png'),
    (7203, 'connections\location_rear.png');

-- 7201: the cab socket, after connection 1 in catalogue order. 7202: the 9-pin socket or the cable.
-- Both VCI families (1 and 2) have the same rows.
INSERT INTO TDB52 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES (7201, '0D', 0, 0, 7201), (7202, '0C', 1, 7201, 2);
INSERT INTO TDB54 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7201, 7201, 122, 1, '', 7201), (7202, 7201, 122, 2, '', 7201), (7203, 7202, 2, 1, '1C', 2), (7204, 7202, 2, 2, '1C', 2);
INSERT INTO TDB27 (FLD01, FLD02, FLD03, FLD04) VALUES (7201, 7202, 3, 1), (7202, 7202, 3, 2);
INSERT INTO TDB66 (FLD02, FLD03, FLD04) VALUES
    ('Plug the universal cable into the 9-pin socket behind the cab and turn the ignition on.', 7201, 1),
    ('Conecte el cable universal a la toma de 9 pines detras de la cabina y de el contacto.', 7201, 3),
    ('Plug the universal cable into the 9-pin socket behind the cab and turn the ignition on.', 7202, 1),
    ('Conecte el cable universal a la toma de 9 pines detras de la cabina y de el contacto.', 7202, 3);
INSERT INTO TDB190 (FLD02, FLD03, FLD04, FLD05) VALUES
    (7202, 7201, 'Behind the cab, left side', 1),
    (7202, 7202, 'Under the entry step', 2),
    (7202, 7203, 'Rear of the frame, cross member', 3);
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES (50013, 7201, 5), (50013, 7202, 6);

-- The instructions of the cab socket.
INSERT INTO TDB225 (FLD02, FLD03, FLD04) VALUES (7201, 7201, 1), (12, 7201, 2);
INSERT INTO TDB227 (FLD02, FLD03, FLD04) VALUES
    (1, 7201, 'Open the right cab door: the socket is under the step light. '),
    (3, 7201, 'Abra la puerta derecha de la cabina: la toma esta bajo la luz del estribo. ');
