#!/usr/bin/env python3
# Draws the demo template's pictures of the main window (button states, tab buttons, the back arrow, the
# warning sign, the diskette and the ten-frame wait animation) and writes them as PNG files beside this
# script and as hex <images> entries into ../designtemplate.xml (replacing earlier entries of the same name).
import math, os, re, struct, zlib

AQUI = os.path.dirname(os.path.abspath(__file__))

def png(ancho, alto, pixel):
    filas = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(ancho)) for y in range(alto))
    def trozo(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + trozo(b'IHDR', struct.pack('>IIBBBBB', ancho, alto, 8, 6, 0, 0, 0)) +
            trozo(b'IDAT', zlib.compress(filas, 9)) + trozo(b'IEND', b''))

def boton(ancho, alto, arriba, abajo, borde, radio=6):
    def pixel(x, y):
        # Rounded corners, a one-pixel border and a vertical gradient.
        dx = max(radio - x, x - (ancho - 1 - radio), 0)
        dy = max(radio - y, y - (alto - 1 - radio), 0)
        d = math.hypot(dx, dy)
        if d > radio:
            return (0, 0, 0, 0)
        if d > radio - 1.2 or x == 0 or y == 0 or x == ancho - 1 or y == alto - 1:
            return borde + (255,)
        t = y / max(alto - 1, 1)
        return tuple(int(arriba[i] + (abajo[i] - arriba[i]) * t) for i in range(3)) + (255,)
    return png(ancho, alto, pixel)

NORMAL = ((250, 250, 250), (214, 220, 228), (120, 130, 145))
DOWN = ((190, 200, 214), (226, 232, 240), (60, 80, 110))
DIS = ((236, 236, 236), (236, 236, 236), (190, 190, 190))
SEL = ((226, 238, 252), (186, 212, 244), (32, 79, 125))
SELWHITE = ((255, 255, 255), (240, 246, 252), (32, 79, 125))
AZUL = ((70, 120, 175), (32, 79, 125), (20, 50, 90))
GRIS = ((238, 238, 238), (200, 204, 210), (140, 140, 150))

def estados(nombre, ancho, alto, sel='Sel', marca=''):
    r = {nombre + marca: boton(ancho, alto, *NORMAL), nombre + 'Down' + marca: boton(ancho, alto, *DOWN),
         nombre + 'Dis' + marca: boton(ancho, alto, *DIS)}
    if sel:
        r[nombre + sel] = boton(ancho, alto, *(SELWHITE if sel == 'SelWhite' else SEL))
    return r

def flecha(ancho, alto):
    base = boton(ancho, alto, *NORMAL)
    def pixel(x, y):
        cx, cy = ancho / 2, alto / 2
        # A left arrow: a triangle head and a shaft.
        enCabeza = x >= cx - 12 and x <= cx - 2 and abs(y - cy) <= (x - (cx - 12)) * 0.8
        enAsta = x > cx - 3 and x <= cx + 12 and abs(y - cy) <= 2.5
        if enCabeza or enAsta:
            return (32, 79, 125, 255)
        dx = max(6 - x, x - (ancho - 7), 0); dy = max(6 - y, y - (alto - 7), 0)
        d = math.hypot(dx, dy)
        if d > 6:
            return (0, 0, 0, 0)
        if d > 4.8 or x in (0, ancho - 1) or y in (0, alto - 1):
            return (120, 130, 145, 255)
        t = y / (alto - 1)
        return (int(250 - 36 * t), int(250 - 30 * t), int(250 - 22 * t), 255)
    return png(ancho, alto, pixel)

def aviso(ancho, alto):
    def pixel(x, y):
        # A yellow warning triangle with a black border and an exclamation mark.
        top, bot = 4, alto - 6
        t = (y - top) / (bot - top)
        mitad = t * (ancho - 8) / 2
        cx = ancho / 2
        if y < top or y > bot or abs(x - cx) > mitad:
            return (0, 0, 0, 0)
        if abs(x - cx) > mitad - 4 or y > bot - 4:
            return (30, 30, 30, 255)
        if abs(x - cx) <= 3 and (top + 22 <= y <= bot - 22 or bot - 16 <= y <= bot - 10):
            return (30, 30, 30, 255)
        return (250, 200, 30, 255)
    return png(ancho, alto, pixel)

def disquete(lado):
    def pixel(x, y):
        if x < 1 or y < 1 or x > lado - 2 or y > lado - 2:
            return (0, 0, 0, 0)
        if 5 <= x <= lado - 6 and 2 <= y <= 7:
            return (210, 215, 220, 255)
        if 4 <= x <= lado - 5 and lado - 9 <= y <= lado - 3:
            return (255, 255, 255, 255)
        return (32, 79, 125, 255)
    return png(lado, lado, pixel)

def animacion(frames=10, lado=100):
    # Ten frames of a ring of twelve dots whose bright dot turns one step per frame.
    def pixel(x, y):
        f, lx = divmod(x, lado)
        cx = cy = lado / 2
        for i in range(12):
            a = 2 * math.pi * i / 12
            px, py = cx + 34 * math.cos(a), cy + 34 * math.sin(a)
            if math.hypot(lx - px, y - py) <= 7:
                atraso = (i - f * 12 / frames) % 12
                k = 1 - atraso / 12
                return (int(32 + (220 - 32) * (1 - k)), int(79 + (228 - 79) * (1 - k)),
                        int(125 + (236 - 125) * (1 - k)), 255)
        return (0, 0, 0, 0)
    return png(frames * lado, lado, pixel)

def casilla(lado, marcada):
    # A white check box with a blue border; ticked, a blue check mark in it.
    def pixel(x, y):
        if x in (0, lado - 1) or y in (0, lado - 1):
            return (32, 79, 125, 255)
        if marcada:
            # The mark: a short stroke down to the lower third, then a long one up to the right.
            bx, by = lado * 0.4, lado * 0.72
            corta = bx - lado * 0.22 <= x <= bx and abs((y - by) - (x - bx)) <= 1.2
            larga = bx <= x <= lado * 0.8 and abs((y - by) + (x - bx) * 1.4) <= 1.4
            if corta or larga:
                return (32, 79, 125, 255)
        return (255, 255, 255, 255)
    return png(lado, lado, pixel)

def escribir_imagenes(imagenes):
    # Each picture as a PNG file beside this script and as a hex <images> entry of ../designtemplate.xml
    # (replacing an earlier entry of the same name).
    for nombre, datos in imagenes.items():
        with open(os.path.join(AQUI, nombre + '.png'), 'wb') as f:
            f.write(datos)
    ruta = os.path.join(AQUI, '..', 'designtemplate.xml')
    xml = open(ruta, encoding='utf-8').read()
    for nombre, datos in imagenes.items():
        xml = re.sub(r'      <%s><value>[0-9A-F]*</value></%s>\n' % (nombre, nombre), '', xml)
        xml = xml.replace('    </images>', '      <%s><value>%s</value></%s>\n    </images>' % (nombre, datos.hex().upper(), nombre), 1)
    open(ruta, 'w', encoding='utf-8').write(xml)

imagenes = {}
imagenes.update({'BTN130SelWhite': boton(130, 31, *SELWHITE)})
imagenes.update(estados('BTNSwitch', 75, 31, 'SelWhite'))
imagenes.update(estados('BTNTimeProfile', 75, 31, None))
imagenes.update(estados('BTNInst', 75, 31, None))
imagenes.update(estados('BTN75', 75, 23, None, '_Peq'))
imagenes['BTNMostrarErroresBig'] = boton(157, 30, *GRIS)
imagenes['BTNOcultarErroresBig'] = boton(157, 30, *AZUL)
imagenes['BTNMostrarErrores'] = boton(157, 23, *GRIS)
imagenes['BTNOcultarErrores'] = boton(157, 23, *AZUL)
imagenes['BTNInfoDatoTecnico'] = boton(20, 20, *SEL, radio=4)
imagenes['BTNFlechaBack'] = flecha(50, 30)
imagenes['Warning'] = aviso(70, 75)
imagenes['BTNDiskette'] = disquete(20)
imagenes['AnimacionEspera'] = animacion()
imagenes['checkButtonF'] = casilla(15, False)
imagenes['checkButtonT'] = casilla(15, True)

escribir_imagenes(imagenes)
