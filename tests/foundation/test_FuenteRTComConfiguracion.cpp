// The session-trace header from the running settings hub of a demo installation.
#include "foundation/types/Dispositivo.h"
#include "foundation/log/FuenteRTComConfiguracion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/maker/trace/SessionTrace.h"
#include "platform/maker/trace/TraceFile.h"

#include "common/InstalacionPrueba.h"

#include <gtest/gtest.h>

using namespace korvex;

TEST(FuenteRTComConfiguracion, HeaderFromTheSettingsHubOfTheDemoInstallation)
{
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
    TConfiguracion* hub = TConfiguracion::instancia();

    QString fichero;
    {
        TGestionLog g(true, "", std::make_shared<TFuenteRTComConfiguracion>(), {});
        g.escribirThread(1, "hilo", "lectura");
        fichero = g.getRutaRTCom() + g.getNombreRTCom() + ".vtrx";
        EXPECT_EQ(g.getRutaRTCom(), inst.path() + "Log Files/");
    }
    const trace::TraceContents t = trace::readTraceFile(fichero);
    ASSERT_EQ(t.records.size(), 10u);
    auto textos = [&](size_t i) {
        QStringList out;
        for (const QString& s : t.records[i].texts)
            out << encriptacion().desencriptarRT(s);
        return out;
    };
    EXPECT_EQ(textos(1), QStringList({hub->getVersionSoft(), inst.path(), "3"}));
    const QString canal = hub->obtenerNombreModoComunicacion(true);
    EXPECT_EQ(textos(4)[0], canal);
    EXPECT_EQ(textos(4)[5], hub->getDispositivo()->getSN());
    EXPECT_EQ(textos(7)[0], QString::number(hub->obtenerInforAplicacion().ProyectoSetup));
    EXPECT_EQ(textos(8)[0], QString::number(hub->obtenerInforAplicacion().VersionContenido));
    EXPECT_EQ(textos(9).mid(0, 3), QStringList({"hilo", canal, "lectura"}));
}

TEST(FuenteRTComConfiguracion, TheStartBeginsASessionTraceUnlessSwitchedOff)
{
    {
        test::InstalacionPrueba inst;
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
        ASSERT_TRUE(gestionLog());
        EXPECT_EQ(gestionLog().get(), inicio.gestionLog());
        const QString f = inicio.gestionLog()->getRutaRTCom() + inicio.gestionLog()->getNombreRTCom() + ".vtrx";
        EXPECT_EQ(trace::currentTraceFile(), f);
        EXPECT_EQ(trace::readTraceFile(f).records.size(), 9u);
    }
    EXPECT_FALSE(gestionLog());
    EXPECT_TRUE(trace::currentTraceFile().isEmpty());

    test::InstalacionPrueba inst;
    const uint64_t antes = trace::libraryCalls();
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1);
    gestionLog()->escribirComentario("nada");
    EXPECT_EQ(trace::libraryCalls(), antes);
    EXPECT_FALSE(QDir(inst.path() + "Log Files").entryList({"*.vtrx"}).size() > 0);
}
