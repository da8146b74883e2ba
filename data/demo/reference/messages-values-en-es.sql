-- Messages of the live-value screens: the column headers of the measure-value table and the hint of a
-- value's help button; in English (1) and Spanish (3). Key ids and text ids 9801-9809, TDB60 rows
-- 26801-26819.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (9801, 0, '', 'Etiqueta_MaxValue', 0, 9801),
    (9802, 0, '', 'Etiqueta_MinValue', 0, 9802),
    (9803, 0, '', 'Etiqueta_ActualValue', 0, 9803),
    (9804, 0, '', 'Mensaje_DatosCliente3', 0, 9804),
    (9805, 0, '', 'Mensaje_MostrarAyuda', 0, 9805);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (26801, 'Maximum', 9801, 1),
    (26802, 'Máximo', 9801, 3),
    (26803, 'Minimum', 9802, 1),
    (26804, 'Mínimo', 9802, 3),
    (26805, 'Value', 9803, 1),
    (26806, 'Valor', 9803, 3),
    (26807, 'Name', 9804, 1),
    (26808, 'Nombre', 9804, 3),
    (26809, 'Show help', 9805, 1),
    (26810, 'Mostrar ayuda', 9805, 3);
