// Recording stand-ins for the two screens the wiring diagram and the legend hand over to and that are
// built elsewhere: the technical-data screen (the component information) and the help screen. They take
// the place of those frames in the frame registry and keep what they were handed. And the control as
// both tests start it.
#pragma once

#include "common/ControlHost.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "screens/selection/system/Frame_SeleccionSistema.h"
#include "techinfo/screens/esquemaelectrico/Frame_EsquemaElectrico.h"
#include "techinfo/screens/simbologia/Frame_Simbologia.h"
#include "techinfo/data/Componente.h"
#include "techinfo/services/FramesImpresion.h"

#include <QStringList>

#include <functional>

namespace korvex::test {

class TFrameDatosTecnicosGrabador : public TFrameBase, public IFrame_TechnicalDataFlujo, public IFrame_TechnicalData {
public:
    explicit TFrameDatosTecnicosGrabador(QWidget* owner) : TFrameBase(QStringLiteral("TFrame_TechnicalData"), owner) {}

    int32_t cargarFrame(const std::shared_ptr<TTipoDatoTecnico>&, int32_t) override { return 1; }
    int32_t cargarFrameComponentes(const TListaPtr& lista, int32_t idComponente, bool desdeError) override
    {
        QStringList nombres;
        for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
            nombres << lista->getElemento<TComponente>(i)->getNombreTotal();
        llamadas << QStringLiteral("cargarFrameComponentes(%1, %2, %3)")
                        .arg(nombres.join(QStringLiteral("; ")))
                        .arg(idComponente)
                        .arg(desdeError);
        // The component chosen, read whole as the screen reads it when its row is chosen.
        componente = leer ? leer(idComponente) : nullptr;
        return 1;
    }
    int32_t cargarInformacion(const std::shared_ptr<TComponente>& c) override
    {
        QStringList notas;
        for (int32_t i = 0; c && c->getNota() && i < c->getNota()->numElementos(); ++i)
            notas << c->getNota()->getElemento<TOpcion>(i)->getNombre();
        llamadas << QStringLiteral("cargarInformacion(%1: %2)").arg(c ? c->getNombreTotal() : QString(), notas.join('|'));
        componente = c;
        return 1;
    }
    TComponentePtr componenteSel() const override { return componente; }
    TObjectPtr tipoDatoTecnico() const override { return nullptr; }

    QStringList llamadas;
    TComponentePtr componente;
    std::function<TComponentePtr(int32_t)> leer;
};

class TFrameAyudaGrabador : public TFrameBase, public IFrame_AyudaFlujo {
public:
    explicit TFrameAyudaGrabador(QWidget* owner) : TFrameBase(QStringLiteral("TFrame_Ayuda"), owner) {}
    int32_t cargarFrame(int32_t idAyuda, int32_t idMedida, const TAyudaPtr&) override
    {
        llamadas << QStringLiteral("cargarFrame(%1, %2)").arg(idAyuda).arg(idMedida);
        return 1;
    }
    QStringList llamadas;
};

// The frames both tests use registered (the stand-ins among them), the control started on the
// installation, the demo truck (H700) open, its ABS chosen on SELECCION and the window shown as the host
// shows it; null when a step fails. With `ayudaPropia` the caller has registered the help screen itself.
inline TVentanaPrincipal* arrancarDemo(com::IControlLikePtr& control, const QString& instalacion,
                                       bool ayudaPropia = false)
{
    registrarFrame_SeleccionSistema();
    registrarFrame_EsquemaElectrico();
    registrarFrame_Simbologia();
    TRegistroFrames::registrar(QStringLiteral("TFrame_TechnicalData"),
                               [](QWidget* owner) -> TFrameBase* { return new TFrameDatosTecnicosGrabador(owner); });
    if (!ayudaPropia)
        TRegistroFrames::registrar(QStringLiteral("TFrame_Ayuda"),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrameAyudaGrabador(owner); });
    control = nuevoControl();
    using com::Variant;
    if (!control ||
        llamarControl(control, "startKorvexTruck", {Variant::bstr(instalacion), Variant::i4(1), Variant::i4(0)}) !=
            Variant::i4(1) ||
        llamarControl(control, "openKorvexTruck", {Variant::i4(-1), Variant::i4(10103), Variant::i4(4)}) !=
            Variant::ui1(1) ||
        llamarControl(control, "select", {Variant::i4(2), Variant::i4(0)}) != Variant::i4(1))
        return nullptr;
    auto* v = dynamic_cast<TVentanaPrincipal*>(ventanaPrincipal().get());
    if (v)
        v->componente(QStringLiteral("Panel_Buttons"))->window()->show();
    return v;
}


} // namespace korvex::test
