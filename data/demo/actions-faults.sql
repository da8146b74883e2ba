-- The classic ABS's fault reading may erase what it read: its fault table offers the erase button
-- (the erase flag of the system action), as the erase entry of its menu does.
UPDATE TDB14 SET FLD10 = -1 WHERE FLD01 = 1201;
