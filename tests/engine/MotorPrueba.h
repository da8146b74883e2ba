// A session engine started as the control starts it: the foundation on a copy of the demo installation,
// the selection manager (which creates the action catalogue), then the session facade, which creates the
// engine (loading the installation's runtime) and the selection data facade. Recording stand-ins take the
// place of the screens.
#pragma once

#include "engine/facade/Unit_FDiagDATA_COM.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/GestionLog.h"
#include "platform/maker/trace/TraceFile.h"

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

    // The session-trace records written from record `desde` on, read back from the file:
    // "kind | integers | deciphered texts".
    static QStringList traza(size_t desde = 0)
    {
        const TGestionLogPtr log = gestionLog();
        const auto t = trace::readTraceFile(log->getRutaRTCom() + log->getNombreRTCom() + ".vtrx");
        QStringList out;
        for (size_t i = desde; i < t.records.size(); ++i) {
            const auto& r = t.records[i];
            QStringList enteros, textos;
            for (int32_t v : r.ints)
                enteros << QString::number(v);
            for (const QString& x : r.texts)
                textos << encriptacion().desencriptarRT(x);
            out << trace::recordKindName(r.kind) + " | " + enteros.join(',') + " | " + textos.join(" / ");
        }
        return out;
    }
    static size_t registrosTraza() { return traza().size(); }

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
