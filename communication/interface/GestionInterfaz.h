// The user-interface dispatch of the classic road: the small routines through which the communication
// states, the error handler, the wait manager and the request builders drive the main form and its
// screens. It holds no state: every routine reads and writes the main form installed through
// establecerFormularioPrincipal, and does nothing (answering false, 0 or an empty text) while none is
// installed. User-interface thread only; the routines that pump messages say so.
#pragma once

#include "mainwindow/services/FormularioPrincipal.h"

#include "foundation/types/Lista.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace korvex {

class TInforme;

class TGestionInterfaz {
public:
    // Every informative text is written with these settings.
    static constexpr int32_t kAlineacion = 3;
    static constexpr int32_t kTamLetra = 13;
    static constexpr int32_t kColorLetra = 2;
    static constexpr int32_t kFormaEscribir = 2;

    // --- Screen loaders: the layout on the frame, the main form's loader, then the text where named.
    void cargarConsultarValores1() const;
    void cargarConsultarValores2(const QString& texto) const;
    void cargarConsultarValores3(const QString& texto) const;
    // The text goes to the frame's "processing" line.
    void cargarConsultarValores4(const QString& texto) const;
    void cargarConsultarValores5() const;
    void cargarConsultarValores7() const;
    void cargarMedirValores1() const;
    void cargarMedirValores2(const QString& texto) const;
    void cargarMedirValores3(const QString& texto) const;
    void cargarInteraccion1() const;
    void cargarInteraccion2(const QString& texto) const;
    void cargarInteraccion3(const QString& texto) const;
    void cargarInteraccionTotal1() const;
    void cargarInteraccionTotal3(const QString& texto) const;
    void cargarDiagnosis1() const;
    void cargarDiagnosis2(const QString& texto, bool checkVAL) const;
    void cargarDiagnosis3(const QString& texto, bool checkVAL) const;
    void cargarDiagnosis4() const;
    void cargarDiagnosis5(const QString& texto) const;

    // --- Questions of the VCI: the layout-2 screen, then the Accept and Cancel buttons.
    void preguntarDiagnosis(const QString& texto, bool aceptar, bool cancelar) const;
    void preguntarConsultarValores(const QString& texto, bool aceptar, bool cancelar) const;
    void preguntarMedirValores(const QString& texto, bool aceptar, bool cancelar) const;
    void preguntarInteraccion(const QString& texto, bool aceptar, bool cancelar) const;

    // --- Locks.
    void bloquearDiagnosis(bool bloqueo) const;
    void bloquearConsultarValores(bool bloqueo) const;
    void bloquearMedirValores(bool bloqueo) const;
    void bloquearInteraccion(bool bloqueo) const;
    void bloquearFormulario(bool bloqueo) const;

    // --- Resets and closing.
    void cerrarComunicacion() const;
    void finalizarAccion() const;
    void resetearErrorComunicacion() const;
    void resetearTrasError(int32_t codigo) const;
    void resetearSiInfoTecnica() const;
    void volverDeTipoAccion() const;
    void resetearFrameMostrado() const;
    // Closes the connection through the facade, drops the request in progress and closes the
    // communication screen; 2.
    int32_t abortarComunicacion() const;

    // --- Waits and progress.
    void mostrarTextoEspera(int32_t configEspera, const QString& texto) const;
    void cerrarEspera() const;
    void cerrarEsperas() const;
    // An endless wait with the text.
    void comenzarEsperaTexto(const QString& texto) const;
    // Pumps messages once.
    void mostrarProgresoConexion(int32_t posicion, const QString& texto, bool mostrarTexto) const;
    // True on the screens that take no wait (MEDIDASDINAMICAS, NUEVOGRUPOMEDIDAS).
    bool pantallaSinEspera() const;
    void bloquearBotonesInteraccion(bool bloquear) const;

    // --- Messages.
    void escribirMensajeInformacion(const QString& texto, bool checkVAL) const;
    // Shown unless the form's ocultarError is set, which it then clears; the host adapter's reply flag
    // gets the code's negative value in every case.
    void mostrarErrorComunicacion(const QString& titulo, const QString& texto, int32_t codError, bool checkVAL) const;
    void mostrarMensajeError(const QString& titulo, const QString& texto, bool checkVAL) const;
    // The J1850 help question; the user's answer (false without a form).
    bool preguntarAyudaJ1850() const;
    // A two-button question with the given texts: true when the user accepts, false on cancel or
    // without a form.
    bool mostrarMensajePregunta(const QString& titulo, const QString& texto, const QString& aceptar,
                                const QString& cancelar) const;
    // Hands a finished session report and the preview flag to the screen side; whether it took the
    // report. No screen takes reports on this road yet, so the answer is false.
    bool exportarInforme(const std::shared_ptr<TInforme>& informe, bool vistaPrevia) const;
    // The adapter's reply flag for a communication error code.
    static int32_t valorMutexError(int32_t codError);

    // --- Screens after a detection or a connection.
    // Pumps messages.
    void cargarPantallaTipoAccion() const;
    void cargarPantallaMenuSeleccion() const;
    void cargarMedidasDinamicas(const TListaPtr& lista) const;
    bool mostrarMenuVariantesContenido(const TListaPtr& lista) const;
    void mostrarMenuVariantesFirmware(const TListaPtr& lista) const;
    // Pumps messages when mids holds entries.
    void mostrarSystemScan(const QStringList& mids, const QStringList& numErrores) const;
    // Kind 4 pumps messages. True.
    bool finalizarSistemasPresentes(int32_t tipo) const;

    // --- Services used outside the communication side.
    bool visualizandoInfoTecnica() const;
    QString obtenerVersionFWPlantilla() const;
    void guardarMACDispositivo(int32_t resultado, const QString& mac) const;
    // Hands the Bluetooth stack chosen on the main form to the connection library.
    bool establecerPilaBluetooth() const;
    // The main form when nombreClase is its class name exactly; null otherwise.
    IFormularioPrincipalPtr obtenerFormulario(const QString& nombreClase) const;
    // The setup project of the application information as decimal text, enciphered for the trace.
    QString obtenerInfoAplicacionEncriptada() const;
};

// The dispatch of the running control.
const TGestionInterfaz& gestionInterfaz();

} // namespace korvex
