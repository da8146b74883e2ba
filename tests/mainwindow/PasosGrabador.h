// The steps of a screen change recorded as text ("Bar CONEXIONES", "Change CONEXIONES Frame_Sockets",
// "cargarFrame", "Keys"); with `ventana` set the steps are also done on the window.
#pragma once

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include <QStringList>

namespace korvex::test {

// Stands behind the flow as its step interface and appends one line of text to `pasos` for each
// call, in call order, so that a test can compare a whole sequence with one list. With a window in
// `v_`, the bar, first-use and screen-change steps are also passed on to it. With just
// `ventanaSinPasos`, frames are looked up and screens changed on that window while its bar stays
// as it was. The questions and the steps with a result code answer from the public fields.
class PasosGrabador : public IPasosPantalla {
public:
    explicit PasosGrabador(TVentanaPrincipal* ventana = nullptr) : v_(ventana) {}
    void configurarBotonera(TFrameActual p) override
    {
        pasos << "Bar " + nombrePantalla(p);
        if (v_)
            v_->configurarBotonera(p);
    }
    void configurarOrdenTabulacion(TFrameActual p) override { pasos << "Tab " + nombrePantalla(p); }
    void cargarInformationArea(TFrameActual p) override { pasos << "Info " + nombrePantalla(p); }
    TFrameBase* frameEnPrimerUso(TCampoFrame c) override
    {
        pasos << QStringLiteral("Create %1").arg(QLatin1String(infoCampoFrame(c).campo));
        if (v_)
            return v_->frameEnPrimerUso(c);
        // With neither window set the answer is null, so a flow that needs the frame's interfaces
        // must be run with one of the two windows.
        return ventanaSinPasos ? ventanaSinPasos->frameDe(c) : nullptr;
    }
    void cambiarFrame(TFrameActual p, TFrameBase* f) override
    {
        // The frame's name is added only when there is a frame. A change with null gives "Change
        // TROUBLESHOOTING" with no space at the end, and the expected lists rely on that.
        pasos << "Change " + nombrePantalla(p) + (f ? " " + f->objectName() : QString());
        if (v_)
            v_->cambiarFrame(p, f);
        else if (ventanaSinPasos)
            ventanaSinPasos->cambiarFrame(p, f);
    }
    // The name is recorded before the load runs, so steps made inside the load stand after it in
    // the list. The load runs with or without a window, otherwise the frame's own calls would be
    // missing from a test's record.
    void cargaFrame(const QString& nombre, const std::function<void()>& carga) override
    {
        pasos << nombre;
        carga();
    }
    void asignarTeclasFuncion() override { pasos << "Keys"; }
    void redimensionarBotonera(TFrameActual p) override { pasos << "Resize " + nombrePantalla(p); }
    void reseteoInicioAccion() override { pasos << "ResetStart"; }
    void menuInformacionTecnica(const QString& menu) override { pasos << "Menu " + menu; }
    void obtenerSistemaSel() override { pasos << "SystemSelected"; }
    void conectarAdaptador(bool botonView) override
    {
        pasos << QStringLiteral("Connect %1").arg(botonView ? "true" : "false");
    }
    void mostrarMensajeInformacion(const QString& texto) override { pasos << "Message " + texto; }
    int32_t cargarFicheroPIC(const QString&, int32_t idSistema) override
    {
        pasos << QStringLiteral("PIC %1").arg(idSistema);
        return resultadoPIC;
    }
    bool preguntar(const QString&, const QString& texto) override
    {
        pasos << "Question " + texto;
        return respuesta;
    }
    int32_t conectarSystemOverview(const QString& ruta, const std::shared_ptr<IFormularioConexion>&) override
    {
        pasos << "Overview " + ruta;
        return resultadoOverview;
    }
    void iniciarVehicleSystemScan(const QByteArray& codMux) override
    {
        pasos << "VehicleSystemScan " + QString::fromLatin1(codMux);
    }
    void forzarSalidaSystemOverview() override { pasos << "LeaveOverview"; }
    bool respuesta = true;
    int32_t resultadoPIC = 0;
    int32_t resultadoOverview = 0;

    QStringList pasos;
    // Changes the screen on this window without its bar (a window without a template).
    TVentanaPrincipal* ventanaSinPasos = nullptr;

private:
    TVentanaPrincipal* v_;
};

// The screen `actual` shown with `anterior` as the screen before it, each with its field's frame.
inline void mostrarTras(TVentanaPrincipal& v, TFrameActual anterior, TFrameActual actual)
{
    // Passing through INICIAL without a frame gives both changes the same start, whatever screen
    // an earlier case left on the window.
    v.cambiarFrame(INICIAL, nullptr);
    v.cambiarFrame(anterior, v.frameDePantalla(anterior));
    v.cambiarFrame(actual, v.frameDePantalla(actual));
}

} // namespace korvex::test
