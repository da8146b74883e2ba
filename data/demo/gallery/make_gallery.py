#!/usr/bin/env python3
"""Writes the demo gallery documents under data/demo/DFilesB: GAL-0001 in English and in Spanish (rows
of pictures and texts in all five layouts, a column table, every line kind over two pages, the second
landscape) and GAL-0002, a report-marked document with the report page header. Run from anywhere:
    python3 data/demo/gallery/make_gallery.py
The pictures are drawn here (plain PNG files), so the output is the same on every run."""

import base64
import os
import struct
import zlib
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "DFilesB")


def png(w, h, fondo, trazo):
    """A picture of w x h: a vertical shade of `fondo`, a 3-pixel frame and two diagonals in `trazo`."""
    filas = []
    for y in range(h):
        f = 0.75 + 0.25 * y / max(1, h - 1)
        base = tuple(min(255, int(c * f)) for c in fondo)
        fila = bytearray()
        for x in range(w):
            borde = x < 3 or y < 3 or x >= w - 3 or y >= h - 3
            d1 = abs(x * h - y * w) <= w + h
            d2 = abs((w - 1 - x) * h - y * w) <= w + h
            fila += bytes(trazo if (borde or d1 or d2) else base)
        filas.append(b"\x00" + bytes(fila))
    crudo = zlib.compress(b"".join(filas), 9)

    def trozo(tipo, datos):
        return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            trozo(b"IDAT", crudo) + trozo(b"IEND", b""))


def b64(w, h, fondo=(90, 140, 200), trazo=(20, 40, 80)):
    return base64.b64encode(png(w, h, fondo, trazo)).decode("ascii")


GENERICOS = ["tipo", "indice", "nivel", "alineacionTexto", "tamTexto", "negrita", "subrayado", "cursiva",
             "altoImagen", "anchoImagen", "alineacionImagen", "espaciadoImagen", "tamEspacio"]


def atributos(tipo, **cambios):
    v = {"tipo": tipo, "indice": "False", "nivel": 1, "alineacionTexto": 0, "tamTexto": 10, "negrita": "false",
         "subrayado": "false", "cursiva": "false", "altoImagen": 0, "anchoImagen": 0, "alineacionImagen": 0,
         "espaciadoImagen": 0, "tamEspacio": 0}
    v.update(cambios)
    orden = GENERICOS + [k for k in cambios if k not in GENERICOS]
    return "".join(' %s="%s"' % (k, escape(str(v[k]), {'"': "&quot;"})) for k in orden)


def idiomas(en, es):
    return '<idioma id="1">%s</idioma><idioma id="3">%s</idioma>' % (escape(en), escape(es))


def texto(en, es, **c):
    return "<componente%s><texto>%s</texto></componente>" % (atributos(1, **c), idiomas(en, es))


def espacio(n):
    return "<componente%s><espaciado/></componente>" % atributos(3, tamEspacio=n, tamTexto=0)


def fila(items, **c):
    """A row of pictures and texts: items are ("img", base64) or ("txt", en, es)."""
    hijos = ""
    for it in items:
        if it[0] == "img":
            hijos += "<imagen>%s</imagen>" % it[1]
        else:
            hijos += "<texto>%s</texto>" % idiomas(it[1], it[2])
    return "<componente%s>%s</componente>" % (atributos(4, **c), hijos)


def celda_fila(items, **c):
    return fila(items, **c)


def celda_imagen(data, alto, ancho):
    return "<componente%s><imagen>%s</imagen></componente>" % (
        atributos(2, altoImagen=alto, anchoImagen=ancho), data)


def tabla(celdas):
    return "<componente%s>%s</componente>" % (atributos(5, borderr=1), "".join(celdas))


def linea(kind, valores=(), x=None, y=None, **c):
    attrs = {"tipo": 6, "indice": "False", "nivel": 1}
    if x is not None:
        attrs["x"] = x
    if y is not None:
        attrs["y"] = y
    attrs["colorRelleno"] = c.pop("relleno", "")
    attrs["tipoLinea"] = kind
    attrs["alineacionTexto"] = c.pop("alineacion", 0)
    attrs["tamTexto"] = c.pop("tam", 10)
    for k in ("negrita", "cursiva", "subrayado"):
        attrs[k] = "true" if c.pop(k, False) else "false"
    if c.pop("bajar", False):
        attrs["bajar"] = "TRUE"
    for k in ("top", "bottom", "valign", "colorFuente", "sangria"):
        if k in c:
            attrs[k] = c.pop(k)
    assert not c, c
    s = "".join(' %s="%s"' % (k, escape(str(v), {'"': "&quot;"})) for k, v in attrs.items())
    return "<componente%s>%s</componente>" % (s, "".join("<texto>%s</texto>" % escape(v) for v in valores))


def documento(paginas, grafic=False):
    cuerpo = "".join('<pagina orden="%d">%s</pagina>' % (i + 1, p) for i, p in enumerate(paginas))
    extra = "<GRAFIC>NewGraficInterface</GRAFIC>" if grafic else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<CT><idiomas><idioma id="1"/><idioma id="3"/></idiomas>'
            "<documento>%s</documento>%s</CT>\n" % (cuerpo, extra))


# Colours as documents carry them: decimal $00BBGGRR.
AZUL_OSCURO = str(0x804020)
GRIS_CLARO = str(0xE8E8E8)
AMARILLO = str(0x80F0FF)
ROJO = str(0x0000C0)
BLANCO = str(0xFFFFFF)
VERDE = str(0x208020)

PLACA = b64(120, 80)
PLACA_VERDE = b64(120, 80, (120, 190, 110), (30, 80, 30))
SENSOR = b64(60, 60, (220, 170, 90), (90, 60, 20))
LOGO = b64(201, 70, (200, 60, 50), (90, 20, 20))
PRODUCTO = b64(201, 70, (70, 70, 80), (200, 200, 210))


def pagina_filas():
    largo_en = ("The modulator valve sits on the rear axle cross member. Check the control port for moisture, "
                "the seal for cracks and the connector for corrosion before any electrical test.")
    largo_es = ("La válvula moduladora está en el travesaño del eje trasero. Compruebe la humedad de la conexión "
                "de control, las grietas de la junta y la corrosión del conector antes de cualquier prueba eléctrica.")
    return "".join([
        texto("Gallery 1: rows of pictures and texts", "Galería 1: filas de imágenes y textos",
              alineacionTexto=1, tamTexto=16, negrita="true"),
        espacio(12),
        texto("Flow mode, picture first:", "Modo flujo, imagen primero:", negrita="true"),
        fila([("img", PLACA), ("txt", largo_en, largo_es)], altoImagen=80, anchoImagen=120),
        espacio(10),
        texto("Flow mode, text first, 20 pixels after the picture:", "Modo flujo, texto primero, 20 píxeles tras la imagen:",
              negrita="true"),
        fila([("txt", "Sensor S1: wheel speed, front left. Gap 0.3 to 0.7 mm.",
               "Sensor S1: velocidad de rueda, delantera izquierda. Holgura 0,3 a 0,7 mm."), ("img", SENSOR)],
             altoImagen=60, anchoImagen=60, espaciadoImagen=20),
        espacio(10),
        texto("Column mode, a picture and two columns:", "Modo columna, una imagen y dos columnas:", negrita="true"),
        fila([("img", PLACA_VERDE), ("txt", "Left column: supply pressure 8.5 bar at port 1.",
                                      "Columna izquierda: presión de alimentación 8,5 bar en la conexión 1."),
              ("txt", "Right column: delivery pressure follows the control pressure.",
               "Columna derecha: la presión de salida sigue a la de mando.")],
             altoImagen=80, anchoImagen=120, modoColumna="true"),
        espacio(10),
        texto("Text cells:", "Celdas de texto:", negrita="true"),
        fila([("txt", "Part number", "Referencia"), ("txt", "Serial number", "Número de serie"),
              ("txt", "Software version", "Versión de software")], modoColumna="true", alineacionTexto=1),
        fila([("txt", "4801 102 030", "4801 102 030"), ("txt", "K-00017342", "K-00017342"),
              ("txt", "2.14.07", "2.14.07")], modoColumna="true", alineacionTexto=1),
        espacio(10),
        texto("Joined text, one paragraph and one text a line:", "Texto unido, un párrafo y un texto por línea:",
              negrita="true"),
        fila([("txt", "Drain the tanks.", "Vacíe los depósitos."), ("txt", "Dry the pins.", "Seque los pines."),
              ("txt", "Replace the seal.", "Sustituya la junta.")], saltoLinea=3),
        fila([("txt", "1. Drain the tanks.", "1. Vacíe los depósitos."), ("txt", "2. Dry the pins.", "2. Seque los pines."),
              ("txt", "3. Replace the seal.", "3. Sustituya la junta.")], saltoLinea=0),
        espacio(10),
        texto("Template pictures at fixed places (below):", "Imágenes de plantilla en lugares fijos (abajo):",
              negrita="true"),
        fila([("img", PLACA), ("txt", "not drawn", "no se dibuja")], plantillaZerod="true", top=1750, left=300),
        fila([("img", PLACA_VERDE)], plantillaZerod="true", top=1750, left=900),
    ])


def pagina_tabla():
    def fila3(a, b, c, negrita="false"):
        return celda_fila([("txt",) + a, ("txt",) + b, ("txt",) + c], negrita=negrita)

    col1 = tabla([
        fila3(("Pressure", "Presión"), ("Min", "Mín"), ("Max", "Máx"), negrita="true"),
        fila3(("Supply", "Alimentación"), ("7.5", "7,5"), ("8.5", "8,5")),
        fila3(("Control", "Mando"), ("0.0", "0,0"), ("6.0", "6,0")),
    ])
    col2 = tabla([
        celda_fila([("txt", "Step", "Paso"), ("txt", "Result", "Resultado")], negrita="true"),
        celda_fila([("txt", "Leak test at 8 bar for two minutes", "Prueba de fugas a 8 bar durante dos minutos"),
                    ("txt", "Passed", "Correcto")]),
    ])
    return "".join([
        texto("Gallery 2: a column table", "Galería 2: una tabla de columnas", alineacionTexto=1, tamTexto=16,
              negrita="true"),
        espacio(12),
        texto("Two columns of rows and a picture in the third slot:",
              "Dos columnas de filas y una imagen en la tercera posición:"),
        espacio(6),
        tabla([col1, col2, celda_imagen(PLACA, 80, 120)]),
        espacio(10),
        texto("The table reserves the height of its picture; its rows are framed down to the table's bottom.",
              "La tabla reserva la altura de su imagen; sus filas se enmarcan hasta el pie de la tabla."),
    ])


def textos(idioma):
    en = idioma == "en"

    def t(a, b):
        return a if en else b
    return t


def pagina_lineas_1(t):
    return "".join([
        linea(25),
        linea(27, relleno=AZUL_OSCURO, colorFuente=BLANCO),
        linea(28, [t("Gallery 3: line kinds on a portrait page", "Galería 3: tipos de línea en una página vertical")],
              tam=14, negrita=True),
        linea(0, relleno=ROJO),
        linea(1, [t("Kind 1: a boxed paragraph. The box grows with the text, which wraps at the printable width "
                    "less 20 pixels.", "Tipo 1: un párrafo enmarcado. El marco crece con el texto, que se ajusta "
                    "al ancho imprimible menos 20 píxeles.")]),
        linea(14, [t("Kind 14: boxed, in italics.", "Tipo 14: enmarcado, en cursiva.")], cursiva=True),
        linea(17, [t("Kind 17: boxed, measured at the whole width.", "Tipo 17: enmarcado, medido a todo el ancho.")]),
        linea(30, [t("Kind 30: boxed, bold.", "Tipo 30: enmarcado, en negrita.")], negrita=True),
        linea(2, [t("Kind 2: two columns", "Tipo 2: dos columnas"), "726 / 687"]),
        linea(6, [t("Kind 6", "Tipo 6"), t("second column", "segunda columna")]),
        linea(20, [t("Kind 20", "Tipo 20"), t("third pair", "tercer par")]),
        linea(8, ["1", t("Kind 8: four columns", "Tipo 8: cuatro columnas"), "12.5", "bar"]),
        linea(10, [t("Kind 10", "Tipo 10"), "250", t("third column", "tercera columna")]),
        linea(26, [t("Kind 26: centred middle columns", "Tipo 26: columnas centrales centradas"), "3", "0.7",
                   t("last", "última")]),
        linea(38),
        linea(9, [t("Kind 9: one column indented by 40 (sangria)", "Tipo 9: una columna con sangría de 40")],
              sangria=40),
        linea(15, [t("Kind 15: red text", "Tipo 15: texto rojo")], colorFuente=ROJO),
        linea(21, [t("Kind 21", "Tipo 21")]),
        linea(31, [t("Kind 31", "Tipo 31")]),
        linea(33, [t("Kind 33", "Tipo 33")]),
        linea(34, [t("Kind 34: separators after columns 0 and 1", "Tipo 34: separadores tras las columnas 0 y 1"),
                   "OK", "2.1"], relleno=AMARILLO),
        linea(35, [t("Kind 35: first column unframed", "Tipo 35: primera columna sin marco"), "8.0", "X"]),
        linea(36, ["4", t("Kind 36: a numbered entry", "Tipo 36: una entrada numerada"),
                   t("Its text below a bold title, the number centred in its cell.",
                     "Su texto bajo un título en negrita, el número centrado en su celda.")], sangria=10),
        linea(37, ["5", t("Kind 37: indented second cell", "Tipo 37: segunda celda con sangría")], sangria=30),
        # A fill set by kind 12 stays behind the texts of the plain paragraph after it, until the band.
        linea(12, [t("Kind 12: two cells without frame, filled", "Tipo 12: dos celdas sin marco, con relleno"),
                   t("right", "derecha")], relleno=AMARILLO),
        linea(28, [t("Kind 28: a plain paragraph; the fill of the line before is still on.",
                     "Tipo 28: un párrafo simple; el relleno de la línea anterior sigue activo.")]),
        linea(44, relleno=VERDE),
        linea(3, ["-"], colorFuente=VERDE, x=300, y=1300),
        linea(28, [t("Kind 3 draws nothing.", "El tipo 3 no dibuja nada.")]),
        # X and Y -1: the rule keeps the 300 and 1300 of kind 3.
        linea(13, x=-1, y=-1),
        linea(40, [t("Kind 40: five columns", "Tipo 40: cinco columnas"), "1", "2", "3", t("total", "total")]),
        linea(41, [t("Kind 41", "Tipo 41"), "4", "5", "6", "15"]),
        linea(42, [t("Kind 42: four columns", "Tipo 42: cuatro columnas"), "A", "B", "C"]),
        linea(44),
    ])


def pagina_lineas_2(t):
    largo = t("Kind 24: the text of this box is three times too long for it, so its font shrinks until the "
              "wrapped text fits the height and every line fits the width of the box.",
              "Tipo 24: el texto de este marco es tres veces demasiado largo, así que su fuente se reduce hasta "
              "que el texto ajustado cabe en la altura y cada línea en el ancho del marco.")
    return "".join([
        linea(22),
        linea(27, relleno=AZUL_OSCURO, colorFuente=BLANCO),
        linea(28, [t("Gallery 4: line kinds on a landscape page", "Galería 4: tipos de línea en una página horizontal")],
              tam=14, negrita=True),
        linea(11, [t("Kind 11 at 100-600", "Tipo 11 en 100-600")], x=100, y=600),
        linea(11, [t("beside it, 620-1120, filled", "a su lado, 620-1120, con relleno")], x=620, y=1120,
              relleno=GRIS_CLARO),
        linea(11, [t("then down (bajar)", "y baja (bajar)")], x=1140, y=1640, bajar=True),
        linea(23, [t("Kind 23: a label box of fixed height from X to Y, its text wrapped in it",
                     "Tipo 23: una etiqueta de altura fija de X a Y, con su texto ajustado dentro")],
              x=100, y=900, bajar=True),
        linea(45, [t("Kind 45 at the flow position", "Tipo 45 en la posición del flujo")], x=100, y=1000, bajar=True),
        linea(16, [PLACA]),
        linea(19, [SENSOR]),
        linea(43, [PLACA_VERDE, "", "", t("Kind 43: a picture at the right and one line beside it",
                                          "Tipo 43: una imagen a la derecha y una línea a su lado")]),
        linea(13, x=1200, y=2200, relleno=ROJO),
        # No "x": X becomes 0 and the rule starts at the page's left edge.
        linea(13, y=700),
        linea(4), linea(5), linea(7), linea(18), linea(29), linea(32), linea(39), linea(46),
        linea(24, [largo], x=1200, y=1700, top=1250, bottom=1340, tam=14),
        linea(45, [t("Kind 45 at row 1450 with its rule", "Tipo 45 en la fila 1450 con su raya")], x=100, y=1000,
              valign=1450),
    ])


def pagina_informe():
    empresa_en = "Korvex Service Centre\nPol. Ind. Norte, nave 4\n28100 Alcobendas\nTel. 916 000 000"
    empresa_es = "Centro de servicio Korvex\nPol. Ind. Norte, nave 4\n28100 Alcobendas\nTel. 916 000 000"
    dispositivo_en = "VCI K-200\nS/N K-00017342\nFW 2.14.07"
    dispositivo_es = "VCI K-200\nN/S K-00017342\nFW 2.14.07"
    cabecera = tabla([
        celda_fila([("img", LOGO), ("txt", empresa_en, empresa_es)], altoImagen=70, anchoImagen=201, tamTexto=8),
        celda_fila([("img", PRODUCTO), ("txt", dispositivo_en, dispositivo_es)], altoImagen=70, anchoImagen=201,
                   tamTexto=8),
    ])
    return "".join([
        cabecera,
        linea(0, relleno=AZUL_OSCURO),
        linea(27, relleno=AZUL_OSCURO, colorFuente=BLANCO),
        linea(28, ["Diagnosis report 0000012 / Informe de diagnosis 0000012"], tam=14, negrita=True),
        linea(34, ["Data / Datos", "#", "Value / Valor"], relleno=GRIS_CLARO),
        linea(2, ["Vehicle / Vehículo", "H500 4x2"]),
        linea(2, ["VIN", "WKX0H500000012345"]),
        linea(38),
        linea(42, ["Fault / Avería", "5A21", "Stored / Guardada", "1"]),
    ])


def main():
    for idioma in ("en", "es"):
        t = textos(idioma)
        xml = documento([pagina_filas(), pagina_tabla(), pagina_lineas_1(t), pagina_lineas_2(t)])
        with open(os.path.join(OUT, "GAL-0001-%s.xml" % idioma), "w", encoding="utf-8") as f:
            f.write(xml)
    with open(os.path.join(OUT, "GAL-0002.xml"), "w", encoding="utf-8") as f:
        f.write(documento([pagina_informe()], grafic=True))


if __name__ == "__main__":
    main()
