// What the diagnosis screens share of the settings hub: a message text by its key, a picture by its
// name, the template's colours (a white screen without a template, as designed), and the guard of the
// screen operations that keep what they showed when something inside them fails.
#pragma once

#include "foundation/settings/Unit_Configuracion.h"

#include <QImage>
#include <QString>

#include <exception>

namespace korvex::diagnosis {

inline QString mensaje(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

inline QImage imagen(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerBitmap(nombre) : QImage();
}

inline TInforAplicacion inforAplicacion()
{
    TConfiguracion* h = TConfiguracion::instancia();
    if (h)
        return h->obtenerInforAplicacion();
    TInforAplicacion info;
    info.color = 0x00FFFFFF;
    info.colorGray60 = 0x00999999;
    info.colorGray30 = 0x00C4C4C4;
    info.colorGray20 = 0x00DDDDDD;
    return info;
}

template <class F> void sinExcepciones(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    } catch (...) {
    }
}

} // namespace korvex::diagnosis
