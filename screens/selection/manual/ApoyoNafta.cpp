/*
 * Helpers through which the selection screens reach the main window and the configuration. From a
 * frame they climb its Qt parents to the host form, ask for the window that belongs to it, and
 * then read or change its buttons and panels by name. Where no window or configuration is found
 * they give false, null or an empty value, or do nothing, so a caller gets no sign that an action
 * was skipped.
 */
#include "screens/selection/manual/ApoyoNafta.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "host/Unit_AXKorvex_Truck.h"

namespace korvex::pantallasNafta {

QString mensaje(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

QImage bitmap(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerBitmap(nombre) : QImage();
}

QFont fuenteLista()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    return f;
}

// The climb starts at the parent, so the frame itself is not taken for the form. The result
// depends on the frame still hanging from the form when this is called.
TAXKorvex_Truck* formulario(const QObject* frame)
{
    for (QObject* o = frame ? frame->parent() : nullptr; o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* ventana(const QObject* frame)
{
    return TVentanaPrincipal::de(formulario(frame));
}

TEstadoFlujo* flujo(const QObject* frame)
{
    TVentanaPrincipal* v = ventana(frame);
    return v ? &v->flujo : nullptr;
}

void habilitar(const QObject* frame, const char* boton, bool estado)
{
    if (TVentanaPrincipal* v = ventana(frame))
        v->setComponenteHabilitado(QLatin1String(boton), estado);
}

bool habilitado(const QObject* frame, const char* boton)
{
    TVentanaPrincipal* v = ventana(frame);
    return v && v->componenteHabilitado(QLatin1String(boton));
}

bool visibleEnVentana(const QObject* frame, const char* componente)
{
    TVentanaPrincipal* v = ventana(frame);
    return v && v->componenteVisible(QLatin1String(componente));
}

void cargarPantalla(const QObject* frame, const char* cargador)
{
    TVentanaPrincipal* v = ventana(frame);
    if (!v)
        return;
    v->setComponenteVisible(QStringLiteral("Panel_Buttons"), true);
    // The callback fills the frame only if it implements IFrameCargaSimple; another kind of frame,
    // or a null one, is left as it is.
    TFlujoPantallas::de(*v).cargar(cargador, [](TFrameBase* f) {
        if (auto* c = dynamic_cast<IFrameCargaSimple*>(f))
            c->cargarFrame();
    });
}

TListGridSimple* nuevaLista(QWidget* padre, const char* nombre)
{
    return crearListaPlantilla(padre, QLatin1String(nombre));
}

void vestirCabecera(THeaderPanel* c)
{
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    c->setHeaderFontColor(info.ColorFuente);
}

} // namespace korvex::pantallasNafta
