// The firmware-file loading end to end: the facade's cargarFicheroPIC on the control as it starts,
// against korvex-vci-sim on a pseudo-terminal; the frames the simulated VCI received on channel 0x06 are
// compared whole.
#include "communication/states/GestionCargaPIC.h"

#include "ClasicoPrueba.h"
#include "RegistroPIC.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

const QByteArray kR1 = registroPIC(0x0000, 0x04, QByteArray::fromHex("00F0"));
const QByteArray kR2 = registroPIC(0x0010, 0x00, QByteArray::fromHex("DEADBEEF"));
const QByteArray kR3 = registroPIC(0x0000, 0x01, QByteArray());

// Version 12 on the first line; a comment line, which is dropped; and a last line without CR LF, never
// sent.
const QByteArray kFichero = ":12 protocol controller\r\n" + kR1 + "; boot block\r\n" + kR2 + kR3 + ":00000001FF";

QByteArray escenario(const QString& pic)
{
    return QStringLiteral(R"({"port": "USB", "setup": "ok", "tester": "TOK", "pic": {%1}})").arg(pic).toLatin1();
}

class CargaPIC {
public:
    explicit CargaPIC(const QString& pic, const QByteArray& fichero = kFichero) : c(escenario(pic))
    {
        QDir().mkpath(c.instalacion() + "Files RXP");
        escribir(c.instalacion() + "Files RXP/pic12.hex", fichero);
    }
    static void escribir(const QString& ruta, const QByteArray& contenido)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    ClasicoConSimulador c;
};

const QList<QByteArray> kInicio = {"OFF_PIC", "ST_PIC", "OFF_PIC"};
const QList<QByteArray> kCarga = {"OFF_PIC", "ST_PIC", "OFF_PIC", "PIC", kR1, kR2, kR3, "FINPIC", "OFF_PIC"};

} // namespace

// Silent loads for a system that needs only this file: the result and the frames on the wire.
TEST(GestionCargaPIC, CargaSilenciosaRegistroARegistro)
{
    struct Caso {
        const char* nombre;
        QString pic;
        int32_t resultado;
        QList<QByteArray> tramas;
    };
    const Caso casos[] = {
        {"loaded", R"("version": 9)", 1, kCarga},
        {"not newer than the VCI", R"("version": 12)", 4, kInicio},
        {"PIC_MD to the start", R"("inject": "md")", 3, kInicio},
        {"PIC_NP to the start", R"("inject": "np")", -4, kInicio},
        {"no answer to the start", R"("inject": "silence")", -6, {"OFF_PIC", "ST_PIC"}},
        {"MODO2 to the first OFF_PIC", R"("inject": "modo2")", 1,
         {"OFF_PIC", "ST71", "OFF_PIC", "ST_PIC", "OFF_PIC", "PIC", kR1, kR2, kR3, "FINPIC", "OFF_PIC"}},
        {"NOKPIC to the load", R"("inject": "nokpic")", -4, {"OFF_PIC", "ST_PIC", "OFF_PIC", "PIC", "OFF_PIC"}},
        {"NOK to record 1", R"("inject": "nok", "at": 1)", -8, {"OFF_PIC", "ST_PIC", "OFF_PIC", "PIC", kR1, "OFF_PIC"}},
        {"NOK to the last record", R"("inject": "nok", "at": 3)", -8,
         {"OFF_PIC", "ST_PIC", "OFF_PIC", "PIC", kR1, kR2, kR3, "OFF_PIC"}},
        {"busy on record 2: sent again", R"("inject": "busy", "at": 2)", 1,
         {"OFF_PIC", "ST_PIC", "OFF_PIC", "PIC", kR1, kR2, kR2, kR3, "FINPIC", "OFF_PIC"}},
        {"NOKFINPIC to the end", R"("inject": "nokfin")", -4,
         {"OFF_PIC", "ST_PIC", "OFF_PIC", "PIC", kR1, kR2, kR3, "FINPIC", "OFF_PIC"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CargaPIC x(caso.pic);
        EXPECT_EQ(x.c.f().cargarFicheroPIC(true, "pic12.hex", 3999), caso.resultado);
        EXPECT_EQ(x.c.recibidas(0x06), caso.tramas);
        // Nothing on the diagnosis channel; the connection the load opened is closed again.
        EXPECT_EQ(x.c.recibidas(0x00), QList<QByteArray>{});
        EXPECT_EQ(x.c.g().getEstado_Conexion(), NO_CONECTADO);
        EXPECT_EQ(x.c.llamadas().filter("gestionarErrorComunicacion"), QStringList{});
    }
}

// A file that is not sound, or not in the firmware folder, is refused before the load's first frame,
// with the error of the file (the system needs only this file, the load is not silent).
TEST(GestionCargaPIC, FicheroRechazadoSinTocarElVCI)
{
    const QByteArray malo = registroPIC(0x0010, 0x00, QByteArray::fromHex("DEADBEEF")).replace("DEADBEEF", "DEADBEEE");
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        QString ruta; // relative to the firmware folder, or "@" + relative to the installation
        int32_t resultado;
        int32_t error;
    };
    const Caso casos[] = {
        {"a wrong checksum", ":12\r\n" + kR1 + malo + kR3, "pic12.hex", -9, 41},
        {"a byte count that does not match", ":12\r\n" + kR1 + ":0500000001FA\r\n", "pic12.hex", -9, 41},
        {"not hexadecimal", ":12\r\n:0G000001FF\r\n", "pic12.hex", -9, 41},
        {"no version", "firmware\r\n" + kR1, "pic12.hex", -9, 41},
        {"outside the firmware folder", kFichero, "@outside.hex", -3, 42},
        {"a way out of the firmware folder", kFichero, "../outside.hex", -3, 42},
        {"no such file", kFichero, "missing.hex", -3, 42},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CargaPIC x(QString(), caso.contenido);
        CargaPIC::escribir(x.c.instalacion() + "outside.hex", kFichero);
        const QString ruta =
            caso.ruta.startsWith('@') ? x.c.instalacion() + caso.ruta.mid(1) : caso.ruta;
        EXPECT_EQ(x.c.f().cargarFicheroPIC(false, ruta, 3999), caso.resultado);
        EXPECT_EQ(x.c.recibidas(0x06), QList<QByteArray>{});
        EXPECT_EQ(x.c.llamadas().filter("gestionarErrorComunicacion"),
                  QStringList{QStringLiteral("gestionarErrorComunicacion(%1)").arg(caso.error)});
    }
}

// The file's first line is never sent and its version is the number of its second and third characters;
// only CR LF ends a line.
TEST(GestionCargaPIC, LecturaDelFichero)
{
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        bool valido;
        int32_t version;
        QList<QByteArray> registros;
        QString motivo;
    };
    const Caso casos[] = {
        {"the example", kFichero, true, 12, {kR1, kR2, kR3}, ""},
        {"version 10, a record as first line", ":10" + kR1.mid(3) + kR2, true, 10, {kR2}, ""},
        {"a first line of five bytes", ":07\r\n" + kR1, true, 7, {kR1}, ""},
        {"LF alone does not end a line", ":07\r\n" + kR1.left(kR1.size() - 2) + "\n" + kR2, false, 7, {},
         "the record of line 2 has a character that is not a hexadecimal digit"},
        {"only the version", ":99", true, 99, {}, ""},
        {"an empty record", ":07\r\n:\r\n", false, 7, {}, "the record of line 2 has too short"},
        {"a bad record later", ":07\r\n" + kR1 + "rem\r\n" + kR2.left(5) + "0" + kR2.mid(6), false, 7, {},
         "the record of line 4 has a wrong checksum"},
        {"empty", "", false, 0, {}, "its second and third characters are not a version number"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const TFicheroPIC f = TFicheroPIC::leer(caso.contenido);
        EXPECT_EQ(f.valido, caso.valido);
        EXPECT_EQ(f.version, caso.version);
        EXPECT_EQ(f.registros, caso.registros);
        EXPECT_EQ(f.motivo, caso.motivo);
    }
}

// Not silent: the wait of the load is shown; a system that needs other files too asks the user whether to
// go on without this one (on "continue" the caller goes on, the wait still shown).
TEST(GestionCargaPIC, FalloConPreguntaJ1850)
{
    const QString pregunta = "mostrarMensajeInformativo([Etiqueta_AtencionMAY],[Mensaje_AyudaJ1850_1]\r\n\r\n\t"
                             "[Mensaje_AyudaJ1850_2]\r\n\t[Mensaje_AyudaJ1850_3]\r\n\r\n[Mensaje_AyudaJ1850_4]\r\n\r\n"
                             "[MENSAJE_DESEACONTINUAR],Continuar,Cancelar)";
    const QString espera = "mostrarEspera([Mensaje_EsperaPIC],true)";
    {
        CargaPIC x(R"("inject": "nokpic")");
        x.c.ui().formulario->respuestaInformativo = true;
        EXPECT_EQ(x.c.f().cargarFicheroPIC(false, "pic12.hex", 3004), 1);
        EXPECT_EQ(x.c.llamadas(), (QStringList{espera, pregunta}));
    }
    {
        CargaPIC x(R"("inject": "nokpic")");
        x.c.ui().formulario->respuestaInformativo = false;
        EXPECT_EQ(x.c.f().cargarFicheroPIC(false, "pic12.hex", 3004), -4);
        EXPECT_EQ(x.c.llamadas(), (QStringList{espera, pregunta, "cerrarEspera()", "cerrarEsperaConexion()",
                                              "cerrarFrameMostradoComunicacion(true)", "resetearDesconexion()"}));
    }
    // Loaded: the wait ends.
    CargaPIC x(R"("version": 3)");
    EXPECT_EQ(x.c.f().cargarFicheroPIC(false, "pic12.hex", 3004), 1);
    EXPECT_EQ(x.c.llamadas(), (QStringList{espera, "cerrarEspera()", "cerrarEsperaConexion()"}));
}
