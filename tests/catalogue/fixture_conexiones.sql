-- Rows of the variant, connection and engine tests, on top of the catalogue fixture (plain text; the
-- fixture builder enciphers the marked columns). Languages: 1 English, 2 Spanish. VCI families 1 and 2.

-- Variants of system 7700: firmware codes 10, 9, 100, 4294967296, 5, -3; two content variants flagged as
-- default after the firmware default; a content variant without an English name.
INSERT INTO TDB161 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
  (1,'10',101,7700,1,0,'A-10',0),
  (2,'9',102,7700,1,-1,'A-9',0),
  (3,'100',103,7700,1,0,'A-100',1),
  (4,'4294967296',104,7700,1,0,NULL,0),
  (5,'5',105,7700,1,0,'A-5',0),
  (6,'-3',106,7700,1,0,'A-m3',0),
  (7,'20',107,7700,2,-1,'C-20',0),
  (8,'7',108,7700,2,-1,'C-7',0),
  (9,'30',109,7700,2,0,'C-30',0),
  (20,'1',120,7701,1,-1,'B-1',0),
  (30,'12x',130,7702,2,0,'',0),
  (31,'3',131,7702,2,0,'',0);
INSERT INTO TDB154 (FLD02, FLD03, FLD04) VALUES
  ('Firmware 10',101,1),('Firmware 9',102,1),('Firmware 100',103,1),('Firmware big',104,1),('Firm~ware 5',105,1),
  ('Firmware minus 3',106,1),('Content 20',107,1),('Content 7',108,1),('Contenido 30',109,2),
  ('Solo espanol',120,2),('Bad code',130,1),('Three',131,1),('Firmware 10 es',101,2);
INSERT INTO TDB165 (FLD02, FLD03) VALUES (1,'ECU-10-A'),(3,'O''Brien 100'),(20,'ECU-ES');
-- The variant-editing help paragraph of trade name 77001 (system 7700, model 7710).
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06, FLD07, FLD08) VALUES
  (77001,'VAR','VAR-77001',7700,7710,0,0,42);

-- Connectors; 3 and 4 name pictures outside the content folder.
INSERT INTO TDB06 (FLD01, FLD02, FLD03) VALUES
  (1,'Diagnostic 16-pin','conectores\diag16.png'),(2,'Round 9-pin','conectores/round9.png'),
  (3,'Escaping','..\keys'),(4,'Absolute','/etc/passwd'),
  (5,'Good',''),(6,'BOOM',''),(7,'After','');

-- Trade names of model 7800 (78001 to 78004) and of model 7801 (78011 to 78014), model 7802 (78021).
INSERT INTO TDB46 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
  (78001,'EMS','EMS-78001',7700,7800),(78002,'TCU','TCU-78002',7700,7800),(78003,'ABS','ABS-78003',7700,7800),
  (78004,'BCM','BCM-78004',7700,7800),(78011,'EMS','EMS-78011',7700,7801),(78012,'TCU','TCU-78012',7700,7801),
  (78013,'ABS','ABS-78013',7700,7801),(78014,'BCM','BCM-78014',7700,7801),(78021,'EMS','EMS-78021',7700,7802);

-- Connections: 1 direct (family 1 with an empty direct code; family 2 with its own code), 2 direct and
-- multi-pin for family 1 without a detail picture, 3 multi-pin of family 2 only, 4 nothing, 5 of the
-- excluded trade name 78002.
INSERT INTO TDB52 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
  (1,'MUX1',11,31,21),(2,'MUX2',12,0,22),(3,'MUX3',0,0,0),(4,'MUX4',0,0,0),(5,'MUX5',0,0,0);
INSERT INTO TDB53 (FLD02, FLD03, FLD04) VALUES
  (78001,2,2),(78001,1,1),(78001,3,3),(78001,4,4),(78002,5,1),(78003,1,1);
INSERT INTO TDB54 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
  (1,1,1,1,'',900),(2,2,2,1,'D2',901),(3,1,2,2,'F2',0),(4,5,1,1,'X5',0);
INSERT INTO TDB27 (FLD01, FLD02, FLD03, FLD04) VALUES (1,3,2,2),(2,2,1,1);
INSERT INTO TDB66 (FLD02, FLD03, FLD04) VALUES
  ('Cable of family 2',1,1),('Use the ~adapter',2,1),('Usar el adaptador',2,2);
INSERT INTO TDB56 (FLD01, FLD02) VALUES (11,'detalle\d1.png'),(12,'');
INSERT INTO TDB57 (FLD01, FLD02) VALUES (21,'pin1.png'),(22,'pin2.png');
INSERT INTO TDB58 (FLD01, FLD02) VALUES (31,'loc_a.png'),(32,'loc_b.png'),(33,'loc_c.png');
INSERT INTO TDB190 (FLD02, FLD03, FLD04, FLD05) VALUES
  (1,32,'Under the dash',2),(1,31,'Left side',1),(2,33,'Cab',1),(2,31,'Left again',5),(5,33,'Excluded',1);

-- Instructions 900: steps in order 2, 1, a Spanish-only step, a step without any text, a step whose
-- text is of every language. Instructions 902 break at their second step.
INSERT INTO TDB225 (FLD02, FLD03, FLD04) VALUES
  (501,900,2),(500,900,1),(502,900,3),(503,900,4),(504,900,5),(510,902,1),(511,902,2),(512,902,3);
INSERT INTO TDB227 (FLD02, FLD03, FLD04) VALUES
  (1,500,'Step one. '),(2,500,'Paso uno. '),(1,501,'Step two. '),(2,502,'Solo espanol'),
  (NULL,504,'Every language.'),(1,510,'First. '),(1,511,'BOOM'),(1,512,'Never.');

-- Connectors of the models: model 7800 connector 1 misses 3 of 4 trade names, connector 2 all 4, and
-- connector 1 of family 2 none; model 7801 connector 1 misses all 4; model 7802 connectors 5, 6, 7.
INSERT INTO TDB184 (FLD01, FLD02, FLD03, FLD04) VALUES
  (1,7800,1,1),(2,7800,1,2),(3,7800,2,1),(4,7801,1,1),(5,7802,1,5),(6,7802,1,6),(7,7802,1,7);
INSERT INTO TDB189 (FLD02, FLD03) VALUES
  (78002,1),(78003,1),(78004,1),
  (78001,2),(78002,2),(78003,2),(78004,2),
  (78011,4),(78012,4),(78013,4),(78014,4);

-- Engines. Make 7900 (vehicle type 51, grouping 50) has family 7910 and models 7920 (in the family) and
-- 7921; make 13 (vehicle type 4) has model 7922.
INSERT INTO TDB21 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES (7900,'Engine make',51,0,0,0);
INSERT INTO TDB45 (FLD01, FLD02, FLD03) VALUES (7910,'Engine family',7900);
INSERT INTO TDB23 (FLD01, FLD02, FLD04, FLD05) VALUES
  (7920,'E1',7900,7910),(7921,'E2',7900,0),(7922,'E3',13,0),(7923,'E4',7900,0);
INSERT INTO TDB100 (FLD01, FLD02, FLD04, FLD05, FLD08) VALUES
  (79001,'  Diesel 13  ',2010,2018,-1),(79002,'Diesel 16',2012,0,0),(79003,'Family engine',0,0,0),
  (79004,'Make engine',0,0,0),(79005,'Other make engine',2000,2005,0),(79006,'Relevant only',0,0,0),
  (79007,'Mixed',0,0,0),(79008,'Alpha',0,0,0),(79009,'BOOM',0,0,0);
INSERT INTO TDB104 (FLD01, FLD02, FLD03, FLD04) VALUES
  (79101,79001,7920,55),(79102,79002,7920,0),(79103,79001,7921,0),(79104,79005,7922,0),(79105,79004,7920,0),
  (79106,79008,7923,0),(79107,79009,7923,0);
INSERT INTO TDB139 (FLD02, FLD03) VALUES (79004,7900),(79005,7900);
INSERT INTO TDB140 (FLD02, FLD03) VALUES (79003,7910);
INSERT INTO TDB232 (FLD02, FLD03) VALUES (79001,77001),(79002,77001);
INSERT INTO TDB74 (FLD01, FLD05) VALUES (1,-1),(2,0),(3,-1);
INSERT INTO TDB101 (FLD02, FLD03) VALUES
  (1,79001),(1,79006),(3,79006),(1,79007),(2,79007),(1,79008),(1,79009);
INSERT INTO TDB105 (FLD02) VALUES (79101);
INSERT INTO TDB209 (FLD02, FLD03) VALUES (7920,79001),(7920,79002),(7920,79001);
