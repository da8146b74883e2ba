#!/usr/bin/env python3
"""Draws the demo symbol pictures of the symbol legend (200 x 100 PNGs on white) and prints the
template's comment icon "ComentarioEsquemas" (24 x 24, RGBA) as hexadecimal for designtemplate.xml.
Run it from this folder:
    python3 dibujar_simbolos.py          (writes the PNGs)
    python3 dibujar_simbolos.py --icono  (prints the icon's hexadecimal)"""
import struct
import sys
import zlib

NEGRO = (20, 20, 20)


def png(ancho, alto, filas, alfa=False):
    crudo = b"".join(b"\x00" + bytes(f) for f in filas)

    def trozo(tipo, datos):
        return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF)

    return b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", ancho, alto, 8, 6 if alfa else 2, 0, 0, 0)) + \
        trozo(b"IDAT", zlib.compress(crudo, 9)) + trozo(b"IEND", b"")


class Lienzo:
    def __init__(self, ancho=200, alto=100):
        self.ancho, self.alto = ancho, alto
        self.filas = [bytearray(b"\xff" * (3 * ancho)) for _ in range(alto)]

    def rect(self, x1, y1, x2, y2, color=NEGRO):
        for y in range(max(0, y1), min(self.alto, y2)):
            self.filas[y][3 * max(0, x1):3 * min(self.ancho, x2)] = bytes(color) * (min(self.ancho, x2) - max(0, x1))

    def marco(self, x1, y1, x2, y2, g=3):
        self.rect(x1, y1, x2, y1 + g)
        self.rect(x1, y2 - g, x2, y2)
        self.rect(x1, y1, x1 + g, y2)
        self.rect(x2 - g, y1, x2, y2)

    def diagonal(self, x1, y1, x2, y2, g=3):
        pasos = max(abs(x2 - x1), abs(y2 - y1))
        for i in range(pasos + 1):
            x = x1 + (x2 - x1) * i // pasos
            y = y1 + (y2 - y1) * i // pasos
            self.rect(x, y, x + g, y + g)

    def guardar(self, nombre):
        with open(nombre, "wb") as f:
            f.write(png(self.ancho, self.alto, self.filas))


def rele():
    c = Lienzo()
    c.rect(10, 48, 70, 52)
    c.marco(70, 25, 130, 75)
    c.diagonal(70, 75, 130, 25)
    c.rect(130, 48, 190, 52)
    return c


def contacto():
    c = Lienzo()
    c.rect(10, 60, 80, 64)
    c.diagonal(80, 62, 130, 30)
    c.rect(130, 60, 190, 64)
    c.rect(126, 50, 130, 64)
    return c


def fusible():
    c = Lienzo()
    c.rect(10, 48, 190, 52)
    c.marco(60, 35, 140, 65)
    return c


def masa():
    c = Lienzo()
    c.rect(98, 10, 102, 50)
    c.rect(60, 50, 140, 54)
    c.rect(72, 62, 128, 66)
    c.rect(84, 74, 116, 78)
    return c


def lampara():
    c = Lienzo()
    c.rect(10, 48, 70, 52)
    c.marco(70, 20, 130, 80)
    c.diagonal(72, 22, 126, 76)
    c.diagonal(72, 76, 126, 22)
    c.rect(130, 48, 190, 52)
    return c


def interno():
    c = Lienzo()
    c.marco(40, 20, 160, 80)
    return c


def icono():
    """A note sheet: dark-blue frame and lines on pale yellow, transparent around it."""
    ancho = alto = 24
    filas = []
    for y in range(alto):
        f = bytearray()
        for x in range(ancho):
            dentro = 3 <= x <= 20 and 2 <= y <= 21
            borde = dentro and (x in (3, 20) or y in (2, 21))
            linea = dentro and not borde and 6 <= x <= 17 and y in (7, 11, 15)
            if borde or linea:
                f += bytes((31, 78, 121, 255))
            elif dentro:
                f += bytes((255, 245, 190, 255))
            else:
                f += bytes((0, 0, 0, 0))
        filas.append(f)
    return png(ancho, alto, filas, alfa=True)


if __name__ == "__main__":
    if "--icono" in sys.argv:
        print(icono().hex().upper())
    else:
        for nombre, dibujo in (("relay.png", rele), ("relay_contact.png", contacto), ("fuse.png", fusible),
                               ("ground.png", masa), ("lamp.png", lampara), ("internal.png", interno)):
            dibujo().guardar(nombre)
