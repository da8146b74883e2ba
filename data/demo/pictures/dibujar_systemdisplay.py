#!/usr/bin/env python3
# Draws the pictures of the runtime system displays: the action switch of an area (off, on, locked) and the
# two state lamps of a state list, as hex <images> entries of ../designtemplate.xml (and PNG files beside
# this script), and the display pages of the demo control units under ../Files/rt/: each a control unit's
# own screen (a dark panel in its bezel) with the places its values, lamps and switches are laid over.
import math, os, sys

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
fuente = open(os.path.join(AQUI, 'dibujar.py'), encoding='utf-8').read().split('imagenes = {}')[0]
exec(compile(fuente, 'dibujar.py', 'exec'))

def interruptor(lado, fondo, simbolo):
    # A round key with the power sign.
    def pixel(x, y):
        c = (lado - 1) / 2
        d = math.hypot(x - c, y - c)
        if d > c:
            return (0, 0, 0, 0)
        if d > c - 2:
            return (50, 50, 50, 255)
        ang = math.degrees(math.atan2(x - c, c - y))
        anillo = abs(d - lado * 0.26) < lado * 0.05 and abs(ang) > 35
        barra = abs(x - c) < lado * 0.05 and c - lado * 0.34 < y < c
        if anillo or barra:
            return simbolo + (255,)
        t = y / (lado - 1)
        return tuple(int(fondo[i] * (1.1 - 0.25 * t)) if int(fondo[i] * (1.1 - 0.25 * t)) < 256 else 255 for i in range(3)) + (255,)
    return png(lado, lado, pixel)

def lampara(lado, color):
    def pixel(x, y):
        c = (lado - 1) / 2
        d = math.hypot(x - c, y - c)
        if d > c:
            return (0, 0, 0, 0)
        if d > c - 1.5:
            return (60, 60, 60, 255)
        brillo = 1.0 - 0.5 * d / c
        return tuple(min(255, int(color[i] * brillo + 40 * (1 - d / c))) for i in range(3)) + (255,)
    return png(lado, lado, pixel)

def pagina(ancho, alto, titulo_color, cajas, ruedas):
    # The bezel, the dark screen, a header band, the boxes where values stand and a vehicle outline.
    def pixel(x, y):
        if x < 14 or y < 14 or x >= ancho - 14 or y >= alto - 14:
            t = min(x, y, ancho - 1 - x, alto - 1 - y) / 14
            g = int(70 + 60 * t)
            return (g, g, g + 6, 255)
        if y < 58:
            return titulo_color + (255,)
        for (x0, y0, x1, y1) in cajas:
            if x0 <= x <= x1 and y0 <= y <= y1:
                if x in (x0, x1) or y in (y0, y1):
                    return (120, 190, 230, 255)
                return (22, 48, 70, 255)
        # The chassis: two rails and the axles with their wheels.
        if 430 <= x <= 740 and (200 <= y <= 206 or 300 <= y <= 306):
            return (170, 170, 170, 255)
        for (cx, cy) in ruedas:
            d = math.hypot(x - cx, y - cy)
            if d < 26:
                return (40, 40, 40, 255) if d > 14 else (200, 70, 60, 255)
        g = 14 + (y * 10) // alto
        return (g, g + 18, g + 30, 255)
    return png(ancho, alto, pixel)

# The switch's pictures are the replay buttons' BTNFF, BTNFFDown and BTNFFDis (dibujar_grafica.py).
imagenes = {
    'EstadoOff': lampara(16, (120, 120, 120)),
    'EstadoOn': lampara(16, (60, 200, 80)),
}
escribir_imagenes(imagenes)

ruedas = [(470, 190), (470, 316), (700, 190), (700, 316)]
contenido = {
    'rt/brakes_overview.png': pagina(800, 450, (30, 90, 150), [(40, 80, 360, 170), (40, 190, 360, 260), (40, 280, 420, 400)], ruedas),
    'rt/brakes_detail.png': pagina(800, 450, (120, 80, 30), [(40, 80, 400, 150), (40, 170, 400, 240), (440, 80, 760, 150)], ruedas),
    'rt/engine_overview.png': pagina(800, 450, (40, 110, 60), [(40, 80, 360, 170), (40, 190, 360, 260)], []),
    'rt/engine_cooling.png': pagina(800, 450, (40, 110, 60), [(40, 80, 360, 170)], []),
}
os.makedirs(os.path.join(AQUI, '..', 'Files', 'rt'), exist_ok=True)
for nombre, datos in contenido.items():
    with open(os.path.join(AQUI, '..', 'Files', nombre), 'wb') as f:
        f.write(datos)
