-- ===================================================================================================
-- The reference database (files "x1Korvex<N>" and "x1KorvexNafta<N>"): one schema for every file.
-- Conventions, read by the installation builder:
--   * A text column whose line ends with the comment "-- enc" holds text enciphered with the database
--     cipher; the builder enciphers it when it fills a file. Every other text column is stored plain.
--   * Booleans hold -1 (true) and 0 (false); queries test "<> 0".
-- ===================================================================================================

-- ---------------------------------------------------------------------------------------------------
-- Languages, texts and version values
-- ---------------------------------------------------------------------------------------------------

-- Languages held by this file (FLD03: the language's folder text).
CREATE TABLE TDB47 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 TEXT -- enc
);

-- Names of the languages (FLD02), of language FLD03, written in language FLD04.
CREATE TABLE TDB114 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);

-- Text slots: project FLD02 (0 = messages and help icons, else the display layout), owner FLD03 (form or
-- frame name), dotted component path or message key FLD04, kind of control FLD05, text id FLD06.
CREATE TABLE TDB29 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT, -- enc
    FLD04 TEXT, -- enc
    FLD05 INTEGER NOT NULL,
    FLD06 INTEGER NOT NULL
);
CREATE INDEX TDB29_FLD02 ON TDB29 (FLD02);
CREATE INDEX TDB29_FLD04 ON TDB29 (FLD04);

-- Texts (FLD02, stored plain) by text id FLD03 and language FLD04. Shared by the text slots and the units.
CREATE TABLE TDB60 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB60_FLD03 ON TDB60 (FLD03, FLD04);

-- Content and version values: row 5 the product version, row 12 the reference-database version.
CREATE TABLE TDB142 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT
);

-- ---------------------------------------------------------------------------------------------------
-- VCI hardware
-- ---------------------------------------------------------------------------------------------------

-- Ranges of VCI serial numbers (FLD02 to FLD03) with their family (FLD04, FLD06) and hardware version.
CREATE TABLE TDB67 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL,
    FLD05 INTEGER NOT NULL,
    FLD06 TEXT -- enc
);

-- Hardware versions of the VCI (FLD03, such as "VL7").
CREATE TABLE TDB132 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 TEXT -- enc
);

-- ---------------------------------------------------------------------------------------------------
-- Vehicle catalogue: vehicle types, makes, models, model families, system types, trade names,
-- systems, protocols and SAE manufacturers
-- ---------------------------------------------------------------------------------------------------

-- Vehicle types and groupings of vehicle types (FLD03: the grouping a type belongs to, 0 = none).
CREATE TABLE TDB35 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 INTEGER NOT NULL DEFAULT 0
);

-- Vehicle-type names, one per language.
CREATE TABLE TDB48 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB48_FLD03 ON TDB48 (FLD03);

-- Makes (FLD04 hidden from the make list, FLD05 VIN redirection, FLD06 models ordered by position).
CREATE TABLE TDB21 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB21_FLD03 ON TDB21 (FLD03);

-- Makes by world manufacturer identifier.
CREATE TABLE TDB182 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT -- enc
);
CREATE INDEX TDB182_FLD03 ON TDB182 (FLD03);

-- Models (the models of make 157 are the North-American system manufacturers).
CREATE TABLE TDB23 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 TEXT, -- enc
    FLD09 TEXT, -- enc
    FLD10 INTEGER NOT NULL DEFAULT 0,
    FLD11 INTEGER NOT NULL DEFAULT 0,
    FLD12 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB23_FLD04 ON TDB23 (FLD04);

-- Repair times of models (FLD03: engine, 0 for every engine): text id FLD04 (TDB113), time FLD05 (plain),
-- note group FLD06 (TDB127.FLD02).
CREATE TABLE TDB209 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 TEXT,
    FLD06 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB209_FLD02 ON TDB209 (FLD02);

-- Model families.
CREATE TABLE TDB45 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB45_FLD03 ON TDB45 (FLD03);

-- System types (25 system scan, 26 generic, 27 vehicle system scan).
CREATE TABLE TDB34 (
    FLD01 INTEGER PRIMARY KEY
);

-- System-type names, one per language.
CREATE TABLE TDB49 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB49_FLD03 ON TDB49 (FLD03);

-- Trade names: one system as fitted to one model.
CREATE TABLE TDB46 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 TEXT, -- enc
    FLD04 INTEGER NOT NULL,
    FLD05 INTEGER NOT NULL,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB46_FLD03 ON TDB46 (FLD03);
CREATE INDEX TDB46_FLD04 ON TDB46 (FLD04);
CREATE INDEX TDB46_FLD05 ON TDB46 (FLD05);

-- Systems (control units). Runtime road: parent system FLD18 and the system that supplies the
-- measurements FLD19 (both TDB28.FLD01, NULL for none), runtime module file name FLD24, connection string
-- for the runtime FLD36 (hexadecimal digit pairs, stored plain).
CREATE TABLE TDB28 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0,
    FLD10 INTEGER NOT NULL DEFAULT 0,
    FLD11 INTEGER NOT NULL DEFAULT 0,
    FLD12 INTEGER NOT NULL DEFAULT 0,
    FLD13 INTEGER NOT NULL DEFAULT 0,
    FLD14 INTEGER NOT NULL DEFAULT 0,
    FLD15 INTEGER NOT NULL DEFAULT 0,
    FLD16 INTEGER NOT NULL DEFAULT 0,
    FLD18 INTEGER,
    FLD19 INTEGER,
    FLD20 INTEGER NOT NULL DEFAULT 0,
    FLD22 INTEGER NOT NULL DEFAULT 0,
    FLD23 INTEGER NOT NULL DEFAULT 0,
    FLD24 TEXT, -- enc
    FLD25 TEXT, -- enc
    FLD26 INTEGER NOT NULL DEFAULT 0,
    FLD27 INTEGER NOT NULL DEFAULT 0,
    FLD28 TEXT, -- enc
    FLD29 INTEGER NOT NULL DEFAULT 0,
    FLD30 INTEGER NOT NULL DEFAULT 0,
    FLD31 INTEGER NOT NULL DEFAULT 0,
    FLD32 INTEGER NOT NULL DEFAULT 0,
    FLD33 INTEGER NOT NULL DEFAULT 0,
    FLD34 INTEGER NOT NULL DEFAULT 0,
    FLD35 INTEGER NOT NULL DEFAULT 0,
    FLD36 TEXT,
    FLD37 INTEGER NOT NULL DEFAULT 0,
    FLD38 INTEGER NOT NULL DEFAULT 0,
    FLD39 INTEGER NOT NULL DEFAULT 0,
    FLD40 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB28_FLD03 ON TDB28 (FLD03);
CREATE INDEX TDB28_FLD06 ON TDB28 (FLD06);

-- System names (FLD03: key, TDB28.FLD15; FLD04: language, NULL for every language).
CREATE TABLE TDB50 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER
);
CREATE INDEX TDB50_FLD03 ON TDB50 (FLD03);

-- Information pictures of trade names and component pictures: path FLD03, the picture's own help FLD04.
CREATE TABLE TDB92 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 TEXT, -- enc
    FLD04 INTEGER NOT NULL DEFAULT 0
);

-- Communication protocols (2 J1708, 3 J1939, 28 UDS).
CREATE TABLE TDB168 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 TEXT -- enc
);

-- Protocols of a system (FLD04: listed among the system's protocols).
CREATE TABLE TDB169 (
    FLD01 INTEGER NOT NULL,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER PRIMARY KEY,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB169_FLD01 ON TDB169 (FLD01);
CREATE INDEX TDB169_FLD02 ON TDB169 (FLD02);

-- Baud rates.
CREATE TABLE TDB198 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT -- enc
);

-- Baud rates of a system and protocol (FLD05: offered).
CREATE TABLE TDB199 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL,
    FLD05 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB199_FLD02 ON TDB199 (FLD02);

-- Model (hardware) texts that a system reports.
CREATE TABLE TDB183 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT -- enc
);
CREATE INDEX TDB183_FLD02 ON TDB183 (FLD02);

-- System manufacturers.
CREATE TABLE TDB10 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT -- enc
);

-- Acronyms of system manufacturers.
CREATE TABLE TDB187 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT -- enc
);
CREATE INDEX TDB187_FLD03 ON TDB187 (FLD03);
-- End of the vehicle catalogue.

-- ---------------------------------------------------------------------------------------------------
-- Measurement units and their conversions
-- ---------------------------------------------------------------------------------------------------

-- Physical magnitudes; FLD03 is the text id of the magnitude's name in TDB60.
CREATE TABLE TDB148 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 INTEGER NOT NULL
);

-- Units: name FLD02, magnitude FLD03, graph flag FLD04 (non-zero: can be drawn on a graph), unit group
-- FLD05 (0 = the unit belongs to no group), graph order FLD06 (NULL: none).
CREATE TABLE TDB150 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER
);
CREATE INDEX TDB150_FLD05 ON TDB150 (FLD05);

-- Conversion formulas from unit FLD02 to unit FLD03: a postfix text in X whose operands end with "$",
-- such as "X$1.8$*32$+".
CREATE TABLE TDB152 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 TEXT -- enc
);
CREATE INDEX TDB152_FLD02 ON TDB152 (FLD02, FLD03);

-- Unit configurations (unit systems, 1 and 2): configuration FLD02 shows unit group FLD04 in unit FLD03.
CREATE TABLE TDB193 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);

-- ---------------------------------------------------------------------------------------------------
-- Expert modes and basic data
-- ---------------------------------------------------------------------------------------------------

-- Expert-mode sets by content version FLD01: the comma-separated ids FLD03, new-style list FLD04 (1),
-- number of expert modes FLD05.
CREATE TABLE TDB143 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 TEXT, -- enc
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0
);

-- Basic data: attribute FLD02 (stored plain) of software project FLD04 (-1 = every project), value FLD03.
CREATE TABLE TDB206 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT,
    FLD03 TEXT, -- enc
    FLD04 INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TDB206_FLD02 ON TDB206 (FLD02, FLD04);

-- ---------------------------------------------------------------------------------------------------
-- Actions, action types and the measurement entries of system actions
-- ---------------------------------------------------------------------------------------------------

-- Actions: base-language name FLD02, code sent to the control unit FLD03, action type FLD04 (TDB31),
-- treatment FLD05, name text id FLD06 (TDB70.FLD03).
CREATE TABLE TDB01 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB01_FLD03 ON TDB01 (FLD03);

-- Action name texts: text FLD02 of text id FLD03 in language FLD04.
CREATE TABLE TDB70 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB70_FLD03 ON TDB70 (FLD03, FLD04);

-- System actions: system reference FLD02 (TDB28.FLD03), action FLD03, parent action id FLD04 (0 at the
-- top level); selection request FLD06, pages FLD07, presence FLD08, occurrence FLD09, erase FLD10;
-- system-specific name text id FLD11 (0 = generic name), expert FLD12, parent system action FLD13,
-- display order FLD15, diagnosis-function flag FLD16, function text id FLD17 (TDB72), plate-printing
-- action FLD20, general help FLD05 (TDB128).
CREATE TABLE TDB14 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL DEFAULT 0,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0,
    FLD09 INTEGER NOT NULL DEFAULT 0,
    FLD10 INTEGER NOT NULL DEFAULT 0,
    FLD11 INTEGER NOT NULL DEFAULT 0,
    FLD12 INTEGER NOT NULL DEFAULT 0,
    FLD13 INTEGER NOT NULL DEFAULT 0,
    FLD15 INTEGER NOT NULL DEFAULT 0,
    FLD16 INTEGER NOT NULL DEFAULT 0,
    FLD17 INTEGER NOT NULL DEFAULT 0,
    FLD20 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB14_FLD02 ON TDB14 (FLD02, FLD03);
CREATE INDEX TDB14_FLD13 ON TDB14 (FLD13);

-- Diagnosis-function texts: text FLD02 of text id FLD03 in language FLD04.
CREATE TABLE TDB72 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);

-- Master-mode system actions: system action FLD02 under setup project FLD03 (row ids FLD01 above 0).
CREATE TABLE TDB213 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB213_FLD02 ON TDB213 (FLD02, FLD03);

-- Variants of system actions: variant FLD02 (TDB161.FLD01) offers system action FLD03.
CREATE TABLE TDB162 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB162_FLD03 ON TDB162 (FLD03, FLD02);

-- Action types: holds actions directly FLD03 (bool), parent type FLD04, display order FLD05, offered for
-- a system FLD07 (bool).
CREATE TABLE TDB31 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0
);

-- Action-type names: name FLD02 of type FLD03 in language FLD04.
CREATE TABLE TDB71 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);

-- Measurement entries of system actions: system action FLD02, measurement id FLD03 (also the id of its
-- label text in TDB59), help id FLD04, display order FLD05, label text id FLD06, unit FLD07 (TDB150),
-- expected range FLD08-FLD09, resolution FLD10 (TDB153), state flag FLD11, representation FLD12, FLD13 0
-- for the entries that make a group present (runtime road: non-zero, the entry applies only in its step),
-- display range FLD14-FLD15 and display step FLD16, has exception values FLD17, relevant FLD18, default
-- code FLD20, resolution treatment FLD21.
CREATE TABLE TDB141 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER,
    FLD08 REAL NOT NULL DEFAULT 0,
    FLD09 REAL NOT NULL DEFAULT 0,
    FLD10 INTEGER,
    FLD11 INTEGER NOT NULL DEFAULT 0,
    FLD12 INTEGER NOT NULL DEFAULT 0,
    FLD13 INTEGER NOT NULL DEFAULT 0,
    FLD14 REAL NOT NULL DEFAULT 0,
    FLD15 REAL NOT NULL DEFAULT 0,
    FLD16 REAL NOT NULL DEFAULT 0,
    FLD17 INTEGER NOT NULL DEFAULT 0,
    FLD18 INTEGER NOT NULL DEFAULT 0,
    FLD20 TEXT,
    FLD21 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB141_FLD02 ON TDB141 (FLD02);
CREATE INDEX TDB141_FLD03 ON TDB141 (FLD03);

-- System-display pages of system action FLD02: page order FLD03, picture path FLD04.
CREATE TABLE TDB214 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 TEXT -- enc
);

-- Areas of system-display page FLD02: measurement entry FLD03 (TDB141.FLD01, 0 for none), corners
-- FLD04-FLD07 (X1, Y1, X2, Y2), representation FLD08, system action started FLD09 (0 or less for none).
CREATE TABLE TDB215 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0,
    FLD09 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB215_FLD02 ON TDB215 (FLD02);

-- ---------------------------------------------------------------------------------------------------
-- Model groups and their pictures, brake-modulator pictures
-- ---------------------------------------------------------------------------------------------------

-- Model groups: one row per model FLD03 of group FLD02, with the group's help id FLD04 and picture FLD05
-- (TDB86).
CREATE TABLE TDB223 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB223_FLD02 ON TDB223 (FLD02);
CREATE INDEX TDB223_FLD03 ON TDB223 (FLD03);

-- Pictures (model groups, helps): file path FLD03, the picture's own help FLD04 (0 or less: none).
CREATE TABLE TDB86 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 TEXT, -- enc
    FLD04 INTEGER NOT NULL DEFAULT 0
);

-- Brake-modulator pictures and component location pictures: file name FLD03, the picture's own help
-- FLD04 (0 or less: none).
CREATE TABLE TDB93 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 TEXT, -- enc
    FLD04 INTEGER NOT NULL DEFAULT 0
);

-- ---------------------------------------------------------------------------------------------------
-- Variants, connectors and connections, engines
-- ---------------------------------------------------------------------------------------------------

-- Variants of a system (FLD04): code FLD02 (a signed 64-bit decimal number), name text id FLD03 (TDB154),
-- kind FLD05 (1 firmware, 2 content, 3 edition), default flag FLD06, address string FLD07, parent variant
-- FLD08; the part of a value the range comparisons use: 0-based start FLD10 and length FLD11 (both -1:
-- the whole value).
CREATE TABLE TDB161 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 TEXT, -- enc
    FLD08 INTEGER NOT NULL DEFAULT 0,
    FLD10 INTEGER NOT NULL DEFAULT -1,
    FLD11 INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX TDB161_FLD04 ON TDB161 (FLD04);

-- Texts of variants and of the runtime road by text id FLD03 and language FLD04 (NULL: every language).
CREATE TABLE TDB154 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER
);
CREATE INDEX TDB154_FLD03 ON TDB154 (FLD03);

-- Identification texts that a control unit of variant FLD02 reports.
CREATE TABLE TDB165 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT -- enc
);
CREATE INDEX TDB165_FLD02 ON TDB165 (FLD02);

-- Diagnostic connectors: name FLD02, picture file FLD03 (below the installation's "Files" folder).
CREATE TABLE TDB06 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 TEXT -- enc
);

-- Connections: multiplexer code FLD02; detail (TDB56), location (TDB58) and pin-out (TDB57) pictures.
CREATE TABLE TDB52 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0
);

-- Connections FLD03 of trade name FLD02, in order FLD04.
CREATE TABLE TDB53 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB53_FLD02 ON TDB53 (FLD02);

-- Direct connections of connection FLD02 through connector FLD03 for VCI family FLD04: multiplexer code
-- FLD05 (empty: the connection's own), instructions FLD06 (TDB225.FLD03).
CREATE TABLE TDB54 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 TEXT, -- enc
    FLD06 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB54_FLD02 ON TDB54 (FLD02);

-- Detail, pin-out and location pictures of connections (file FLD02 below "Files").
CREATE TABLE TDB56 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT -- enc
);
CREATE TABLE TDB57 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT -- enc
);
CREATE TABLE TDB58 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT -- enc
);

-- Location pictures FLD03 (TDB58) of connection FLD02 with description FLD04, in order FLD05.
CREATE TABLE TDB190 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 TEXT, -- enc
    FLD05 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB190_FLD02 ON TDB190 (FLD02);

-- Multi-pin cables of connection FLD02 with connector FLD03 for VCI family FLD04.
CREATE TABLE TDB27 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB27_FLD02 ON TDB27 (FLD02);

-- Instructions FLD02 of multi-pin cable FLD03 in language FLD04.
CREATE TABLE TDB66 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB66_FLD03 ON TDB66 (FLD03);

-- Steps of instructions FLD03: text FLD02 (TDB227.FLD03) in order FLD04.
CREATE TABLE TDB225 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB225_FLD03 ON TDB225 (FLD03);

-- Instruction texts FLD04 by text id FLD03 and language FLD02 (NULL: every language).
CREATE TABLE TDB227 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER,
    FLD03 INTEGER NOT NULL,
    FLD04 TEXT -- enc
);
CREATE INDEX TDB227_FLD03 ON TDB227 (FLD03);

-- Connectors FLD04 of model FLD02 for VCI family FLD03 (the system overview).
CREATE TABLE TDB184 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB184_FLD02 ON TDB184 (FLD02);

-- Trade names FLD02 that the model connector FLD03 (TDB184) does not reach.
CREATE TABLE TDB189 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB189_FLD03 ON TDB189 (FLD03);

-- Engines: name FLD02, first and last year FLD04 and FLD05, technical-data types and sections sorted
-- FLD08.
CREATE TABLE TDB100 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0
);

-- Engine FLD02 of model FLD03 with technical note FLD04.
CREATE TABLE TDB104 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB104_FLD02 ON TDB104 (FLD02);
CREATE INDEX TDB104_FLD03 ON TDB104 (FLD03);

-- Technical-data values of type FLD02 (TDB74) of engine FLD03, at position FLD04.
CREATE TABLE TDB101 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB101_FLD03 ON TDB101 (FLD03);

-- Technical-data types: class number FLD03, visible FLD04, relevant FLD05.
CREATE TABLE TDB74 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0
);

-- Maintenance services of the engine-of-model link FLD02 (TDB104): service type FLD03 (TDB110), interval
-- FLD04 (TDB111), section FLD05 (TDB112), service FLD06 (TDB113), technical note FLD07 (TDB144, 0: none).
CREATE TABLE TDB105 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB105_FLD02 ON TDB105 (FLD02);

-- Engine FLD02 of a whole make FLD03, of a model family FLD03, of a trade name FLD03.
CREATE TABLE TDB139 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE TABLE TDB140 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE TABLE TDB232 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
-- End of variants, connectors and engines.

-- ---------------------------------------------------------------------------------------------------
-- Messages, words, live-value details, fault kinds, additional information and data sets of the classic
-- communication road
-- ---------------------------------------------------------------------------------------------------

-- Messages: id FLD01 (the number the VCI sends), identifier FLD02, treatment FLD03; FLD04-FLD08 describe
-- labels and measurements of the runtime road.
CREATE TABLE TDB22 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB22_FLD02 ON TDB22 (FLD02);

-- Texts of messages, words and live values: text FLD02 by text id FLD03 and language FLD04.
CREATE TABLE TDB59 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB59_FLD03 ON TDB59 (FLD03, FLD04);

-- Resolutions of live values.
CREATE TABLE TDB153 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 REAL NOT NULL DEFAULT 0
);

-- Live values (TDB141.FLD01 in FLD03) of variant FLD02.
CREATE TABLE TDB163 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB163_FLD03 ON TDB163 (FLD03, FLD02);

-- Reference ranges of live value FLD02: start FLD03, end FLD04, colour FLD05; FLD06 step measure.
CREATE TABLE TDB173 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 REAL NOT NULL DEFAULT 0,
    FLD04 REAL NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB173_FLD02 ON TDB173 (FLD02);

-- States of live value FLD02: code FLD03, name text id FLD04 (TDB154), colour picture FLD05, interval FLD06.
CREATE TABLE TDB156 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL,
    FLD05 TEXT,
    FLD06 TEXT
);
CREATE INDEX TDB156_FLD02 ON TDB156 (FLD02);

-- Additional information of faults: key FLD01, code FLD02, name text id FLD03 (TDB154), state flag FLD04,
-- resolution FLD05, unit FLD06 (TDB150), help FLD07.
CREATE TABLE TDB171 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER,
    FLD07 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB171_FLD02 ON TDB171 (FLD02);

-- Additional information (TDB171.FLD01 in FLD03) that system FLD02 reports.
CREATE TABLE TDB195 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB195_FLD02 ON TDB195 (FLD02);

-- Fault kinds: name FLD02, selectable in the fault-kind choice FLD03.
CREATE TABLE TDB118 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL DEFAULT 0
);

-- Data sets: system FLD02 uses data set FLD03 (TDB176); TDB176: data set FLD01 named FLD03; TDB177: the
-- values FLD04 of data set FLD02 by key FLD03.
CREATE TABLE TDB175 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB175_FLD02 ON TDB175 (FLD02);
CREATE TABLE TDB176 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL DEFAULT 0,
    FLD03 TEXT -- enc
);
CREATE TABLE TDB177 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT, -- enc
    FLD04 TEXT -- enc
);
CREATE INDEX TDB177_FLD02 ON TDB177 (FLD02);
-- End of the classic communication road.

-- ---------------------------------------------------------------------------------------------------
-- The runtime road: steps, step measurements, collections, tables, exception values, fault texts,
-- variant ranges and links, pictures of measurements, RP1210 sub-errors
-- ---------------------------------------------------------------------------------------------------

CREATE INDEX TDB173_FLD06 ON TDB173 (FLD06);

-- Steps of system action FLD02: label FLD03 (TDB22), step text id FLD04 (TDB154), step code FLD05 (as the
-- runtime reports it), representation FLD06, additional measurements FLD07, unit converter FLD08,
-- technical bulletin FLD09, file extension of the open-file dialog FLD10, graph-title text id FLD11.
CREATE TABLE TDB157 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0,
    FLD09 INTEGER,
    FLD10 TEXT, -- enc
    FLD11 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB157_FLD02 ON TDB157 (FLD02, FLD05);

-- Measurements of step FLD03: measurement entry FLD02 (TDB141.FLD01), display order FLD04, representation
-- FLD05, measurement kind FLD06 (0: shown in the step's table), measuring range FLD07-FLD08, display range
-- FLD09-FLD10 (0 to 0: the entry's), increment FLD11, virtual-instrument representation FLD12, axis FLD13,
-- limit value FLD14.
CREATE TABLE TDB158 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 REAL NOT NULL DEFAULT 0,
    FLD08 REAL NOT NULL DEFAULT 0,
    FLD09 REAL NOT NULL DEFAULT 0,
    FLD10 REAL NOT NULL DEFAULT 0,
    FLD11 REAL NOT NULL DEFAULT 0,
    FLD12 INTEGER NOT NULL DEFAULT 0,
    FLD13 TEXT,
    FLD14 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB158_FLD03 ON TDB158 (FLD03);

-- Exception values of measurement entry FLD02: value FLD03, text id FLD04 (TDB154), interval FLD05.
CREATE TABLE TDB208 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT, -- enc
    FLD04 INTEGER NOT NULL,
    FLD05 TEXT
);
CREATE INDEX TDB208_FLD02 ON TDB208 (FLD02);

-- Pictures of measurement entry FLD02: picture FLD03 (TDB86) at position FLD04.
CREATE TABLE TDB216 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB216_FLD02 ON TDB216 (FLD02);

-- Collections: FLD02 the code the runtime uses for the collection.
CREATE TABLE TDB179 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL
);
CREATE INDEX TDB179_FLD02 ON TDB179 (FLD02);

-- Collection name of collection FLD02 for system FLD03 (TDB28.FLD01): text id FLD04 (TDB154).
CREATE TABLE TDB178 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB178_FLD02 ON TDB178 (FLD02);

-- Elements of collection FLD02: code FLD03, text id FLD04 (TDB154), unit FLD05 (TDB150).
CREATE TABLE TDB180 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT, -- enc
    FLD04 INTEGER NOT NULL,
    FLD05 INTEGER
);
CREATE INDEX TDB180_FLD02 ON TDB180 (FLD02, FLD03);

-- Collections FLD03 (TDB179) of step FLD02 (TDB157).
CREATE TABLE TDB181 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB181_FLD02 ON TDB181 (FLD02);

-- Table of step FLD02: independent collection FLD03, dependent collection FLD04 (TDB179), title text id
-- FLD05 (TDB154).
CREATE TABLE TDB205 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL,
    FLD05 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB205_FLD02 ON TDB205 (FLD02);

-- Faults of system FLD02 (TDB28.FLD01): code FLD03, option id of the classic fault record FLD05, fault
-- help FLD06 (TDB131), component type FLD08 (6: FMI, 7: mixed), text id FLD09 (TDB154), visible code FLD10,
-- used in demo mode FLD13, long duration FLD14, generic troubleshooting document FLD11 (TDB144),
-- symptom FLD12 (TDB200).
CREATE TABLE TDB117 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT, -- enc
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0,
    FLD09 INTEGER NOT NULL,
    FLD10 TEXT, -- enc
    FLD11 INTEGER NOT NULL DEFAULT 0,
    FLD12 INTEGER NOT NULL DEFAULT 0,
    FLD13 INTEGER NOT NULL DEFAULT 0,
    FLD14 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB117_FLD02 ON TDB117 (FLD02, FLD03);

-- Faults FLD03 (TDB117) of variant FLD02 (TDB161).
CREATE TABLE TDB164 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB164_FLD02 ON TDB164 (FLD02, FLD03);

-- Manual-diagnosis codes FLD04 of trade name FLD02 (TDB46) for fault FLD03 (TDB117).
CREATE TABLE TDB147 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 TEXT -- enc
);
CREATE INDEX TDB147_FLD02 ON TDB147 (FLD02);

-- State texts of additional-information code FLD02: state value FLD03, text id FLD04 (TDB154).
CREATE TABLE TDB172 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);

-- RP1210 sub-errors: code FLD02, name FLD03.
CREATE TABLE TDB174 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT -- enc
);

-- Value ranges of variant FLD02: bounds FLD03-FLD04, kind FLD05 (1 numeric, 2 text compared by character
-- codes).
CREATE TABLE TDB211 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT, -- enc
    FLD04 TEXT, -- enc
    FLD05 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB211_FLD02 ON TDB211 (FLD02);

-- Variants FLD02 (TDB161) of trade name FLD03 (TDB46).
CREATE TABLE TDB212 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB212_FLD03 ON TDB212 (FLD03);

-- Wiring-scheme configurations: name text id FLD02, system FLD03, FLD04 the configuration id handed on (the diagram).
CREATE TABLE TDB95 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL DEFAULT 0,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0
);

-- Configurations FLD03 (TDB95) of variant FLD02 (TDB161).
CREATE TABLE TDB233 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB233_FLD02 ON TDB233 (FLD02);
-- End of the runtime road.

-- ---------------------------------------------------------------------------------------------------
-- Technical documents: bulletins, notes and help documents, enciphered files under "DFilesB"
-- ---------------------------------------------------------------------------------------------------

-- Documents: FLD03 file name below "DFilesB", FLD04 new flag, FLD05 document kind (2 bulletin,
-- 13 interactive bulletin, 6 and 12 help documents, 10 technical note), FLD06 name id (TDB145.FLD04).
CREATE TABLE TDB144 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL DEFAULT 0,
    FLD03 TEXT, -- enc
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0
);

-- Document names: FLD02 name in language FLD03, FLD04 name id.
CREATE TABLE TDB145 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB145_FLD04 ON TDB145 (FLD04);

-- Bulletin links: document FLD02 at make FLD03, model family FLD04, model FLD05, trade name FLD06
-- (0: not at that level).
CREATE TABLE TDB146 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB146_FLD02 ON TDB146 (FLD02);
CREATE INDEX TDB146_FLD03 ON TDB146 (FLD03);
CREATE INDEX TDB146_FLD04 ON TDB146 (FLD04);
CREATE INDEX TDB146_FLD05 ON TDB146 (FLD05);
CREATE INDEX TDB146_FLD06 ON TDB146 (FLD06);

-- ---------------------------------------------------------------------------------------------------
-- Technical information: helps, components
-- ---------------------------------------------------------------------------------------------------

-- Help paragraphs: paragraph FLD01 of type FLD03 (0 plain, 1 bold heading, 2 bold underlined heading);
-- its texts are TDB72 rows with FLD03 the paragraph id.
CREATE TABLE TDB129 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 INTEGER NOT NULL DEFAULT 0
);

-- Help composition: row FLD01 puts paragraph FLD03 (TDB129) at position FLD04 of help FLD02.
CREATE TABLE TDB128 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB128_FLD02 ON TDB128 (FLD02);

-- Pictures of system action FLD02 (TDB14): picture FLD03 (TDB86).
CREATE TABLE TDB115 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB115_FLD02 ON TDB115 (FLD02);

-- Model-specific helps: help FLD04 (TDB128) of system action FLD02 for model FLD03.
CREATE TABLE TDB116 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB116_FLD02 ON TDB116 (FLD02, FLD03);

-- Fault-help composition: paragraph FLD03 (TDB129) at position FLD04 of fault help FLD02 (TDB117.FLD06).
CREATE TABLE TDB131 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB131_FLD02 ON TDB131 (FLD02);

-- Components: code FLD02 (empty for a component without a diagram place), system FLD03, name text id
-- FLD05 (TDB88.FLD04), information id FLD06 (TDB127.FLD02), main-component flag FLD07, type FLD08 (2
-- counted for faults without a diagram place, 3 a comment).
CREATE TABLE TDB87 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB87_FLD03 ON TDB87 (FLD03);

-- Component and area names: text FLD02 of text id FLD04 in language FLD03.
CREATE TABLE TDB88 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB88_FLD04 ON TDB88 (FLD04, FLD03);

-- Components FLD02 (TDB87) of fault FLD03 (TDB117).
CREATE TABLE TDB119 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB119_FLD03 ON TDB119 (FLD03);

-- Information lines of a component: text FLD03 (TDB126.FLD04) of information id FLD02 (TDB87.FLD06) at
-- position FLD04.
CREATE TABLE TDB127 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB127_FLD02 ON TDB127 (FLD02);

-- Information texts: text FLD02 of text id FLD04 in language FLD03.
CREATE TABLE TDB126 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB126_FLD04 ON TDB126 (FLD04, FLD03);

-- Pictures FLD03 (TDB92) of component FLD02 (TDB87).
CREATE TABLE TDB90 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB90_FLD02 ON TDB90 (FLD02);

-- Location pictures FLD03 (TDB93) of component FLD02 (TDB87) for model FLD04 (0: every model).
CREATE TABLE TDB91 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB91_FLD02 ON TDB91 (FLD02);

-- Technical-data sections FLD02 (TDB76) of component FLD03 (TDB87).
CREATE TABLE TDB166 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB166_FLD03 ON TDB166 (FLD03);

-- Models FLD03 of system wiring-diagram configuration FLD02 (TDB95).
CREATE TABLE TDB133 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB133_FLD02 ON TDB133 (FLD02);

-- Wiring-diagram pages: page FLD01 of diagram FLD02 at position FLD04, picture path FLD05.
CREATE TABLE TDB98 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 TEXT -- enc
);
CREATE INDEX TDB98_FLD02 ON TDB98 (FLD02);

-- Hot-spot areas of page FLD02: corners FLD03 to FLD06 (ten-thousandths), code FLD07, name text ids
-- FLD08 (first) and FLD09 to FLD11 (0 or less: none) of TDB88.
CREATE TABLE TDB137 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 TEXT, -- enc
    FLD08 INTEGER NOT NULL DEFAULT 0,
    FLD09 INTEGER NOT NULL DEFAULT 0,
    FLD10 INTEGER NOT NULL DEFAULT 0,
    FLD11 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB137_FLD02 ON TDB137 (FLD02);

-- Components FLD03 (TDB87) of area FLD02 (TDB137).
CREATE TABLE TDB138 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);
CREATE INDEX TDB138_FLD03 ON TDB138 (FLD03);

-- ---------------------------------------------------------------------------------------------------
-- Technical information: technical data
-- ---------------------------------------------------------------------------------------------------

-- Technical-data types of system FLD03 (its information id): type FLD02 (TDB74) at position FLD04.
CREATE TABLE TDB73 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB73_FLD03 ON TDB73 (FLD03);

-- Names of the technical-data types: name FLD02 of type FLD04 in language FLD03.
CREATE TABLE TDB75 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB75_FLD04 ON TDB75 (FLD04, FLD03);

-- Sections of system type link FLD02 (TDB73): name text id FLD03 (TDB78), position FLD04.
CREATE TABLE TDB76 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB76_FLD02 ON TDB76 (FLD02);

-- Sections of engine type link FLD02 (TDB101): name text id FLD03 (TDB78), position FLD04.
CREATE TABLE TDB102 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB102_FLD02 ON TDB102 (FLD02);

-- Section names: name FLD02 of text id FLD04 in language FLD03.
CREATE TABLE TDB78 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB78_FLD04 ON TDB78 (FLD04, FLD03);

-- Items of system section FLD02 (TDB76): name text id FLD03 (TDB81), value text id FLD04 (TDB83),
-- information text id FLD05 (TDB85), picture FLD06 (TDB86), header FLD07, position FLD08, highlighted
-- FLD09, procedure FLD10 (TDB200), composed information FLD11 (TDB218; 0 or less: none).
CREATE TABLE TDB79 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0,
    FLD09 INTEGER NOT NULL DEFAULT 0,
    FLD10 INTEGER NOT NULL DEFAULT 0,
    FLD11 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB79_FLD02 ON TDB79 (FLD02);

-- Items of engine section FLD02 (TDB102): the columns of TDB79, then the formats (TDB228) of the value
-- FLD12, the information FLD13 and the procedure FLD14, and the parent item FLD15.
CREATE TABLE TDB103 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0,
    FLD09 INTEGER NOT NULL DEFAULT 0,
    FLD10 INTEGER NOT NULL DEFAULT 0,
    FLD11 INTEGER NOT NULL DEFAULT 0,
    FLD12 INTEGER NOT NULL DEFAULT 0,
    FLD13 INTEGER NOT NULL DEFAULT 0,
    FLD14 INTEGER NOT NULL DEFAULT 0,
    FLD15 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB103_FLD02 ON TDB103 (FLD02);

-- Item names, values and information texts: text FLD02 of text id FLD04 in language FLD03.
CREATE TABLE TDB81 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB81_FLD04 ON TDB81 (FLD04, FLD03);
CREATE TABLE TDB83 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB83_FLD04 ON TDB83 (FLD04, FLD03);
CREATE TABLE TDB85 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB85_FLD04 ON TDB85 (FLD04, FLD03);

-- Procedures (symptoms): name paragraph FLD02 (TDB72.FLD03).
CREATE TABLE TDB200 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL DEFAULT 0
);

-- Composed information FLD02: paragraph text id FLD03 (TDB85) at position FLD04.
CREATE TABLE TDB218 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB218_FLD02 ON TDB218 (FLD02);

-- Display formats: font size FLD02, bold FLD03, italic FLD04, underline FLD05, icon name FLD06, colour
-- "r;g;b" FLD07, tabulation FLD08.
CREATE TABLE TDB228 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL DEFAULT 0,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 TEXT,
    FLD07 TEXT,
    FLD08 INTEGER NOT NULL DEFAULT 0
);

-- ---------------------------------------------------------------------------------------------------
-- Technical information: wiring diagrams
-- ---------------------------------------------------------------------------------------------------

-- Configuration names: name FLD02 in language FLD03, text id FLD04.
CREATE TABLE TDB96 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB96_FLD04 ON TDB96 (FLD04, FLD03);

-- Wiring diagrams: name FLD02, kind FLD03 (2: areas without components of their own).
CREATE TABLE TDB97 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL DEFAULT 0
);

-- Diagram configurations of a model: model FLD02, configuration-name text id FLD03 (TDB96), diagram FLD04.
CREATE TABLE TDB231 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL
);
CREATE INDEX TDB231_FLD02 ON TDB231 (FLD02);

-- Links of kind-12 manual-diagnosis help documents: document FLD02 (TDB144) of trade name FLD06 (TDB46).
CREATE TABLE TDB170 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD06 INTEGER NOT NULL DEFAULT 0
);

-- Model-specific troubleshooting documents: fault FLD02 (TDB117), document FLD03 (TDB144), model FLD04.
CREATE TABLE TDB185 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);

-- Symptom assignments: symptom FLD02 (TDB200) of model FLD03, system type FLD04 and system FLD05 (0: none).
CREATE TABLE TDB204 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0
);

-- Troubleshooting steps of symptom FLD02: title text id FLD03 (TDB72), code FLD04, order FLD05, help FLD06,
-- component ids FLD07-FLD12 and FLD17-FLD23, bulletin ids FLD13-FLD15, section FLD16, parent step FLD24.
CREATE TABLE TDB201 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 TEXT, -- enc
    FLD05 INTEGER NOT NULL DEFAULT 0,
    FLD06 INTEGER NOT NULL DEFAULT 0,
    FLD07 INTEGER NOT NULL DEFAULT 0,
    FLD08 INTEGER NOT NULL DEFAULT 0,
    FLD09 INTEGER NOT NULL DEFAULT 0,
    FLD10 INTEGER NOT NULL DEFAULT 0,
    FLD11 INTEGER NOT NULL DEFAULT 0,
    FLD12 INTEGER NOT NULL DEFAULT 0,
    FLD13 INTEGER NOT NULL DEFAULT 0,
    FLD14 INTEGER NOT NULL DEFAULT 0,
    FLD15 INTEGER NOT NULL DEFAULT 0,
    FLD16 INTEGER NOT NULL DEFAULT 0,
    FLD17 INTEGER NOT NULL DEFAULT 0,
    FLD18 INTEGER NOT NULL DEFAULT 0,
    FLD19 INTEGER NOT NULL DEFAULT 0,
    FLD20 INTEGER NOT NULL DEFAULT 0,
    FLD21 INTEGER NOT NULL DEFAULT 0,
    FLD22 INTEGER NOT NULL DEFAULT 0,
    FLD23 INTEGER NOT NULL DEFAULT 0,
    FLD24 INTEGER NOT NULL DEFAULT 0
);

-- Step pictures: step FLD02 (TDB201), picture FLD03 (TDB86), position FLD04.
CREATE TABLE TDB202 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0
);

-- Links in step texts: origin step FLD02, target step FLD03 (0: none), help-composition row FLD04,
-- symptom FLD05, target symptom FLD06 (0: none).
CREATE TABLE TDB229 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL,
    FLD06 INTEGER NOT NULL DEFAULT 0
);

-- Names of service types, intervals and sections of the service plans: FLD02 in language FLD03, id FLD04.
CREATE TABLE TDB110 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE TABLE TDB111 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);
CREATE TABLE TDB112 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);

-- Names of services and repair times: FLD02 in language FLD03, text id FLD04.
CREATE TABLE TDB113 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL
);

-- Symbol groups of the wiring diagrams: name text id FLD02 (TDB88).
CREATE TABLE TDB196 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL
);

-- Symbols of the wiring diagrams: name text id FLD02 (TDB88), picture file FLD03 below the content
-- folder, help id FLD04 (0 none), group FLD05 (TDB196).
CREATE TABLE TDB197 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 TEXT, -- enc
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL
);
CREATE INDEX TDB197_FLD05 ON TDB197 (FLD05);
