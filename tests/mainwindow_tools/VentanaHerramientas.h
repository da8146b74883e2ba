// A real form of the control on a fresh test installation with its language loaded, as the panels'
// tests start it, and the small recording frames the tools read.
#pragma once

#include "common/TestSupport.h"
#include "common/VentanaInstalada.h"

#include "mainwindow/panels/PanelesVentana.h"

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "platform/maker/trace/TraceFile.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "screens/diagnosis/services/FramesImpresionVentana.h"
#include "screens/overview/services/FramesMarcaValidacion.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace korvex::test {

// The live-values screen as the tools see it: its printed text and its time-profile values.
class FrameValoresGrabador : public TFrameBase, public IFrame_ConsultarValoresImpresion {
public:
    explicit FrameValoresGrabador(QWidget* owner) : TFrameBase(QStringLiteral("TFrame_ConsultarValores"), owner) {}
    QString mensajeParametros() const override
    {
        ++lecturas;
        return texto;
    }
    QString obtenerValoresTimeProfile() override { return timeProfile; }
    bool medidasGraficables() const override { return graficables; }
    QString texto;
    QString timeProfile;
    bool graficables = true;
    mutable int lecturas = 0;
};

class VentanaHerramientasTest : public VentanaInstaladaTest {
protected:
    QWidget* c(const char* n) const { return v->componente(QLatin1String(n)); }
    QString texto(const char* clave) const { return TConfiguracion::instancia()->obtenerMensaje(QLatin1String(clave)); }
};

// The rows and columns of a picture that hold a pixel darker than `umbral` (in any channel).
struct Tinta {
    int primeraFila = -1, ultimaFila = -1, primeraColumna = -1, ultimaColumna = -1;
    bool hay() const { return primeraFila >= 0; }
};

inline Tinta tinta(const QImage& img, const QRect& zona, int umbral = 200)
{
    Tinta t;
    const QRect z = zona.intersected(img.rect());
    for (int y = z.top(); y <= z.bottom(); ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = z.left(); x <= z.right(); ++x) {
            const QRgb p = fila[x];
            if (qRed(p) < umbral || qGreen(p) < umbral || qBlue(p) < umbral) {
                if (t.primeraFila < 0)
                    t.primeraFila = y;
                t.ultimaFila = y;
                if (t.primeraColumna < 0 || x < t.primeraColumna)
                    t.primeraColumna = x;
                t.ultimaColumna = std::max(t.ultimaColumna, x);
            }
        }
    }
    return t;
}

// The session-trace records of one kind written from record `desde` on, each as its deciphered texts
// joined by " / "; and the number of records now.
inline QStringList registrosTraza(trace::RecordKind tipo, size_t desde)
{
    const TGestionLogPtr log = gestionLog();
    const auto t = trace::readTraceFile(log->getRutaRTCom() + log->getNombreRTCom() + ".vtrx");
    QStringList out;
    for (size_t i = desde; i < t.records.size(); ++i) {
        if (t.records[i].kind != static_cast<uint8_t>(tipo))
            continue;
        QStringList textos;
        for (const QString& x : t.records[i].texts)
            textos << encriptacion().desencriptarRT(x);
        out << textos.join(" / ");
    }
    return out;
}

inline size_t registrosTraza()
{
    const TGestionLogPtr log = gestionLog();
    return trace::readTraceFile(log->getRutaRTCom() + log->getNombreRTCom() + ".vtrx").records.size();
}

} // namespace korvex::test
