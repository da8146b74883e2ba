// What the overview and scan screens share: the language's texts and pictures by key, the template's
// colours and the demonstration flag of the host adapter.
#pragma once

#include "mainwindow/form/ApoyoPantallas.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/adapter/AdaptadorActiveX.h"

#include "foundation/types/DenominacionComercial.h"

#include <QImage>
#include <QLatin1String>
#include <QString>

namespace korvex {
class THeaderPanel;
}
class QWidget;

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

// A widget filled with a template colour.
void colorear(QWidget* w, TColor color);
// The screen's look: the frame in the template's colour and its header panel (17-pixel bold Arial, the
// template's header and border greys) filling it.
THeaderPanel* vestirPantalla(QWidget* frame, const char* nombreCabecera, int altoCabecera);

// The technical information of the selected system: the window's four flags and its system-data and
// switch buttons.
void actualizarInformacionTecnicaSistema(const QObject* frame);

// Makes the trade name the selection (with a wait while it loads) unless it is already selected, then lets
// the system selection decide Continue; with `paramConexion` the selection's connection is set to it.
void seleccionarDenComercial(const QObject* frame, const TDenominacionComercial& den, const QString* paramConexion);

// The host's XML of the overview and the scan: the elements still open, closed from the innermost.
struct TElementosAbiertos {
    bool errores = false;
    bool sistema = false;
    bool sistemas = false;
    bool tipo = false;

    QString cerrarErrores()
    {
        const bool abierto = errores;
        errores = false;
        return abierto ? QStringLiteral("</errors>") : QString();
    }
    QString cerrarSistema()
    {
        QString x;
        if (errores)
            x += QStringLiteral("</errors>");
        if (sistema)
            x += QStringLiteral("</system>");
        errores = sistema = false;
        return x;
    }
    QString cerrarTodo()
    {
        QString x = cerrarSistema();
        if (sistemas)
            x += QStringLiteral("</systems>");
        if (tipo)
            x += QStringLiteral("</systemType>");
        sistemas = tipo = false;
        return x;
    }
    // A type row: what was open is closed and the type's element opened.
    QString abrirTipo(const QString& nombre)
    {
        QString x = cerrarTodo() + QStringLiteral("<systemType><name>") + TUtils::escaparXML(nombre) +
                    QStringLiteral("</name><systems>");
        tipo = sistemas = true;
        return x;
    }
    // A system row: its name and fault count, its fault list left open.
    QString abrirSistema(const QString& nombre, const QString& numero)
    {
        QString x = cerrarSistema() + QStringLiteral("<system><name>") + TUtils::escaparXML(nombre) +
                    QStringLiteral("</name><numberOfErrors>") + TUtils::escaparXML(numero) +
                    QStringLiteral("</numberOfErrors><errors>");
        sistema = errores = true;
        return x;
    }
    // The row of a type without systems.
    QString sistemaVacio()
    {
        QString x = cerrarSistema() + QStringLiteral("<system>");
        sistema = true;
        return x;
    }
};

} // namespace korvex::apoyoOverview
