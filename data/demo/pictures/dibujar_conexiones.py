#!/usr/bin/env python3
# Draws the pictures of the connection instructions: the tab and page buttons and the information button
# of the demo template (written as PNG files beside this script and as hex <images> entries into
# ../designtemplate.xml, replacing earlier entries of the same name), and the content pictures of the
# demo connections (the cab socket of connector 122, its pin-out, and three location pictures) under
# ../Files/.
import math, os, re, sys

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
# The PNG writer and button drawing of the main window's pictures, without running that script.
fuente = open(os.path.join(AQUI, 'dibujar.py'), encoding='utf-8').read().split('imagenes = {}')[0]
exec(compile(fuente, 'dibujar.py', 'exec'))

def flecha_pagina(lado, derecha, colores, color_flecha):
    base = colores
    def pixel(x, y):
        c = lado / 2
        d = math.hypot(x - c, y - c)
        if d > c - 1:
            return (0, 0, 0, 0)
        if d > c - 3:
            return base[2] + (255,)
        lx = x if not derecha else (lado - 1 - x)
        # A chevron pointing the page's way.
        dentro = abs(y - c) <= (lx - (c - 14)) * 1.0 and lx <= c + 12 and lx >= c - 14 and abs(y - c) <= 22
        hueco = abs(y - c) <= (lx - (c - 4)) * 1.0 and lx <= c + 12
        if dentro and not hueco:
            return color_flecha + (255,)
        t = y / (lado - 1)
        return tuple(int(base[0][i] + (base[1][i] - base[0][i]) * t) for i in range(3)) + (255,)
    return png(lado, lado, pixel)

def info(lado):
    def pixel(x, y):
        c = (lado - 1) / 2
        d = math.hypot(x - c, y - c)
        if d > c:
            return (0, 0, 0, 0)
        if abs(x - c) <= 1.5 and (7 <= y <= 8.5 or 11 <= y <= lado - 7):
            return (255, 255, 255, 255)
        return (32, 79, 125, 255)
    return png(lado, lado, pixel)

def escena(ancho, alto, cielo, suelo, marca, etiqueta_x):
    # A side view of a cab with a marked socket position: sky, ground, the cab block and a red ring.
    def pixel(x, y):
        if y > alto * 0.78:
            return suelo + (255,)
        cab = ancho * 0.22 <= x <= ancho * 0.70 and alto * 0.20 <= y <= alto * 0.76
        ventana = ancho * 0.30 <= x <= ancho * 0.52 and alto * 0.26 <= y <= alto * 0.44
        rueda = math.hypot(x - ancho * 0.34, y - alto * 0.78) <= alto * 0.10 or \
            math.hypot(x - ancho * 0.60, y - alto * 0.78) <= alto * 0.10
        d = math.hypot(x - marca[0], y - marca[1])
        if 14 <= d <= 19:
            return (210, 30, 30, 255)
        if rueda:
            return (40, 40, 40, 255)
        if ventana:
            return (170, 205, 230, 255)
        if cab:
            return (200, 205, 212, 255)
        return cielo + (255,)
    return png(ancho, alto, pixel)

def conector(lado, pines):
    def pixel(x, y):
        c = (lado - 1) / 2
        d = math.hypot(x - c, y - c)
        if d > c:
            return (255, 255, 255, 255)
        if d > c - 6:
            return (60, 60, 60, 255)
        for i in range(pines):
            a = 2 * math.pi * i / pines
            if math.hypot(x - (c + c * 0.5 * math.cos(a)), y - (c + c * 0.5 * math.sin(a))) <= lado * 0.06:
                return (200, 170, 60, 255)
        return (25, 25, 25, 255)
    return png(lado, lado, pixel)

def pinout(ancho, alto, pines):
    def pixel(x, y):
        fila = int(y / (alto / pines))
        if int(y) % int(alto / pines) == 0:
            return (120, 120, 120, 255)
        if x < 40:
            return (32, 79, 125, 255) if fila % 2 == 0 else (70, 120, 175, 255)
        return (255, 255, 255, 255) if fila % 2 == 0 else (236, 240, 246, 255)
    return png(ancho, alto, pixel)

plantilla = {}
plantilla.update(estados('BTN155H28', 155, 28))
plantilla['BTN80Prev'] = flecha_pagina(80, False, NORMAL, (32, 79, 125))
plantilla['BTN80DownPrev'] = flecha_pagina(80, False, DOWN, (20, 50, 90))
plantilla['BTN80DisPrev'] = flecha_pagina(80, False, DIS, (190, 190, 190))
plantilla['BTN80Next'] = flecha_pagina(80, True, NORMAL, (32, 79, 125))
plantilla['BTN80DownNext'] = flecha_pagina(80, True, DOWN, (20, 50, 90))
plantilla['BTN80DisNext'] = flecha_pagina(80, True, DIS, (190, 190, 190))
plantilla['BTNInfo'] = info(26)

contenido = {
    'connectors/cab6.png': conector(200, 6),
    'connections/pinout_cab6.png': pinout(284, 213, 6),
    'connections/location_cab.png': escena(440, 320, (226, 236, 246), (120, 110, 95), (150, 200), 0),
    'connections/location_step.png': escena(440, 320, (236, 240, 226), (110, 120, 95), (250, 240), 0),
    'connections/location_rear.png': escena(440, 320, (246, 236, 226), (95, 100, 120), (300, 120), 0),
}

for nombre, datos in plantilla.items():
    with open(os.path.join(AQUI, nombre + '.png'), 'wb') as f:
        f.write(datos)
for nombre, datos in contenido.items():
    with open(os.path.join(AQUI, '..', 'Files', nombre), 'wb') as f:
        f.write(datos)

ruta = os.path.join(AQUI, '..', 'designtemplate.xml')
xml = open(ruta, encoding='utf-8').read()
for nombre, datos in plantilla.items():
    xml = re.sub(r'      <%s><value>[0-9A-F]*</value></%s>\n' % (nombre, nombre), '', xml)
    xml = xml.replace('    </images>', '      <%s><value>%s</value></%s>\n    </images>' % (nombre, datos.hex().upper(), nombre), 1)
open(ruta, 'w', encoding='utf-8').write(xml)
