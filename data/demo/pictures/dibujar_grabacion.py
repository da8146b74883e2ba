#!/usr/bin/env python3
# Draws the pictures of the recording tools and the printed sheets: the snapshot panel's glyphs (play,
# pause, stop, reset) and the two sheet watermarks (the A4 sheet of 1653 x 2339 pixels and the wiring
# diagram's sheet), written as PNG files beside this script and as hex <images> entries into
# ../designtemplate.xml, replacing earlier entries of the same name.
import math, os, re, struct, zlib

AQUI = os.path.dirname(os.path.abspath(__file__))
fuente = open(os.path.join(AQUI, 'dibujar.py'), encoding='utf-8').read().split('imagenes = {}')[0]
exec(compile(fuente, 'dibujar.py', 'exec'))

BLANCO = (255, 255, 255, 255)
NADA = (0, 0, 0, 0)

def glifo(forma, lado=20):
    c = (lado - 1) / 2
    def pixel(x, y):
        if forma == 'play':
            dentro = 5 <= x <= 15 and abs(y - c) <= (x - 5) * 0.0 + (15 - x) * 0.75
        elif forma == 'pause':
            dentro = 4 <= y <= 15 and (5 <= x <= 8 or 11 <= x <= 14)
        elif forma == 'stop':
            dentro = 5 <= x <= 14 and 5 <= y <= 14
        else:
            d = math.hypot(x - c, y - c)
            a = math.degrees(math.atan2(y - c, x - c)) % 360
            dentro = (5 <= d <= 7.5 and not (280 <= a <= 350)) or (x >= 12 and y <= 7 and x - 12 + (7 - y) <= 5)
        return BLANCO if dentro else NADA
    return png(lado, lado, pixel)

def marca_agua(ancho, alto):
    # A faint ring with a truck in the middle and a thin blue line above the footer band.
    cx, cy = ancho / 2, alto / 2
    r = min(ancho, alto) * 0.32
    tinta = (214, 226, 240, 255)
    linea = (32, 79, 125, 255)
    def pixel(x, y):
        if alto - 112 <= y <= alto - 109 and 100 <= x <= ancho - 100:
            return linea
        if 60 <= y <= 63 and 100 <= x <= ancho - 100:
            return linea
        d = math.hypot(x - cx, y - cy)
        if r - 30 <= d <= r:
            return tinta
        ux, uy = (x - cx) / r, (y - cy) / r
        caja = -0.62 <= ux <= 0.18 and -0.34 <= uy <= 0.22
        cabina = 0.22 <= ux <= 0.62 and -0.18 <= uy <= 0.22
        rueda = any(math.hypot(ux - wx, uy - 0.32) <= 0.12 for wx in (-0.42, -0.12, 0.42))
        return tinta if (caja or cabina or rueda) else NADA
    return png(ancho, alto, pixel)

imagenes = {
    'IconoPlay': glifo('play'),
    'IconoPause': glifo('pause'),
    'IconoStop': glifo('stop'),
    'IconoReset': glifo('reset'),
    'MarcaAguaFolioESQ': marca_agua(2339, 1653),
}

escribir_imagenes(imagenes)
