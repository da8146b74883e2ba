#!/usr/bin/env python3
# Draws the pictures of the emulated tester display: the key backgrounds of its keypad (48 x 48) in their
# normal, hovered, pressed and disabled states, the hovered state of the long keys (168 x 31, beside the
# template's other BTN168 states), and the glyphs of its Up and Down keys (40 x 24), written as PNG files
# beside this script and as hex <images> entries into ../designtemplate.xml, replacing earlier entries of
# the same name.
import math, os, re, struct, zlib

AQUI = os.path.dirname(os.path.abspath(__file__))
fuente = open(os.path.join(AQUI, 'dibujar.py'), encoding='utf-8').read().split('imagenes = {}')[0]
exec(compile(fuente, 'dibujar.py', 'exec'))

TINTA = (32, 79, 125, 255)
NADA = (0, 0, 0, 0)

def triangulo(ancho, alto, arriba):
    def pixel(x, y):
        cx = (ancho - 1) / 2
        yy = y if arriba else alto - 1 - y
        # The point at the top (or bottom), the base across the whole height's far side.
        return TINTA if abs(x - cx) <= yy * (ancho / 2) / (alto - 1) else NADA
    return png(ancho, alto, pixel)

imagenes = {}
imagenes.update(estados('BTN48', 48, 48, None))
imagenes['BTN48Over'] = boton(48, 48, *NORMAL)
imagenes['BTN168Over'] = boton(168, 31, *NORMAL)
imagenes['FlechaArriba'] = triangulo(40, 24, True)
imagenes['FlechaAbajo'] = triangulo(40, 24, False)

escribir_imagenes(imagenes)
