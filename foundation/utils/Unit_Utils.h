// General routines of the control: the evaluator of the unit-conversion formulas, text and number
// helpers, Base64 and hexadecimal, hours, and small file and process helpers. They keep no state.
//
// Numbers are read and written in the local number format (QLocale(), which the start-up and tests
// set with QLocale::setDefault): its decimal separator is the one the formulas' intermediate values use.
#pragma once

#include "foundation/settings/Termino.h"
#include "foundation/template/InforAplicacion.h"
#include "foundation/template/Picture.h"

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

class QObject;

namespace korvex {

// The text measuring and gradient helpers, which need the GUI, are TUtilsTexto (foundation/widgets).
class TUtils {
public:
    TUtils() = delete;

    // --- Formulas: postfix expressions in X whose operands end with "$", e.g. "X$1.8$*32$+".
    // Errors (a value that does not read as a number, too few operands, division by zero) raise EKorvex.
    static double evaluarFormula(const QString& formula, double valor);
    static double evaluarPostfija(const QString& formula);
    static QStringList separarTokens(const QString& formula);
    static bool esOperando(const QString& token);
    static bool esOperador(QChar c);
    // The text, trimmed and without blanks, with "." or "," as decimal separator, reads as a number.
    static bool esNumeroReal(const QString& texto);
    static bool esNumeroNegativo(const QString& token);
    static bool esNumeroNoNegativo(const QString& token);

    // The general number format of the control (formula intermediate values, numbers of the settings
    // file): at most 15 significant digits, shortest form; fixed notation unless the decimal exponent is
    // 15 or more or below -4, then "d.dddE[-]x" (0.00001 is "1E-5"); the user's decimal separator.
    static QString realATexto(double valor);
    // Reads a number in the local format; raises EKorvex when the text is not one.
    static double textoAReal(const QString& texto);

    // --- Texts and numbers (all comparisons case-sensitive).
    static QString reemplazarTexto(const QString& texto, const QString& buscado, const QString& reemplazo);
    static QString reemplazarTextoW(const QString& texto, const QString& buscado, const QString& reemplazo);
    static bool contieneTexto(const QString& texto, const QString& buscado);
    // The upper case of a text, as QString::toUpper gives it; a text of ASCII letters is converted letter
    // by letter, sparing the Unicode case tables.
    static QString mayusculas(const QString& texto);
    static bool esAscii(QStringView texto);
    // Whether the upper case of an ASCII text holds an ASCII text already in upper case, as
    // toUpper(texto).contains(buscado) answers, without making the upper-case copy: a search through
    // thousands of names compares their letters in place.
    static bool contieneMayusculasAscii(QStringView texto, QStringView buscado);
    static QString escaparXML(const QString& texto);
    static QString limpiarNombreFichero(const QString& texto, const QString& reemplazo);
    static QString quitarAcentos(const QString& texto);
    // Decimal, or hexadecimal with "$" or "0x", optionally signed; within 32 bits.
    static bool esEntero(const QString& texto);
    // Reads an integer as esEntero accepts it; raises EKorvex otherwise.
    static int32_t textoAEntero(const QString& texto);
    // Split as delimited text (the delimiter and blanks separate, double quotes group), each part an
    // integer; a part that is not one raises EKorvex.
    static std::vector<int32_t> textoAArrayEnteros(QChar delimitador, const QString& texto);
    // Lines as a string list counts them (CR, LF or CR LF end a line; a last break adds no line).
    static int32_t numeroLineas(const QString& texto);
    static bool esSaltoLinea(const QString& texto);
    // Hours as "hh.mm" / "hh:mm" (separador 0 / 1), with conSegundos "hh.mm.ss" / "hh:mm:ss".
    static QString formatearHoras(double horas, bool conSegundos, int32_t separador);
    // One byte per pair of hexadecimal digits; raises EKorvex for a digit that is not hexadecimal or an
    // odd count.
    static QByteArray hexAStream(const QString& texto);

    // --- Streams, files and processes.
    static QString streamABase64(const QByteArray& stream);
    // "major.minor.release.build" of a program file, then " " and its description when it has one;
    // empty when it has no version information (see the .cpp for where that comes from on this platform).
    static QString versionFichero(const QString& fichero);
    // Copies in blocks of 8194 bytes, advancing the bar (may be null) and processing user-interface events
    // between blocks. True when the whole file was copied. The bar is a QProgressBar, or any object with
    // the slots setRange(int, int) and setValue(int).
    static bool copiarFicheroConProgreso(const QString& origen, const QString& destino, QObject* barra);
    // Starts the program with its arguments (never through a shell), waits for it in steps of 1000 ms
    // while processing user-interface events, beeps, and returns its exit code; -1 when it cannot be
    // started, crashes, or runs past limiteSegundos (then it is stopped). mostrar is the show state the
    // caller asks for; a program's window placement is its own here.
    static int32_t ejecutarYEsperar(const QString& programa, const QStringList& argumentos, int32_t mostrar,
                                    int32_t limiteSegundos = 3600);
    // Gives unused heap memory back to the operating system.
    static void liberarMemoriaProceso();

    // --- Images. A stream is the bytes of an image file; `liberar` empties the caller's stream.
    static TTipoImagen tipoImagenStream(const QByteArray& stream);
    static QImage streamABitmap(QByteArray& stream, bool liberar);
    static void streamAPicture(QByteArray& stream, TPicture& picture, bool liberar);
    static TPicturePtr streamANuevaPicture(QByteArray& stream, bool liberar);
    static QString bitmapARTF(const QImage& bitmap);

    // --- Colours ($00BBGGRR; negative values name system colours).
    static TColor colorARGB(TColor color);
    static QColor aQColor(TColor color);
    static TColor mezclarColores(TColor color1, TColor color2, double f);
};

} // namespace korvex
