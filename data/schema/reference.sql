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
