#!/usr/bin/env python3
"""Draws the demo wiring-diagram pages (PNGs on white, 2250 x 1211 like the sheet they are shown on; page 2
is 2400 x 1300, so its frame's right and bottom edges fall outside the sheet and are cut) from the area
table below, and prints the TDB137 rows of data/demo/techinfo.sql written from the same table. Areas are
placed in ten-thousandths of the sheet. Run it from this folder:
    python3 dibujar_esquemas.py            (writes the PNGs)
    python3 dibujar_esquemas.py --sql      (prints the area rows)"""
import struct
import sys
import zlib

ANCHO, ALTO = 2250, 1211
# Pictures larger than the sheet: page id -> (width, height).
TAMANOS = {5002: (2400, 1300)}

# Page file, then per area: id, x1, y1, x2, y2 (ten-thousandths), code, name text ids FLD08..FLD11.
PAGINAS = {
    5001: ("abs_page1.png", [
        (5001, 3500, 2850, 6500, 6430, "A12", 5801, 0, 0, 0),
        (5002, 900, 1300, 2100, 3000, "A2", 5802, 0, 0, 0),
        (5003, 7900, 1300, 9100, 3000, "B1", 5803, 5806, 0, 0),
        (5004, 900, 7000, 2100, 8700, "A2", 5802, 0, 0, 0),
        (5005, 7900, 7000, 9100, 8700, "X1", 5807, 5808, 0, 5809),
        (5006, 4300, 800, 5700, 1900, "C1", 5810, 0, 0, 0),
    ]),
    5002: ("abs_page2.png", [
        (5007, 1000, 2000, 3500, 6000, "A12", 5801, 0, 0, 0),
        (5008, 6500, 1500, 8500, 3500, "B1", 5803, 0, 0, 0),
        (5009, 6500, 6000, 8500, 8000, "X1", 5807, 0, 0, 0),
    ]),
    5003: ("abs_relays.png", [
        (5010, 1500, 2500, 3500, 5500, "K1", 5811, 0, 0, 0),
        (5011, 5500, 2500, 7500, 5500, "K2", 5812, 0, 0, 0),
    ]),
}
# Wires between areas of a page (by area id): drawn between the areas' centres.
CABLES = {5001: [(5002, 5001), (5003, 5001), (5004, 5001), (5005, 5003)], 5002: [(5007, 5008), (5007, 5009)],
          5003: [(5010, 5011)]}


def px(area):
    return (area[1] * ANCHO // 10000, area[2] * ALTO // 10000, area[3] * ANCHO // 10000, area[4] * ALTO // 10000)


def rect(img, x1, y1, x2, y2, color):
    alto, ancho = len(img), len(img[0]) // 3
    for y in range(max(0, y1), min(alto, y2)):
        fila = img[y]
        fila[3 * max(0, x1):3 * min(ancho, x2)] = bytes(color) * (min(ancho, x2) - max(0, x1))


def marco(img, x1, y1, x2, y2, grosor, color):
    rect(img, x1, y1, x2, y1 + grosor, color)
    rect(img, x1, y2 - grosor, x2, y2, color)
    rect(img, x1, y1, x1 + grosor, y2, color)
    rect(img, x2 - grosor, y1, x2, y2, color)


def cable(img, a, b):
    ax, ay = (a[0] + a[2]) // 2, (a[1] + a[3]) // 2
    bx, by = (b[0] + b[2]) // 2, (b[1] + b[3]) // 2
    # An orthogonal wire: across at the first area's height, then down or up to the second.
    rect(img, min(ax, bx), ay - 2, max(ax, bx) + 3, ay + 2, (20, 20, 20))
    rect(img, bx - 2, min(ay, by), bx + 2, max(ay, by), (20, 20, 20))


def dibujar(pagina):
    nombre, areas = PAGINAS[pagina]
    ancho, alto = TAMANOS.get(pagina, (ANCHO, ALTO))
    img = [bytearray(b"\xff" * (3 * ancho)) for _ in range(alto)]
    marco(img, 20, 20, ancho - 20, alto - 20, 3, (0, 0, 0))
    por_id = {a[0]: px(a) for a in areas}
    for a, b in CABLES.get(pagina, []):
        cable(img, por_id[a], por_id[b])
    for a in areas:
        x1, y1, x2, y2 = por_id[a[0]]
        rect(img, x1, y1, x2, y2, (235, 240, 250))
        marco(img, x1, y1, x2, y2, 4, (30, 30, 90))
        # Connector pins along the box's lower edge.
        for x in range(x1 + 20, x2 - 20, 40):
            rect(img, x, y2 - 24, x + 14, y2 - 8, (30, 30, 90))
    crudo = b"".join(b"\x00" + bytes(f) for f in img)

    def trozo(tipo, datos):
        return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", ancho, alto, 8, 2, 0, 0, 0)) + \
        trozo(b"IDAT", zlib.compress(crudo, 9)) + trozo(b"IEND", b"")
    with open(nombre, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    if "--sql" in sys.argv:
        filas = []
        for pagina, (_, areas) in PAGINAS.items():
            for a in areas:
                if a[0] > 5003:
                    filas.append("    (%d, %d, %d, %d, %d, %d, '%s', %d, %d, %d, %d)" % ((a[0], pagina) + a[1:]))
        print(",\n".join(filas) + ";")
    else:
        for pagina in PAGINAS:
            dibujar(pagina)
