-- Messages of the technical-document and component-information screens: the warning before a bulletin
-- with an interactive picture and the picture buttons of a component; in English (1) and Spanish (3).
-- Key ids and text ids 12540-12549, TDB60 rows 125401-125499.
INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES
    (12540, 0, '', 'Mensaje_AvisoCTInteractivo', 0, 12540),
    (12541, 0, '', 'Mensaje_Anterior', 0, 12541),
    (12542, 0, '', 'Mensaje_Siguiente', 0, 12542);
INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES
    (125401, 'This bulletin has an interactive picture: double-click a marked component to open its information.', 12540, 1),
    (125402, 'Este comunicado tiene una imagen interactiva: haga doble clic en un componente marcado para abrir su información.', 12540, 3),
    (125403, 'Previous', 12541, 1),
    (125404, 'Anterior', 12541, 3),
    (125405, 'Next', 12542, 1),
    (125406, 'Siguiente', 12542, 3);
