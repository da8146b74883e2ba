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

-- Repair-time links of models (FLD03: engine).
CREATE TABLE TDB209 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0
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

-- Systems (control units).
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

-- Information pictures of trade names.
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
-- FLD05 (0 = the unit belongs to no group).
CREATE TABLE TDB150 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 TEXT, -- enc
    FLD03 INTEGER NOT NULL,
    FLD04 INTEGER NOT NULL DEFAULT 0,
    FLD05 INTEGER NOT NULL DEFAULT 0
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
-- action FLD20.
CREATE TABLE TDB14 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL DEFAULT 0,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD04 INTEGER NOT NULL DEFAULT 0,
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

-- Measurement entries of system actions: system action FLD02, measurement id FLD03, FLD13 0 for the
-- entries that make a group present.
CREATE TABLE TDB141 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL DEFAULT 0,
    FLD13 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX TDB141_FLD02 ON TDB141 (FLD02);

-- System displays of system action FLD02.
CREATE TABLE TDB214 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL
);

-- Entries of system display FLD02: measurement entry FLD03 (TDB141.FLD01).
CREATE TABLE TDB215 (
    FLD01 INTEGER PRIMARY KEY,
    FLD02 INTEGER NOT NULL,
    FLD03 INTEGER NOT NULL
);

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

-- Model-group pictures: file path FLD03.
CREATE TABLE TDB86 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 TEXT -- enc
);

-- Brake-modulator pictures: file name FLD03.
CREATE TABLE TDB93 (
    FLD01 INTEGER PRIMARY KEY,
    FLD03 TEXT -- enc
);
