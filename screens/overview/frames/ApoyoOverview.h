// What the overview and scan screens share: the language's texts and pictures by key, the template's
// colours and the demonstration flag of the host adapter.
#pragma once

#include "mainwindow/form/ApoyoPantallas.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "host/adapter/AdaptadorActiveX.h"

#include "foundation/types/DenominacionComercial.h"

#include <QImage>
#include <QLatin1String>
#include <QString>

namespace korvex::apoyoOverview {

inline QString mensaje(const char* clave)
{
    return pantallas::mensaje(QLatin1String(clave));
}

inline QImage bitmap(const char* nombre)
{
    return pantallas::bitmap(QLatin1String(nombre));
}

inline TInforAplicacion informacion()
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerInforAplicacion() : TInforAplicacion();
}

// Demonstration mode: the adapter's flag is 1.
inline bool modoDemo()
{
    const TAdaptadorActiveX* a = adaptadorActiveXHost();
    return a && a->getFlagDemo() == 1;
}

// The technical information of the selected system: the window's four flags and its system-data and
// switch buttons.
void actualizarInformacionTecnicaSistema(const QObject* frame);

// Makes the trade name the selection (with a wait while it loads) unless it is already selected, then lets
// the system selection decide Continue; with `paramConexion` the selection's connection is set to it.
void seleccionarDenComercial(const QObject* frame, const TDenominacionComercial& den, const QString* paramConexion);

} // namespace korvex::apoyoOverview
