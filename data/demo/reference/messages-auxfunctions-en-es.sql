-- Messages of the auxiliary functions and safety instructions screens, in English (1) and Spanish (3).
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (9451, 0, '', 'Mensaje_FuncionesAuxiliares', 0, 9451),
    (9452, 0, '', 'Mensaje_InstruccionesSeguridad', 0, 9452);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (94511, 'Auxiliary functions', 9451, 1), (94512, 'Funciones auxiliares', 9451, 3),
    (94521, 'Safety and work instructions', 9452, 1), (94522, 'Instrucciones de seguridad y de trabajo', 9452, 3);
