/*
 * Tests TGestionCFG, which keeps settings enciphered in an ini file, mainly by running a table of
 * keys through the same checks. Each table row pairs a key's reader and writer with the value
 * expected when the key is absent, damaged or without a file. The fixture makes an empty file, a
 * cipher with fresh keys and a settings object on that file. Its helpers read and change the
 * stored text without going through the object, so a test can compare what the object answers with
 * what the file holds. Keys with special rules, such as the unit groups and the unit system, have
 * tests of their own.
 */
#include "foundation/settings/GestionCFG.h"

#include "foundation/types/EKorvex.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/template/gXML.h"

#include "common/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Readable failure output for the table's values.
void PrintTo(const QVariant& valor, std::ostream* os)
{
    *os << valor.typeName() << " \"" << valor.toString().left(40).toStdString() << "\"";
}

using korvex::EKorvex;
using korvex::ICifradoCFG;
using korvex::ICifradoCFGPtr;
using korvex::IniFile;
using korvex::TClavesInstalacion;
using korvex::TEncriptacion;
using korvex::TGestionCFG;
using korvex::test::TempFolder;

namespace {

// The real cipher front end with fresh keys.
ICifradoCFGPtr crearCifrado()
{
    // The generated keys make stored text differ between runs, so expected text has to come from
    // this same cipher object.
    return korvex::cifradoCFG(std::make_shared<TEncriptacion>(TClavesInstalacion::generar()));
}

// A file that cannot be opened reads as empty. An empty result therefore does not prove that the
// file exists, and tests check existence separately.
QByteArray leerBytes(const QString& fichero)
{
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content. The file closes on return, so the next reader sees the bytes. A
// failed ASSERT leaves just this helper and the calling test runs on.
void escribirBytes(const QString& fichero, const QByteArray& datos)
{
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// ---- The table of keys ----

enum class SinFichero { Lanza, Respaldo };

// One row for each key. The value an absent key reads and the text it leaves behind are separate,
// because many readers give a fallback without storing it; no text in `escrito` means that the
// read must not change the file.
struct CasoClave {
    QString clave; // plain key name, "CFG_S9.2"
    bool bbdd;     // value in the database cipher
    std::function<QVariant(TGestionCFG&)> leer;
    std::function<void(TGestionCFG&, const QVariant&)> escribir;
    QVariant ausente;               // what an absent key reads
    std::optional<QString> escrito; // the plain text an absent key leaves in the file
    QVariant muestra;               // a value written and read back
    QString textoMuestra;           // its plain stored form
    SinFichero sinFichero;          // without a file: throws, or gives `ausente`
    bool convierte;                 // a text that does not convert gives `ausente`
    bool laxo;                      // takes the leading digits of any text
};

using Lector = std::function<QVariant(TGestionCFG&)>;
using Escritor = std::function<void(TGestionCFG&, const QVariant&)>;

// Expands to two arguments, the reader and the writer, so one use fills both parameters of the
// builder functions below. The object is a parameter of the lambdas, which lets the same row run
// against any settings object, also one without a file.
#define ENTERO(lector, escritor)                                                                             \
    Lector([](TGestionCFG& c) { return QVariant(c.lector()); }),                                             \
        Escritor([](TGestionCFG& c, const QVariant& v) { c.escritor(v.toInt()); })
#define BOOLEANO(lector, escritor)                                                                           \
    Lector([](TGestionCFG& c) { return QVariant(c.lector()); }),                                             \
        Escritor([](TGestionCFG& c, const QVariant& v) { c.escritor(v.toBool()); })
#define TEXTO(lector, escritor)                                                                              \
    Lector([](TGestionCFG& c) { return QVariant(c.lector()); }),                                             \
        Escritor([](TGestionCFG& c, const QVariant& v) { c.escritor(v.toString()); })
#define REAL(lector, escritor)                                                                               \
    Lector([](TGestionCFG& c) { return QVariant(c.lector()); }),                                             \
        Escritor([](TGestionCFG& c, const QVariant& v) { c.escritor(v.toDouble()); })

// The ñ exists in Latin-1 and the € does not, so a step that narrows the text to Latin-1 would
// break the round trip.
const QString kTextoMuestra = QStringLiteral("Muestra ñ € 7");

// A text key that reads empty when absent, writes nothing back and throws when there is no file.
CasoClave texto(const QString& clave, Lector l, Escritor e, bool bbdd = false)
{
    return {clave, bbdd, l, e, QString(), std::nullopt, kTextoMuestra, kTextoMuestra, SinFichero::Lanza,
            false, false};
}
// Differs from texto() in one point: without a file the reader gives an empty text and does not
// throw.
CasoClave textoVacioEnFallo(const QString& clave, Lector l, Escritor e)
{
    return {clave, false, l, e, QString(), std::nullopt, kTextoMuestra, kTextoMuestra, SinFichero::Respaldo,
            false, false};
}
// An integer whose fallback is returned but not stored, and which also serves when there is no
// file. The negative sample covers the sign.
CasoClave entero(const QString& clave, int32_t respaldo, Lector l, Escritor e)
{
    return {clave, false, l, e, respaldo, std::nullopt, -42, "-42", SinFichero::Respaldo, true, false};
}
// Reading this kind changes the file: an absent key gets its fallback stored as decimal text, for
// example "2" for CFG_S9.22. Without a file the read throws.
CasoClave enteroEscrito(const QString& clave, int32_t respaldo, Lector l, Escritor e)
{
    return {clave, false, l, e, respaldo, QString::number(respaldo), 42, "42", SinFichero::Lanza,
            true,  false};
}
// Takes the digits at the start of a text, so "12b" reads as 12, and gives 0 where there are none.
// It writes nothing back, and without a file it throws.
CasoClave laxo(const QString& clave, Lector l, Escritor e)
{
    return {clave, false, l, e, 0, std::nullopt, -7, "-7", SinFichero::Lanza, true, true};
}
// True is stored as "-1" and false as "0". The sample is the opposite of the fallback, so a reader
// that ignored the file would be caught: with fallback true, the absent key leaves "-1" and the
// sample stores "0".
CasoClave booleano(const QString& clave, bool respaldo, Lector l, Escritor e, bool bbdd = false)
{
    return {clave,
            bbdd,
            l,
            e,
            respaldo,
            respaldo ? "-1" : "0",
            !respaldo,
            !respaldo ? "-1" : "0",
            SinFichero::Lanza,
            true,
            false};
}
// Reals use the database cipher and are written with the user's decimal separator. The stored
// "12.5" holds because the fixture sets a locale with a decimal point.
CasoClave real(const QString& clave, Lector l, Escritor e)
{
    return {clave, true, l, e, 0.0, std::nullopt, 12.5, "12.5", SinFichero::Lanza, true, false};
}

// Built once and shared, so tests get a reference and must not expect a fresh table. The first key
// is spelled out because its reader and writer work with bytes instead of QString. The unit
// system, the unit groups and the firmware type are left to their own tests. A new key is covered
// by the table tests as soon as it has a row here.
const std::vector<CasoClave>& casos()
{
    static const std::vector<CasoClave> tabla = {
        {"CFG_S1.1", false,
         Lector([](TGestionCFG& c) { return QVariant(QString::fromLatin1(c.leer_Puerto())); }),
         Escritor([](TGestionCFG& c, const QVariant& v) { c.escribir_Puerto(v.toString().toLatin1()); }),
         QString(), std::nullopt, QString("/dev/ttyUSB0"), "/dev/ttyUSB0", SinFichero::Lanza, false, false},
        texto("CFG_S1.2", TEXTO(leer_Modo, escribir_Modo)),
        entero("CFG_S1.3", 0, ENTERO(leer_PuertoToshiba, escribir_PuertoToshiba)),
        enteroEscrito("CFG_S1.4", 0, ENTERO(leer_ModoDemo, escribir_ModoDemo)),
        entero("CFG_S2.1", -1, ENTERO(leer_Idioma, escribir_Idioma)),
        laxo("CFG_S2.2", ENTERO(leer_SubIdioma, escribir_SubIdioma)),
        texto("CFG_S3.1", TEXTO(leer_PN, escribir_PN)),
        texto("CFG_S3.2", TEXTO(leer_FW, escribir_FW)),
        texto("CFG_S3.3", TEXTO(leer_SN, escribir_SN)),
        texto("CFG_S3.4", TEXTO(leer_NI, escribir_NI)),
        texto("CFG_S3.5", TEXTO(leer_MAC_Dispositivo, escribir_MAC_Dispositivo)),
        texto("CFG_S3.7", TEXTO(leer_FWChipBT, escribir_FWChipBT)),
        texto("CFG_S3.8", TEXTO(leer_FWARM, escribir_FWARM)),
        texto("CFG_S9.1", TEXTO(leer_Ordenacion, escribir_Ordenacion)),
        booleano("CFG_S9.2", true, BOOLEANO(leer_GeneracionInformes, escribir_GeneracionInformes)),
        entero("CFG_S9.3", 0, ENTERO(leer_IncluirCliente, escribir_IncluirCliente)),
        entero("CFG_S9.4", 0, ENTERO(leer_IncluirCoste, escribir_IncluirCoste)),
        entero("CFG_S9.5", 0, ENTERO(leer_TiempoAuto, escribir_TiempoAuto)),
        entero("CFG_S9.6", 0, ENTERO(leer_TasaAuto, escribir_TasaAuto)),
        entero("CFG_S9.8", 1, ENTERO(leer_ConversionMedidas, escribir_ConversionMedidas)),
        enteroEscrito("CFG_S9.9", 0, ENTERO(leer_IncluirClienteMant, escribir_IncluirClienteMant)),
        laxo("CFG_S9.10", ENTERO(leer_AsignClienteFicheroParametros, escribir_AsignClienteFicheroParametros)),
        laxo("CFG_S9.11", ENTERO(leer_ExisteNuevaVersion, escribir_ExisteNuevaVersion)),
        enteroEscrito("CFG_S9.12", 0, ENTERO(leer_MensajeModoExpertoModf, escribir_MensajeModoExpertoModf)),
        enteroEscrito("CFG_S9.13", 0,
                      ENTERO(leer_mostrarCheckQuorvinFeedback, escribir_mostrarCheckQuorvinFeedback)),
        enteroEscrito("CFG_S9.14", 0, ENTERO(leer_visualizacionAcciones, escribir_visualizacionAcciones)),
        texto("CFG_S9.15", TEXTO(leer_visualizacionGrafica, escribir_visualizacionGrafica), true),
        booleano("CFG_S9.16", false, BOOLEANO(leer_VINEU, escribir_VINEU), true),
        texto("CFG_S9.17", TEXTO(leer_MostrarMensaje_GrupoMedidas, escribir_MostrarMensaje_GrupoMedidas)),
        texto("CFG_S9.18",
              TEXTO(leer_MostrarMensaje_VehicleConfiguration, escribir_MostrarMensaje_VehicleConfiguration)),
        texto("CFG_S9.19", TEXTO(leer_MostrarMensajeBluetooth, escribir_MostrarMensajeBluetooth)),
        booleano("CFG_S9.20", false, BOOLEANO(leer_HZTSynchro, escribir_HZTSynchro)),
        enteroEscrito("CFG_S9.22", 2,
                      ENTERO(leer_MostrarOpcionesDatosTecnicos, escribir_MostrarOpcionesDatosTecnicos)),
        booleano("CFG_S9.23", true, BOOLEANO(leer_MostrarOpcVSS, escribir_MostrarOpcVSS)),
        enteroEscrito("CFG_S9.24", 0, ENTERO(leer_OpcVSS, escribir_OpcVSS)),
        booleano("CFG_S9.25", true, BOOLEANO(leer_MostrarOpcOBD2, escribir_MostrarOpcOBD2)),
        enteroEscrito("CFG_S9.26", 0, ENTERO(leer_OpcOBD2, escribir_OpcOBD2)),
        enteroEscrito("CFG_S9.27", 0, ENTERO(leer_MantenerModoDemo, escribir_MantenerModoDemo)),
        enteroEscrito("CFG_S9.28", 0,
                      ENTERO(leer_IncluirClienteTReparacion, escribir_IncluirClienteTReparacion)),
        booleano("CFG_S9.29", false, BOOLEANO(leer_GCU, escribir_GCU)),
        booleano("CFG_S9.30", false, BOOLEANO(leer_DeshabilitarGCU, escribir_DeshabilitarGCU)),
        booleano("CFG_S9.31", true, BOOLEANO(leer_MensajeModExpUsuario, escribir_MensajeModExpUsuario)),
        booleano("CFG_S9.32", true,
                 BOOLEANO(leer_ModulosInfoOnline, escribir_MostrarMensaje_ModulosInfoOnline)),
        booleano("CFG_S9.33", true, BOOLEANO(leer_mostrarEnlaceSinIdentif, escribir_mostrarEnlaceSinIdentif)),
        enteroEscrito("CFG_S9.34", 0, ENTERO(leer_OBD2_TipoDeteccion, escribir_OBD2_TipoDeteccion)),
        booleano("CFG_S9.35", true,
                 BOOLEANO(leer_MostrarOBD2_TipoDeteccion, escribir_MostrarOBD2_TipoDeteccion)),
        texto("CFG_S9.36", TEXTO(leer_AvisoInfoOnline, escribir_MostrarMensaje_AvisoInfoOnline)),
        enteroEscrito("CFG_S9.37", 0, ENTERO(leer_TasaAutoOrdenRep, escribir_TasaAutoOrdenRep)),
        enteroEscrito("CFG_S9.38", 0, ENTERO(leer_IncluirCosteOrdenRep, escribir_IncluirCosteOrdenRep)),
        texto("CFG_S10.1", TEXTO(leer_Temp_PN, escribir_Temp_PN)),
        texto("CFG_S10.2", TEXTO(leer_Temp_FW, escribir_Temp_FW)),
        texto("CFG_S10.3", TEXTO(leer_Temp_SN, escribir_Temp_SN)),
        texto("CFG_S11.1", TEXTO(leer_NombreEmpresa, escribir_NombreEmpresa), true),
        texto("CFG_S11.2", TEXTO(leer_DireccionEmpresa, escribir_DireccionEmpresa), true),
        texto("CFG_S11.3", TEXTO(leer_CIFEmpresa, escribir_CIFEmpresa), true),
        texto("CFG_S11.4", TEXTO(leer_TelefonoEmpresa, escribir_TelefonoEmpresa), true),
        texto("CFG_S11.5", TEXTO(leer_LogoEmpresa, escribir_LogoEmpresa), true),
        real("CFG_S11.6", REAL(leer_TasaEmpresa, escribir_TasaEmpresa)),
        texto("CFG_S11.7", TEXTO(leer_MonedaEmpresa, escribir_MonedaEmpresa), true),
        real("CFG_S11.8", REAL(leer_ImpuestosEmpresa, escribir_ImpuestosEmpresa)),
        textoVacioEnFallo("CFG_S14.1", TEXTO(leer_NombreContactoFeedback, escribir_NombreContactoFeedback)),
        textoVacioEnFallo("CFG_S14.2", TEXTO(leer_EmailContactoFeedback, escribir_EmailContactoFeedback)),
        textoVacioEnFallo("CFG_S14.3", TEXTO(leer_TlfnContactoFeedback, escribir_TlfnContactoFeedback)),
        booleano("CFG_S14.4", false, BOOLEANO(leer_EnvioPersonalizado, escribir_EnvioPersonalizado)),
        textoVacioEnFallo("CFG_S14.5", TEXTO(leer_CuentasPara, escribir_CuentasPara)),
        textoVacioEnFallo("CFG_S14.6", TEXTO(leer_CuentasCC, escribir_CuentasCC)),
    };
    return tabla;
}

// Cuts at the first dot, so "CFG_S9.10" belongs to section "CFG_S9". The section name is
// enciphered on its own, apart from the key name.
QString seccionDe(const QString& clave)
{
    return clave.left(clave.indexOf(u'.'));
}

// A settings file in a temporary folder and the settings object on it.
class GestionCFGTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixed because reals are stored with the locale's decimal separator; the machine's own
        // locale could turn "12.5" into "12,5".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The file has to exist before the settings object is built, even if empty. An object
        // created without its file does not look for it again.
        escribirBytes(ruta, "");
        cfg = crear();
    }

    // Gives a further object on the same file and with the same cipher, as a second program start
    // would. The flag decides whether unit group 18 is written to the file or stays in the object.
    std::unique_ptr<TGestionCFG> crear(bool guardar18 = false)
    {
        auto gestion = std::make_unique<TGestionCFG>(carpeta.path(), "cfg", guardar18, cifrado);
        // The member is read when the fallback is needed, not now, so a test can change it after
        // the object exists.
        gestion->setFuenteConfiguracionUnidades([this] { return configuracionUnidades; });
        return gestion;
    }

    // The stored (enciphered) value of a plain key name, as the file holds it.
    QString almacenado(const QString& clave) const
    {
        // Finds the entry by enciphering the names again, which works because the same name gives
        // the same cipher text each time. The value comes from the file, not from the object under
        // test.
        return IniFile(ruta).readString(cifrado->encriptarCFG(seccionDe(clave)),
                                        cifrado->encriptarCFG(clave));
    }
    // Tells an absent key from one stored with an empty value, which the readers of text keys do
    // not.
    bool presente(const QString& clave) const
    {
        return IniFile(ruta).valueExists(cifrado->encriptarCFG(seccionDe(clave)),
                                         cifrado->encriptarCFG(clave));
    }
    // Puts a stored value by hand, as an editor or another program would.
    void almacenar(const QString& clave, const QString& valor)
    {
        // The value is stored as given. The caller enciphers it first, in either cipher, or leaves
        // it plain to play a hand edit.
        ASSERT_TRUE(IniFile(ruta).writeString(cifrado->encriptarCFG(seccionDe(clave)),
                                              cifrado->encriptarCFG(clave), valor));
    }
    // The flag has to match the cipher of the key, since the stored text is not examined to find
    // out which one was used.
    QString plano(const QString& clave, bool bbdd) const
    {
        const QString valor = almacenado(clave);
        return bbdd ? cifrado->desencriptarBBDD(valor) : cifrado->desencriptarCFG(valor);
    }

    // The order of these members matters: the path is made from the folder and so follows it, and
    // the folder is destroyed last, after the settings object that uses it.
    TempFolder carpeta;
    QString ruta = carpeta.file("cfg");
    ICifradoCFGPtr cifrado = crearCifrado();
    int32_t configuracionUnidades = 3;
    std::unique_ptr<TGestionCFG> cfg;
};

} // namespace

TEST_F(GestionCFGTest, AbsentKeyReadsItsFallbackAndIsWrittenBackOnlyWhereSaid)
{
    // Each key starts from a rewritten file, so a fallback stored for one key cannot hide the
    // behaviour of the next.
    for (const CasoClave& caso : casos()) {
        SCOPED_TRACE(caso.clave.toStdString());
        escribirBytes(ruta, "; kept\n");
        almacenar("CFG_S9.7", "unrelated"); // section 9 has no key 7: nothing may touch it
        const QByteArray antes = leerBytes(ruta);
        EXPECT_EQ(caso.leer(*cfg), caso.ausente);
        // Where a fallback is stored, the new key must appear while the neighbouring entry and the
        // comment line stay. Otherwise the file must be the same byte for byte, so even a harmless
        // rewrite would fail.
        if (caso.escrito) {
            ASSERT_TRUE(presente(caso.clave));
            EXPECT_EQ(plano(caso.clave, caso.bbdd), *caso.escrito);
            EXPECT_EQ(almacenado("CFG_S9.7"), "unrelated");
            EXPECT_TRUE(leerBytes(ruta).startsWith("; kept\n"));
        } else {
            EXPECT_EQ(leerBytes(ruta), antes);
        }
    }
}

TEST_F(GestionCFGTest, WrittenValueReadsBackInTheKeysCipher)
{
    for (const CasoClave& caso : casos()) {
        SCOPED_TRACE(caso.clave.toStdString());
        caso.escribir(*cfg, caso.muestra);
        EXPECT_EQ(caso.leer(*cfg), caso.muestra);
        const QString valor = almacenado(caso.clave);
        // The recogniser accepts settings-cipher text, so it must answer yes for ordinary keys and
        // no for those in the database cipher. A value written in the wrong cipher would be caught
        // here even if its reader understood both.
        EXPECT_EQ(cifrado->encriptacionCFG(valor), !caso.bbdd) << valor.toStdString();
        EXPECT_EQ(plano(caso.clave, caso.bbdd), caso.textoMuestra);
    }
    // Nothing in the file is legible: every section and key name is digit-cipher text.
    IniFile ini(ruta);
    // Names are in the settings cipher even where the value beside them is in the database cipher.
    for (const QString& seccion : ini.readSections()) {
        EXPECT_TRUE(cifrado->encriptacionCFG(seccion)) << seccion.toStdString();
        for (const QString& clave : ini.readSection(seccion))
            EXPECT_TRUE(cifrado->encriptacionCFG(clave)) << clave.toStdString();
    }
}

TEST_F(GestionCFGTest, NoWriteLosesAnyOtherKey)
{
    for (const CasoClave& caso : casos())
        caso.escribir(*cfg, caso.muestra);
    // The number of lines once every key is stored. An overwrite that added a second entry or
    // dropped one would change it.
    const qsizetype lineas = leerBytes(ruta).count('\n');
    for (const CasoClave& caso : casos()) {
        SCOPED_TRACE(caso.clave.toStdString());
        caso.escribir(*cfg, caso.ausente); // replaced in place: no line comes or goes
        ASSERT_EQ(leerBytes(ruta).count('\n'), lineas);
        EXPECT_EQ(caso.leer(*cfg), caso.ausente);
    }
    // Reading alone could not show a lost key, because an absent key gives the same fallback that
    // was just written. The presence of the entry is therefore checked by itself, after the last
    // write.
    for (const CasoClave& caso : casos()) {
        SCOPED_TRACE(caso.clave.toStdString());
        EXPECT_TRUE(presente(caso.clave)); // every key is still there after all the other writes
    }
}

TEST_F(GestionCFGTest, UnreadableValuesGiveTheirFallback)
{
    const QString basuras[] = {
        QString::fromLatin1("\x01\x02\xff\xfe binary"),
        // Too long, cut to 2047 characters. The leading "x" makes its first group no number, so it
        // never deciphers: 2047 digits would decipher (the trailing digit ignored) into bytes that,
        // under some generated tables, begin with a digit that a lenient reader accepts.
        QStringLiteral("x") + QString(4999, u'7'),
        cifrado->encriptarCFG(QString(1700, u'x')),  // 5100 stored characters
        cifrado->encriptarBBDD(QString(1700, u'x')), // the same in the other cipher
        QString("1"),                                // shorter than one digit group
        QString(),
    };
    // The two enciphered samples take three digits a character, 1700 times 3 being 5100. Cut at
    // 2047 they still decipher, but into a run of "x" that is no number, so the conversion is what
    // fails there and not the cipher.
    for (const QString& basura : basuras) {
        // The whole file at once: every converting key holds the garbage.
        QMap<QString, QByteArray> secciones;
        // Keeps the sections in the order of the table, which the map would lose because it sorts
        // by the enciphered name.
        QStringList orden;
        for (const CasoClave& caso : casos()) {
            const QString seccion = cifrado->encriptarCFG(seccionDe(caso.clave));
            if (!secciones.contains(seccion))
                orden.append(seccion);
            // "1" is a plain number for the database cipher (it comes back unchanged).
            if (caso.convierte && !(caso.bbdd && basura == "1"))
                secciones[seccion] +=
                    cifrado->encriptarCFG(caso.clave).toLatin1() + "=" + basura.toUtf8() + "\r\n";
        }
        QByteArray fichero;
        for (const QString& seccion : orden)
            fichero += "[" + seccion.toLatin1() + "]\r\n" + secciones[seccion];
        escribirBytes(ruta, fichero);
        for (const CasoClave& caso : casos()) {
            if (!caso.convierte || (caso.bbdd && basura == "1"))
                continue;
            SCOPED_TRACE(caso.clave.toStdString() + " <- " + basura.left(20).toStdString());
            // Makes sure the garbage reached the key, cut to the reading limit and trimmed.
            // Without this a badly built file would give the fallback too, and the next check
            // would pass for the wrong reason.
            ASSERT_EQ(almacenado(caso.clave), basura.left(IniFile::kLongitudMaximaLectura).trimmed());
            EXPECT_EQ(caso.leer(*cfg), caso.ausente);
            // A failed conversion is treated like an absent key: the readers that store their
            // fallback replace the garbage with it.
            if (caso.escrito) {
                EXPECT_EQ(plano(caso.clave, caso.bbdd), *caso.escrito);
            }
        }
    }
}

TEST_F(GestionCFGTest, DamagedFileIsReadWithoutFault)
{
    for (const CasoClave& caso : casos())
        caso.escribir(*cfg, caso.muestra);
    const QByteArray completo = leerBytes(ruta);
    // Each damage is applied to the whole file: truncated, keys without "=", binary garbage between
    // the lines, and one value of 5000 characters.
    QByteArray sinIgual = completo;
    // Without the separator no line is an entry any more, yet the text of the lines is otherwise
    // kept.
    sinIgual.replace('=', ' ');
    QByteArray basura = completo;
    // The array contains a zero byte, at which a plain C string would end. The length is therefore
    // taken from the array, less the terminating zero.
    static const char kBasura[] = "\r\n\x00\xff\xfe\x01\x80]\r\n=\x9f\r\n";
    basura.replace("\r\n", QByteArray(kBasura, sizeof kBasura - 1));
    QByteArray largo = completo;
    // Goes before each line end, so it lengthens section lines as well as values. An entry then
    // holds its cipher text, a second "=" and 5000 digits.
    largo.replace("\r\n", "=" + QByteArray(5000, '9') + "\r\n");
    const QByteArray danados[] = {completo.left(completo.size() / 2), completo.left(7), sinIgual, basura,
                                  largo};
    for (const QByteArray& danado : danados) {
        for (const CasoClave& caso : casos()) {
            // Written again for each key, because a reader may store its fallback and so alter the
            // damaged file for the keys after it.
            escribirBytes(ruta, danado);
            SCOPED_TRACE(caso.clave.toStdString());
            const QVariant leido = caso.leer(*cfg);
            // A damaged value that is no cipher text comes back as it is: a lenient reader takes its
            // leading digits, any other converting reader its fallback.
            if (caso.convierte && !caso.laxo) {
                // Either the entry survived and gives the sample, or it did not and gives the
                // fallback; a third value would mean that damaged text was taken for a number. For
                // text and lenient readers the test asks no more than that the call returns, since
                // an exception would fail it.
                EXPECT_TRUE(leido == caso.ausente || leido == caso.muestra) << leido.toString().toStdString();
            }
        }
    }
    // Keys without "=" are not there at all: every converting reader gives its fallback.
    for (const CasoClave& caso : casos()) {
        escribirBytes(ruta, sinIgual);
        SCOPED_TRACE(caso.clave.toStdString());
        EXPECT_EQ(caso.leer(*cfg), caso.ausente);
    }
}

TEST_F(GestionCFGTest, WithoutFileWritesThrowAndReadsFollowTheirKind)
{
    // SetUp created the file, so it is removed first and a new object is built. Using cfg would
    // not do, because it was created while the file was there.
    QFile::remove(ruta);
    TGestionCFG sinFichero(carpeta.path(), "cfg", false, cifrado);
    sinFichero.setFuenteConfiguracionUnidades([] { return 3; });
    EXPECT_EQ(sinFichero.ficheroCFG(), nullptr);
    // Opening reports the missing file by this value, while the writers below throw.
    EXPECT_EQ(sinFichero.abrirCFG(), -2);
    for (const CasoClave& caso : casos()) {
        SCOPED_TRACE(caso.clave.toStdString());
        EXPECT_THROW(caso.escribir(sinFichero, caso.muestra), EKorvex);
        // Writing throws for each key of the table, but reading depends on the kind: some readers
        // throw and the others answer with their fallback.
        if (caso.sinFichero == SinFichero::Lanza)
            EXPECT_THROW(caso.leer(sinFichero), EKorvex);
        else
            EXPECT_EQ(caso.leer(sinFichero), caso.ausente);
    }
    EXPECT_THROW(sinFichero.leer_SistemaUnidadesMedidas(), EKorvex);
    // The unit groups differ among themselves: group 3 gives 0 without a file, while group 18 and
    // the list of groups throw.
    EXPECT_EQ(sinFichero.leer_GrupoUnidad(3), 0);
    EXPECT_THROW(sinFichero.leer_GrupoUnidad(18), EKorvex);
    EXPECT_THROW(sinFichero.escribir_GrupoUnidad(3, 1), EKorvex);
    EXPECT_THROW(sinFichero.leer_GruposUnidad(), EKorvex);
    EXPECT_THROW(sinFichero.escribir_TipoFW("x"), EKorvex);
    // None of the refused writes may have created the file on the way.
    EXPECT_FALSE(QFileInfo::exists(ruta));
    // A file that appears later is not looked for again.
    escribirBytes(ruta, "");
    // The object goes on refusing although the file now exists, and the file stays empty. A new
    // object is needed to use it.
    EXPECT_THROW(sinFichero.escribir_Idioma(1), EKorvex);
    EXPECT_EQ(leerBytes(ruta), QByteArray());
}

TEST_F(GestionCFGTest, RefusedWriteRaisesThePlatformsErrorAndKeepsTheFile)
{
    cfg->escribir_Idioma(4);
    const QByteArray antes = leerBytes(ruta);
    // Takes the write permission away from a file that was open to writing a moment ago, so the
    // refusal comes from the system. The test depends on permissions being enforced for the user
    // who runs it.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadUser);
    try {
        cfg->escribir_Idioma(5);
        FAIL() << "the write should have been refused";
    } catch (const EKorvex& e) {
        // The whole message is compared, folder and name included. The two are joined without a
        // separator because the path already ends in one.
        EXPECT_EQ(e.mensaje(), "Unable to write to " + carpeta.path() + "cfg");
    }
    // A refused write must leave the old bytes in place, not a truncated file, so the earlier
    // value 4 is still read.
    EXPECT_EQ(leerBytes(ruta), antes);
    EXPECT_EQ(cfg->leer_Idioma(), 4);
}

TEST_F(GestionCFGTest, TwoObjectsOnOneFileSeeEachOthersWrites)
{
    // Both objects stay alive and write in turn. This works because a read takes the value from
    // the file; an object that remembered values would answer 7 after the other had written 8.
    auto otro = crear();
    cfg->escribir_Idioma(7);
    EXPECT_EQ(otro->leer_Idioma(), 7);
    otro->escribir_Idioma(8);
    otro->escribir_NombreContactoFeedback("Ana");
    EXPECT_EQ(cfg->leer_Idioma(), 8);
    EXPECT_EQ(cfg->leer_NombreContactoFeedback(), "Ana");
    EXPECT_EQ(otro->leer_ModoDemo(), 0); // written back by one ...
    cfg->escribir_ModoDemo(2);
    EXPECT_EQ(otro->leer_ModoDemo(), 2); // ... replaced by the other
}

TEST_F(GestionCFGTest, HandEditedValuesReadInEitherForm)
{
    // Sections 11 and 12 take settings-cipher text, database-cipher text, or plain text.
    almacenar("CFG_S11.1", cifrado->encriptarCFG("Taller Norte"));
    almacenar("CFG_S11.2", cifrado->encriptarBBDD("Calle Mayor 5"));
    almacenar("CFG_S11.3", "B-12345678"); // typed by hand
    almacenar("CFG_S11.6", cifrado->encriptarCFG("7.5"));
    almacenar("CFG_S11.8", "21");
    EXPECT_EQ(cfg->leer_NombreEmpresa(), "Taller Norte");
    EXPECT_EQ(cfg->leer_DireccionEmpresa(), "Calle Mayor 5");
    EXPECT_EQ(cfg->leer_CIFEmpresa(), "B-12345678");
    EXPECT_EQ(cfg->leer_TasaEmpresa(), 7.5);
    EXPECT_EQ(cfg->leer_ImpuestosEmpresa(), 21.0);
    almacenar("CFG_S12.3", cifrado->encriptarCFG("41"));
    almacenar("CFG_S12.5", cifrado->encriptarBBDD("41"));
    almacenar("CFG_S12.6", "41");
    EXPECT_EQ(cfg->leer_GrupoUnidad(3), 41);
    EXPECT_EQ(cfg->leer_GrupoUnidad(5), 41);
    EXPECT_EQ(cfg->leer_GrupoUnidad(6), 41);

    // In the settings cipher a plain word comes back unchanged; a lone digit is shorter than one group.
    almacenar("CFG_S9.2", "False");
    // In this key the words are understood in any mix of capitals. The fallback is true, so
    // reading false shows that the word itself was taken.
    EXPECT_FALSE(cfg->leer_GeneracionInformes());
    almacenar("CFG_S9.2", "tRUE");
    EXPECT_TRUE(cfg->leer_GeneracionInformes());
    almacenar("CFG_S9.2", "0");
    // A plain "0" does not mean false here. One digit is no complete cipher group, so the key
    // counts as unreadable, gives its fallback true and is overwritten with "-1".
    EXPECT_TRUE(cfg->leer_GeneracionInformes());
    EXPECT_EQ(plano("CFG_S9.2", false), "-1");
    // A plain unit name in the database-cipher preference reads as itself.
    almacenar("CFG_S9.15", "Night");
    EXPECT_EQ(cfg->leer_visualizacionGrafica(), "Night");
}

TEST_F(GestionCFGTest, ConversionsOfTheIntegerAndTruthKinds)
{
    struct Caso {
        QString texto;
        int32_t idioma; // integer, fallback -1
        int32_t laxo;   // lenient integer
        bool informes;  // truth value, fallback true
    };
    // The three columns put one text through three conversions. "12a" is no integer and gives -1,
    // the lenient reader stops at the letter and gives 12, and the truth value falls back to true.
    // "$1F" and "0x10" are hexadecimal for the strict reader alone. A leading space is accepted
    // there, a trailing one is not. One past the largest value falls back in both integer readers.
    // The smallest integer is written as a subtraction because its digits without the sign do not
    // fit an int.
    const Caso tabla[] = {
        {"-1", -1, -1, true},        {"0", 0, 0, false},
        {"12a", -1, 12, true},       {" 15", 15, 15, true},
        {"15 ", -1, 15, true},       {"$1F", 31, 0, true},
        {"0x10", 16, 0, true},       {"2147483647", 2147483647, 2147483647, true},
        {"2147483648", -1, 0, true}, {"-2147483648", -2147483647 - 1, -2147483647 - 1, true},
        {"abc", -1, 0, true},        {"2.5", -1, 2, true},
        {"FALSE", -1, 0, false},     {"-", -1, 0, true},
        {"", -1, 0, true},
    };
    for (const Caso& caso : tabla) {
        SCOPED_TRACE(caso.texto.toStdString());
        // All three keys are stored again for each text, so a fallback that the truth key wrote
        // back earlier does not carry over.
        almacenar("CFG_S2.1", cifrado->encriptarCFG(caso.texto));
        almacenar("CFG_S2.2", cifrado->encriptarCFG(caso.texto));
        almacenar("CFG_S9.2", cifrado->encriptarCFG(caso.texto));
        EXPECT_EQ(cfg->leer_Idioma(), caso.idioma);
        EXPECT_EQ(cfg->leer_SubIdioma(), caso.laxo);
        EXPECT_EQ(cfg->leer_GeneracionInformes(), caso.informes);
    }
}

TEST_F(GestionCFGTest, RealsUseTheGeneralFormatAndTheUsersDecimalSeparator)
{
    // The text form itself is the control's one general number format (its table is with the
    // formulas); here the settings file writes it with the user's separator and reads it back.
    cfg->escribir_TasaEmpresa(0.00001);
    // The exponent has neither a plus sign nor leading zeros, and the number goes over to this
    // form by 0.00001 at the latest.
    EXPECT_EQ(plano("CFG_S11.6", true), "1E-5");
    EXPECT_EQ(cfg->leer_TasaEmpresa(), 0.00001);

    // A default-made locale is a copy of the one in force, which is put back further down before
    // the last check.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    cfg->escribir_TasaEmpresa(1234.5);
    EXPECT_EQ(plano("CFG_S11.6", true), "1234,5");
    EXPECT_EQ(cfg->leer_TasaEmpresa(), 1234.5);
    almacenar("CFG_S11.8", cifrado->encriptarBBDD("1.234,5")); // group separators are not numbers
    // The text is refused as a whole and gives 0. Reading as far as the comma would give 1.234, a
    // wrong amount that nobody would notice.
    EXPECT_EQ(cfg->leer_ImpuestosEmpresa(), 0.0);
    almacenar("CFG_S11.8", cifrado->encriptarBBDD("2,5E2"));
    EXPECT_EQ(cfg->leer_ImpuestosEmpresa(), 250.0);
    QLocale::setDefault(anterior);
    almacenar("CFG_S11.8", cifrado->encriptarBBDD("nan"));
    // A reader that accepted "nan" would fail here, because that value is unequal to everything,
    // itself included.
    EXPECT_EQ(cfg->leer_ImpuestosEmpresa(), 0.0);
}

TEST_F(GestionCFGTest, UnitGroup18IsKeptInMemoryOnly)
{
    almacenar("CFG_S12.18", cifrado->encriptarBBDD("9"));
    almacenar("CFG_S12.3", cifrado->encriptarBBDD("30"));
    almacenar("CFG_S12.5", cifrado->encriptarBBDD("50"));
    // The list follows the order of the file and then adds "18" for the group kept in memory. As
    // the file also holds an 18, the number appears twice.
    EXPECT_EQ(cfg->leer_GruposUnidad(), QStringList({"18", "3", "5", "18"}));
    // In this mode the write removes the stored entry as well as setting the value in memory. The
    // 9 left over in the file is gone, and the list then names the group once.
    cfg->escribir_GrupoUnidad(18, 7);
    EXPECT_FALSE(presente("CFG_S12.18"));
    EXPECT_EQ(cfg->idUnidad18(), 7);
    EXPECT_EQ(cfg->leer_GrupoUnidad(18), 7);
    EXPECT_EQ(cfg->leer_GruposUnidad(), QStringList({"3", "5", "18"}));
    // The value 7 lived in the other object, and nothing in the file is left to read, so a new
    // object starts from 0.
    EXPECT_EQ(crear()->leer_GrupoUnidad(18), 0); // a new start forgets it

    cfg->escribir_GrupoUnidad(4, 44);
    EXPECT_EQ(cfg->leer_GrupoUnidad(4), 44);
    // Unit groups are written in the database cipher, so the settings cipher must not recognise
    // the stored text.
    EXPECT_FALSE(cifrado->encriptacionCFG(almacenado("CFG_S12.4")));
    // A group without an entry reads 0, and so does one whose entry is no number, which callers
    // cannot tell apart.
    EXPECT_EQ(cfg->leer_GrupoUnidad(99), 0);
    almacenar("CFG_S12.99", cifrado->encriptarBBDD("x"));
    EXPECT_EQ(cfg->leer_GrupoUnidad(99), 0);

    // With the flag set, group 18 is stored like the others. It is the last entry written, so it
    // ends the list and is named once.
    auto guardando = crear(true);
    guardando->escribir_GrupoUnidad(18, 6);
    EXPECT_EQ(plano("CFG_S12.18", true), "6");
    EXPECT_EQ(guardando->leer_GrupoUnidad(18), 6);
    EXPECT_EQ(guardando->leer_GruposUnidad(), QStringList({"3", "5", "4", "99", "18"}));
}

TEST_F(GestionCFGTest, UnitSystemFallsBackToTheTemplatesConfiguration)
{
    configuracionUnidades = 5;
    // The absent key takes its fallback from the source given in crear(), not from a constant, and
    // stores it. Later changes of the source therefore have no effect while the stored number is
    // readable.
    EXPECT_EQ(cfg->leer_SistemaUnidadesMedidas(), 5);
    EXPECT_EQ(plano("CFG_S9.21", false), "5");
    cfg->escribir_SistemaUnidadesMedidas(2);
    EXPECT_EQ(cfg->leer_SistemaUnidadesMedidas(), 2);
    almacenar("CFG_S9.21", cifrado->encriptarCFG("metric"));
    // A word deciphers but is no number, so the source is asked again and its 5 replaces the word
    // in the file.
    EXPECT_EQ(cfg->leer_SistemaUnidadesMedidas(), 5);
    EXPECT_EQ(plano("CFG_S9.21", false), "5");
}

TEST_F(GestionCFGTest, WriteOnlyFirmwareTypeAndTheFileIsNeverCreated)
{
    cfg->escribir_TipoFW("BOOT");
    // The value is checked in the file itself, deciphered by the helper, and not through a reader
    // of the settings object.
    EXPECT_EQ(plano("CFG_S3.9", false), "BOOT");

    // A second folder that never held a settings file, so neither reads nor refused writes can
    // lean on the fixture's file.
    TempFolder vacia;
    TGestionCFG sinFichero(vacia.path(), "cfg", false, cifrado);
    EXPECT_EQ(sinFichero.leer_Idioma(), -1);
    EXPECT_EQ(sinFichero.leer_NombreContactoFeedback(), QString());
    EXPECT_THROW(sinFichero.leer_Puerto(), EKorvex);
    EXPECT_THROW(sinFichero.escribir_Idioma(1), EKorvex);
    EXPECT_FALSE(QFileInfo::exists(vacia.file("cfg")));
    EXPECT_EQ(sinFichero.pathCFG(), vacia.path());
    EXPECT_EQ(sinFichero.nombreCFG(), "cfg");
}

TEST_F(GestionCFGTest, WithoutACipherGivenTheInstalledFrontEndServes)
{
    auto frontal = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
    korvex::establecerEncriptacion(frontal);
    // No cipher is passed, so the object uses whichever front end is installed when a value is
    // read or written.
    TGestionCFG instalado(carpeta.path(), "cfg", false);
    instalado.escribir_Idioma(9);
    // An object given the same front end explicitly reads the value, so both ways lead to the same
    // cipher text.
    EXPECT_EQ(TGestionCFG(carpeta.path(), "cfg", false, korvex::cifradoCFG(frontal)).leer_Idioma(), 9);
    korvex::establecerEncriptacion(nullptr);
    // The front end is looked up at each use and not kept: once it is withdrawn, writing throws.
    // Reading gives the fallback -1 although the file still holds the 9.
    EXPECT_THROW(instalado.escribir_Idioma(1), EKorvex);
    EXPECT_EQ(instalado.leer_Idioma(), -1);
}

TEST_F(GestionCFGTest, UnitSystemFallbackComesFromTheLoadedTemplateByDefault)
{
    auto frontal = std::make_shared<TEncriptacion>(TClavesInstalacion::generar());
    korvex::establecerEncriptacion(frontal);
    // No source for the unit configuration is set, which leaves the default: the value in the
    // loaded template. The settings have their own cipher here, apart from the installed front end
    // that the template needs.
    TGestionCFG sinFuente(carpeta.path(), "cfg", false, cifrado);
    EXPECT_THROW(sinFuente.leer_SistemaUnidadesMedidas(), EKorvex); // no template reader yet
    const QByteArray xml = "<template><application><p><name>configuracionUnidades</name><value>4</value></p>"
                           "</application><languages/><skin><id>1</id><name>S</name><thumbnail/>"
                           "<controls/><images/></skin></template>";
    // The template is read from an enciphered file, so the XML goes through the installed front
    // end first; 1 means that it was written.
    ASSERT_EQ(frontal->encriptarArchivo(xml, carpeta.file("designtemplate")), 1);
    auto lector = std::make_shared<korvex::TgXML>(carpeta.path());
    lector->iniciar("designtemplate", "", "");
    korvex::establecerGXML(lector);
    EXPECT_EQ(sinFuente.leer_SistemaUnidadesMedidas(), 4);
    EXPECT_EQ(plano("CFG_S9.21", false), "4");
    // The template reader and the front end are installed for the whole process, so they are
    // withdrawn here for the tests that follow.
    korvex::establecerGXML(nullptr);
    korvex::establecerEncriptacion(nullptr);
}

TEST_F(GestionCFGTest, LongValuesReadBackCutTo2047StoredCharacters)
{
    // Three digits per byte: 2047 stored characters hold 682 whole groups, the odd digit is ignored.
    const QString largo = QString(1000, u'a') + QString(1000, u'b');
    // 2000 characters become 6000 digits, far more than one read returns. Of the 2047 digits read,
    // 2046 form 682 groups, so the value ends inside the run of "a".
    cfg->escribir_Ordenacion(largo);
    EXPECT_EQ(almacenado("CFG_S9.1").size(), 2047);
    EXPECT_EQ(cfg->leer_Ordenacion(), largo.left(682));
    // The length is given because the last byte lies outside ASCII; as a single byte it is no
    // valid UTF-8, so a detour through that encoding would change it.
    cfg->escribir_Puerto(QByteArray("COM\xe9", 4)); // 8-bit text comes back byte for byte
    EXPECT_EQ(cfg->leer_Puerto(), QByteArray("COM\xe9", 4));
}

TEST_F(GestionCFGTest, WriteBackTouchesOnlyItsOwnKey)
{
    cfg->escribir_GCU(true);
    cfg->escribir_Idioma(2);
    // Nothing has been stored for this key, so the read itself writes "0" to the file. The two
    // settings written before it must come through that unchanged.
    EXPECT_FALSE(cfg->leer_EnvioPersonalizado());
    EXPECT_EQ(plano("CFG_S14.4", false), "0");
    EXPECT_TRUE(cfg->leer_GCU());
    EXPECT_EQ(cfg->leer_Idioma(), 2);
    almacenar("CFG_S9.11", cifrado->encriptarCFG("12b"));
    EXPECT_EQ(cfg->leer_ExisteNuevaVersion(), 12);
    // Comparing the cipher text shows that the odd "12b" was left alone and not tidied to "12".
    EXPECT_EQ(almacenado("CFG_S9.11"), cifrado->encriptarCFG("12b")); // a lenient read writes nothing
}
