#!/usr/bin/env python3
# Draws the pictures of the step graph page: the playback buttons (pause, play, rewind, forward; normal,
# hover, pressed and disabled, 40 x 40) and the instruments button's face while instruments are shown (75 x 31),
# written as PNG files beside this script and as hex <images> entries into ../designtemplate.xml,
# replacing earlier entries of the same name.
import math, os, re, struct, zlib

AQUI = os.path.dirname(os.path.abspath(__file__))
fuente = open(os.path.join(AQUI, 'dibujar.py'), encoding='utf-8').read().split('imagenes = {}')[0]
exec(compile(fuente, 'dibujar.py', 'exec'))

OVER = ((255, 255, 255), (226, 236, 248), (32, 79, 125))
TINTA = (32, 79, 125)
TINTA_DIS = (170, 170, 170)

def fondo(ancho, alto, arriba, abajo, borde, radio=6):
    # The pixels of a button of dibujar.py, read back from its PNG (one filter byte per row, RGBA).
    datos = boton(ancho, alto, arriba, abajo, borde, radio)
    filas = zlib.decompress(datos[41:-16])
    def pixel(x, y):
        i = y * (ancho * 4 + 1) + 1 + x * 4
        return tuple(filas[i:i + 4])
    return pixel

def reproductor(forma, estilo, tinta):
    lado = 40
    base = fondo(lado, lado, *estilo, radio=19)
    def triangulo(x, y, x0, x1, derecha):
        if not x0 <= x <= x1:
            return False
        t = (x - x0) / (x1 - x0) if derecha else (x1 - x) / (x1 - x0)
        return abs(y - 19.5) <= 8 * (1 - t)
    def pixel(x, y):
        if forma == 'pausa':
            dentro = 12 <= y <= 27 and (13 <= x <= 17 or 22 <= x <= 26)
        elif forma == 'play':
            dentro = triangulo(x, y, 14, 28, True)
        elif forma == 'ff':
            dentro = triangulo(x, y, 9, 20, True) or triangulo(x, y, 20, 31, True)
        else:
            dentro = triangulo(x, y, 9, 20, False) or triangulo(x, y, 20, 31, False)
        return tinta + (255,) if dentro else base(x, y)
    return png(lado, lado, pixel)

def digital(estilo):
    # The instruments button's face while the instruments are shown: its own width (75 x 31) in the
    # pressed look, so the bar's caption stays readable and the button reads as switched on.
    return boton(75, 31, *estilo)

imagenes = {}
for nombre, forma in (('BTNPausa', 'pausa'), ('BTNPlay', 'play'), ('BTNFF', 'ff'), ('BTNRW', 'rw')):
    imagenes[nombre] = reproductor(forma, NORMAL, TINTA)
    imagenes[nombre + 'Over'] = reproductor(forma, OVER, TINTA)
    imagenes[nombre + 'Down'] = reproductor(forma, DOWN, TINTA)
    imagenes[nombre + 'Dis'] = reproductor(forma, DIS, TINTA_DIS)
imagenes['BTNDigi'] = digital(DOWN)
imagenes['BTNDigiDown'] = digital(DOWN)
imagenes['BTNDigiDis'] = digital(DIS)

escribir_imagenes(imagenes)
