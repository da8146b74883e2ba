// Recording stand-ins for the screens and the main form behind the session engine's callback interfaces.
// Each records its calls in order as "operation(arguments)" and answers with the values a test sets.
// They live on the thread that created them (the user-interface thread of the test): a call from any
// other thread is recorded apart, so a test can show that no worker touched a screen.
#pragma once

#include "engine/interfaces/IAcciones_DATA_COM.h"
#include "engine/interfaces/IAspectosGraficos_DATA_COM.h"
#include "engine/interfaces/ICV_DATA_COM.h"
#include "engine/interfaces/IDatosVCI_DATA_COM.h"
#include "engine/interfaces/IDiagnosis_DATA_COM.h"
#include "engine/interfaces/IErrores_DATA_COM.h"
#include "engine/interfaces/IExtraTest_DATA_COM.h"
#include "engine/interfaces/IMedidas_DATA_COM.h"
#include "engine/interfaces/IPasoConexion_DATA_COM.h"
#include "engine/interfaces/ISeleccion_DATA_COM.h"

#include <QObject>
#include <QStringList>
#include <QThread>

#include <mutex>

namespace korvex::test {

class Grabadora : public QObject {
public:
    // The result is copied while the lock is still held, so the test gets a snapshot that later
    // calls do not change.
    QStringList llamadas() const
    {
        std::lock_guard<std::mutex> g(m_);
        return llamadas_;
    }
    // Calls made from a thread other than the object's own.
    QStringList llamadasDeOtroHilo() const
    {
        // These entries also appear in llamadas(); this list is a subset of that one, in the same
        // order.
        std::lock_guard<std::mutex> g(m_);
        return ajenas_;
    }
    void olvidar()
    {
        // Both lists are cleared under one lock, so a call recorded at the same moment ends up in
        // both or in neither.
        std::lock_guard<std::mutex> g(m_);
        llamadas_.clear();
        ajenas_.clear();
    }

protected:
    // Must not be called with m_ already held, since std::mutex is not recursive and the thread
    // would block on itself.
    void grabar(const QString& llamada)
    {
        std::lock_guard<std::mutex> g(m_);
        llamadas_ << llamada;
        // thread() is the QObject's thread affinity, so moving the object to another thread also
        // changes which calls count as foreign. A foreign call is added to both lists within the
        // same lock.
        if (QThread::currentThread() != thread())
            ajenas_ << llamada;
    }
    // Reduces a pointer to present or null, so expected strings stay the same from run to run. It
    // cannot tell two different objects apart; a test that needs that must check the object
    // itself.
    static QString t(const TObjectPtr& o) { return o ? QStringLiteral("obj") : QStringLiteral("nil"); }
    static QString b(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

private:
    // Mutable because the const getters have to lock it too.
    mutable std::mutex m_;
    QStringList llamadas_;
    QStringList ajenas_;
};

// Answers the engine's questions about the selected system from the fields below, most of them
// through r. The calls that take arguments format their own entry, and a few give a fixed answer
// that no field can change.
class SeleccionGrabadora : public Grabadora, public ISeleccion_DATA_COM {
public:
    TListaPtr protocolos;
    int32_t idModelo = 0;
    int32_t idDenominacionComercial = -1;
    int32_t tipoVisualizacion = 0;
    QByteArray nombreDenominacionComercial;
    QByteArray nombreFicheroSnapshot;
    QString genericPath;
    bool demo = false;
    int32_t resultadoSistemaConcreto = 0;
    int32_t versionProyecto = 0;
    QString cadenaConexionVSS;
    bool modoMaestro = false;
    QByteArray huellaECU;
    int32_t tipoHerencia = 0;
    TAccionPtr accion;

    // Hands out the test's own list rather than a copy, so changes made through the result show in
    // protocolos. It is null until a test sets it, and idSistema does not affect the answer.
    TListaPtr obtenerListadoProtocolos(int32_t idSistema) override
    {
        grabar(QStringLiteral("obtenerListadoProtocolos(%1)").arg(idSistema));
        return protocolos;
    }
    int32_t obtenerIdModelo() override { return r("obtenerIdModelo", idModelo); }
    int32_t obtenerIdDenominacionComercial() override
    {
        return r("obtenerIdDenominacionComercial", idDenominacionComercial);
    }
    int32_t getTipoVisualizacionSistema() override
    {
        return r("getTipoVisualizacionSistema", tipoVisualizacion);
    }
    QByteArray obtenerNombreDenominacionComercial() override
    {
        return r("obtenerNombreDenominacionComercial", nombreDenominacionComercial);
    }
    // The answer is an empty array for any protocol; only whether the protocol was null can be
    // seen in the log.
    QByteArray obtenerCodigoProtocolos(const TObjectPtr& protocolo) override
    {
        grabar(QStringLiteral("obtenerCodigoProtocolos(%1)").arg(t(protocolo)));
        return QByteArray();
    }
    QByteArray obtenerVelocidadesProtocolos(const TObjectPtr& protocolo, int32_t posicion) override
    {
        grabar(QStringLiteral("obtenerVelocidadesProtocolos(%1, %2)").arg(t(protocolo)).arg(posicion));
        return QByteArray();
    }
    // Zero agrees with the empty array from obtenerVelocidadesProtocolos: by these answers a
    // protocol has no speeds to walk through.
    int32_t obtenerNumeroVelocidadesProtocolos(const TObjectPtr& protocolo) override
    {
        grabar(QStringLiteral("obtenerNumeroVelocidadesProtocolos(%1)").arg(t(protocolo)));
        return 0;
    }
    QByteArray getNameFicheroSnapshot(bool conectSistema) override
    {
        grabar(QStringLiteral("getNameFicheroSnapshot(%1)").arg(b(conectSistema)));
        return nombreFicheroSnapshot;
    }
    void setTextoSnapshot(int32_t configuraciones) override
    {
        grabar(QStringLiteral("setTextoSnapshot(%1)").arg(configuraciones));
    }
    void habilitarPanelSnapshot() override { grabar(QStringLiteral("habilitarPanelSnapshot()")); }
    QString obtenerGenericPath() override { return r("obtenerGenericPath", genericPath); }
    bool getDemoStatus() override { return r("getDemoStatus", demo); }
    // Derived from the same flag as getDemoStatus, so the two answers cannot disagree: demo = true
    // gives "1" here, false gives "0".
    QString getDemoStatusHexadecimal() override
    {
        return r("getDemoStatusHexadecimal", demo ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void resetearDenComercialesPresentes() override
    {
        grabar(QStringLiteral("resetearDenComercialesPresentes()"));
    }
    // The two non-const references are recorded as they arrive and never written, so the caller
    // keeps its own principal denomination and error flag. Only the returned number can be steered
    // by a test.
    int32_t establecerSistemaConcreto(TDenominacionComercialPtr& denComercialPrincipal,
                                      const QString& parametroIdentificacion, bool& errorNavistar) override
    {
        // The three texts go into a single arg call, which fills all places in one pass. A "%1"
        // inside parametroIdentificacion is therefore logged as it is and not taken for a place to
        // fill.
        grabar(QStringLiteral("establecerSistemaConcreto(%1, %2, %3)")
                   .arg(t(denComercialPrincipal), parametroIdentificacion, b(errorNavistar)));
        return resultadoSistemaConcreto;
    }
    int32_t getVersionProyecto() override { return r("getVersionProyecto", versionProyecto); }
    QString obtenerCadenaConexionVSS() override { return r("obtenerCadenaConexionVSS", cadenaConexionVSS); }
    // Applies no resolution: a valor of "12.3456" comes back as "12.3456", whatever the measure.
    QString obtenerValorResolucion_DataCom(const TMedidaDataComPtr& medida, const QString& valor) override
    {
        grabar(QStringLiteral("obtenerValorResolucion_DataCom(%1, %2)").arg(t(medida), valor));
        return valor;
    }
    bool requiereModoMaestro() override { return r("requiereModoMaestro", modoMaestro); }
    QByteArray getHuellaECU() override { return r("getHuellaECU", huellaECU); }
    int32_t obtenerTipoHerencia() override { return r("obtenerTipoHerencia", tipoHerencia); }
    TAccionPtr accionSeleccionada() override { return r("accionSeleccionada", accion); }

private:
    // T is deduced from the stored answer, so one helper serves numbers, flags, texts and
    // pointers. It returns by value, which matters for getDemoStatusHexadecimal, whose argument is
    // a temporary. It suits only calls without arguments, as it always logs "()".
    template <class T> T r(const char* operacion, const T& respuesta)
    {
        grabar(QString::fromLatin1(operacion) + QStringLiteral("()"));
        return respuesta;
    }
};

// Shows nothing and keeps only the numbers it is given. Each override logs its own name, so a test
// can tell by which route an error was reported even when the ids are equal.
class ErroresGrabadora : public Grabadora, public IErrores_DATA_COM {
public:
    // Returned by tratamientoError18, the one call of this class that gives the engine an answer.
    int32_t respuestaError18 = 0;

    void mostrarError_DATA_COM(int32_t idError) override { e("mostrarError_DATA_COM", idError); }
    void mostrarErrorVCI_DATA_COM(int32_t idError) override { e("mostrarErrorVCI_DATA_COM", idError); }
    void mostrarErrorOverview_DATA_COM(int32_t idError) override
    {
        e("mostrarErrorOverview_DATA_COM", idError);
    }
    void mostrarErrorVSS_DATA_COM(int32_t idError) override { e("mostrarErrorVSS_DATA_COM", idError); }
    void mostrarErrorOverviewVCI_DATA_COM(int32_t idError) override
    {
        e("mostrarErrorOverviewVCI_DATA_COM", idError);
    }
    // Both numbers are logged, so the same error with another sub-error makes a different entry:
    // 142 and 3 end in (142, 3).
    void mostrarErrorRP1210_DATA_COM(int32_t idError, int32_t subError) override
    {
        grabar(QStringLiteral("mostrarErrorRP1210_DATA_COM(%1, %2)").arg(idError).arg(subError));
    }
    void mostrarErrorRP1210VSS_DATA_COM(int32_t idError, int32_t subError) override
    {
        grabar(QStringLiteral("mostrarErrorRP1210VSS_DATA_COM(%1, %2)").arg(idError).arg(subError));
    }
    int32_t tratamientoError18() override
    {
        grabar(QStringLiteral("tratamientoError18()"));
        return respuestaError18;
    }

private:
    // Formats the errors that carry a single id: e("mostrarErrorVCI_DATA_COM", 7) logs
    // mostrarErrorVCI_DATA_COM(7).
    void e(const char* operacion, int32_t idError)
    {
        grabar(QStringLiteral("%1(%2)").arg(QString::fromLatin1(operacion)).arg(idError));
    }
};

// Stands in for the main form's messages, dialogs and menus without waiting for a user: a question
// returns at once with the field set beforehand. With the defaults, yes/no questions are answered
// false and the variant menu returns null.
class AspectosGraficosGrabadora : public Grabadora, public IAspectosGraficos_DATA_COM {
public:
    // Set by the test alone. Neither mostrarMensajeEspera nor cerrarFormularioEspera changes it,
    // so a test that needs the wait form to count as shown must say so here.
    bool esperaMostrada = false;
    bool respuestaPregunta = false;
    bool respuestaModoExperto = false;
    TVarianteDataComPtr varianteElegida;
    QString versionFWPlantilla;
    // Shared by vehicleSystemScanDataCom and cargarSistemasVSS_DataCom; a test that needs
    // different answers has to change it between the two calls.
    int32_t respuestaVSS = 0;
    bool menuVariantesEdicion = false;

    void reseteoConexion_DATA_COM() override { v("reseteoConexion_DATA_COM"); }
    void reseteoDesconexion_DATA_COM() override { v("reseteoDesconexion_DATA_COM"); }
    void mostrarMensajeInformacion_DATA_COM(const QString& sms) override
    {
        s("mostrarMensajeInformacion_DATA_COM", sms);
    }
    void mostrarMensajeInformacionQuorvinFeedback_DATA_COM(const QString& sms) override
    {
        s("mostrarMensajeInformacionQuorvinFeedback_DATA_COM", sms);
    }
    void cerrarInformacionTecnica_DATA_COM() override { v("cerrarInformacionTecnica_DATA_COM"); }
    void mostrarMensajeEspera(int32_t configEspera, const QString& sms) override
    {
        // The free text is filled in last, so a percent sign followed by a digit in sms is logged
        // unchanged.
        grabar(QStringLiteral("mostrarMensajeEspera(%1, %2)").arg(configEspera).arg(sms));
    }
    void cerrarFormularioEspera() override { v("cerrarFormularioEspera"); }
    void resetearDesconexionParcial_DATA_COM() override { v("resetearDesconexionParcial_DATA_COM"); }
    void volverFrameConectores_DATA_COM() override { v("volverFrameConectores_DATA_COM"); }
    void mostrarMensajeError_DATA_COM(const QString& cabecera, const QString& texto, int32_t codError,
                                      bool checkVAL) override
    {
        grabar(QStringLiteral("mostrarMensajeError_DATA_COM(%1, %2, %3, %4)")
                   .arg(cabecera, texto)
                   .arg(codError)
                   .arg(b(checkVAL)));
    }
    bool estaMostradoMensajeEspera_DATA_COM() override
    {
        v("estaMostradoMensajeEspera_DATA_COM");
        return esperaMostrada;
    }
    bool mostrarMensajePregunta_DATA_COM(const QString& texto) override
    {
        s("mostrarMensajePregunta_DATA_COM", texto);
        return respuestaPregunta;
    }
    bool cargarFormularioModoExperto_DATA_COM() override
    {
        v("cargarFormularioModoExperto_DATA_COM");
        return respuestaModoExperto;
    }
    // The choice does not depend on the list offered: varianteElegida is returned even if
    // listadoVariantes is null or does not contain it.
    TVarianteDataComPtr mostrarMenuVariantes(const TListaPtr& listadoVariantes, bool fw) override
    {
        grabar(QStringLiteral("mostrarMenuVariantes(%1, %2)").arg(t(listadoVariantes), b(fw)));
        return varianteElegida;
    }
    void mostrarMenuVariantesEdicion(const TListaPtr& listadoVariantesContenido) override
    {
        grabar(QStringLiteral("mostrarMenuVariantesEdicion(%1)").arg(t(listadoVariantesContenido)));
    }
    void indicarComunicacion() override { v("indicarComunicacion"); }
    void reseteoErrorComunicacion(int32_t tipoReset) override
    {
        grabar(QStringLiteral("reseteoErrorComunicacion(%1)").arg(tipoReset));
    }
    QString obtenerVersionFWDesigntemplate() override
    {
        v("obtenerVersionFWDesigntemplate");
        return versionFWPlantilla;
    }
    // denComercial, VINSel and DistanciaRecorridaSel are passed by reference but only read here.
    // The log shows their values on entry, and the caller finds them unchanged afterwards.
    int32_t vehicleSystemScanDataCom(const QString& sistPre, const QString& numErrores,
                                     const QString& fabricante, const QString& VIN,
                                     const QString& modeloSistema, const QString& distanciaRecorrida,
                                     TDenominacionComercialPtr& denComercial, QString& VINSel,
                                     QString& DistanciaRecorridaSel) override
    {
        // Nine texts are the most one arg call takes; filling them together keeps a percent sign
        // in one value from disturbing the others.
        grabar(QStringLiteral("vehicleSystemScanDataCom(%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                   .arg(sistPre, numErrores, fabricante, VIN, modeloSistema, distanciaRecorrida,
                        t(denComercial), VINSel, DistanciaRecorridaSel));
        return respuestaVSS;
    }
    int32_t cargarSistemasVSS_DataCom(const QString& VINSel, const QStringList* VINs,
                                      const QStringList* distancias, bool errorNavistar,
                                      QString& DistanciaRecorridaSel, bool error) override
    {
        // Keeps a null pointer apart from an empty list: null logs nil, an empty list logs nothing
        // between the commas, and the entries A and B log A|B.
        const auto lista = [](const QStringList* l) {
            return l ? l->join(QLatin1Char('|')) : QStringLiteral("nil");
        };
        grabar(QStringLiteral("cargarSistemasVSS_DataCom(%1, %2, %3, %4, %5, %6)")
                   .arg(VINSel, lista(VINs), lista(distancias), b(errorNavistar), DistanciaRecorridaSel,
                        b(error)));
        return respuestaVSS;
    }
    // Independent of mostrarMenuVariantesEdicion, which only logs; showing the menu does not turn
    // this answer to true.
    bool getMenuVariantesEdicion() override
    {
        v("getMenuVariantesEdicion");
        return menuVariantesEdicion;
    }
    void gestionarVariantesModoSilencioso(const TListaPtr& listadoVariantesContenido) override
    {
        grabar(QStringLiteral("gestionarVariantesModoSilencioso(%1)").arg(t(listadoVariantesContenido)));
    }
    void actualizarBarraProgresoConexion(int32_t posicion) override
    {
        grabar(QStringLiteral("actualizarBarraProgresoConexion(%1)").arg(posicion));
    }
    void guardarConectorEnMemoria() override { v("guardarConectorEnMemoria"); }
    void showKorvexticketWindow() override { v("showKorvexticketWindow"); }
    void guargarGenericPath(const QString& pathGEneric) override { s("guargarGenericPath", pathGEneric); }
    void mostrarMensajeInformacionAceptarCancelar_DATA_COM(const QString& sms) override
    {
        s("mostrarMensajeInformacionAceptarCancelar_DATA_COM", sms);
    }
    // The result is fixed at 0 and, unlike the two scan calls above, does not follow respuestaVSS.
    int32_t establecerSistemaConcretoSegundaIdentificacion(const QString& parametroIdentificacion) override
    {
        s("establecerSistemaConcretoSegundaIdentificacion", parametroIdentificacion);
        return 0;
    }

private:
    void v(const char* operacion) { grabar(QString::fromLatin1(operacion) + QStringLiteral("()")); }
    // Logs calls with one text, filling name and text in a single pass: s("guargarGenericPath",
    // "a/b") gives guargarGenericPath(a/b).
    void s(const char* operacion, const QString& texto)
    {
        grabar(QStringLiteral("%1(%2)").arg(QString::fromLatin1(operacion), texto));
    }
};

// Logs a step by its code, so a test can follow the sequence of steps shown. A null step logs -1,
// which looks the same as a step whose code is -1.
class ExtraTestGrabadora : public Grabadora, public IExtraTest_DATA_COM {
public:
    void mostrarPaso_DATA_COM(const TPasoPtr& paso) override
    {
        grabar(QStringLiteral("mostrarPaso_DATA_COM(%1)").arg(paso ? paso->getCodPaso() : -1));
    }
    void finalizarAccion_DATA_COM() override { grabar(QStringLiteral("finalizarAccion_DATA_COM()")); }
};

// Uses the same step notation as ExtraTestGrabadora, but keeps a separate log, so connection steps
// do not mix with those of an action.
class PasoConexionGrabadora : public Grabadora, public IPasoConexion_DATA_COM {
public:
    void mostrarPasoConexion_DATA_COM(const TPasoPtr& paso) override
    {
        grabar(QStringLiteral("mostrarPasoConexion_DATA_COM(%1)").arg(paso ? paso->getCodPaso() : -1));
    }
    void finalizarConexion() override { grabar(QStringLiteral("finalizarConexion()")); }
};

// Has no answers to set: the log holds the three device texts exactly in the order PN, SN, FW.
class DatosVCIGrabadora : public Grabadora, public IDatosVCI_DATA_COM {
public:
    void setDatosDispositivo(const QString& PN, const QString& SN, const QString& FW) override
    {
        grabar(QStringLiteral("setDatosDispositivo(%1, %2, %3)").arg(PN, SN, FW));
    }
};

// Logs measure requests and the accept and cancel calls in one sequence, so a test can check which
// came first. Lists are reduced to their length; which measures they held is not kept.
class CVGrabadora : public Grabadora, public ICV_DATA_COM {
public:
    void consultarValores_DATA_COM(const TListaPtr& listaMedidas) override
    {
        l("consultarValores_DATA_COM", listaMedidas);
    }
    void consultarValoresGraficas_DATA_COM(const TListaPtr& listaMedidas) override
    {
        l("consultarValoresGraficas_DATA_COM", listaMedidas);
    }
    void consultarValoresMedidasDisponiblesRP1210_DATA_COM(const TListaPtr& listaMedidas) override
    {
        l("consultarValoresMedidasDisponiblesRP1210_DATA_COM", listaMedidas);
    }
    // Logs only whether a display was given, unlike the list calls around it, which log a count.
    void consultarSystemDisplay_DATA_COM(const TSystemDisplayPtr& systemDisplay) override
    {
        grabar(QStringLiteral("consultarSystemDisplay_DATA_COM(%1)").arg(t(systemDisplay)));
    }
    void cancelarMedidas_DATA_COM() override { v("cancelarMedidas_DATA_COM"); }
    void aceptarMedidas_DATA_COM() override { v("aceptarMedidas_DATA_COM"); }
    void cancelarMedidasGraficas_DATA_COM() override { v("cancelarMedidasGraficas_DATA_COM"); }
    void aceptarMedidasGraficas_DATA_COM() override { v("aceptarMedidasGraficas_DATA_COM"); }
    void actualizarValoresPaginaSystemDisplay(const TListaPtr& listaAreas) override
    {
        l("actualizarValoresPaginaSystemDisplay", listaAreas);
    }
    void aceptarMedidasDisplay_DATA_COM() override { v("aceptarMedidasDisplay_DATA_COM"); }
    void terminarAccionSD() override { v("terminarAccionSD"); }

private:
    void v(const char* operacion) { grabar(QString::fromLatin1(operacion) + QStringLiteral("()")); }
    // A null list and an empty one stay distinct: null logs nil, empty logs 0, and a list of three
    // logs 3. The count is taken during the call, so later changes to the list do not alter the
    // entry.
    void l(const char* operacion, const TListaPtr& lista)
    {
        grabar(QStringLiteral("%1(%2)").arg(QString::fromLatin1(operacion),
                                            lista ? QString::number(lista->numElementos())
                                                  : QStringLiteral("nil")));
    }
};

// Logs the number of measures shown, with nil for a null list, in the same notation as
// CVGrabadora; the values themselves are not kept.
class MedidasGrabadora : public Grabadora, public IMedidas_DATA_COM {
public:
    void mostrarMedidasDATA_COM(const TListaPtr& listaMedidas) override
    {
        grabar(
            QStringLiteral("mostrarMedidasDATA_COM(%1)")
                .arg(listaMedidas ? QString::number(listaMedidas->numElementos()) : QStringLiteral("nil")));
    }
};

// Logs diagnosis steps by code and additional information by its own code, with -1 and nil
// standing for null pointers.
class DiagnosisGrabadora : public Grabadora, public IDiagnosis_DATA_COM {
public:
    void mostrarErroresDiagnosis_DATA_COM(const TPasoPtr& paso) override
    {
        grabar(QStringLiteral("mostrarErroresDiagnosis_DATA_COM(%1)").arg(paso ? paso->getCodPaso() : -1));
    }
    // Echoes the value already held by info, so a test controls the answer through the object it
    // passes in. A null info is logged as nil and answered with a null string.
    QString getValorInfoAdicional(const TInfoAdicionalDataComPtr& info) override
    {
        grabar(QStringLiteral("getValorInfoAdicional(%1)")
                   .arg(info ? info->getCodigo() : QStringLiteral("nil")));
        return info ? info->getValue() : QString();
    }
    // Answers with a null string even when info is present, so text built from value and unit has
    // no unit part here.
    QString getUnidadInfoAdicional(const TInfoAdicionalDataComPtr& info) override
    {
        grabar(QStringLiteral("getUnidadInfoAdicional(%1)")
                   .arg(info ? info->getCodigo() : QStringLiteral("nil")));
        return QString();
    }
};

// Logs the action tree, the actions and the display calls without carrying any of them out:
// realizarAccion_DATA_COM starts nothing, and desconectarSistema_DATA_COM changes no state.
class AccionesGrabadora : public Grabadora, public IAcciones_DATA_COM {
public:
    // The answer of finalizarFuncionEspecial. Calling that method does not change it, so code that
    // repeats the call until it gets true needs the test to set this first.
    bool funcionEspecialFinalizada = false;

    void mostrarArbolAcciones(const TArbolPtr& arbolAcciones) override
    {
        grabar(QStringLiteral("mostrarArbolAcciones(%1)").arg(t(arbolAcciones)));
    }
    void desconectarSistema_DATA_COM() override { grabar(QStringLiteral("desconectarSistema_DATA_COM()")); }
    // The action is logged as obj or nil; the number next to it is the codigoAccion argument, not
    // a code read from the action.
    void realizarAccion_DATA_COM(const TAccionPtr& accion, int32_t codigoAccion) override
    {
        grabar(QStringLiteral("realizarAccion_DATA_COM(%1, %2)").arg(t(accion)).arg(codigoAccion));
    }
    void mostrarDisplay(int32_t tipoVisualizacion, const QByteArray& textos) override
    {
        // Latin-1 maps each byte to one character, so bytes above 0x7F are neither dropped nor
        // merged: 0xE9 is logged as é. Text in UTF-8 would show one character per byte.
        grabar(
            QStringLiteral("mostrarDisplay(%1, %2)").arg(tipoVisualizacion).arg(QString::fromLatin1(textos)));
    }
    void establecerRutaAccion(const QString& rutaAccion) override
    {
        grabar(QStringLiteral("establecerRutaAccion(%1)").arg(rutaAccion));
    }
    bool finalizarFuncionEspecial() override
    {
        grabar(QStringLiteral("finalizarFuncionEspecial()"));
        return funcionEspecialFinalizada;
    }
};

} // namespace korvex::test
