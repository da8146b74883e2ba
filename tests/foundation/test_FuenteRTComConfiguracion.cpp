// The session-trace header from the running settings hub of a demo installation.
#include "foundation/types/Dispositivo.h"
#include "foundation/log/FuenteRTComConfiguracion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/maker/trace/SessionTrace.h"
#include "platform/maker/trace/TraceFile.h"

#include "foundation/log/Bios.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/records/Usuario.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/Unit_Utils.h"

#include "common/InstalacionPrueba.h"

#include <gtest/gtest.h>

using namespace korvex;

TEST(FuenteRTComConfiguracion, HeaderFromTheSettingsHubOfTheDemoInstallation)
{
    // Declared before the settings start, so it is destroyed after it and the installation
    // outlasts the hub that uses it.
    test::InstalacionPrueba inst;
    TInicioConfiguracion inicio;
    // This has to come before iniciar(), which would otherwise begin a session trace of its own.
    // The test wants just the trace of the log object it creates below.
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
    TConfiguracion* hub = TConfiguracion::instancia();

    QString fichero;
    {
        // The log lives in its own block, so it is destroyed before the trace is read back. The
        // file name is put together inside because it needs the log's folder and name.
        TGestionLog g(true, "", std::make_shared<TFuenteRTComConfiguracion>(), {});
        g.escribirThread(1, "hilo", "lectura");
        fichero = g.getRutaRTCom() + g.getNombreRTCom() + ".vtrx";
        EXPECT_EQ(g.getRutaRTCom(), inst.path() + "Log Files/");
    }
    const trace::TraceContents t = trace::readTraceFile(fichero);
    // Nine header records plus the one written by escribirThread.
    ASSERT_EQ(t.records.size(), 10u);
    // The texts of a trace are enciphered one by one, so they are deciphered with the installed
    // front end before comparing.
    auto textos = [&](size_t i) {
        QStringList out;
        for (const QString& s : t.records[i].texts)
            out << encriptacion().desencriptarRT(s);
        return out;
    };
    EXPECT_EQ(textos(1), QStringList({hub->getVersionSoft(), inst.path(), "3"}));
    // The channel name appears twice, first in the device record and again in the thread record,
    // between the thread name and the message.
    const QString canal = hub->obtenerNombreModoComunicacion(true);
    EXPECT_EQ(textos(4)[0], canal);
    EXPECT_EQ(textos(4)[5], hub->getDispositivo()->getSN());
    EXPECT_EQ(textos(7)[0], QString::number(hub->obtenerInforAplicacion().ProyectoSetup));
    EXPECT_EQ(textos(8)[0], QString::number(hub->obtenerInforAplicacion().VersionContenido));
    EXPECT_EQ(textos(9).mid(0, 3), QStringList({"hilo", canal, "lectura"}));
}

// Runs two starts one after the other, the first with the session trace on by default and the
// second with it switched off.
TEST(FuenteRTComConfiguracion, TheStartBeginsASessionTraceUnlessSwitchedOff)
{
    {
        test::InstalacionPrueba inst;
        TInicioConfiguracion inicio;
        ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
        ASSERT_TRUE(gestionLog());
        // The global log and the one held by the start object are the same instance, not two logs
        // on one file.
        EXPECT_EQ(gestionLog().get(), inicio.gestionLog());
        const QString f = inicio.gestionLog()->getRutaRTCom() + inicio.gestionLog()->getNombreRTCom() + ".vtrx";
        EXPECT_EQ(trace::currentTraceFile(), f);
        // Nothing has been logged yet, so the file holds just the nine header records.
        EXPECT_EQ(trace::readTraceFile(f).records.size(), 9u);
    }
    // Leaving the block destroyed the start object, which must also have withdrawn the global log
    // and ended the current trace.
    EXPECT_FALSE(gestionLog());
    EXPECT_TRUE(trace::currentTraceFile().isEmpty());

    test::InstalacionPrueba inst;
    // The counter is read before the start. Finding it unchanged after a comment was logged shows
    // that the trace library was not called, which is stricter than finding no file.
    const uint64_t antes = trace::libraryCalls();
    TInicioConfiguracion inicio;
    inicio.setTrazaSesion(false);
    ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1);
    gestionLog()->escribirComentario("nada");
    EXPECT_EQ(trace::libraryCalls(), antes);
    EXPECT_FALSE(QDir(inst.path() + "Log Files").entryList({"*.vtrx"}).size() > 0);
}

// Every header record of a trace written by a started demo installation, read back with the trace reader
// and compared whole with what the running hub answers.
TEST(FuenteRTComConfiguracion, EveryHeaderRecordIsWhatTheStartedHubAnswers)
{
    test::InstalacionPrueba inst;
    // An update program with version information in the installation's parent folder, as the
    // template's update list names it.
    {
        QFile programa(inst.path() + "../korvexUpdate");
        ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
        programa.write("#!/bin/sh\n");
        QFile version(inst.path() + "../korvexUpdate.version");
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
        version.write("2.1.0.7\n");
    }
    struct Local {
        // Takes the default locale in force before the constructor body replaces it, so the
        // destructor can put it back even if an assertion leaves the test early.
        QLocale antes;
        Local() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        ~Local() { QLocale::setDefault(antes); }
    } local;
    // The clock stands at 09:07:02 and moves when told to. The later step of 1000 milliseconds
    // gives 09:07:03, seen both in the trace name and in the creation record.
    auto clock = std::make_shared<ManualClock>(0, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)));
    ScopedClock scoped(clock);
    TInicioConfiguracion inicio;
    ASSERT_EQ(inicio.iniciar(inst.path(), 3, false), 1) << inicio.error().toStdString();
    TConfiguracion* hub = TConfiguracion::instancia();
    // A current user whose network id differs from its row id.
    auto usuario = std::make_shared<TUsuario>(4711, QStringLiteral("Ana"));
    // The row id is 3 and the network id 4711. The user record must carry 4711, which shows which
    // of the two is written.
    usuario->setId(3);
    usuario->setApellidos(QStringLiteral("Gil"));
    usuario->setUsuario(QStringLiteral("ana"));
    usuario->setIdRol(1);
    hub->guardarUsuario(usuario);
    ASSERT_EQ(hub->getManagerUpdateRealName(), "korvexUpdate");
    ASSERT_GT(hub->getVersionBDReferencia(), 0);

    clock->advance(1000);
    // The trace begun by the start was headed before this user was set, so a new one is needed for
    // the header to show him. The clock moved first because the name counts in seconds, which
    // gives the new file a different name.
    gestionLog()->cambiarDeRTCom();
    const QString fichero = gestionLog()->getRutaRTCom() + gestionLog()->getNombreRTCom() + ".vtrx";
    EXPECT_EQ(gestionLog()->getNombreRTCom(), "RTCom05032024090703");
    const trace::TraceContents t = trace::readTraceFile(fichero);
    ASSERT_EQ(t.records.size(), 10u);
    auto textos = [&](size_t i) {
        QStringList out;
        for (const QString& s : t.records[i].texts)
            out << encriptacion().desencriptarRT(s);
        return out;
    };
    using K = trace::RecordKind;
    const K tipos[] = {K::InfoCreacion,    K::InfoSoftware, K::InfoHardware, K::InfoWindows,
                       K::InfoDispositivo, K::InfoEmpresa,  K::InfoUsuario,  K::InfoProyecto,
                       K::InfoVersiones,   K::Comentario};
    // The order of the kinds is checked too. The tenth record is a comment that follows the nine
    // header records when the trace is changed.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(t.records[i].kind, static_cast<uint8_t>(tipos[i])) << i;

    // The creation time and date in the system's own formats.
    EXPECT_EQ(textos(0), QStringList({"9:07:03 AM", "3/5/24"}));
    EXPECT_EQ(textos(1), QStringList({hub->getVersionSoft(), inst.path(), "3"}));
    // The memory size is a number in the default locale, which was fixed above, in its shortest
    // form and followed by " GB".
    EXPECT_EQ(textos(2),
              QStringList({hardware::obtenerProcesador(), hardware::obtenerIdBios(),
                           QLocale().toString(hardware::obtenerMemoriaFisica(), 'g', QLocale::FloatingPointShortest) +
                               " GB",
                           hardware::obtenerNumeroSerieDisco(), hardware::obtenerAdaptadoresRed(),
                           hardware::obtenerTarjetaGrafica()}));
    EXPECT_EQ(textos(3), QStringList({hardware::obtenerVersionWindows(), "0 X 0"}));
    const TDispositivoPtr d = hub->getDispositivo();
    ASSERT_TRUE(d);
    EXPECT_EQ(textos(4), QStringList({hub->obtenerNombreModoComunicacion(true), QString::fromLatin1(d->getMAC()),
                                      d->getPN(), d->getFW(), d->getFW_ARM(), d->getSN()}));
    const TDatosEmpresaPtr e = TGestionDatosEmpresa().obtenerDatosEmpresa(0, false);
    ASSERT_TRUE(e);
    EXPECT_EQ(textos(5), QStringList({e->getNombre(), e->getDireccion(), e->getCIF(), e->getTelefono()}));
    EXPECT_EQ(textos(6), QStringList({"4711", "Ana", "Gil", "ana", "1"}));
    EXPECT_EQ(textos(7), QStringList({QString::number(hub->obtenerInforAplicacion().ProyectoSetup)}));
    // The five empty texts keep their places, so the reference version of the database stays the
    // ninth text.
    EXPECT_EQ(textos(8), QStringList({QString::number(hub->obtenerInforAplicacion().VersionContenido),
                                      TUtils::versionFichero(inst.path() + "SYS_SGL/libXELN_X0S_SGL.so"),
                                      "2.1.0.7", "", "", "", "", "",
                                      QString::number(hub->getVersionBDReferencia())}));
}
