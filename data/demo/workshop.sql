-- Workshop records of the demo installation's user database (x2Korvex): customers, their contacts and
-- vehicles, and one user-defined make with a model. Texts are plain here; korvex-mkinstall enciphers the
-- text columns of TDB01, TDB02 and TDB04 with the database text cipher after inserting the rows.

-- A user-defined make with network make id 7 and a model with network model id 3, both of this
-- installation (owner 0).
INSERT INTO TDB11 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (1000001, 'Custom Trailers', 2, 7, 1, 0);
INSERT INTO TDB12 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
    (10000001, 'CT Lowloader', 1000001, 3, 1, 0, 0);

-- Customers: FLD02 code, FLD03 name, FLD04 tax id, FLD05 address, FLD06 post code, FLD07 town,
-- FLD08 province, FLD09 country, FLD10 telephone, FLD11 fax, FLD12 e-mail.
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
    (1, 'C-001', 'O''Neill & Sons Haulage', 'IE1234567T', '4 Dock Road', 'D02 X285', 'Dublin', 'Leinster',
     'Ireland', '+353 1 555 0101', '', 'office@oneill-haulage.example'),
    (2, 'C-002', 'Bergmann Logistik', 'DE811111111', 'Hafenstraße 12', '20457', 'Hamburg', 'Hamburg',
     'Germany', '+49 40 555 0202', '+49 40 555 0203', 'dispo@bergmann.example'),
    (3, 'C-003', 'Alvarez Transportes', 'B12345678', 'Calle Mayor 8', '50001', 'Zaragoza', 'Zaragoza',
     'Spain', '+34 976 555 030', '', 'alvarez@transportes.example');

-- Contacts: FLD02 name, FLD03 position, FLD04 telephone, FLD05 customer.
INSERT INTO TDB04 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (1, 'Jonas Bergmann', 'Fleet manager', '+49 170 555 0001', 2),
    (2, 'Petra Wolff', 'Workshop planner', '+49 170 555 0002', 2),
    (3, 'Sean O''Neill', 'Owner', '+353 87 555 0003', 1);

-- Vehicles: FLD02 plate, FLD03 name, FLD04 vehicle type, FLD06 make, FLD07 model, FLD08 customer,
-- FLD10 state, FLD11 (0: listed when no customer is given), FLD12 VIN, FLD14/FLD15 network make and model
-- ids, FLD16 sale id of the make's owner, FLD17 engine, FLD18 engine name.
INSERT INTO TDB02 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD10, FLD11, FLD12, FLD13, FLD14, FLD15,
                   FLD16, FLD17, FLD18) VALUES
    (1, '1234-BCD', 'Halvorsen tractor', 1, 101, 1001, 3, 1, 1, 'YV2RT40A5GB123456', 0, 0, 0, 0, 9001,
     'Zeta D13'),
    (2, 'HH-BL 220', 'Lowloader trailer', 2, 1000050, 10000099, 2, 1, 1, 'WSM00000003123456', 0, 7, 3, 0, -1,
     ''),
    (3, 'HH-BL 119', 'Old box trailer (scrapped)', 2, 101, 1001, 2, -1, 1, 'WSM00000001000001', 0, 0, 0, 0, -1,
     ''),
    (4, '99-KV-01', 'Workshop courtesy truck', 1, 101, 1001, 0, 1, 0, 'YV2RT40A5GB000004', 0, 0, 0, 0, -1, ''),
    (5, '08-D-12345', 'Halvorsen rigid', 1, 101, 1001, 1, 1, 1, 'YV2RT40A5GB555555', 0, 0, 0, 0, -1, '');

-- Users: FLD02 first name, FLD03 surnames, FLD04 login name, FLD05 password (none for the demo
-- accounts), FLD06 role (0 administrator, 2 not identified), FLD07 state, FLD08 network id, FLD09 e-mail.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09) VALUES
    (12600, 'Marta', 'Lindqvist Ortega', 'mlindqvist', '', 0, 1, 0, 'marta@workshop.example'),
    (12601, 'Guest', 'Mechanic', 'guest', '', 2, 1, 0, '');
