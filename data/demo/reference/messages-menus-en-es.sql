-- Messages of the option menu and variant screens, in English (1) and Spanish (3). Key ids and text ids
-- 7901-7908, TDB60 rows 27901-27916.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (7901, 0, '', 'Cabecera_ListadoSistemas', 0, 7901),
    (7902, 0, '', 'Listado_Variantes', 0, 7902),
    (7903, 0, '', 'Mensaje_ControlVariantes', 0, 7903),
    (7904, 0, '', 'Mensaje_VarianteEdicionIncorrecta1', 0, 7904),
    (7905, 0, '', 'Mensaje_VarianteEdicionIncorrecta2', 0, 7905);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (27901, 'Systems of the vehicle', 7901, 1),
    (27902, 'Sistemas del vehículo', 7901, 3),
    (27903, 'Variants of the control unit', 7902, 1),
    (27904, 'Variantes de la unidad de control', 7902, 3),
    (27905, 'Variant control: enter the edition value', 7903, 1),
    (27906, 'Control de variantes: introduzca el valor de edición', 7903, 3),
    (27907, 'The value does not match any variant. Do you want to type it again?', 7904, 1),
    (27908, 'El valor no corresponde a ninguna variante. ¿Desea introducirlo de nuevo?', 7904, 3),
    (27909, 'The value does not match any variant: the base variant is used.', 7905, 1),
    (27910, 'El valor no corresponde a ninguna variante: se usa la variante base.', 7905, 3);
