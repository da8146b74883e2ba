-- Rows of the action tests, added to the catalogue fixture. Languages: 1 English, 2 Spanish.
-- Systems: 9000 (menu with a group and its children), 9002 (entries linked to variants 501 to 503).

-- Action types: 40 groups 5 and 16; 7 is not offered for a system; 8 has no English name.
INSERT INTO TDB31 (FLD01, FLD03, FLD04, FLD05, FLD07) VALUES
  (2,-1,0,20,-1),(5,-1,40,10,-1),(16,-1,40,30,-1),(7,-1,0,5,0),(8,-1,0,40,-1),(22,-1,0,50,-1),(40,0,0,1,-1);
INSERT INTO TDB71 (FLD02, FLD03, FLD04) VALUES
  ('Fault codes',2,1),('Códigos de avería',2,2),('Live values',5,1),('Identifi~cation',16,1),
  ('Hidden type',7,1),('Solo español',8,2),('Erase faults',22,1),('Measurement groups',40,1);

-- Actions: id, base-language name, code, type, treatment, name text.
INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
  (101,'Leer errores',3,2,1,1001),(102,'Borrar errores',1600,22,4,1002),(103,'Valores',50,5,7,1003),
  (104,'Presión ~ base',51,5,1,1004),(105,'Temperatura',52,5,9,1005),(106,'Identificación',60,16,11,1006),
  (107,'Oculta',70,7,1,1007),(108,'Sin texto',80,2,1,1099),(109,'Grupo vacío',90,5,7,1009),
  (110,'Medida',91,5,6,1010),(111,'Pantalla',92,5,1,1011),(112,'Tipo sin nombre',93,8,1,1012);
INSERT INTO TDB70 (FLD02, FLD03, FLD04) VALUES
  ('Read faults',1001,1),('Leer errores',1001,2),('Erase faults',1002,1),('Live values',1003,1),
  ('pressure ñandú é~',1004,1),('presión',1004,2),('Temperature',1005,1),('Identification',1006,1),
  ('Hidden',1007,1),('Empty group',1009,1),('Measure',1010,1),('Display',1011,1),('No name type',1012,1),
  ('special çedilla name',25,1),('nombre específico',25,2);

-- System actions: id, system, action, parent action, selection request, pages, presence, occurrence,
-- erase, specific text, expert, parent system action, order, plate-printing action.
INSERT INTO TDB14 (FLD01, FLD02, FLD03, FLD04, FLD06, FLD07, FLD08, FLD09, FLD10, FLD11, FLD12, FLD13, FLD15, FLD20)
VALUES
  (1,9000,101,0,0,2,-1,0,0,0,0,0,10,0),(2,9000,102,0,0,0,0,-1,-1,25,-1,0,20,77),
  (3,9000,103,0,-1,0,0,0,0,0,0,0,30,0),(4,9000,104,103,0,0,0,0,0,0,0,3,2,0),
  (5,9000,105,103,0,0,0,0,0,26,0,3,1,0),(6,9000,106,0,0,0,0,0,0,0,0,0,5,0),
  (7,9000,107,0,0,0,0,0,0,0,0,0,6,0),(8,9000,108,0,0,0,0,0,0,0,0,0,7,0),
  (9,9000,109,0,0,0,0,0,0,0,0,0,8,0),(10,9000,110,0,0,0,0,0,0,0,0,0,9,0),
  (11,9000,111,0,0,0,0,0,0,0,0,0,11,0),(12,9000,112,0,0,0,0,0,0,0,0,0,12,0),
  (30,9002,104,0,0,0,0,0,0,0,0,0,1,0),(31,9002,105,0,0,0,0,0,0,0,0,0,2,0),
  (32,9002,110,0,0,0,0,0,0,0,0,0,3,0),(33,9002,111,0,0,0,0,0,0,0,0,0,4,0),
  (34,9002,101,0,0,0,-1,0,0,0,0,0,5,0),(35,9002,101,0,0,0,0,-1,0,0,0,0,6,0),
  (36,9002,102,0,0,0,0,0,-1,0,0,0,7,0);

-- Master mode: system action 1 under setup project 7, system action 2 under project 8.
INSERT INTO TDB213 (FLD01, FLD02, FLD03) VALUES (1,1,7),(2,2,8);

-- Variants of the system actions of 9002.
INSERT INTO TDB162 (FLD02, FLD03) VALUES
  (501,31),(501,32),(502,32),(501,33),(502,33),(503,33),(501,34),(502,34),(503,34),(501,35),
  (501,36),(502,36),(503,36);

-- Measurement entries: 300 makes group 105 present, 301 belongs to treatment 11, 302 has FLD13 = 1,
-- 303 belongs to the parent group 103, 304 makes the empty group 109 present.
INSERT INTO TDB141 (FLD01, FLD02, FLD03, FLD13) VALUES (1,5,300,0),(2,6,301,0),(3,10,302,1),(4,3,303,0),(5,9,304,0);
-- System displays of actions 111 and 110 showing the entry of measurement 302.
INSERT INTO TDB214 (FLD01, FLD02) VALUES (1,11),(2,10);
INSERT INTO TDB215 (FLD01, FLD02, FLD03) VALUES (1,1,3),(2,2,3);

-- A generic SAE system on J1939 source address 17.
INSERT INTO TDB28 (FLD01, FLD02, FLD03, FLD06, FLD13, FLD15, FLD28) VALUES (9501,'J1939 Generic',9501,26,-1,9501,'17');
