// A session engine started as the control starts it: the foundation on a copy of the demo installation,
// the selection manager (which creates the action catalogue), then the session facade, which creates the
// engine (loading the installation's runtime) and the selection data facade. Recording stand-ins take the
// place of the screens.
#pragma once

#include "engine/facade/Unit_FDiagDATA_COM.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"

#include "common/InterfacesDataComGrabadoras.h"
#include "communication/RuntimePrueba.h"

#include <QFile>

#include <memory>

namespace korvex::test {

class SesionMotor {
public:
    // bibliotecaSustituta: a runtime put in place of the installation's (the recorder build, say).
    explicit SesionMotor(const QString& bibliotecaSustituta = QString(), int32_t proyectoSetup = 0)
        : runtime_(bibliotecaSustituta), seleccion_(std::make_unique<TGestionSeleccion>(proyectoSetup)),
          facade_(std::make_unique<TFDiagDATA_COM>(3, QByteArray("(00:11:22:33:44:55)"), proyectoSetup))
    {
        TFDiagDATA_COM::setISeleccion(iSeleccion);
    }
    ~SesionMotor()
    {
        facade_.reset();
        seleccion_.reset();
    }

    TGestionDATA_COM& motor() const { return *gestionDATA_COM(); }
    TGestionDatosSeleccionDATA_COM& datos() const { return *gestionDatosSeleccionDATA_COM(); }
    const SesionRuntime& runtime() const { return runtime_; }

    // The lines the recorder build wrote since the runtime was initialised (its first two lines).
    QStringList grabacion() const
    {
        QFile f(runtime_.instalacion().path() + "SYS_SGL/grabacion.txt");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lineas = QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts);
        return lineas.mid(2);
    }

    // Every stand-in's calls made from a thread other than the user-interface thread.
    QStringList llamadasDeOtroHilo() const
    {
        return iSeleccion->llamadasDeOtroHilo() + extraTest->llamadasDeOtroHilo() +
               errores->llamadasDeOtroHilo() + aspectos->llamadasDeOtroHilo();
    }

    std::shared_ptr<SeleccionGrabadora> iSeleccion = std::make_shared<SeleccionGrabadora>();
    std::shared_ptr<ExtraTestGrabadora> extraTest = std::make_shared<ExtraTestGrabadora>();
    std::shared_ptr<ErroresGrabadora> errores = std::make_shared<ErroresGrabadora>();
    std::shared_ptr<AspectosGraficosGrabadora> aspectos = std::make_shared<AspectosGraficosGrabadora>();

private:
    SesionRuntime runtime_;
    std::unique_ptr<TGestionSeleccion> seleccion_;
    std::unique_ptr<TFDiagDATA_COM> facade_;
};

} // namespace korvex::test
