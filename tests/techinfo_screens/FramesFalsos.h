// Recording stand-ins for the two screens the wiring diagram and the legend hand over to and that are
// built elsewhere: the technical-data screen (the component information) and the help screen. They take
// the place of those frames in the frame registry and keep what they were handed.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"
#include "mainwindow/form/RegistroFrames.h"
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

inline void registrarGrabadoresInformacion()
{
    TRegistroFrames::registrar(QStringLiteral("TFrame_TechnicalData"),
                               [](QWidget* owner) -> TFrameBase* { return new TFrameDatosTecnicosGrabador(owner); });
    TRegistroFrames::registrar(QStringLiteral("TFrame_Ayuda"),
                               [](QWidget* owner) -> TFrameBase* { return new TFrameAyudaGrabador(owner); });
}

} // namespace korvex::test
