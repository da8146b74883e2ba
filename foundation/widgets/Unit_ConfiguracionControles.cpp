// The settings hub's control texts applied to widgets (declared in Unit_Configuracion.h): this part of
// the hub lives with the widgets, so that the hub itself needs none.
#include "foundation/settings/AppControlDAO.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/widgets/Formulario.h"
#include "foundation/widgets/TextoControl.h"

namespace korvex {

bool TConfiguracion::asignarTextoControl(const TAppControl& entrada, QObject* componente)
{
    return asignarTextoComponente(entrada.getTipo(), entrada.getTexto(), componente);
}

void TConfiguracion::aplicarEntrada(const TAppControl& entrada, QObject* inicio, const QString& ruta)
{
    // Each entry under its own guard: an entry that fails is skipped and the next one is applied.
    try {
        asignarTextoControl(entrada, resolverRutaComponente(inicio, ruta, entrada.getTipo()));
    } catch (...) {
    }
}

void TConfiguracion::cargarTextoControl(QObject* formulario)
{
    if (!formulario || !controlesEspecificos_)
        return;
    for (const TLista::Entrada& e : controlesEspecificos_->entradas()) {
        const auto entrada = std::dynamic_pointer_cast<TAppControl>(e.objeto);
        if (entrada && entrada->getClase() == formulario->objectName())
            aplicarEntrada(*entrada, formulario, entrada->getNombre());
    }
}

void TConfiguracion::cargarTextoControlFrame(const QString& padreFrame, QObject* frame)
{
    if (!frame || !controlesEspecificos_)
        return;
    for (const TLista::Entrada& e : controlesEspecificos_->entradas()) {
        const auto entrada = std::dynamic_pointer_cast<TAppControl>(e.objeto);
        if (!entrada || entrada->getClase() != padreFrame)
            continue;
        const QString& nombre = entrada->getNombre();
        const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
        if (punto < 0 || nombre.left(punto) != frame->objectName())
            continue;
        aplicarEntrada(*entrada, frame, nombre.mid(punto + 1));
    }
}

void TConfiguracion::cargarTextosFormularioPrincipal()
{
    if (!controlesEspecificos_)
        return;
    for (const TLista::Entrada& e : controlesEspecificos_->entradas()) {
        const auto entrada = std::dynamic_pointer_cast<TAppControl>(e.objeto);
        if (!entrada)
            continue;
        if (QWidget* principal = obtenerFormulario(entrada->getClase()))
            aplicarEntrada(*entrada, principal, entrada->getNombre());
    }
}

} // namespace korvex
