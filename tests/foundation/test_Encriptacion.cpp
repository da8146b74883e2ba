// Cipher front end, cipher libraries and key file.
#include "common/TestSupport.h"
#include "foundation/utils/Clock.h"
#include "foundation/types/EKorvex.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/cipher/Unit_AccesoDLL.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <utility>

using namespace korvex;

namespace {

// Keys with a settings table chosen for the vectors: entry 0 is 0, entry 1 is 334 ('b' ^ 334 = 300).
TClavesInstalacion clavesDePrueba()
{
    // Only the settings table and communication table 17 are fixed, so only those two ciphers can
    // be compared with literal results. The other keys differ from one generar() to the next, and
    // tests that use them compare round trips.
    TClavesInstalacion c = TClavesInstalacion::generar();
    c.tablaCFG = {0, 334, 7, 767, 1, 2, 3, 4, 5, 6};
    c.comunicacion[17] = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f00010203");
    return c;
}

class EncriptacionTest : public ::testing::Test {
protected:
    // claves has to stay declared before enc: members are built in the order of their declaration,
    // and the initialiser of enc reads claves.
    TClavesInstalacion claves = clavesDePrueba();
    TEncriptacion enc{claves};
};

// Collects the warnings of the cipher front end while it lives.
class CapturaAvisos {
public:
    // The list of warnings is shared by all instances and is emptied here, so two captures must
    // not overlap. The handler found on entry is kept and put back by the destructor.
    CapturaAvisos()
    {
        avisos().clear();
        // The handler cannot capture this, because Qt takes a plain function pointer; it reaches
        // the list through the static function. Messages of other categories are dropped while the
        // capture lives.
        anterior_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
            if (ctx.category && QByteArray(ctx.category) == "korvex.cipher")
                avisos() << msg;
        });
    }
    ~CapturaAvisos() { qInstallMessageHandler(anterior_); }
    static QStringList& avisos()
    {
        static QStringList lista;
        return lista;
    }
    // Takes the warnings collected so far.
    QStringList tomar() { return std::exchange(avisos(), {}); }

private:
    QtMessageHandler anterior_;
};

bool tieneFormaCFG(const QString& t)
{
    // The digit form is made of groups of three decimal digits. The empty text has it too, since 0
    // is a multiple of 3.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    return t.size() % 3 == 0 && digitos.match(t).hasMatch();
}

// One text with characters of every Unicode plane that holds assigned characters, and more.
QString textoTodosLosPlanos()
{
    QString t = QStringLiteral("Señal ÁÉÍÓÚÑ ü € Ω Ж 中文 🚚 ");
    // Code points above U+FFFF take two UTF-16 units in a QString, so fromUcs4() appends each of
    // them as a surrogate pair.
    for (char32_t c : {U'\U00010348', U'\U0001F600', U'\U00020BB7', U'\U00030000', U'\U000E0041',
                       U'\U000F0000', U'\U0010FFFD'})
        t += QString::fromUcs4(&c, 1);
    return t;
}

} // namespace

TEST_F(EncriptacionTest, SettingsCipherVectors)
{
    EXPECT_EQ(enc.encriptarCFG(QString()), QString());
    EXPECT_TRUE(enc.encriptacionCFG(QString()));
    EXPECT_EQ(enc.desencriptarCFG(QString(), false), QString());

    // Each character is combined by XOR with its table entry and written as three decimal digits,
    // here 7 ^ 0 = 7.
    EXPECT_EQ(enc.encriptarCFG(QStringLiteral("\x07")), QStringLiteral("007"));
    // 'A' is 65 and 65 ^ 0 = 65, written "065"; 'b' is 98 and 98 ^ 334 = 300, written "300".
    EXPECT_EQ(enc.encriptarCFG(QStringLiteral("Ab")), QStringLiteral("065300"));
    EXPECT_EQ(enc.desencriptarCFG(QStringLiteral("065300"), false), QStringLiteral("Ab"));
    // A trailing group of fewer than three digits is ignored.
    EXPECT_EQ(enc.desencriptarCFG(QStringLiteral("0653001"), false), QStringLiteral("Ab"));
    // A group that is not a number: the input comes back unchanged.
    EXPECT_EQ(enc.desencriptarCFG(QStringLiteral("12x"), false), QStringLiteral("12x"));
    // Four digits are not a whole number of groups, and "12a" has a letter in its group, so
    // neither counts as enciphered.
    EXPECT_FALSE(enc.encriptacionCFG(QStringLiteral("0653")));
    EXPECT_FALSE(enc.encriptacionCFG(QStringLiteral("12a")));
    EXPECT_TRUE(enc.encriptacionCFG(QStringLiteral("065300")));
}

TEST_F(EncriptacionTest, SettingsCipherKeepsTheTableOnPlainAsciiAndCarriesEveryCharacter)
{
    // Plain ASCII: one group per character, the character code combined with entry p mod 10.
    const QString ascii = QStringLiteral("CFG_S9.15 value=12;x");
    const QString cifrado = enc.encriptarCFG(ascii);
    ASSERT_EQ(cifrado.size(), ascii.size() * 3);
    for (qsizetype p = 0; p < ascii.size(); ++p)
        EXPECT_EQ(cifrado.mid(p * 3, 3).toInt(), ascii.at(p).unicode() ^ claves.tablaCFG[p % 10]) << p;
    EXPECT_EQ(enc.desencriptarCFG(cifrado, false), ascii);

    const QString todo = textoTodosLosPlanos();
    const QString c2 = enc.encriptarCFG(todo);
    EXPECT_TRUE(enc.encriptacionCFG(c2));
    EXPECT_EQ(enc.desencriptarCFG(c2, false), todo);

    // A value written one byte per character (Latin-1) still reads back.
    QString antiguo;
    // The byte 0xF1 followed by 'o' is not valid UTF-8, so the reader has to take these bytes as
    // Latin-1 to arrive at "ñ".
    const QByteArray latin1 = QByteArray("Mu\xF1oz");
    // The cast to uint8_t matters where char is signed: 0xF1 would otherwise be negative and the
    // XOR would not give a three-digit group.
    for (qsizetype p = 0; p < latin1.size(); ++p)
        antiguo += QStringLiteral("%1").arg(static_cast<uint8_t>(latin1.at(p)) ^ claves.tablaCFG[p % 10], 3,
                                            10, QLatin1Char('0'));
    EXPECT_EQ(enc.desencriptarCFG(antiguo, false), QStringLiteral("Muñoz"));
}

TEST_F(EncriptacionTest, FilterAppliesOnlyToDecipheredTexts)
{
    // The function works on the deciphered text, and the boolean argument of each call decides
    // whether it is applied. The stored cipher text is the same either way.
    enc.setFiltroTerminos([](const QString& t) {
        return QString(t).replace(QStringLiteral("Truck"), QStringLiteral("Lorry"));
    });
    EXPECT_EQ(enc.desencriptarCFG(enc.encriptarCFG(QStringLiteral("Truck 1")), true),
              QStringLiteral("Lorry 1"));
    EXPECT_EQ(enc.desencriptarCFG(enc.encriptarCFG(QStringLiteral("Truck 1")), false),
              QStringLiteral("Truck 1"));
    const QString c = enc.encriptarBBDD(QStringLiteral("Truck"));
    EXPECT_EQ(enc.desencriptarBBDD(c, true), QStringLiteral("Lorry"));
    EXPECT_EQ(enc.desencriptarBBDD(c, false), QStringLiteral("Truck"));
    // Not deciphered: no replacement either.
    EXPECT_EQ(enc.desencriptarBBDD(QStringLiteral("Truck"), true), QStringLiteral("Truck"));
}

TEST_F(EncriptacionTest, CommunicationCipher)
{
    EXPECT_EQ(enc.encriptarComunicacion(QString(), 17), QString());
    // 0^1, F^2, a^3, 5^4 ...
    EXPECT_EQ(enc.encriptarComunicacion(QStringLiteral("0Fa5"), 17), QStringLiteral("1D91"));
    // The table repeats after its 19 bytes; each output stays one digit.
    const QString largo(40, u'F');
    const QString c = enc.encriptarComunicacion(largo, 17);
    ASSERT_EQ(c.size(), largo.size());
    // Positions 0 and 19 both meet the first table byte, as 19 % 19 = 0, and both hold an F.
    EXPECT_EQ(c.at(0), c.at(19));
    for (int com : {18, 19})
        EXPECT_EQ(enc.encriptarComunicacion(largo, com).size(), largo.size());
    // G is no hexadecimal digit and there is no table 5; both cases throw and give no partial
    // text.
    EXPECT_THROW(enc.encriptarComunicacion(QStringLiteral("0G"), 17), EKorvex);
    EXPECT_THROW(enc.encriptarComunicacion(QStringLiteral("00"), 5), EKorvex);
}

TEST_F(EncriptacionTest, DatabaseTextsAreDeterministicAndRoundTrip)
{
    const QString plano = textoTodosLosPlanos();
    const QString c1 = enc.encriptarBBDD(plano);
    const QString c2 = enc.encriptarBBDD(plano);
    // Equal texts give equal cipher texts, so stored values can be compared for equality without
    // deciphering them.
    EXPECT_EQ(c1, c2);
    EXPECT_NE(c1, plano);
    EXPECT_EQ(enc.desencriptarBBDD(c1, false), plano);
    EXPECT_EQ(enc.desencriptarRT(enc.encriptarRT(plano)), plano);
    EXPECT_NE(enc.encriptarBBDD(QStringLiteral("A")), enc.encriptarBBDD(QStringLiteral("B")));
    EXPECT_EQ(enc.encriptarBBDD(QString()), QString());

    // Another tick count gives the same key: texts enciphered at one time decipher at any other.
    auto reloj = std::make_shared<ManualClock>(1000);
    // The manual clock is in force until guard goes out of scope, so advance() changes the tick
    // count at once, with no real waiting.
    ScopedClock guard(reloj);
    const QString antes = enc.encriptarBBDD(QStringLiteral("WMI 1FU"));
    reloj->advance(123456789);
    EXPECT_EQ(enc.encriptarBBDD(QStringLiteral("WMI 1FU")), antes);
    EXPECT_EQ(enc.desencriptarBBDD(antes, false), QStringLiteral("WMI 1FU"));

    // The overloads with caller-supplied derivation input agree with the plain ones.
    QByteArray n1;
    // getOchenta() fills n1 and returns the material that belongs to it, so the two are handed on
    // as a pair. The result equals antes, which the plain overload made.
    const QByteArray m = enc.getOchenta(n1);
    ASSERT_EQ(n1.size(), 4);
    ASSERT_GE(m.size(), 80);
    EXPECT_EQ(enc.encriptarBBDD(QStringLiteral("WMI 1FU"), n1, m), antes);
    EXPECT_EQ(enc.desencriptarBBDD(antes, false, n1, m), QStringLiteral("WMI 1FU"));
}

TEST_F(EncriptacionTest, CipherTextFormIsSafeForSqlSettingsAndNeverLooksLikeTheDigitCipher)
{
    // Letters, digits, '_' and '-' need no quoting in SQL or in a settings line. The leading
    // letter is enough to keep encriptacionCFG() from taking such a text for its own digit groups.
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z][A-Za-z0-9_-]+$"));
    QStringList muestras = {QStringLiteral("0"),     QStringLiteral("123"),         QStringLiteral("000000"),
                            QStringLiteral(" a b "), QStringLiteral("x=y;'\"\r\n"), textoTodosLosPlanos()};
    // Each round adds a number and a run of one letter; the runs go from 1 to 40 characters, so
    // the form is checked over many lengths.
    for (int i = 0; i < 300; ++i)
        muestras << QString::number(i * 7919) << QString(i % 40 + 1, QChar(u'a' + i % 26));
    for (const QString& p : muestras) {
        for (const QString& c : {enc.encriptarBBDD(p), enc.encriptarRT(p)}) {
            EXPECT_TRUE(forma.match(c).hasMatch()) << c.toStdString();
            EXPECT_FALSE(tieneFormaCFG(c)) << c.toStdString();
            EXPECT_FALSE(enc.encriptacionCFG(c));
        }
    }
}

TEST_F(EncriptacionTest, DecipheringWhatIsNotACipherTextReturnsTheInput)
{
    // The values are the empty text, a plain name, a text in digit form and three that begin with
    // KVD but are too short or hold '!', which no cipher text contains. Each has to come back as
    // it went in.
    for (const QString& v :
         {QString(), QStringLiteral("plain name"), QStringLiteral("065300"), QStringLiteral("KVD"),
          QStringLiteral("KVDshort"), QStringLiteral("KVD!!!!!!!!!!!!!!!!!!!!!!!!!!!")}) {
        EXPECT_EQ(enc.desencriptarBBDD(v, true), v);
        EXPECT_EQ(enc.desencriptarRT(v), v);
    }
}

TEST_F(EncriptacionTest, TamperedOrForeignCipherTextIsReturnedUnchangedAndLogged)
{
    CapturaAvisos captura;
    const QString c = enc.encriptarBBDD(QStringLiteral("Hello truck"));
    QString alterado = c;
    // One character changed in the middle leaves the outer form intact, so the damage has to be
    // noticed in the content. Choosing between A and B makes sure that the character really
    // differs.
    const qsizetype i = alterado.size() / 2;
    alterado[i] = alterado.at(i) == u'A' ? u'B' : u'A';
    EXPECT_EQ(enc.desencriptarBBDD(alterado, false), alterado);
    QStringList avisos = captura.tomar();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("desencriptarBBDD"))) << avisos[0].toStdString();
    EXPECT_FALSE(avisos[0].contains(alterado)) << "the value itself is not logged";

    // The same text under other keys.
    TEncriptacion otra(TClavesInstalacion::generar());
    EXPECT_EQ(otra.desencriptarBBDD(c, false), c);
    EXPECT_EQ(captura.tomar().size(), 1);

    // A database cipher text is not a trace cipher text, nor the reverse.
    const QString rt = enc.encriptarRT(QStringLiteral("Hello truck"));
    EXPECT_EQ(enc.desencriptarRT(rt), QStringLiteral("Hello truck"));
    EXPECT_EQ(enc.desencriptarRT(c), c);
    EXPECT_EQ(enc.desencriptarBBDD(rt, false), rt);
    // Three decipher calls give two warnings, because the trace text read as a trace text opens
    // without one.
    EXPECT_EQ(captura.tomar().size(), 2);

    // Plain values are not failures: nothing logged.
    EXPECT_EQ(enc.desencriptarBBDD(QStringLiteral("plain"), false), QStringLiteral("plain"));
    EXPECT_TRUE(captura.tomar().isEmpty());

    // The failure reaches the control's log too.
    test::TempFolder dir;
    establecerFicheroLog(std::make_shared<TFicheroLog>(dir.path()));
    EXPECT_EQ(enc.desencriptarBBDD(alterado, true), alterado);
    // The log is global, so it is taken away again before a later test could write into this
    // test's temporary folder.
    establecerFicheroLog(nullptr);
    QFile log(dir.path() + QLatin1String(TFicheroLog::kCarpeta) + QLatin1String(TFicheroLog::kFichero));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("ERROR --> TEncriptacion.desencriptarBBDD")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(alterado));
}

TEST_F(EncriptacionTest, FilesRoundTripAndDamagedFilesGiveNothing)
{
    test::TempFolder dir;
    QByteArray datos;
    // 31 is odd, so the pattern passes through all 256 byte values before it repeats.
    for (int i = 0; i < 100000; ++i)
        datos += static_cast<char>(i * 31);
    const QString f = dir.file(QStringLiteral("designtemplate"));
    ASSERT_EQ(enc.encriptarArchivo(datos, f), 1);
    QFile leido(f);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    const QByteArray cifrado = leido.readAll();
    leido.close();
    EXPECT_FALSE(cifrado.contains(datos.left(64)));
    auto r = enc.desencriptarArchivo(f);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, datos);

    ASSERT_EQ(enc.encriptarArchivo(QByteArray(), dir.file(QStringLiteral("empty"))), 1);
    // An empty file content is a value that happens to be empty. No value at all means that the
    // file could not be read or deciphered, so callers must test has_value() before looking at the
    // bytes.
    auto vacio = enc.desencriptarArchivo(dir.file(QStringLiteral("empty")));
    ASSERT_TRUE(vacio.has_value());
    EXPECT_TRUE(vacio->isEmpty());

    CapturaAvisos captura;
    // Under other keys the file does not open.
    EXPECT_FALSE(TEncriptacion(TClavesInstalacion::generar()).desencriptarArchivo(f).has_value());
    EXPECT_EQ(captura.tomar().size(), 1);
    auto escribir = [](const QString& nombre, const QByteArray& contenido) {
        QFile o(nombre);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write(contenido);
    };
    // The cuts leave nothing, 10 bytes, and everything but the last byte; even a single missing
    // byte has to make the file unreadable.
    for (qsizetype corte : {qsizetype(0), qsizetype(10), cifrado.size() - 1}) {
        escribir(f, cifrado.left(corte));
        EXPECT_FALSE(enc.desencriptarArchivo(f).has_value()) << corte;
    }
    QByteArray cambiado = cifrado;
    // XOR with 1 flips one bit, so the byte is certain to change.
    cambiado[cambiado.size() / 2] = static_cast<char>(cambiado.at(cambiado.size() / 2) ^ 1);
    escribir(f, cambiado);
    EXPECT_FALSE(enc.desencriptarArchivo(f).has_value());
    EXPECT_FALSE(enc.desencriptarArchivo(dir.file(QStringLiteral("missing"))).has_value());
    // Three cuts, one flipped bit and one missing file make 5 failures with one warning each.
    EXPECT_EQ(captura.tomar().size(), 5);

    EXPECT_EQ(enc.encriptarArchivo(datos, dir.file(QStringLiteral("no/such/folder/x"))), -1);
    EXPECT_EQ(captura.tomar().size(), 1);
}

TEST_F(EncriptacionTest, StreamOperationsGiveNothing)
{
    EXPECT_FALSE(enc.desencriptarStream(QByteArray("abc")).has_value());
    EXPECT_FALSE(enc.encriptarStream(QByteArray("abc")).has_value());
    EXPECT_FALSE(enc.encriptarStream(QByteArray()).has_value());
}

TEST_F(EncriptacionTest, OperationsRunOnManyThreadsAtOnce)
{
    // The four threads share one enc with no lock around it. Each compares its own texts, so state
    // mixed up between calls would be counted as a failure.
    std::vector<std::thread> hilos;
    std::atomic<int> fallos{0};
    for (int h = 0; h < 4; ++h)
        hilos.emplace_back([&, h] {
            for (int i = 0; i < 200; ++i) {
                const QString p = QStringLiteral("row %1 of %2").arg(i).arg(h);
                if (enc.desencriptarBBDD(enc.encriptarBBDD(p), false) != p ||
                    enc.desencriptarRT(enc.encriptarRT(p)) != p ||
                    enc.desencriptarCFG(enc.encriptarCFG(p), false) != p ||
                    enc.encriptarComunicacion(QStringLiteral("0123456789ABCDEF"), 18).size() != 16)
                    ++fallos;
            }
        });
    for (auto& t : hilos)
        t.join();
    EXPECT_EQ(fallos.load(), 0);
}

TEST(KeyDerivation, KeyTextDoesNotDependOnTheInputBytes)
{
    const uint8_t material[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto derivar = [&](uint32_t tick) {
        // Splits the tick count into four bytes, lowest first: 1 becomes 1, 0, 0, 0.
        const uint8_t n1[4] = {uint8_t(tick), uint8_t(tick >> 8), uint8_t(tick >> 16), uint8_t(tick >> 24)};
        uint8_t salidaA[zovo::kTamanoSalida];
        uint16_t nA = 0;
        // The derivation has two steps: a() turns the tick bytes and the material into 80 bytes,
        // and b() turns the same tick bytes and those 80 bytes into the 32 of the key.
        AccesoDLL::a(n1, 4, salidaA, &nA, material, 32);
        EXPECT_EQ(nA, 80);
        uint8_t salidaB[zovo::kTamanoSalida];
        uint16_t nB = 0;
        AccesoDLL::b(n1, 4, salidaA, nA, salidaB, &nB);
        EXPECT_EQ(nB, 32);
        return std::make_pair(QByteArray(reinterpret_cast<char*>(salidaA), nA),
                              QByteArray(reinterpret_cast<char*>(salidaB), nB));
    };
    const auto [a1, b1] = derivar(1);
    const auto [a2, b2] = derivar(0xFFFFFFFF);
    // The 80 bytes depend on the tick count, but the 32 derived from them with the same tick bytes
    // do not. This is why a text enciphered at one time can be deciphered at any other.
    EXPECT_NE(a1, a2);
    EXPECT_EQ(b1, b2);
}

TEST(FicheroClaves, WriteReadRoundTripWithOwnerOnlyPermissions)
{
    test::TempFolder dir;
    const TClavesInstalacion c = TClavesInstalacion::generar();
    const QString f = TFicheroClaves::rutaEnInstalacion(dir.path());
    EXPECT_TRUE(f.endsWith(QStringLiteral("/keys")));
    TFicheroClaves::escribir(f, c);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const TClavesInstalacion l = TFicheroClaves::leer(f);
    EXPECT_EQ(l.material, c.material);
    EXPECT_EQ(l.tablaCFG, c.tablaCFG);
    EXPECT_EQ(l.comunicacion, c.comunicacion);
    EXPECT_EQ(l.pinBluetooth, c.pinBluetooth);
    for (int s : {17, 18, 19})
        EXPECT_EQ(l.comunicacion.at(s).size(), 19);

    // Two front ends on the same key file understand each other.
    auto e1 = TEncriptacion::crear(dir.path());
    auto e2 = TEncriptacion::crear(dir.path());
    EXPECT_EQ(e2->desencriptarBBDD(e1->encriptarBBDD(QStringLiteral("x")), false), QStringLiteral("x"));
    EXPECT_EQ(e1->pinBluetooth(), c.pinBluetooth);
}

TEST(FicheroClaves, MissingOrMalformedFileIsAClearError)
{
    test::TempFolder dir;
    // Writes contenido as the key file and returns the message of the error that reading it
    // raises; an empty text means that the file was accepted.
    auto mensaje = [&](const QByteArray& contenido) -> QString {
        const QString f = dir.file(QStringLiteral("keys"));
        QFile o(f);
        EXPECT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write(contenido);
        o.close();
        try {
            TFicheroClaves::leer(f);
        } catch (const EKorvex& e) {
            return e.mensaje();
        }
        return QString();
    };
    try {
        TEncriptacion::crear(dir.path());
        ADD_FAILURE() << "no error for a missing key file";
    } catch (const EKorvex& e) {
        EXPECT_TRUE(e.mensaje().contains(QStringLiteral("missing"))) << e.mensaje().toStdString();
    }
    const QByteArray bueno = TFicheroClaves::texto(TClavesInstalacion::generar());
    // The unchanged text has to pass first, or the cases below could fail for a reason other than
    // their own edit.
    EXPECT_EQ(mensaje(bueno), QString());
    EXPECT_TRUE(mensaje(QByteArray()).contains(QStringLiteral("malformed")));
    struct Caso {
        QByteArray buscado, reemplazo;
        const char* motivo;
    };
    // Each case makes one edit to a good file and names a word the message must contain. For
    // example, "cfg 999 " puts one number too many on the cfg line, and "com17 0" ahead of com18
    // gives a second com17 entry.
    const Caso casos[] = {
        {"format 1", "format 2", "format"},
        {"material ", "material 00", "material"},
        {"cfg ", "cfg 999 ", "cfg"},
        {"com17 ", "com17 G", "com17"},
        {"pin ", "pin 12", "PIN"},
        {"pin ", "colour red\npin ", "unknown entry"},
        {"com18 ", "com17 0\ncom18 ", "twice"},
    };
    for (const Caso& caso : casos) {
        QByteArray t = bueno;
        t.replace(caso.buscado, caso.reemplazo);
        const QString m = mensaje(t);
        EXPECT_TRUE(m.contains(QStringLiteral("malformed")) && m.contains(QLatin1String(caso.motivo)))
            << caso.motivo << ": " << m.toStdString();
    }
    // A required entry left out.
    QByteArray sinCom19;
    for (const QByteArray& l : bueno.split('\n'))
        if (!l.startsWith("com19"))
            sinCom19 += l + "\n";
    EXPECT_TRUE(mensaje(sinCom19).contains(QStringLiteral("\"com19\" is missing")));
}

TEST(Encriptacion, GlobalInstance)
{
    // The instance belongs to the whole program, so the test starts from none and leaves none
    // behind. While it is unset encriptacion() throws, and hayEncriptacion() is the way to ask
    // first.
    establecerEncriptacion(nullptr);
    EXPECT_FALSE(hayEncriptacion());
    EXPECT_THROW(encriptacion(), EKorvex);
    establecerEncriptacion(std::make_shared<TEncriptacion>(TClavesInstalacion::generar()));
    EXPECT_TRUE(hayEncriptacion());
    EXPECT_EQ(encriptacion().desencriptarBBDD(encriptacion().encriptarBBDD(QStringLiteral("a")), false),
              QStringLiteral("a"));
    establecerEncriptacion(nullptr);
    EXPECT_FALSE(hayEncriptacion());
}
