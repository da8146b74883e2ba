-- ===================================================================================================
-- The VIN database (file "x3KorvexVIN"): the makers of the world manufacturer identifiers.
-- Conventions as in reference.sql: a text column whose line ends with "-- enc" is enciphered by the
-- installation builder.
-- ===================================================================================================

-- Maker MFG of world manufacturer identifier WMI (VIN characters 1 to 3).
CREATE TABLE WMI (
    WMI TEXT, -- enc
    MFG TEXT -- enc
);
CREATE INDEX WMI_WMI ON WMI (WMI);
