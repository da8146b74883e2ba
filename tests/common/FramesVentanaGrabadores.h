// Recording stand-ins of the screen frames the main window reads for its bar and its Continue handler:
// each is a frame of the window (a TFrameBase) with the neighbour's interface, answering what the test
// sets and recording the calls it gets.
#pragma once

#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/services/FramesVentana.h"
#include "screens/selection/services/FramesVentanaSeleccion.h"
#include "techinfo/services/FrameServiceVentana.h"

#include <QStringList>

namespace korvex::test {

// Lets a test steer window code through plain public fields: a query returns its field's current
// value, and nothing is computed or drawn. The non-const calls that ask a frame to act or show
// something append their bare name to llamadas, in call order. The const queries leave no trace,
// so an empty llamadas does not prove that a frame was never consulted.
class FrameTipoAccionGrabador : public TFrameBase, public IFrame_TipoAccionVentana {
public:
    explicit FrameTipoAccionGrabador(QWidget* owner) : TFrameBase("TFrame_TipoAccion", owner) {}
    bool mostrarStore() override
    {
        llamadas << "mostrarStore";
        return store;
    }
    bool mostrarTimeProfile() override
    {
        llamadas << "mostrarTimeProfile";
        return timeProfile;
    }
    void obtenerValoresDiagnosisInforme() override { llamadas << "obtenerValoresDiagnosisInforme"; }
    bool store = false;
    bool timeProfile = false;
    QStringList llamadas;
};

class FrameBotonIVGrabador : public TFrameBase, public IFrame_BotonIVVentana {
public:
    FrameBotonIVGrabador(const QString& clase, QWidget* owner) : TFrameBase(clase, owner) {}
    bool showBotonIV() const override { return iv; }
    bool iv = false;
};

class FrameMedidasDinamicasGrabador : public TFrameBase, public IFrame_MedidasDinamicasVentana {
public:
    explicit FrameMedidasDinamicasGrabador(QWidget* owner) : TFrameBase("TFrame_MedidasDinamicas", owner) {}
    bool modoAutomatico() const override { return automatico; }
    bool automatico = false;
};

class FrameUltimosVehiculosGrabador : public TFrameBase, public IFrame_UltimosVehiculosVentana {
public:
    explicit FrameUltimosVehiculosGrabador(QWidget* owner) : TFrameBase("TFrame_UltimosVehiculos", owner) {}
    bool esVolvoMack() const override { return volvoMack; }
    void AdvListGrid_UltimosVehiculosClick() override { llamadas << "AdvListGrid_UltimosVehiculosClick"; }
    int32_t getIdDenComercial() const override { return idDenComercial; }
    bool tieneVSSVIN() const override { return vssVIN; }
    bool diferenteVIN() const override { return vinDiferente; }
    // Leaves no entry in llamadas; a test sees the call through vinDiferente, which diferenteVIN()
    // then reports back.
    void setDiferenteVIN(bool valor) override { vinDiferente = valor; }
    QString VINSel() const override { return vin; }
    void mostrarMensajeVIN() override { llamadas << "mostrarMensajeVIN"; }
    bool volvoMack = false;
    int32_t idDenComercial = -1;
    bool vssVIN = false;
    bool vinDiferente = false;
    QString vin;
    QStringList llamadas;
};

class FrameServiceGrabador : public TFrameBase, public IFrame_ServiceVentana {
public:
    explicit FrameServiceGrabador(QWidget* owner) : TFrameBase("TFrame_Service", owner) {}
    // Only the id equal to marcado counts as checked. With marcado = 5, id 5 gives "YES" and the
    // comment "checked", while id 6 gives "NO" and a null string.
    QString estaChequeado(int32_t id) const override { return id == marcado ? "YES" : "NO"; }
    QString getComentarios(int32_t id) const override { return id == marcado ? "checked" : QString(); }
    // The initial -1 matches no id from 0 upwards, but a query for id -1 itself would answer
    // "YES".
    int32_t marcado = -1;
};

} // namespace korvex::test
