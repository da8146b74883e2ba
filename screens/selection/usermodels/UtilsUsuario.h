// Helpers shared by the user-data screens: message texts and pictures of the installation, their fonts.
#pragma once

#include "foundation/settings/Unit_Configuracion.h"

#include <QFont>
#include <QImage>
#include <QString>

namespace korvex::usuario {

constexpr int kAnchoFrame = 782;
constexpr int kAltoFrame = 422;
constexpr int kAltoCabeceraPanel = 27;

inline QString texto(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

inline QImage imagen(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerBitmap(nombre) : QImage();
}

inline QFont arial(int px)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    return f;
}

} // namespace korvex::usuario
