// Recording stand-ins for the main form, its screen frames, the host adapter and the central error
// handler behind the services the classic communication road calls. Every call goes, in order, into
// one shared list as "operation(arguments)" (frames prefixed with their field name), so a test sees the
// whole sequence across form and frames. The form keeps its two wait panels' visibility as a form does.
#pragma once

#include "communication/errors/ErrorComunicacion.h"
#include "host/services/AdaptadorActiveX.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include <QStringList>

#include <memory>

namespace korvex::test {

using RegistroLlamadas = std::shared_ptr<QStringList>;

// Booleans enter the recorded text as words, so an expected call reads "bloquear(true)" and not
// "bloquear(1)".
inline QString b(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

// Only the size of a list is recorded: null gives "nil", an empty list "lista(0)" and three
// elements "lista(3)". Two different lists of equal size look the same in the record.
inline QString lista(const TListaPtr& l)
{
    return l ? QStringLiteral("lista(%1)").arg(l->numElementos()) : QStringLiteral("nil");
}

// Holds the shared list and the name put before each call. Several frames can hold the same list,
// which is what keeps their calls in one sequence.
class FrameGrabador {
public:
    FrameGrabador(RegistroLlamadas r, QString nombre) : r_(std::move(r)), nombre_(std::move(nombre)) {}

protected:
    // The + operators bind before <<, so one joined entry is appended, not three: "bloquear(true)"
    // on frame_Diagnosis becomes "frame_Diagnosis.bloquear(true)". The list pointer is
    // dereferenced unchecked and must not be null.
    void grabar(const QString& llamada) { *r_ << nombre_ + "." + llamada; }

private:
    RegistroLlamadas r_;
    QString nombre_;
};

// Implements the three calls that the communication frames share, once for whichever interface is
// given as Base. FrameGrabador is a protected base, so derived recorders can use `grabar` while
// tests can't call it on a frame. The inherited constructor takes the list and the frame name.
template <typename Base>
class FrameComunicacionGrabador : public Base, protected FrameGrabador {
public:
    using FrameGrabador::FrameGrabador;
    void bloquear(bool bloqueo) override { grabar(QStringLiteral("bloquear(%1)").arg(b(bloqueo))); }
    void configurarTipoGrafico(int32_t t) override { grabar(QStringLiteral("configurarTipoGrafico(%1)").arg(t)); }
    void escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado, int32_t alineacion,
                                    int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir) override
    {
        // The three texts fill %1 to %3 in one step, then each number takes the lowest marker
        // left. Text "Hola", true, false, 1, 12, 0 and 2 give
        // "escribirMensajeInformativo(Hola,true,false,1,12,0,2)".
        grabar(QStringLiteral("escribirMensajeInformativo(%1,%2,%3,%4,%5,%6,%7)")
                   .arg(texto, b(negrita), b(subrayado))
                   .arg(alineacion)
                   .arg(tamLetra)
                   .arg(colorLetra)
                   .arg(formaEscribir));
    }
};

class Frame_ConsultarValoresGrabador : public FrameComunicacionGrabador<IFrame_ConsultarValores> {
public:
    using FrameComunicacionGrabador::FrameComunicacionGrabador;
    void escribirMensajeProcesando(const QString& texto) override
    {
        grabar(QStringLiteral("escribirMensajeProcesando(%1)").arg(texto));
    }
};

class Frame_InteraccionGrabador : public FrameComunicacionGrabador<IFrame_Interaccion> {
public:
    using FrameComunicacionGrabador::FrameComunicacionGrabador;
    void setBotonHabilitado(TBotonInteraccion boton, bool habilitado) override
    {
        // The enum value is the index into this table, so the names must stay in the order of
        // TBotonInteraccion and the value must lie between 0 and 4. Value 4 with false is recorded
        // as "frame_Interaccion.RoundButton_CambiarEje.Enabled(false)".
        static const char* nombres[] = {"RoundButton_Opc1", "RoundButton_Opc2", "RoundButton_Opc3",
                                        "RoundButton_Opc4", "RoundButton_CambiarEje"};
        grabar(QStringLiteral("%1.Enabled(%2)").arg(nombres[static_cast<int>(boton)], b(habilitado)));
    }
};

class Frame_DiagnosisGrabador : public FrameComunicacionGrabador<IFrame_Diagnosis> {
public:
    using FrameComunicacionGrabador::FrameComunicacionGrabador;
    void set_checkVAL(bool checkVAL) override { grabar(QStringLiteral("set_checkVAL(%1)").arg(b(checkVAL))); }
};

// Built directly on FrameGrabador, because its interface is not one of those that take the shared
// communication calls.
class Frame_TipoAccionGrabador : public IFrame_TipoAccion, protected FrameGrabador {
public:
    using FrameGrabador::FrameGrabador;
    int32_t cargarTipoAcciones(const TArbolPtr& arbol) override
    {
        // A tree is recorded by the number of direct children of its root, deeper levels not
        // counted; a null tree gives "nil". A tree that is passed must have a root, as it is
        // dereferenced.
        grabar(QStringLiteral("cargarTipoAcciones(%1)")
                   .arg(arbol ? QStringLiteral("arbol(%1)").arg(arbol->getRoot()->countChild())
                              : QStringLiteral("nil")));
        // The answer is fixed at 1, whatever the tree holds, null included.
        return 1;
    }
};

class Frame_IdentificacionAutomaticaGrabador : public IFrame_IdentificacionAutomatica, protected FrameGrabador {
public:
    using FrameGrabador::FrameGrabador;
    void restablecerFrame() override { grabar(QStringLiteral("restablecerFrame()")); }
};

// Adds nothing to the events interface; it exists so that the form has a non-null events object to
// hand out.
class EventosHost : public IAXKorvex_TruckEvents {};

// Operations append to the shared list, while the getters answer from the public fields below and
// leave no entry. A test sets those fields before running the code, and reading them does not
// disturb the recorded order.
class FormularioPrincipalGrabador : public IFormularioPrincipal {
    // First, so that the frames below get it.
    RegistroLlamadas r_;

public:
    // Without an argument the form makes its own list; others join it through `registro()`.
    explicit FormularioPrincipalGrabador(RegistroLlamadas r = std::make_shared<QStringList>()) : r_(std::move(r)) {}

    // What the form answers.
    TFrameActual frameActual = INICIAL;
    // The two panel flags are changed by the show and close calls below, but a test can also set
    // them directly to start with a panel already open.
    bool panelEspera = false;
    bool panelEsperaConexion = false;
    bool ocultarError = false;
    bool cerrarInfoTecnica = false;
    int32_t pilaBT = 0;
    QString versionFW;
    bool infoTecnica = false;
    // The answer mostrarMensajeInformativo gives; set it to false to follow the path where the
    // user declines.
    bool respuestaInformativo = true;
    // Set to null, it makes getFEvents return null, and passing that on to the recording adapter
    // is logged as "nil".
    IAXKorvex_TruckEventsPtr eventos = std::make_shared<EventosHost>();
    // When false, the seven frame accessors return null, as if no frame had been created. The
    // frame objects below still exist and can be used directly.
    bool conFrames = true;

    // Hands out the pointer itself, so an adapter or error handler built with it writes into this
    // same sequence.
    const RegistroLlamadas& registro() const { return r_; }
    // Returns a copy: calls recorded afterwards do not appear in a list already taken.
    QStringList llamadas() const { return *r_; }
    // Empties the list for whoever shares it, so the entries of the adapter and the error handler
    // go too. The state fields, such as the panel flags, keep their values.
    void olvidar() { r_->clear(); }

    // These names become the prefixes of the entries, so expected texts in the tests depend on
    // them exactly.
    Frame_TipoAccionGrabador tipoAccion{r_, "frame_TipoAccion"};
    Frame_DiagnosisGrabador diagnosis{r_, "frame_Diagnosis"};
    Frame_ConsultarValoresGrabador consultarValores{r_, "frame_ConsultarValores"};
    // The plain template is enough here, since this interface needs no call beyond the shared
    // ones.
    FrameComunicacionGrabador<IFrame_MedirValores> medirValores{r_, "frame_MedirValores"};
    Frame_InteraccionGrabador interaccion{r_, "frame_Interaccion"};
    FrameComunicacionGrabador<IFrame_InteraccionTotal> interaccionTotal{r_, "frame_InteraccionTotal"};
    Frame_IdentificacionAutomaticaGrabador identificacion{r_, "frame_IdentificacionAutomatica"};

    void setBotonHabilitado(TBotonPrincipal boton, bool habilitado) override
    {
        // Calls on the form carry no prefix: disabling the back button gives
        // "RoundButton_Back.Enabled(false)", which sets it apart from a button of a frame.
        g(QStringLiteral("%1.Enabled(%2)").arg(nombre(boton), b(habilitado)));
    }
    void enfocarBoton(TBotonPrincipal boton) override { g(QStringLiteral("%1.SetFocus()").arg(nombre(boton))); }
    bool panelEsperaVisible() const override { return panelEspera; }
    bool panelEsperaConexionVisible() const override { return panelEsperaConexion; }
    TFrameActual getFrameActual() const override { return frameActual; }
    bool getOcultarError() const override { return ocultarError; }
    // Stored without an entry in the list, so a test checks it through the field, not through the
    // sequence.
    void setOcultarError(bool o) override { ocultarError = o; }
    bool getCerrarInfoTecnica() const override { return cerrarInfoTecnica; }
    IAXKorvex_TruckEventsPtr getFEvents() const override { return eventos; }
    // The pointer refers to a member of this form, so it is valid only while the form lives and
    // must not be deleted by the caller.
    IFrame_TipoAccion* frame_TipoAccion() override { return conFrames ? &tipoAccion : nullptr; }
    IFrame_Diagnosis* frame_Diagnosis() override { return conFrames ? &diagnosis : nullptr; }
    IFrame_ConsultarValores* frame_ConsultarValores() override { return conFrames ? &consultarValores : nullptr; }
    IFrame_MedirValores* frame_MedirValores() override { return conFrames ? &medirValores : nullptr; }
    IFrame_Interaccion* frame_Interaccion() override { return conFrames ? &interaccion : nullptr; }
    IFrame_InteraccionTotal* frame_InteraccionTotal() override { return conFrames ? &interaccionTotal : nullptr; }
    IFrame_IdentificacionAutomatica* frame_IdentificacionAutomatica() override
    {
        return conFrames ? &identificacion : nullptr;
    }

    void anteriorFrame() override { g("anteriorFrame()"); }
    void cargarTipoAccion() override { g("cargarTipoAccion()"); }
    void cargarMenuSeleccion() override { g("cargarMenuSeleccion()"); }
    void cargarConsultarValores() override { g("cargarConsultarValores()"); }
    void cargarMedirValores() override { g("cargarMedirValores()"); }
    void cargarInteraccion() override { g("cargarInteraccion()"); }
    void cargarInteraccionTotal() override { g("cargarInteraccionTotal()"); }
    void cargarDiagnosis() override { g("cargarDiagnosis()"); }
    void cargarSystemScan() override { g("cargarSystemScan()"); }
    void cargarModelosSAE() override { g("cargarModelosSAE()"); }
    void cargarMedidasDinamicas(const TListaPtr& l) override { g(QStringLiteral("cargarMedidasDinamicas(%1)").arg(lista(l))); }
    void cerrarFrameMostradoComunicacion(bool o) override
    {
        g(QStringLiteral("cerrarFrameMostradoComunicacion(%1)").arg(b(o)));
    }
    void resetearFrameMostrado(bool o) override { g(QStringLiteral("resetearFrameMostrado(%1)").arg(b(o))); }
    void resetearDesconexion() override { g("resetearDesconexion()"); }
    void reseteoFinalAccion() override { g("reseteoFinalAccion()"); }
    void reseteoErrorComunicacion(int32_t t) override { g(QStringLiteral("reseteoErrorComunicacion(%1)").arg(t)); }
    void cargarAyuda(int32_t idAyuda, bool switchVisible, int32_t idMedida, const TAyudaPtr& ayuda) override
    {
        // Of the help object only its presence is recorded, "ayuda" or "nil", not its contents.
        g(QStringLiteral("cargarAyuda(%1,%2,%3,%4)").arg(idAyuda).arg(b(switchVisible)).arg(idMedida)
              .arg(ayuda ? QStringLiteral("ayuda") : QStringLiteral("nil")));
    }
    void mostrarMenuVariantes(const TListaPtr& l, bool fw) override
    {
        g(QStringLiteral("mostrarMenuVariantes(%1,%2)").arg(lista(l), b(fw)));
    }
    int32_t getPilaBT() const override { return pilaBT; }
    void habilitarAceptar_Cancelar(bool a, bool c) override
    {
        g(QStringLiteral("habilitarAceptar_Cancelar(%1,%2)").arg(b(a), b(c)));
    }
    void habilitarBotonSwitch() override { g("habilitarBotonSwitch()"); }
    void bloquear(bool bloqueo) override { g(QStringLiteral("bloquear(%1)").arg(b(bloqueo))); }
    void mensajeError(const QString& cabecera, const QString& texto, int32_t codError, bool checkVAL) override
    {
        g(QStringLiteral("mensajeError(%1,%2,%3,%4)").arg(cabecera, texto).arg(codError).arg(b(checkVAL)));
    }
    void mensajeInformacion(const QString& sms, bool checkVAL) override
    {
        g(QStringLiteral("mensajeInformacion(%1,%2)").arg(sms, b(checkVAL)));
    }
    void mostrarMensajeError(const QString& cabecera, const QString& texto, bool checkVAL) override
    {
        g(QStringLiteral("mostrarMensajeError(%1,%2,%3)").arg(cabecera, texto, b(checkVAL)));
    }
    void mostrarMensajeInformacion(const QString& sms, bool checkVAL, bool mostrarCheck) override
    {
        g(QStringLiteral("mostrarMensajeInformacion(%1,%2,%3)").arg(sms, b(checkVAL), b(mostrarCheck)));
    }
    bool mostrarMensajeInformativo(const QString& cabecera, const QString& texto, const QString& aceptar,
                                   const QString& cancelar) override
    {
        // Returns at once with the stored answer instead of waiting for a user, so code that asks
        // a question can run unattended.
        g(QStringLiteral("mostrarMensajeInformativo(%1,%2,%3,%4)").arg(cabecera, texto, aceptar, cancelar));
        return respuestaInformativo;
    }
    void mostrarEspera(const QString& sms, bool reiniciar) override
    {
        // Makes panelEsperaVisible answer true until cerrarEspera. A second call leaves the flag
        // as it is but adds another entry.
        panelEspera = true;
        g(QStringLiteral("mostrarEspera(%1,%2)").arg(sms, b(reiniciar)));
    }
    void actualizarMensajeEspera(const QString& sms) override { g(QStringLiteral("actualizarMensajeEspera(%1)").arg(sms)); }
    void cerrarEspera() override
    {
        // Only this panel closes; the connection panel has its own flag and its own close call.
        panelEspera = false;
        g("cerrarEspera()");
    }
    void mostrarMensajeEspera(int32_t config, const QString& sms) override
    {
        // Sets the connection panel's flag, which stays true through progress updates until
        // cerrarEsperaConexion.
        panelEsperaConexion = true;
        g(QStringLiteral("mostrarMensajeEspera(%1,%2)").arg(config).arg(sms));
    }
    void actualizarBarraProgresoConexion(int32_t p) override
    {
        g(QStringLiteral("actualizarBarraProgresoConexion(%1)").arg(p));
    }
    void cerrarEsperaConexion() override
    {
        panelEsperaConexion = false;
        g("cerrarEsperaConexion()");
    }
    QString obtenerVersionFWDesigntemplate() const override { return versionFW; }
    bool visualizandoInfoTecnica() const override { return infoTecnica; }

private:
    static QString nombre(TBotonPrincipal boton)
    {
        switch (boton) {
        case TBotonPrincipal::RoundButton_Continue:
            return QStringLiteral("RoundButton_Continue");
        case TBotonPrincipal::RoundButton_Back:
            return QStringLiteral("RoundButton_Back");
        case TBotonPrincipal::ImageButton_Switch:
            break;
        }
        // Reached through the break of ImageButton_Switch, and also by a value outside the three
        // cases, so the function returns a name on each path.
        return QStringLiteral("ImageButton_Switch");
    }
    // Writes to the same list as the frames' `grabar`, but without a prefix.
    void g(const QString& llamada) { *r_ << llamada; }
};

// The host adapter: records into the same list as "adaptador.operation(arguments)".
class AdaptadorActiveXGrabador : public IAdaptadorActiveX {
public:
    // Needs a non-null list, normally the form's, so that adapter calls fall in their place among
    // the form's calls.
    explicit AdaptadorActiveXGrabador(RegistroLlamadas r) : r_(std::move(r)) {}
    // What conectar returns; a test changes it to play another outcome of the connection.
    int32_t resultadoConectar = 1;
    int32_t mutex = 0;
    // The record only tells "FEvents" from "nil"; this keeps the object itself, so a test can
    // check which one was passed. It also shares ownership, keeping that object alive.
    IAXKorvex_TruckEventsPtr ultimosEventos;
    int32_t conectar(const IAXKorvex_TruckEventsPtr& fEvents, bool diagnosisDirecta) override
    {
        ultimosEventos = fEvents;
        *r_ << QStringLiteral("adaptador.conectar(%1,%2)").arg(fEvents ? "FEvents" : "nil", b(diagnosisDirecta));
        return resultadoConectar;
    }
    void setMutex(int32_t m) override
    {
        // Holds the last value set, while the list keeps the whole series of changes.
        mutex = m;
        *r_ << QStringLiteral("adaptador.setMutex(%1)").arg(m);
    }
    // Kept, not recorded: every central error writes it.
    int32_t estadoActivacion = 1;
    void setEstadoActivacion(int32_t v) override { estadoActivacion = v; }
    // State 0 alone counts as an activation in progress. The initial 1 therefore answers false,
    // and setEstadoActivacion(0) turns it to true.
    bool hayActivacionEnProceso() const override { return estadoActivacion == 0; }

private:
    RegistroLlamadas r_;
};

// The central error handler: records "gestionarErrorComunicacion(code)".
class GestionErroresGrabador : public IGestionErrores {
public:
    explicit GestionErroresGrabador(RegistroLlamadas r) : r_(std::move(r)) {}
    // Only the code is noted: no message is shown and no state is reset, so such reactions are
    // missing from the sequence when this handler is installed.
    void gestionarErrorComunicacion(int32_t codigo) override
    {
        *r_ << QStringLiteral("gestionarErrorComunicacion(%1)").arg(codigo);
    }

private:
    RegistroLlamadas r_;
};

// Installs a recording form, adapter and error handler for one test, and removes them at the end.
class InterfazGrabadora {
public:
    InterfazGrabadora()
        : formulario(std::make_shared<FormularioPrincipalGrabador>()),
          adaptador(std::make_shared<AdaptadorActiveXGrabador>(formulario->registro())),
          errores(std::make_shared<GestionErroresGrabador>(formulario->registro()))
    {
        // From here on, code that asks for these services gets the recorders, so the object has to
        // be created before the code under test runs.
        establecerFormularioPrincipal(formulario);
        establecerAdaptadorActiveX(adaptador);
        establecerGestionErrores(errores);
    }
    ~InterfazGrabadora()
    {
        // Uninstalls in the reverse order of the constructor. It sets null and does not bring back
        // what was installed before, so two of these objects must not overlap: the end of one
        // would remove the services of the other.
        establecerGestionErrores(nullptr);
        establecerAdaptadorActiveX(nullptr);
        establecerFormularioPrincipal(nullptr);
    }
    // A copy would share the recorders, and its destructor would uninstall them while the first
    // object is still in use.
    InterfazGrabadora(const InterfazGrabadora&) = delete;
    InterfazGrabadora& operator=(const InterfazGrabadora&) = delete;

    QStringList llamadas() const { return formulario->llamadas(); }
    void olvidar() { formulario->olvidar(); }

    // Must stay declared before the other two: members are initialised in declaration order, and
    // both take their list from `formulario->registro()`. Being shared pointers, they keep the
    // recorders readable for the test as long as this object lives.
    std::shared_ptr<FormularioPrincipalGrabador> formulario;
    std::shared_ptr<AdaptadorActiveXGrabador> adaptador;
    std::shared_ptr<GestionErroresGrabador> errores;
};

} // namespace korvex::test
