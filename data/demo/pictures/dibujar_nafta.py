#!/usr/bin/env python3
# Draws the pictures of the North-American selection screens (the VIN keyboard's key faces, its delete and
# blank keys, the favourite star of the model list and the information button of the SAE trade names) and
# writes them as PNG files beside this script and as hex <images> entries into ../designtemplate.xml
# (replacing earlier entries of the same name).
import math, os, re, struct, zlib

AQUI = os.path.dirname(os.path.abspath(__file__))

def png(ancho, alto, pixel):
    filas = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(ancho)) for y in range(alto))
    def trozo(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + trozo(b'IHDR', struct.pack('>IIBBBBB', ancho, alto, 8, 6, 0, 0, 0)) +
            trozo(b'IDAT', zlib.compress(filas, 9)) + trozo(b'IEND', b''))

def fondo(ancho, alto, arriba, abajo, borde, radio=6):
    def pixel(x, y):
        dx = max(radio - x, x - (ancho - 1 - radio), 0)
        dy = max(radio - y, y - (alto - 1 - radio), 0)
        d = math.hypot(dx, dy)
        if d > radio:
            return (0, 0, 0, 0)
        if d > radio - 1.2 or x == 0 or y == 0 or x == ancho - 1 or y == alto - 1:
            return borde + (255,)
        t = y / max(alto - 1, 1)
        return tuple(int(arriba[i] + (abajo[i] - arriba[i]) * t) for i in range(3)) + (255,)
    return pixel

NORMAL = ((250, 250, 250), (214, 220, 228), (120, 130, 145))
DOWN = ((190, 200, 214), (226, 232, 240), (60, 80, 110))
DIS = ((236, 236, 236), (236, 236, 236), (190, 190, 190))
AZUL = (32, 79, 125, 255)

def tecla(estado):
    return png(50, 50, fondo(50, 50, *estado))

def borrar():
    base = fondo(50, 50, *NORMAL)
    def pixel(x, y):
        # A left-pointing delete arrow with a cross in its body.
        cuerpo = 18 <= x <= 38 and 16 <= y <= 34
        punta = 8 <= x < 18 and abs(y - 25) <= (x - 8) * 0.9
        if cuerpo or punta:
            cruz = 22 <= x <= 34 and 20 <= y <= 30 and (abs((x - 28) - (y - 25)) <= 1 or abs((x - 28) + (y - 25)) <= 1)
            return (255, 255, 255, 255) if cruz else AZUL
        return base(x, y)
    return png(50, 50, pixel)

def separador():
    base = fondo(50, 50, *NORMAL)
    def pixel(x, y):
        # The blank key's bracket: a bar with two short uprights.
        if (12 <= x <= 38 and 31 <= y <= 33) or ((12 <= x <= 14 or 36 <= x <= 38) and 24 <= y <= 33):
            return AZUL
        return base(x, y)
    return png(50, 50, pixel)

def estrella(lado):
    def pixel(x, y):
        cx = cy = (lado - 1) / 2
        ang = math.atan2(y - cy, x - cx) + math.pi / 2
        r = math.hypot(x - cx, y - cy)
        k = math.cos(math.pi / 5) / math.cos(((ang % (2 * math.pi / 5)) - math.pi / 5))
        limite = (lado / 2 - 0.5) * (0.45 + 0.55 * (k - math.cos(math.pi / 5)) / (1 - math.cos(math.pi / 5)))
        if r <= limite:
            return (240, 180, 20, 255)
        return (0, 0, 0, 0)
    return png(lado, lado, pixel)

def info(lado):
    def pixel(x, y):
        c = (lado - 1) / 2
        d = math.hypot(x - c, y - c)
        if d > c:
            return (0, 0, 0, 0)
        if abs(x - c) <= 1.5 and (6 <= y <= 7 or 10 <= y <= lado - 6):
            return (255, 255, 255, 255)
        return AZUL
    return png(lado, lado, pixel)

imagenes = {
    'BTN50': tecla(NORMAL), 'BTN50Down': tecla(DOWN), 'BTN50Dis': tecla(DIS),
    'FlechaBorrar': borrar(), 'Separador': separador(), 'Favorito': estrella(16),
}

for nombre, datos in imagenes.items():
    with open(os.path.join(AQUI, nombre + '.png'), 'wb') as f:
        f.write(datos)

ruta = os.path.join(AQUI, '..', 'designtemplate.xml')
xml = open(ruta, encoding='utf-8').read()
for nombre, datos in imagenes.items():
    xml = re.sub(r'      <%s><value>[0-9A-F]*</value></%s>\n' % (nombre, nombre), '', xml)
    xml = xml.replace('    </images>', '      <%s><value>%s</value></%s>\n    </images>' % (nombre, datos.hex().upper(), nombre), 1)
open(ruta, 'w', encoding='utf-8').write(xml)
