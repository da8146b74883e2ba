// What the report builder tests share: the writer's fixed text metrics and the comparison of a written
// document with its golden file.
#pragma once

#include "common/TestSupport.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/utils/Clock.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/writer/MedidorTexto.h"
#include "reports/widgets/writer/gfXML.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace korvex::test {

// A line 20 pixels high, a character 10 pixels wide, whatever the font; each line of a text wraps into
// as many lines as its characters need.
class TMedidorEscritorFijo : public IMedidorTexto {
public:
    int32_t altoLinea(const QFont&) const override { return 20; }
    int32_t numeroLineas(const QFont&, int32_t ancho, const QString& texto) const override
    {
        if (texto.isEmpty())
            return 0;
        int32_t n = 0;
        for (const QString& linea : QString(texto).replace("\r\n", "\n").split('\n')) {
            const int32_t px = int32_t(linea.size()) * 10;
            n += ancho <= 0 ? 1 : std::max(1, (px + ancho - 1) / ancho);
        }
        return n;
    }
};

// The document compared whole with the golden file `nombre` of the folder `carpeta` (below the source
// tree); KORVEX_UPDATE_GOLDEN set writes the golden file anew.
inline void compararDocumentoGolden(const QByteArray& escrito, const QString& carpeta, const QString& nombre)
{
    const QString golden = sourceDir() + "/" + carpeta + "/" + nombre;
    if (qEnvironmentVariableIsSet("KORVEX_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(golden).absolutePath());
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(escrito);
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
    EXPECT_EQ(QString::fromUtf8(escrito), QString::fromUtf8(f.readAll())) << nombre.toStdString();
}

// The fixed world of the documents: 4 March 2026 09:08:07, the British locale, the settings hub started on
// `instalacion` without its session trace, the trace named as a session would name it, and the writer
// with the fixed metrics. Returns the start's result.
inline int32_t iniciarDocumentosFijos(TInicioConfiguracion& inicio, const QString& instalacion)
{
    Clock::install(std::make_shared<ManualClock>(0, QDateTime(QDate(2026, 3, 4), QTime(9, 8, 7))));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    inicio.setTrazaSesion(false);
    const int32_t r = inicio.iniciar(instalacion, 1, false);
    if (r != 1)
        return r;
    gestionLog()->setRutaRTCom(QStringLiteral("/opt/korvex/Log Files/"));
    gestionLog()->setNombreRTCom(QStringLiteral("RT_20260304_090807"));
    gestionLog()->setNumSesion(3);
    establecerGfXML(std::make_shared<TgfXML>(std::make_unique<TMedidorEscritorFijo>()));
    return r;
}

inline void terminarDocumentosFijos()
{
    establecerGfXML(nullptr);
    QLocale::setDefault(QLocale::c());
    Clock::install(nullptr);
}

} // namespace korvex::test
