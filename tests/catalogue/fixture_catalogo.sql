-- Fixture of the catalogue tests: plain text; the fixture builder enciphers the marked columns.
-- Languages: 1 English, 2 Spanish. A "~" in a name turns into "*" when deciphered with the term filter.

-- Vehicle types: 50 groups 51 and 52; 8 has no English name.
INSERT INTO TDB35 (FLD01, FLD03) VALUES (1,0),(2,0),(3,0),(4,0),(5,0),(7,0),(8,0),(11,0),(50,0),(51,50),(52,50);
INSERT INTO TDB48 (FLD02, FLD03, FLD04) VALUES
  ('Trucks',1,1),('Camiones',1,2),('Trailers',2,1),('Remolques',2,2),('Buses',3,1),('Autobuses',3,2),
  ('Light duty',4,1),('Ligeros',4,2),('Vans',5,1),('Furgonetas',5,2),('Power~train',7,1),('Tren motriz',7,2),
  ('Solo espanol',8,2),('Agricultural',11,1),('Agricolas',11,2),('Special',50,1),('Especiales',50,2),
  ('Cranes',51,1),('Gruas',51,2),('Tankers',52,1),('Cisternas',52,2);

-- Makes: 12 and 20 are hidden; 20 is the only make of type 2; 157 holds the SAE manufacturers.
INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
  (10,'Alder',1,0,0,-1),(11,'Birch',1,0,-1,0),(12,'Hidden',1,-1,0,-1),(13,'Cedar',4,0,0,0),
  (20,'Trailmaker',2,-1,0,0),(157,'North America',1,-1,0,0);
INSERT INTO TDB182 (FLD02, FLD03) VALUES (10,'WMA'),(11,'WBI');

INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES (1,'Heavy',10),(2,'Light',10),(3,'Other',11);

-- Models: make 10 ordered by position (3, 1, 2), make 11 by full name.
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12) VALUES
  (1001,'M3',10,1,2010,2015,'D13','Tractor',-1,3,-1),
  (1002,'M1',10,1,0,0,NULL,NULL,0,1,0),
  (1003,'M2',10,2,0,2005,NULL,NULL,0,2,0),
  (1101,'alpha',11,3,0,0,NULL,NULL,0,5,0),
  (1102,'Alpha',11,3,0,0,NULL,NULL,0,4,0),
  (1103,'ALPHA',11,3,0,0,NULL,NULL,0,3,0),
  (1104,'Zeta',11,3,2012,0,'E6','T',0,2,0),
  (1105,'beta',11,3,0,0,NULL,NULL,0,1,0),
  (0,'Zero',12,0,0,0,NULL,NULL,0,0,0),
  (100,'Cedar One',13,0,0,0,NULL,NULL,0,0,0),
  (101,'Cedar Two',13,0,0,0,NULL,NULL,0,0,0),
  (102,'Cedar Three',13,0,0,0,NULL,NULL,0,0,0),
  (200,'Cedar Scan',13,0,0,0,NULL,NULL,0,0,0),
  (1570,'Zenith Brakes',157,0,0,0,NULL,NULL,0,0,0),
  (1571,'Acme Engines',157,0,0,0,NULL,NULL,0,0,0),
  (1572,'Mid Corp',157,0,0,0,NULL,NULL,0,0,0);
INSERT INTO TDB209 (FLD02, FLD03) VALUES (1001,1),(1001,2),(1002,1),(1101,1);

-- System types.
INSERT INTO TDB34 (FLD01) VALUES (1),(25),(26),(27),(30),(31);
INSERT INTO TDB49 (FLD02, FLD03, FLD04) VALUES
  ('Engine',1,1),('Motor',1,2),('System scan',25,1),('Escaneo',25,2),('Generic',26,1),('Generico',26,2),
  ('Vehicle scan',27,1),('Escaneo vehiculo',27,2),('Bra~kes',30,1),('Frenos',30,2),('Sin ingles',31,2);

-- Systems of the trade-name tests (models 100 to 102).
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08, FLD10, FLD11, FLD12, FLD13, FLD14, FLD15,
                   FLD16, FLD20, FLD23, FLD24, FLD25, FLD26, FLD27, FLD28, FLD29, FLD30, FLD31, FLD32, FLD33, FLD34,
                   FLD35, FLD36, FLD37, FLD38, FLD39, FLD40) VALUES
  (500,'Engine system',2468,1357,4,1,-1,0,0,-1,12,0,3,500,-1,44,-1,'own.so','128',9,2,'0',100,200,-1,-1,1,2,
   55,'COM;9600',1,-1,-1,-1);
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD06, FLD10, FLD15) VALUES
  (501,'No name',501,1,0,501),(502,'Scan',502,25,0,502),(503,'Generic',503,26,0,503),
  (504,'Gateway',504,1,30,504),(505,'ABS',505,30,0,505),(506,'EBS',506,30,0,506),(507,'Vehicle scan',507,27,0,507),
  (508,'Scan B',508,25,0,508);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
  ('Engine ECU',500,NULL),('Motor~control',500,1),('Control motor',500,2),
  ('System scan',502,NULL),('Generic',503,NULL),('Gateway',504,1),('Pasarela',504,2),
  ('ABS',505,1),('ABS es',505,2),('EBS',506,NULL),('Vehicle scan',507,NULL),('Scan B',508,NULL);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07) VALUES
  (1000,'DC-ENG','R1000',500,100,2,15),(1001,'DC-X','R1001',501,100,0,0),(1002,'DC-SCAN','R1002',502,100,0,0),
  (1003,'DC-GEN','R1003',503,100,0,0),(1004,'DC-GW','R1004',504,100,0,0),(1005,'DC-ABS','R1005',505,100,0,0),
  (1006,'DC-EBS','R1006',506,100,0,0),(1007,'DC-VSCAN','R1007',507,100,0,0),
  (1010,'DC-ONLY','R1010',501,101,0,0),(1020,'S2','R1020',502,102,0,0),(1021,'S1','R1021',508,102,0,0);
INSERT INTO TDB92 (FLD01, FLD03, FLD04) VALUES (15,'pics/info15.png',77);

-- Protocols and baud rates.
INSERT INTO TDB168 (FLD01, FLD02, FLD03) VALUES (2,'J1708','J1708'),(3,'J1939','J1939'),(28,'UDS','UDS');
INSERT INTO TDB198 (FLD01, FLD02) VALUES (1,'9600'),(2,'250000'),(3,'500000');

-- Bus scan of model 200: two J1708 systems answer on MID 128; 602 has a MID and an SA.
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD06, FLD15, FLD25, FLD28) VALUES
  (600,'Engine A',600,1,600,'128',NULL),(601,'Engine B',601,1,601,'128',NULL),(602,'Trans',602,1,602,'130','3'),
  (603,'Engine J',603,1,603,NULL,'0'),(604,'Body',604,1,604,NULL,'33'),(605,'Uds only',605,1,605,NULL,NULL);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
  ('Engine A',600,NULL),('Engine B',601,NULL),('Trans',602,NULL),('Engine J',603,NULL),('Body',604,NULL);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
  (2000,'ZETA-ENG','R2000',600,200),(2001,'ALPHA-ENG','R2001',601,200),(2002,'TRN','R2002',602,200),
  (2003,'EJ','R2003',603,200),(2004,'BODY','R2004',604,200);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES
  (600,2,-1),(601,2,-1),(602,2,-1),(602,3,-1),(603,3,-1),(604,3,-1),(605,28,0);
INSERT INTO TDB199 (FLD02, FLD03, FLD04, FLD05) VALUES (602,2,1,-1),(602,3,2,-1),(602,3,3,0);

-- North-American make 157: manufacturer 10 ("ACM") has three J1708 systems on MID 128 under two
-- SAE manufacturers (models 1570 and 1571); 710 is the generic SAE system of MID 128; 720 is a
-- scanned system (reference 4000); 730 the system-scan counterpart of manufacturer 10.
INSERT INTO TDB10 (FLD01, FLD02) VALUES (10,'Acme Corp');
INSERT INTO TDB187 (FLD02, FLD03) VALUES (10,'ACM');
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD13, FLD15, FLD16, FLD22, FLD25) VALUES
  (700,'Eng ctl 1',700,700,10,1,0,700,0,0,'128'),(701,'Eng ctl 2',701,701,10,1,0,701,0,0,'128'),
  (702,'Brake ctl',702,702,10,1,0,702,0,0,'128'),(710,'J1708 Generic',710,710,0,26,-1,710,0,0,'128'),
  (720,'Scanned ctl',4000,4001,0,1,0,720,0,5,'128'),(730,'Scan counterpart',730,9999,10,25,0,730,-1,0,'128');
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES
  ('Eng ctl 1',700,NULL),('Eng ctl 2',701,NULL),('Brake ctl',702,NULL),('J1708 Generic',710,NULL),
  ('Scanned ctl',720,NULL),('Scan counterpart',730,NULL);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
  (7000,'AC-ENG1','R7000',700,1571),(7001,'AC-ENG2','R7001',701,1571),(7002,'ZB-BRK','R7002',702,1570),
  (7100,'GEN','R7100',710,1572);
INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (700,2,-1),(701,2,-1),(702,2,-1),(710,2,-1),(720,2,-1),(730,2,-1);
INSERT INTO TDB183 (FLD02, FLD03) VALUES (700,'HW-1');

-- Systems of the VIN rule table in make 157: one trade name per catalogue reference.
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD06, FLD15) VALUES
  (8001,'Vin sys',1161,1,8000),(8002,'Vin sys',1160,1,8000),(8003,'Vin sys',1945,1,8000),
  (8004,'Vin sys',2383,1,8000),(8005,'Vin sys',2380,1,8000),(8006,'Vin sys',2381,1,8000),
  (8007,'Vin sys',2382,1,8000),(8008,'Vin sys',2384,1,8000),(8009,'Vin sys',2379,1,8000),
  (8010,'Vin sys',2385,1,8000),(8011,'Vin sys',978,1,8000),(8012,'Vin sys',985,1,8000),
  (8013,'Vin sys',1851,1,8000),(8014,'Vin sys',3039,1,8000),(8015,'Vin sys',3024,1,8000),
  (8016,'Vin sys',3000,1,8000),(8017,'Vin sys',3008,1,8000),(8018,'Vin sys',3012,1,8000);
INSERT INTO TDB50 (FLD02, FLD03, FLD04) VALUES ('Vin sys',8000,NULL);
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
  (80001,'V1161','RV1',8001,1571),(80002,'V1160','RV2',8002,1571),(80003,'V1945','RV3',8003,1571),
  (80004,'V2383','RV4',8004,1571),(80005,'V2380','RV5',8005,1571),(80006,'V2381','RV6',8006,1571),
  (80007,'V2382','RV7',8007,1571),(80008,'V2384','RV8',8008,1571),(80009,'V2379','RV9',8009,1571),
  (80010,'V2385','RV10',8010,1571),(80011,'V978','RV11',8011,1571),(80012,'V985','RV12',8012,1571),
  (80013,'V1851','RV13',8013,1571),(80014,'V3039','RV14',8014,1571),(80015,'V3024','RV15',8015,1571),
  (80016,'V3000','RV16',8016,1570),(80017,'V3012x','RV17',8017,1571),(80018,'V3008x','RV18',8018,1571);
