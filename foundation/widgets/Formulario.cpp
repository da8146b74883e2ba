/*
 * Holds a weak pointer to the main form and fills the shared widget hooks with lambdas, so that
 * control texts can reach the form by its class name.
 */
#include "foundation/widgets/Formulario.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/InterfazWidgets.h"

#include <QApplication>

namespace korvex {

namespace {

QPointer<QWidget>& mainForm()
{
    // QPointer turns null when the form is destroyed, so a later lookup gives nullptr rather than
    // a dangling pointer.
    static QPointer<QWidget> form;
    return form;
}

} // namespace

void instalarInterfazWidgets()
{
    TInterfazWidgets& interfaz = interfazWidgets();
    interfaz.pitido = [] {
        // Under a plain QCoreApplication, or with none, the cast gives null and no beep is tried.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    };
    interfaz.ocultarVentanas = [] {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            for (QWidget* w : QApplication::topLevelWidgets())
                w->hide();
        }
    };
    interfaz.textosFormularioPrincipal = [](TConfiguracion& configuracion) {
        configuracion.cargarTextosFormularioPrincipal();
    };
}

void establecerFormularioPrincipal(QWidget* formulario)
{
    instalarInterfazWidgets();
    mainForm() = formulario;
}

QWidget* obtenerFormulario(const QString& clase)
{
    if (clase != QLatin1String(kNombreFormularioPrincipal))
        return nullptr;
    return mainForm().data();
}

} // namespace korvex
