-- The symbol legend of the wiring diagrams, and the file names of the diagram pages and component pictures.
--
-- The page files are named relative to the content folder "Files" (the screen opens "files/" + name).
UPDATE TDB98 SET FLD05 = 'techinfo/esquemas/abs_page1.png' WHERE FLD01 = 5001;
UPDATE TDB98 SET FLD05 = 'techinfo/esquemas/abs_page2.png' WHERE FLD01 = 5002;
UPDATE TDB98 SET FLD05 = 'techinfo/esquemas/abs_relays.png' WHERE FLD01 = 5003;
-- So are the technical information's pictures (technical data, helps, components, locations) that the
-- print data open; the catalogue's own pictures keep their names.
UPDATE TDB86 SET FLD03 = substr(FLD03, 7) WHERE FLD03 LIKE 'Files/techinfo/%';
UPDATE TDB92 SET FLD03 = substr(FLD03, 7) WHERE FLD03 LIKE 'Files/techinfo/%';
UPDATE TDB93 SET FLD03 = substr(FLD03, 7) WHERE FLD03 LIKE 'Files/techinfo/%';

-- Symbol groups 1 "Switching", 2 "Protection and supply", 3 "Connections" (no symbols) and 8, the group
-- the legend never shows; names are text ids 8701-8704 of TDB88.
INSERT INTO TDB196 (FLD01, FLD02) VALUES (1, 8701), (2, 8702), (3, 8703), (8, 8704);
-- Symbols 8701-8706 (name text ids 8711-8716): the names start with upper and lower case letters, so the
-- legend's order by character code shows ("Fuse", "Lamp", "Relay", "ground", "relay contact"); the relay
-- has help 8701; the symbol of group 8 is never listed.
INSERT INTO TDB197 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (8701, 8711, 'techinfo/simbolos/relay.png', 8701, 1),
    (8702, 8712, 'techinfo/simbolos/relay_contact.png', 0, 1),
    (8703, 8713, 'techinfo/simbolos/fuse.png', 0, 2),
    (8704, 8714, 'techinfo/simbolos/ground.png', 0, 2),
    (8705, 8715, 'techinfo/simbolos/lamp.png', 0, 2),
    (8706, 8716, 'techinfo/simbolos/internal.png', 0, 8);
INSERT INTO TDB88 (FLD02, FLD03, FLD04) VALUES
    ('Switching', 1, 8701), ('Conmutación', 3, 8701),
    ('Protection and supply', 1, 8702), ('Protección y alimentación', 3, 8702),
    ('Connections', 1, 8703), ('Conexiones', 3, 8703),
    ('Internal', 1, 8704), ('Interno', 3, 8704),
    ('Relay', 1, 8711), ('Relé', 3, 8711),
    ('relay contact', 1, 8712), ('contacto de relé', 3, 8712),
    ('Fuse', 1, 8713), ('Fusible', 3, 8713),
    ('ground', 1, 8714), ('masa', 3, 8714),
    ('Lamp', 1, 8715), ('Lámpara', 3, 8715),
    ('Internal marker', 1, 8716), ('Marca interna', 3, 8716);
-- The relay's help (help 8701, paragraphs 8701 and 8702).
INSERT INTO TDB129 (FLD01, FLD03) VALUES (8701, 1), (8702, 0);
INSERT INTO TDB72 (FLD02, FLD03, FLD04) VALUES ('Relay', 8701, 1), ('Relé', 8701, 3),
    ('The coil closes the contact while current flows through it.', 8702, 1),
    ('La bobina cierra el contacto mientras circula corriente por ella.', 8702, 3);
INSERT INTO TDB128 (FLD01, FLD02, FLD03, FLD04) VALUES (8701, 8701, 8701, 1), (8702, 8701, 8702, 2);

-- Control texts of the wiring-diagram screen and of the legend (key and text ids 8701-8704, TDB60 rows
-- 87001-87008).
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (8701, 7, 'AXKorvex_Truck', 'Frame_EsquemaElectrico.Panel_Componentes.RoundButton_Search', 21, 8701),
    (8702, 7, 'AXKorvex_Truck', 'Frame_EsquemaElectrico.Panel_Componentes.NxHeaderPanel_Componentes', 17, 8702),
    (8703, 7, 'AXKorvex_Truck', 'Frame_Simbologia.NxHeaderPanel_Filtro.Label_GrupoSimbolos', 2, 8703),
    (8704, 7, 'AXKorvex_Truck', 'Frame_Simbologia.NxHeaderPanel_Simbologia', 17, 8704);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (87001, 'Search', 8701, 1), (87002, 'Buscar', 8701, 3),
    (87003, 'Components', 8702, 1), (87004, 'Componentes', 8702, 3),
    (87005, 'Symbol group', 8703, 1), (87006, 'Grupo de símbolos', 8703, 3),
    (87007, 'Symbols', 8704, 1), (87008, 'Símbolos', 8704, 3);

-- The ABS diagram's system configuration is offered for the demo truck (the H700) too.
INSERT INTO TDB133 (FLD02, FLD03) VALUES (5001, 10103);
