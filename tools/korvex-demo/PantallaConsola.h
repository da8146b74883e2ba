// The main form of the demo driver: what the communication side shows on the control's panels is
// printed as a mechanic would read it (messages, errors, questions answered with yes, wait texts), and
// the screen loaders the driver waits for are counted. Screen frames do not exist here.
#pragma once

#include "mainwindow/services/FormularioPrincipal.h"

#include <QString>
#include <QTextStream>

#include <functional>

namespace korvex::demo {

// Stands in for the main form without any screens: message, question and wait callbacks become
// indented console lines through linea(), and the events the driver waits for are left in public
// fields. The driver clears or zeroes such a field, starts an operation and pumps messages until a
// callback fills it. The two wait panels are kept as flags, so that the communication side can ask
// whether one is up. Frame getters answer null, and the remaining callbacks do nothing or give a
// fixed answer.
class PantallaConsola : public IFormularioPrincipal {
public:
    explicit PantallaConsola(QTextStream& salida) : salida_(salida) {}

    // What the driver waits for.
    int32_t tiposAccion = 0;        // the action-type screen after a connection
    int32_t diagnosis = 0;          // the fault screen
    // Null means nothing has been offered yet; the driver resets it before it starts the action,
    // so a non-null list belongs to that action.
    TListaPtr medidasOfrecidas;     // the live values offered for choice
    TListaPtr variantesOfrecidas;   // a variants menu
    std::function<void()> alCargarValores; // a live-values cycle reached its screen

    void setBotonHabilitado(TBotonPrincipal, bool) override {}
    void enfocarBoton(TBotonPrincipal) override {}
    // Separate from the connection wait below: opening or closing one panel leaves the other's
    // flag as it was.
    bool panelEsperaVisible() const override { return espera_; }
    bool panelEsperaConexionVisible() const override { return esperaConexion_; }
    TFrameActual getFrameActual() const override { return INICIAL; }
    bool getOcultarError() const override { return false; }
    void setOcultarError(bool) override {}
    bool getCerrarInfoTecnica() const override { return false; }
    IAXKorvex_TruckEventsPtr getFEvents() const override { return nullptr; }
    IFrame_TipoAccion* frame_TipoAccion() override { return nullptr; }
    IFrame_Diagnosis* frame_Diagnosis() override { return nullptr; }
    IFrame_ConsultarValores* frame_ConsultarValores() override { return nullptr; }
    IFrame_MedirValores* frame_MedirValores() override { return nullptr; }
    IFrame_Interaccion* frame_Interaccion() override { return nullptr; }
    IFrame_InteraccionTotal* frame_InteraccionTotal() override { return nullptr; }
    IFrame_IdentificacionAutomatica* frame_IdentificacionAutomatica() override { return nullptr; }

    void anteriorFrame() override {}
    void cargarTipoAccion() override { ++tiposAccion; }
    void cargarMenuSeleccion() override {}
    void cargarConsultarValores() override
    {
        // The driver sets this callback only while it collects cycles. Calling an empty
        // std::function throws, so a cycle that arrives outside that time has to be skipped here.
        if (alCargarValores)
            alCargarValores();
    }
    void cargarMedirValores() override {}
    void cargarInteraccion() override {}
    void cargarInteraccionTotal() override {}
    void cargarDiagnosis() override { ++diagnosis; }
    void cargarSystemScan() override {}
    void cargarModelosSAE() override {}
    void cargarMedidasDinamicas(const TListaPtr& lista) override { medidasOfrecidas = lista; }
    void cerrarFrameMostradoComunicacion(bool) override {}
    void resetearFrameMostrado(bool) override {}
    void resetearDesconexion() override {}
    void reseteoFinalAccion() override {}
    void reseteoErrorComunicacion(int32_t) override {}
    void mostrarMenuVariantes(const TListaPtr& lista, bool) override { variantesOfrecidas = lista; }
    int32_t getPilaBT() const override { return 0; }
    void habilitarAceptar_Cancelar(bool, bool) override {}
    void habilitarBotonSwitch() override {}
    void bloquear(bool) override {}

    void mensajeError(const QString& cabecera, const QString& texto, int32_t codError, bool) override
    {
        // The first arg call fills %1 and %2 in one pass and leaves %3 for the number.
        linea(QStringLiteral("ERROR %1: %2 (communication error %3)").arg(cabecera, plano(texto)).arg(codError));
    }
    void mensajeInformacion(const QString& sms, bool) override { linea(QStringLiteral("INFO: ") + plano(sms)); }
    void mostrarMensajeError(const QString& cabecera, const QString& texto, bool) override
    {
        linea(QStringLiteral("ERROR %1: %2").arg(cabecera, plano(texto)));
    }
    void mostrarMensajeInformacion(const QString& sms, bool, bool) override
    {
        linea(QStringLiteral("INFO: ") + plano(sms));
    }
    bool mostrarMensajeInformativo(const QString& cabecera, const QString& texto, const QString& aceptar,
                                   const QString&) override
    {
        // Prints the question with the caption of the accepting button as the answer, for example
        // "QUESTION Ignition: Is it on? -> Yes", and returns true at once without reading input.
        linea(QStringLiteral("QUESTION %1: %2 -> %3").arg(cabecera, plano(texto), aceptar));
        return true;
    }
    void mostrarEspera(const QString& sms, bool) override
    {
        espera_ = true;
        esperando(sms);
    }
    void actualizarMensajeEspera(const QString& sms) override { esperando(sms); }
    void cerrarEspera() override { espera_ = false; }
    void mostrarMensajeEspera(int32_t, const QString& sms) override
    {
        // The flag goes up even when the text is empty or repeated and esperando() prints nothing.
        esperaConexion_ = true;
        esperando(sms);
    }
    void actualizarBarraProgresoConexion(int32_t) override {}
    void cerrarEsperaConexion() override { esperaConexion_ = false; }
    QString obtenerVersionFWDesigntemplate() const override { return QString(); }
    bool visualizandoInfoTecnica() const override { return false; }

private:
    static QString plano(QString t)
    {
        // The parameter is taken by value because replace() edits in place. "Switch
        // on\r\nignition\r\n" becomes "Switch on ignition": the last break turns into a space that
        // trimmed() removes. A lone "\n" inside the text stays.
        return t.replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed();
    }
    void linea(const QString& t)
    {
        // Flushed line by line, so that the text is visible while the driver is still waiting for
        // the next event.
        salida_ << "    " << t << "\n";
        salida_.flush();
    }
    // A wait text once, not again while it stays the same.
    void esperando(const QString& sms)
    {
        const QString t = plano(sms);
        if (t.isEmpty() || t == ultimaEspera_)
            return;
        // Closing a wait does not clear this, so a later wait that opens with the same text prints
        // nothing new.
        ultimaEspera_ = t;
        linea(QStringLiteral("... ") + t);
    }

    QTextStream& salida_;
    bool espera_ = false;
    bool esperaConexion_ = false;
    QString ultimaEspera_;
};

} // namespace korvex::demo
