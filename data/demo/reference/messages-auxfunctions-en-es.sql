-- Messages of the auxiliary functions and safety instructions screens, in English (1) and Spanish (3).
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (9581, 0, '', 'Mensaje_FuncionesAuxiliares', 0, 9581),
    (9582, 0, '', 'Mensaje_InstruccionesSeguridad', 0, 9582);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (95811, 'Auxiliary functions', 9581, 1), (95812, 'Funciones auxiliares', 9581, 3),
    (95821, 'Safety and work instructions', 9582, 1), (95822, 'Instrucciones de seguridad y de trabajo', 9582, 3);
