// The screens of the runtime road for the demo driver: the callback interfaces the session engine calls
// (connection, action tree, faults, live values, variants, errors, waits and messages) and the selection
// data it asks of the main form. Waits, messages and errors go to the console form as the classic road
// prints them; what the driver waits for is kept for it. Called on the driver's one thread.
#pragma once

#include "tools/korvex-demo/PantallaConsola.h"

#include "engine/entities/Paso.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "engine/interfaces/IAcciones_DATA_COM.h"
#include "engine/interfaces/IAspectosGraficos_DATA_COM.h"
#include "engine/interfaces/ICV_DATA_COM.h"
#include "engine/interfaces/IDiagnosis_DATA_COM.h"
#include "engine/interfaces/IErrores_DATA_COM.h"
#include "engine/interfaces/IExtraTest_DATA_COM.h"
#include "engine/interfaces/IMedidas_DATA_COM.h"
#include "engine/interfaces/IPasoConexion_DATA_COM.h"
#include "engine/interfaces/ISeleccion_DATA_COM.h"

#include <functional>
#include <memory>

namespace korvex::demo {

// The selection data of the system being connected, as the main form answers them.
class SeleccionRuntime : public ISeleccion_DATA_COM {
public:
    // conectarRuntime() fills these fields from the catalogue selection before it calls
    // conectarSistema(); until then they answer zero or empty.
    int32_t idModelo = 0;
    int32_t idDenominacionComercial = 0;
    int32_t tipoVisualizacion = 0;
    QByteArray nombreDenominacionComercial;
    int32_t tipoHerencia = 0;
    TAccionPtr accion;

    TListaPtr obtenerListadoProtocolos(int32_t) override { return nullptr; }
    int32_t obtenerIdModelo() override { return idModelo; }
    int32_t obtenerIdDenominacionComercial() override { return idDenominacionComercial; }
    int32_t getTipoVisualizacionSistema() override { return tipoVisualizacion; }
    QByteArray obtenerNombreDenominacionComercial() override { return nombreDenominacionComercial; }
    QByteArray obtenerCodigoProtocolos(const TObjectPtr&) override { return QByteArray(); }
    QByteArray obtenerVelocidadesProtocolos(const TObjectPtr&, int32_t) override { return QByteArray(); }
    int32_t obtenerNumeroVelocidadesProtocolos(const TObjectPtr&) override { return 0; }
    QByteArray getNameFicheroSnapshot(bool) override { return QByteArray(); }
    void setTextoSnapshot(int32_t) override {}
    void habilitarPanelSnapshot() override {}
    QString obtenerGenericPath() override { return QString(); }
    bool getDemoStatus() override { return false; }
    QString getDemoStatusHexadecimal() override { return QStringLiteral("0"); }
    void resetearDenComercialesPresentes() override {}
    // The reference arguments are left as the caller passed them; the same holds for the scan
    // calls of PantallaRuntime that answer 0.
    int32_t establecerSistemaConcreto(TDenominacionComercialPtr&, const QString&, bool&) override { return 0; }
    int32_t getVersionProyecto() override { return 0; }
    QString obtenerCadenaConexionVSS() override { return QString(); }
    // Hands the value back exactly as it came, with no resolution applied.
    QString obtenerValorResolucion_DataCom(const TMedidaDataComPtr&, const QString& valor) override { return valor; }
    bool requiereModoMaestro() override { return false; }
    QByteArray getHuellaECU() override { return QByteArray(); }
    int32_t obtenerTipoHerencia() override { return tipoHerencia; }
    TAccionPtr accionSeleccionada() override { return accion; }
};

// One object implements all the callback interfaces, so the driver passes the same pointer
// wherever the session facade asks for one of them. Texts are forwarded to the console form, while
// results are kept in the public fields, which the driver polls as it pumps messages. The
// callbacks only record and print; choosing a data set or accepting a fault list is done later by
// the driver's own steps.
class PantallaRuntime : public IErrores_DATA_COM,
                        public IAspectosGraficos_DATA_COM,
                        public IPasoConexion_DATA_COM,
                        public IAcciones_DATA_COM,
                        public IDiagnosis_DATA_COM,
                        public IExtraTest_DATA_COM,
                        public IMedidas_DATA_COM,
                        public ICV_DATA_COM {
public:
    // Only a reference is held, so the console form must live at least as long as this object.
    explicit PantallaRuntime(PantallaConsola& consola) : consola_(consola) {}

    // What the driver waits for.
    TListaPtr variantesOfrecidas;           // a variants menu
    // Non-null tells the driver that the connection got as far as its actions; it then also asks
    // the engine whether it is connected.
    TArbolPtr arbolAcciones;                // the action tree after the connection
    // Counts over the whole runtime road and is not zeroed between steps. The driver's waits test
    // it for more than 0, so that a reported error ends them before their time limit.
    int32_t errores = 0;                    // errors shown
    // Raised by a full disconnection reset, a partial one, or the request to disconnect the
    // system. It ends the wait for the connection.
    bool desconectado = false;              // the engine gave the system up
    // The driver clears this before the reading, so a non-null step carries the faults of that
    // reading.
    TPasoPtr pasoErrores;                   // the fault list's step
    // Cleared before a reading starts. The driver needs it twice: to notice a reading that ended
    // without a list, and to see that the reading closed after the list was accepted.
    bool accionFinalizada = false;          // the running action ended
    TListaPtr medidasOfrecidas;             // the live values offered for choice
    // Set only while the driver collects a screen of values; empty otherwise.
    std::function<void(const TListaPtr&)> alConsultarValores; // new live values on the screen

    // Faults of the session.
    void mostrarError_DATA_COM(int32_t idError) override { error(QStringLiteral("communication error"), idError); }
    // The kinds of error differ only in the words printed before the number; each goes through
    // error() and raises the same counter.
    void mostrarErrorVCI_DATA_COM(int32_t idError) override { error(QStringLiteral("VCI error"), idError); }
    void mostrarErrorOverview_DATA_COM(int32_t idError) override { error(QStringLiteral("overview error"), idError); }
    void mostrarErrorVSS_DATA_COM(int32_t idError) override { error(QStringLiteral("scan error"), idError); }
    void mostrarErrorOverviewVCI_DATA_COM(int32_t idError) override
    {
        error(QStringLiteral("overview VCI error"), idError);
    }
    // The second number is not printed; only the error id reaches the console.
    void mostrarErrorRP1210_DATA_COM(int32_t idError, int32_t) override
    {
        error(QStringLiteral("RP1210 error"), idError);
    }
    void mostrarErrorRP1210VSS_DATA_COM(int32_t idError, int32_t) override
    {
        error(QStringLiteral("RP1210 scan error"), idError);
    }
    // A VCI firmware the template does not name: go on (1).
    int32_t tratamientoError18() override { return 1; }

    // Waits, messages, variants.
    void reseteoConexion_DATA_COM() override {}
    void reseteoDesconexion_DATA_COM() override { desconectado = true; }
    void mostrarMensajeInformacion_DATA_COM(const QString& sms) override
    {
        consola_.mostrarMensajeInformacion(sms, false, false);
    }
    void mostrarMensajeInformacionQuorvinFeedback_DATA_COM(const QString& sms) override
    {
        consola_.mostrarMensajeInformacion(sms, false, false);
    }
    void cerrarInformacionTecnica_DATA_COM() override {}
    void mostrarMensajeEspera(int32_t configEspera, const QString& sms) override
    {
        consola_.mostrarMensajeEspera(configEspera, sms);
    }
    // Closes the connection wait, the panel that mostrarMensajeEspera() opens and
    // estaMostradoMensajeEspera_DATA_COM() reports. The form's other wait flag is not touched.
    void cerrarFormularioEspera() override { consola_.cerrarEsperaConexion(); }
    void resetearDesconexionParcial_DATA_COM() override { desconectado = true; }
    void volverFrameConectores_DATA_COM() override {}
    void mostrarMensajeError_DATA_COM(const QString& cabecera, const QString& texto, int32_t codError, bool) override
    {
        // This message brings its own heading and code, so it does not pass through error(). It
        // has to be counted here, or the driver's waits would run on to their time limit.
        ++errores;
        consola_.mensajeError(cabecera, texto, codError, false);
    }
    bool estaMostradoMensajeEspera_DATA_COM() override { return consola_.panelEsperaConexionVisible(); }
    bool mostrarMensajePregunta_DATA_COM(const QString& texto) override
    {
        // The empty heading gives a line such as "QUESTION : Continue? -> yes". The console form
        // returns true, so the engine gets a yes at once.
        return consola_.mostrarMensajeInformativo(QString(), texto, QStringLiteral("yes"), QString());
    }
    bool cargarFormularioModoExperto_DATA_COM() override { return false; }
    TVarianteDataComPtr mostrarMenuVariantes(const TListaPtr& listadoVariantes, bool) override
    {
        // The list is only stored. conectarRuntime() takes its first element once its wait ends,
        // sets it as the content variant and resumes with conectarVarianteContenido().
        variantesOfrecidas = listadoVariantes;
        // Null because no choice has been made yet when this callback returns.
        return nullptr;
    }
    void mostrarMenuVariantesEdicion(const TListaPtr& listadoVariantesContenido) override
    {
        // The demo types no edition value: the system's base variant stands for the edition.
        const TVarianteDataComPtr base = TFDiagDATA_COM::obtenerVarianteBase();
        TFDiagDATA_COM::setVarianteEdicion(base);
        // Without a base variant both byte strings stay empty and are passed on with length 0.
        const QByteArray codigo = base ? base->getCodigo() : QByteArray();
        const QByteArray direcciones = base ? base->getCadenaDirecciones() : QByteArray();
        // The pointers refer to the local byte arrays, which live until this method returns; the
        // length is passed beside each pointer.
        TFDiagDATA_COM::setVarianteEdicionComunicacion(codigo.constData(), int32_t(codigo.size()));
        TFDiagDATA_COM::setCadenaDireccionesEdicion(direcciones.constData(), int32_t(direcciones.size()));
        // Only the edition half is settled here. The content variants go to the driver in the same
        // field as a plain menu, so conectarRuntime() handles both menus alike.
        variantesOfrecidas = listadoVariantesContenido;
    }
    void indicarComunicacion() override {}
    void reseteoErrorComunicacion(int32_t) override {}
    QString obtenerVersionFWDesigntemplate() override { return QString(); }
    int32_t vehicleSystemScanDataCom(const QString&, const QString&, const QString&, const QString&, const QString&,
                                     const QString&, TDenominacionComercialPtr&, QString&, QString&) override
    {
        return 0;
    }
    int32_t cargarSistemasVSS_DataCom(const QString&, const QStringList*, const QStringList*, bool, QString&,
                                      bool) override
    {
        return 0;
    }
    bool getMenuVariantesEdicion() override { return true; }
    void gestionarVariantesModoSilencioso(const TListaPtr&) override {}
    void actualizarBarraProgresoConexion(int32_t) override {}
    void guardarConectorEnMemoria() override {}
    void showKorvexticketWindow() override {}
    void guargarGenericPath(const QString&) override {}
    void mostrarMensajeInformacionAceptarCancelar_DATA_COM(const QString& sms) override
    {
        consola_.mostrarMensajeInformacion(sms, false, false);
    }
    int32_t establecerSistemaConcretoSegundaIdentificacion(const QString&) override { return 0; }

    // The connection steps and the action tree.
    void mostrarPasoConexion_DATA_COM(const TPasoPtr&) override {}
    void finalizarConexion() override {}
    // Keeping the tree is what lets the driver's connection wait succeed; no action is started
    // from here.
    void mostrarArbolAcciones(const TArbolPtr& arbol) override { arbolAcciones = arbol; }
    void desconectarSistema_DATA_COM() override { desconectado = true; }
    void realizarAccion_DATA_COM(const TAccionPtr&, int32_t) override {}
    void mostrarDisplay(int32_t, const QByteArray& textos) override
    {
        // The bytes are read as Latin-1, one character for each byte.
        consola_.mostrarMensajeInformacion(QString::fromLatin1(textos), false, false);
    }
    void establecerRutaAccion(const QString&) override {}
    bool finalizarFuncionEspecial() override { return false; }

    // The fault screen and the running action.
    void mostrarErroresDiagnosis_DATA_COM(const TPasoPtr& paso) override { pasoErrores = paso; }
    QString getValorInfoAdicional(const TInfoAdicionalDataComPtr&) override { return QString(); }
    QString getUnidadInfoAdicional(const TInfoAdicionalDataComPtr&) override { return QString(); }
    void mostrarPaso_DATA_COM(const TPasoPtr&) override {}
    void finalizarAccion_DATA_COM() override { accionFinalizada = true; }

    // Live values.
    void mostrarMedidasDATA_COM(const TListaPtr& lista) override { medidasOfrecidas = lista; }
    void consultarValores_DATA_COM(const TListaPtr& lista) override
    {
        // The driver clears its callback after stopping the measurements; a screen of values that
        // comes later is then dropped here instead of calling an empty function.
        if (alConsultarValores)
            alConsultarValores(lista);
    }
    void consultarValoresGraficas_DATA_COM(const TListaPtr&) override {}
    void consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr&) override {}
    void consultarSystemDisplay_DATA_COM(const TSystemDisplayPtr&) override {}
    void cancelarMedidas_DATA_COM() override {}
    void aceptarMedidas_DATA_COM() override {}
    void cancelarMedidasGraficas_DATA_COM() override {}
    void aceptarMedidasGraficas_DATA_COM() override {}
    void actualizarValoresPaginaSystemDisplay(const TListaPtr&) override {}
    void aceptarMedidasDisplay_DATA_COM() override {}
    void terminarAccionSD() override {}

private:
    void error(const QString& que, int32_t id)
    {
        // The number takes the place of the message text: id 12 from mostrarError_DATA_COM()
        // prints "ERROR communication error: 12".
        ++errores;
        consola_.mostrarMensajeError(que, QString::number(id), false);
    }

    // Shared with the classic road, so a wait text already printed there is not repeated when the
    // runtime road shows it next.
    PantallaConsola& consola_;
};

} // namespace korvex::demo
