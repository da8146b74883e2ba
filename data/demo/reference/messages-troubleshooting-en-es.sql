-- Messages of the symptom list, the troubleshooting steps and the side tab of a picture's help, in English (1) and Spanish (3).
-- Key ids and text ids 13600-13619, TDB60 rows 136001-136199.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (13600, 0, '', 'Etiqueta_Paso', 0, 13600),
    (13601, 0, '', 'Mensaje_SeleccionaSintoma', 0, 13601),
    (13602, 0, '', 'Mensaje_InfoGeneralTroubleshooting', 0, 13602),
    (13603, 0, '', 'Mensaje_SugerenciaTroubleShooting', 0, 13603),
    (13604, 0, '', 'Mensaje_NoSintomasSistema', 0, 13604),
    (13605, 0, '', 'Mensaje_NoSintomasModelo', 0, 13605),
    (13606, 0, '', 'Mensaje_Informacion', 0, 13606);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (136001, 'Step', 13600, 1), (136002, 'Paso', 13600, 3),
    (136011, 'Choose a symptom and press Continue.', 13601, 1),
    (136012, 'Elija un síntoma y pulse Continuar.', 13601, 3),
    (136021, 'Troubleshooting information', 13602, 1), (136022, 'Información de diagnóstico de averías', 13602, 3),
    (136031, 'Follow the suggested steps in order.', 13603, 1),
    (136032, 'Siga los pasos propuestos en orden.', 13603, 3),
    (136041, 'The system has no symptoms.', 13604, 1), (136042, 'El sistema no tiene síntomas.', 13604, 3),
    (136051, 'The model has no symptoms.', 13605, 1), (136052, 'El modelo no tiene síntomas.', 13605, 3),
    (136061, 'Information', 13606, 1), (136062, 'Información', 13606, 3);
