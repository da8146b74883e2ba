// The number inside a value text of the VCI (the communication facade's reading): any text gives
// "-----" or a number the locale reads back, built only of a sign, digits and the decimal separator.
#include "communication/facade/FComunicacion.h"

#include "FuzzSupport.h"

#include <QLocale>

#include <cstdlib>

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte chooses the locale, the rest is the text (UTF-8, as a wide text arrives).
    if (size < 1)
        return 0;
    QLocale::setDefault((data[0] & 1) ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
    const QString texto = QString::fromUtf8(fuzz::bytes(data + 1, size - 1));
    const QString r = comunicacion::TFComunicacion::obtenerValorNumericoMedida(texto);
    if (r == QLatin1String("-----"))
        return 0;
    bool ok = false;
    QLocale().toDouble(r, &ok);
    if (!ok)
        std::abort();
    const QString separador = QLocale().decimalPoint();
    for (const QChar c : r)
        if (!(c == u'+' || c == u'-' || (c >= u'0' && c <= u'9') || QString(c) == separador))
            std::abort();
    return 0;
}
