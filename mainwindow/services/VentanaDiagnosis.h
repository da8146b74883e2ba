// What the diagnosis and connection screens ask of the main window beyond IFormularioPrincipal: the
// connection text the system scan reuses and the help screen for a text. The main window implements it;
// a screen reaches it through the window it is placed on. Everything is called on the user-interface
// thread.
#pragma once

#include "engine/interfaces/ICV_DATA_COM.h"

#include "foundation/types/Accion.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Nodo.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace korvex {

class IVentanaDiagnosis {
public:
    virtual ~IVentanaDiagnosis() = default;

    // The multiplexer codes of the connection shown on the connection instructions, one per line, each
    // followed by a line break.
    virtual QString getParamMultiplxSystemScan() const = 0;
    virtual void setParamMultiplxSystemScan(const QString& param) = 0;
    // Shows a text (a connection's instructions) on the window's information panel.
    virtual void cargarInfo(const QString& informacion) = 0;

    // --- The window's flags the function screens read and set.
    // The code of the runtime step shown last (0: none yet).
    virtual void setCodigoPasoActual(int32_t codigo) = 0;
    virtual int32_t getTipoDiagnosis() const = 0;
    virtual void setTipoDiagnosis(int32_t tipo) = 0;
    virtual void setError6Ampliado(bool ampliado) = 0;
    // The special-parameters screens of kinds 1 (copyRXP) and 2 (copyECU) were shown for this start.
    virtual bool getCopyRXP() const = 0;
    virtual void setCopyRXP(bool copia) = 0;
    virtual bool getCopyECU() const = 0;
    virtual void setCopyECU(bool copia) = 0;
    // Panel_Buttons, Panel_Work and Panel_BotonesSuperior enabled again after the connection wait.
    virtual void habilitarPanelesTrabajo() = 0;
    // The head line's text (Label_HeadLine).
    virtual void setHeadLine(const QString& texto) = 0;

    // --- Loaders of the function screens.
    // The function menu (ACCION) of a group node of the action tree.
    virtual void cargarAgrupacionAccion(const TNodoPtr& nodoAgrupacion) = 0;
    // The user measurement groups for a live-values function.
    virtual void cargarGruposMedidasUsuario(const QString& textoAccion, const TAccionPtr& accion) = 0;
    // The special-parameters live values of kind 1 or 2.
    virtual void cargarConsultarValoresEspecialParametros(int32_t tipo) = 0;
    // The graph screen with the summaries of a function, which it takes over.
    virtual void cargarGraficas(const TListaPtr& graficasResumen, const TListaPtr& pasosResumen,
                                bool desconectarSistema) = 0;
    // The tester display: made on first use, loaded, or only its text updated while it is shown.
    virtual void mostrarMenuDisplay(int32_t tipoVisualizacion, const QByteArray& textos) = 0;
    // The live-values screen as the engine's value callback; null while it does not exist.
    virtual ICV_DATA_COMPtr consultarValoresCV() = 0;
};

} // namespace korvex
