#!/usr/bin/env python3
# Draws the pictures of the troubleshooting steps: the arrow down of a step link, the arrow up back to the
# step a link was followed from (16 x 14), the link sign of a symptom link (16 x 16) and the grid's node
# icons (open, closed, no children; 12 x 12), written as PNG files beside this script and as hex
# <images> entries into ../designtemplate.xml, replacing earlier entries of the same name.
import math, os, re, struct, zlib

AQUI = os.path.dirname(os.path.abspath(__file__))
fuente = open(os.path.join(AQUI, 'dibujar.py'), encoding='utf-8').read().split('imagenes = {}')[0]
exec(compile(fuente, 'dibujar.py', 'exec'))

TINTA = (32, 79, 125, 255)
NADA = (0, 0, 0, 0)

def flechaVertical(ancho, alto, arriba):
    def pixel(x, y):
        cx = (ancho - 1) / 2
        yy = (alto - 1 - y) if arriba else y
        # Shaft in the upper half, head below (mirrored for the arrow up).
        if yy < alto / 2 and abs(x - cx) <= 1.5:
            return TINTA
        if yy >= alto / 2 - 1 and abs(x - cx) <= (alto - 1 - yy) * 1.1:
            return TINTA
        return NADA
    return png(ancho, alto, pixel)

def enlace(lado):
    def pixel(x, y):
        # Two interlocked rings, the sign of a link.
        for cx, cy in ((5.5, 10.0), (10.0, 5.5)):
            d = math.hypot(x - cx, y - cy)
            if 2.6 <= d <= 4.4:
                return TINTA
        return NADA
    return png(lado, lado, pixel)

def nodo(lado, forma):
    def pixel(x, y):
        c = (lado - 1) / 2
        if forma == 'abajo':
            return TINTA if 3 <= y <= 8 and abs(x - c) <= (8 - y) * 0.9 else NADA
        if forma == 'arriba':
            return TINTA if 3 <= y <= 8 and abs(x - c) <= (y - 3) * 0.9 else NADA
        return TINTA if math.hypot(x - c, y - c) <= 2.2 else NADA
    return png(lado, lado, pixel)

imagenes = {}
imagenes['BTNFlechaDown'] = flechaVertical(16, 14, False)
imagenes['BTNFlechaUp'] = flechaVertical(16, 14, True)
imagenes['ImagenHipervinculo'] = enlace(16)
imagenes['Abajo'] = nodo(12, 'abajo')
imagenes['Arriba'] = nodo(12, 'arriba')
imagenes['IconoNoRoot'] = nodo(12, 'punto')

escribir_imagenes(imagenes)
