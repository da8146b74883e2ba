// Utility routines and the formula evaluator.
#include "common/TestSupport.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Unit_Utils.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Puts a local number format in place for one test.
class LocaleGuard {
public:
    // QLocale() returns the current default. The member is initialised before the body runs, so
    // the old setting is saved before it is replaced.
    explicit LocaleGuard(const QLocale& l) : anterior_(QLocale()) { QLocale::setDefault(l); }
    // Also runs when a failed assertion leaves the test early, so the number format can't leak
    // into later tests.
    ~LocaleGuard() { QLocale::setDefault(anterior_); }

private:
    QLocale anterior_;
};

// Writes decimals with a point.
const QLocale kPunto(QLocale::English, QLocale::UnitedStates);
// Writes decimals with a comma.
const QLocale kComa(QLocale::German, QLocale::Germany);

} // namespace

TEST(Formulas, EvaluatorVectors)
{
    // Values pass through text inside the evaluator, and that text follows the default locale, so
    // each formula has to hold under both decimal signs.
    for (const QLocale& l : {kPunto, kComa}) {
        LocaleGuard guard(l);
        SCOPED_TRACE(l.name().toStdString());
        EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$"), 12.5), 12.5);
        // Formulas are in postfix form: "$" closes an operand, operators need none. Here 100 * 1.8
        // = 180, then 180 + 32 = 212.
        EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$1.8$*32$+"), 100), 212);
        EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$1,8$*32$+"), 100), 212);
        EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$2$/"), 5), 2.5);
        EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$3$-"), 10), 7);
        // The "-" belongs to the operand "-3", so this adds: 10 + (-3) = 7. The line before
        // reaches 7 by subtracting.
        EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$-3$+"), 10), 7);
        // A negative value, and a value written with an exponent.
        EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$1.8$*32$+"), -40), -40);
        // 1e20 is written as "1E20", so the exponent form has to be read back as a single operand.
        EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$1000$/"), 1e20), 1e17);
        EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$2$*"), 1.5e-7), 3e-7);
        // "-" with a single value on the stack is a sign.
        EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$-"), 4), -4);
    }
}

TEST(Formulas, IntermediateResultsKeepFifteenSignificantDigits)
{
    LocaleGuard guard(kPunto);
    EXPECT_EQ(TUtils::realATexto(1.0 / 3), QStringLiteral("0.333333333333333"));
    // 1 / 3 is cut to 0.333333333333333 before it is multiplied, which gives 0.999999999999999.
    // Plain double arithmetic would give 1, so this result depends on the step through text.
    EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$3$/3$*"), 1), 0.999999999999999);
    // The second guard is destroyed first: it brings back the point format, and then the first one
    // restores the original default.
    LocaleGuard coma(kComa);
    EXPECT_EQ(TUtils::realATexto(2.5), QStringLiteral("2,5"));
}

TEST(Formulas, TheGeneralNumberFormat)
{
    // Plain notation covers 0.0001 up to 15 whole digits; 0.00001 and 1e15 already switch to an
    // exponent. The exponent has no plus sign and no leading zeros, and longer numbers are rounded
    // to 15 significant digits.
    const struct {
        double valor;
        const char* texto;
    } tabla[] = {
        {0, "0"},
        {12.5, "12.5"},
        {-2.25, "-2.25"},
        {1.0 / 3, "0.333333333333333"},
        {1e20, "1E20"},
        {1e15, "1E15"},
        {123456789012345.0, "123456789012345"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {-123456789012345678.0, "-1.23456789012346E17"},
        {212, "212"},
        {-2.5, "-2.5"},
        {0.000001, "1E-6"},
        {-1.25e20, "-1.25E20"},
    };
    {
        // The one general number format: the formulas' intermediate values and the settings file's
        // numbers; every text reads back through the formula tokeniser as the number it writes.
        LocaleGuard guard(kPunto);
        for (const auto& caso : tabla) {
            EXPECT_EQ(TUtils::realATexto(caso.valor), caso.texto) << caso.texto;
            // Multiplying by 1 sends the value through its text. The result is compared with the
            // number in the text, not with the original value, because rounding to 15 digits may
            // have changed it.
            EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$1$*"), caso.valor),
                             QString::fromLatin1(caso.texto).toDouble())
                << caso.texto;
        }
    }
}

TEST(Formulas, Tokens)
{
    EXPECT_EQ(TUtils::separarTokens(QStringLiteral("X$1.8$*32$+")),
              (QStringList{"X", "1.8", "*", "32", "+"}));
    // A "-" that starts an operand is kept as its sign; in the next case the "-" stands last and
    // is an operator.
    EXPECT_EQ(TUtils::separarTokens(QStringLiteral("10$-3$+")), (QStringList{"10", "-3", "+"}));
    EXPECT_EQ(TUtils::separarTokens(QStringLiteral("10$3$-")), (QStringList{"10", "3", "-"}));
    // The sign rule does not apply to one of the last two characters.
    EXPECT_EQ(TUtils::separarTokens(QStringLiteral("5$-3")), (QStringList{"5", "-", "3"}));
    // An operand without its closing "$" runs to the end of the text.
    EXPECT_EQ(TUtils::separarTokens(QStringLiteral("X$2")), (QStringList{"X", "2"}));
    EXPECT_TRUE(TUtils::separarTokens(QString()).isEmpty());

    EXPECT_TRUE(TUtils::esOperando(QStringLiteral("-1.5")));
    EXPECT_TRUE(TUtils::esOperando(QStringLiteral("X")));
    // A decimal sign may open an operand, with no digit before it.
    EXPECT_TRUE(TUtils::esOperando(QStringLiteral(",5")));
    EXPECT_FALSE(TUtils::esOperando(QStringLiteral("-")));
    EXPECT_TRUE(TUtils::esOperador(u'/'));
    // "$" is a separator and never counts as an operator.
    EXPECT_FALSE(TUtils::esOperador(u'$'));
    // Spaces are ignored even between digits, and a comma is as good as a point, but a second
    // decimal sign is refused.
    EXPECT_TRUE(TUtils::esNumeroReal(QStringLiteral(" 1 2,5 ")));
    EXPECT_FALSE(TUtils::esNumeroReal(QStringLiteral("1.2.3")));
    EXPECT_FALSE(TUtils::esNumeroReal(QString()));
    // These two checks accept the operand with its closing "$" still attached.
    EXPECT_TRUE(TUtils::esNumeroNegativo(QStringLiteral("-0,5$")));
    EXPECT_FALSE(TUtils::esNumeroNegativo(QStringLiteral("0$")));
    EXPECT_TRUE(TUtils::esNumeroNoNegativo(QStringLiteral("0$")));
    EXPECT_FALSE(TUtils::esNumeroNoNegativo(QStringLiteral("abc")));
}

TEST(Formulas, ErrorsReachTheCaller)
{
    LocaleGuard guard(kPunto);
    // In order: a formula that is valid once X has a value, an empty text, "*" with one value, an
    // unknown operator, a division by zero and an operand that is no number.
    for (const char* f : {"X$", "", "X$*", "X$2$%", "X$0$/", "X$abc$+"}) {
        const QString formula = QString::fromLatin1(f);
        if (formula == QLatin1String("X$")) {
            // evaluarPostfija does not put a value in place of X, so the letter reaches it as an
            // operand it can't read. Through evaluarFormula the same text is valid, which is why
            // this case is split off.
            EXPECT_THROW(TUtils::evaluarPostfija(formula), EKorvex) << f; // X left in the text
        } else {
            EXPECT_THROW(TUtils::evaluarFormula(formula, 1), EKorvex) << f;
        }
    }
    // "+" with one value is a sign, not an error.
    EXPECT_DOUBLE_EQ(TUtils::evaluarFormula(QStringLiteral("X$+"), 1), 1);
    // Values left below the top are ignored.
    EXPECT_DOUBLE_EQ(TUtils::evaluarPostfija(QStringLiteral("1$2$")), 2);
}

TEST(Utils, TextHelpers)
{
    // The search runs from the left without overlaps: the first "aa" becomes "b" and the single
    // "a" left over stays.
    EXPECT_EQ(TUtils::reemplazarTexto(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")),
              QStringLiteral("ba"));
    // An empty search text matches nothing and returns the text as it was.
    EXPECT_EQ(TUtils::reemplazarTexto(QStringLiteral("abc"), QString(), QStringLiteral("x")),
              QStringLiteral("abc"));
    // The inserted text is not searched again; otherwise a replacement that contains the searched
    // text would never end.
    EXPECT_EQ(TUtils::reemplazarTextoW(QStringLiteral("a-a"), QStringLiteral("a"), QStringLiteral("aa")),
              QStringLiteral("aa-aa"));
    EXPECT_EQ(TUtils::reemplazarTexto(QStringLiteral("Aa"), QStringLiteral("a"), QStringLiteral("x")),
              QStringLiteral("Ax"));
    EXPECT_TRUE(TUtils::contieneTexto(QStringLiteral("Truck"), QStringLiteral("ruc")));
    EXPECT_FALSE(TUtils::contieneTexto(QStringLiteral("Truck"), QStringLiteral("RUC")));

    // An entity already in the text is escaped once more, so escaping twice changes the result.
    // The "&" that the other entities bring in must not be escaped again.
    EXPECT_EQ(TUtils::escaparXML(QStringLiteral("&lt;")), QStringLiteral("&amp;lt;"));
    // White space at both ends is dropped, while the space inside the tag is kept.
    EXPECT_EQ(TUtils::escaparXML(QStringLiteral("\t <a href=\"x\">'y'</a> \r\n")),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;&apos;y&apos;&lt;/a&gt;"));
    // The eight other special characters are replaced, but "?" passes through.
    EXPECT_EQ(TUtils::limpiarNombreFichero(QStringLiteral("a\\b/c:d*e\"f<g>h|i?"), QStringLiteral("_")),
              QStringLiteral("a_b_c_d_e_f_g_h_i?"));
    // Just the capitals lose their accents; lower-case letters keep theirs.
    EXPECT_EQ(TUtils::quitarAcentos(QStringLiteral("ÁÉÍÓÚÑ áü")), QStringLiteral("AEIOUN áü"));

    EXPECT_EQ(TUtils::numeroLineas(QString()), 0);
    EXPECT_EQ(TUtils::numeroLineas(QStringLiteral("a")), 1);
    // A line end closes a line and doesn't open another, so a trailing one adds nothing to the
    // count.
    EXPECT_EQ(TUtils::numeroLineas(QStringLiteral("a\r\n")), 1);
    // "\r\n" counts as one line end, and a lone "\n" or "\r" as one each: a, b, c and d make four
    // lines.
    EXPECT_EQ(TUtils::numeroLineas(QStringLiteral("a\r\nb\nc\rd")), 4);
    EXPECT_EQ(TUtils::numeroLineas(QStringLiteral("\r\n\r\n")), 2);
    EXPECT_TRUE(TUtils::esSaltoLinea(QStringLiteral("\r\n")));
    // Stricter than the line count: a lone "\n" is not accepted here.
    EXPECT_FALSE(TUtils::esSaltoLinea(QStringLiteral("\n")));
}

TEST(Utils, UpperCaseSearchOfAsciiTextsAnswersAsToUpperContains)
{
    struct Caso {
        const char* texto;
        const char* buscado;
        bool hallado;
    };
    // The text may be in either case, but the searched text must already be in capitals. An empty
    // search is found in a non-empty text too.
    const Caso casos[] = {
        {"Longhaul LH110 (Tractor)", "LH1", true},
        {"aab", "AB", true},   // the first candidate of the first letter fails, the next one holds
        {"abAB", "BA", true},  // a candidate in the other case comes first
        {"Bench model 0007", "7", true},
        {"Tow & <Recovery>", "& <R", true},
        {"Plow@Winter|Kit", "@WINTER|", true},
        {"Truck", "", true},
        {"", "A", false},
        {"ab", "ABC", false},
        {"abc", "BD", false},
        {"xa", "A ", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TUtils::contieneMayusculasAscii(QString::fromLatin1(c.texto), QString::fromLatin1(c.buscado)),
                  c.hallado)
            << c.texto << " / " << c.buscado;
    // Every text of up to four letters of a small alphabet, against every upper-case text of up to three.
    auto todos = [](const QString& letras, int32_t largo) {
        // Starts from the empty text, so the results include length zero.
        QStringList r{QString()};
        // Each round extends the texts of the previous length by one letter; desde marks where
        // that group begins in the list.
        for (int32_t n = 0, desde = 0; n < largo; ++n) {
            // The end is fixed before the loop because the list grows while it is being read;
            // testing against the live size would never stop.
            const qsizetype hasta = r.size();
            for (qsizetype i = desde; i < hasta; ++i)
                for (const QChar l : letras)
                    r << r[i] + l;
            desde = int32_t(hasta);
        }
        return r;
    };
    // The searched texts use capitals and a digit alone, as the routine requires. They number 1 +
    // 3 + 9 + 27 = 40.
    const QStringList textos = todos(QStringLiteral("aAbB7"), 4), buscados = todos(QStringLiteral("AB7"), 3);
    // Mismatches are counted and checked once, instead of making an expectation for each of the
    // 781 * 40 = 31240 pairs.
    int32_t distintos = 0;
    for (const QString& t : textos)
        for (const QString& b : buscados)
            distintos += TUtils::contieneMayusculasAscii(t, b) != t.toUpper().contains(b);
    EXPECT_EQ(distintos, 0);
    // 1 + 5 + 25 + 125 + 625 = 781 texts; the count guards against a generator that skips some and
    // lets the comparison pass on less.
    EXPECT_EQ(textos.size(), 781);

    EXPECT_EQ(TUtils::mayusculas(QStringLiteral("abc Z-9")), QStringLiteral("ABC Z-9"));
    // The upper-case text can be longer than the original, so its length or positions can't be
    // carried over.
    EXPECT_EQ(TUtils::mayusculas(QStringLiteral("straße")), QStringLiteral("STRASSE"));
    EXPECT_EQ(TUtils::mayusculas(QString()), QString());
    EXPECT_TRUE(TUtils::esAscii(QStringLiteral("Tow & <Recovery> 7")));
    EXPECT_TRUE(TUtils::esAscii(QString()));
    EXPECT_FALSE(TUtils::esAscii(QStringLiteral("Caf\u00e9")));
}

TEST(Utils, Integers)
{
    struct Caso {
        const char* texto;
        bool valido;
        int32_t valor;
    };
    // A leading space is accepted and a trailing one is not. Decimal values stop at the signed
    // 32-bit limits, whereas "$FFFFFFFF" is taken as a bit pattern and gives -1.
    const Caso casos[] = {{"12", true, 12},
                          {"-12", true, -12},
                          {" 7", true, 7},
                          {"$1F", true, 31},
                          {"0x10", true, 16},
                          {"2147483647", true, 2147483647},
                          {"-2147483648", true, INT32_MIN},
                          {"2147483648", false, 0},
                          {"$FFFFFFFF", true, -1},
                          {"", false, 0},
                          {"1.5", false, 0},
                          {"12 ", false, 0},
                          {"abc", false, 0},
                          {"-", false, 0}};
    for (const Caso& c : casos) {
        // esEntero must agree with textoAEntero: where it answers false, the conversion raises.
        // The value column is not used for those rows.
        EXPECT_EQ(TUtils::esEntero(QString::fromLatin1(c.texto)), c.valido) << c.texto;
        if (c.valido) {
            EXPECT_EQ(TUtils::textoAEntero(QString::fromLatin1(c.texto)), c.valor) << c.texto;
        } else {
            EXPECT_THROW(TUtils::textoAEntero(QString::fromLatin1(c.texto)), EKorvex) << c.texto;
        }
    }

    using V = std::vector<int32_t>;
    EXPECT_EQ(TUtils::textoAArrayEnteros(u',', QStringLiteral("1,2,3")), (V{1, 2, 3}));
    // A space between two numbers separates them just as the comma does, and quotes are taken off,
    // so this gives three numbers rather than 12 and 3.
    EXPECT_EQ(TUtils::textoAArrayEnteros(u',', QStringLiteral(" 1 2 , \"3\"")), (V{1, 2, 3}));
    EXPECT_EQ(TUtils::textoAArrayEnteros(u';', QStringLiteral("10;-2")), (V{10, -2}));
    // An empty text is an empty list, yet an empty item between or after separators is an error,
    // as the next two checks show.
    EXPECT_TRUE(TUtils::textoAArrayEnteros(u',', QString()).empty());
    EXPECT_THROW(TUtils::textoAArrayEnteros(u',', QStringLiteral("1,,2")), EKorvex);
    EXPECT_THROW(TUtils::textoAArrayEnteros(u',', QStringLiteral("1,2,")), EKorvex);
    EXPECT_THROW(TUtils::textoAArrayEnteros(u',', QStringLiteral("1,x")), EKorvex);
    // The text ends at a NUL character; found by fuzzing, it used to loop for ever.
    EXPECT_EQ(TUtils::textoAArrayEnteros(u',', QString::fromUtf8("4,5\0-6", 6)), (V{4, 5}));
}

TEST(Utils, HoursHexAndBase64)
{
    // The second argument adds the seconds, and the third picks the separator: 0 gives a point, 1
    // a colon.
    EXPECT_EQ(TUtils::formatearHoras(1.5, false, 0), QStringLiteral("01.30"));
    // 2.999 hours are 2 h 59.94 min. The minutes round to 60, which has to carry into the hour
    // instead of showing "02:60".
    EXPECT_EQ(TUtils::formatearHoras(2.999, false, 1), QStringLiteral("03:00"));
    EXPECT_EQ(TUtils::formatearHoras(0.5, true, 1), QStringLiteral("00:30:00"));
    // 0.7 has no exact binary form, so cutting off instead of rounding could show 41 minutes and
    // 59 seconds.
    EXPECT_EQ(TUtils::formatearHoras(0.7, true, 0), QStringLiteral("00.42.00"));
    // Hours are not wrapped at 24 and may take more than two digits.
    EXPECT_EQ(TUtils::formatearHoras(125.25, false, 1), QStringLiteral("125:15"));
    // 59.5 minutes round to even, 60, and carry.
    EXPECT_EQ(TUtils::formatearHoras(1 + 59.5 / 60, false, 1), QStringLiteral("02:00"));

    // Digits of either case are read, two per byte.
    EXPECT_EQ(TUtils::hexAStream(QStringLiteral("00ff7Fa0")), QByteArray::fromHex("00ff7fa0"));
    EXPECT_TRUE(TUtils::hexAStream(QString()).isEmpty());
    // An odd number of digits leaves half a byte and is refused, as is a character that is no
    // hexadecimal digit.
    EXPECT_THROW(TUtils::hexAStream(QStringLiteral("abc")), EKorvex);
    EXPECT_THROW(TUtils::hexAStream(QStringLiteral("zz")), EKorvex);

    EXPECT_EQ(TUtils::streamABase64(QByteArray()), QString());
    EXPECT_EQ(TUtils::streamABase64(QByteArray("a")), QStringLiteral("YQ=="));
    // These bytes produce both "+" and "/", which tells the standard alphabet from the one meant
    // for URLs.
    EXPECT_EQ(TUtils::streamABase64(QByteArray("\xfb\xff", 2)), QStringLiteral("+/8="));
    // Padding fills up the last group of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8, and no
    // bytes give none.
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(TUtils::streamABase64(QByteArray(n, 'x')).size(), (n + 2) / 3 * 4);
}

TEST(Utils, FilesAndVersions)
{
    test::TempFolder dir;
    QByteArray datos;
    // 24587 bytes with values that wrap round after 256. The length is no multiple of 8194, so
    // copying in blocks of that size ends with a short one of 5 bytes.
    for (int i = 0; i < 3 * 8194 + 5; ++i)
        datos += static_cast<char>(i);
    const QString origen = dir.file(QStringLiteral("a.bin"));
    {
        // The inner scope closes the file, so its data is written out before the copy reads it.
        QFile f(origen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }
    const QString destino = dir.file(QStringLiteral("b.bin"));
    // A null progress receiver is allowed.
    ASSERT_TRUE(TUtils::copiarFicheroConProgreso(origen, destino, nullptr));
    QFile b(destino);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), datos);
    // A missing source is reported by the result, not by an exception.
    EXPECT_FALSE(TUtils::copiarFicheroConProgreso(dir.file(QStringLiteral("missing")), destino, nullptr));

    // No companion file exists yet, so there is no version to report.
    EXPECT_EQ(TUtils::versionFichero(origen), QString());
    {
        // The version is read from a file beside the original, with ".version" added to the full
        // name.
        QFile v(origen + QStringLiteral(".version"));
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("2.5.0.17\nDiagnosis runtime\n");
    }
    // The two lines are joined with a space, and the final line end is dropped.
    EXPECT_EQ(TUtils::versionFichero(origen), QStringLiteral("2.5.0.17 Diagnosis runtime"));
    const QString lib = dir.file(QStringLiteral("libx.so.1.2.3"));
    QFile::copy(origen, lib);
    // The link's own name has no version in it. The answer has to come from the name of the file
    // it points to, filled up to four parts: 1.2.3 becomes 1.2.3.0.
    QFile::link(lib, dir.file(QStringLiteral("libx.so")));
    EXPECT_EQ(TUtils::versionFichero(dir.file(QStringLiteral("libx.so"))), QStringLiteral("1.2.3.0"));
    EXPECT_EQ(TUtils::versionFichero(dir.file(QStringLiteral("missing"))), QString());
}

TEST(Utils, ProcessesGetArgumentsWithoutAShell)
{
    test::TempFolder dir;
    // The spaces and the ";" are part of the file name; the file exists under this exact name only
    // if the argument arrives unsplit.
    const QString marca = dir.file(QStringLiteral("touched; rm -rf x"));
    // The argument reaches the program as one word: no shell reads the ";".
    EXPECT_EQ(TUtils::ejecutarYEsperar(QStringLiteral("/usr/bin/touch"), {marca}, 1), 0);
    EXPECT_TRUE(QFile::exists(marca));
    // The program's own exit code is passed on. The shell runs here because it is named as the
    // program, with its arguments given separately.
    EXPECT_EQ(TUtils::ejecutarYEsperar(QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"), QStringLiteral("exit 3")}, 1),
              3);
    // A program that can't be started gives -1, which keeps it apart from the codes 0 and 3 above.
    EXPECT_EQ(TUtils::ejecutarYEsperar(dir.file(QStringLiteral("no-such-program")), {}, 1), -1);
    // There is no result to check; the call just has to return.
    TUtils::liberarMemoriaProceso();
}
