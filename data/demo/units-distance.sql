-- The stored distance unit of the workshop documents (unit 36, kilometres in the distance group), with
-- its formulas into the group's two shown units.
INSERT INTO TDB150 (FLD01, FLD02, FLD03, FLD04, FLD05) VALUES
    (36, 'km', 5, 0, 4);
INSERT INTO TDB152 (FLD01, FLD02, FLD03, FLD04) VALUES
    (12600, 36, 9, 'X$1$*'),
    (12601, 36, 10, 'X$0.621371192$*');
