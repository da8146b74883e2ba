/*
 * Keeps the registered main form in a guarded pointer, which turns null when the widget is
 * destroyed, and returns it on request.
 */
#include "foundation/settings/Formulario.h"

namespace korvex {

namespace {

QPointer<QWidget>& mainForm()
{
    static QPointer<QWidget> form;
    return form;
}

} // namespace

void establecerFormularioPrincipal(QWidget* formulario)
{
    mainForm() = formulario;
}

QWidget* obtenerFormulario(const QString& clase)
{
    if (clase != QLatin1String(kNombreFormularioPrincipal))
        return nullptr;
    return mainForm().data();
}

} // namespace korvex
