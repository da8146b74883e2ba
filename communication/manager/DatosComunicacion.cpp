/*
 * Cuts texts and numbers out of VCI frames by fixed position. copiar and resto do the bounds
 * checks and the field readers build on them, while numero is the one place where a failed
 * conversion becomes ETramaNoValida. Nothing here keeps state.
 */
#include "communication/manager/DatosComunicacion.h"

#include "foundation/utils/Unit_Utils.h"

namespace korvex {

// A position below 1 counts as 1 without shortening the count. On "ABCDE", position 4 and count 5
// give "DE".
QString TLectorCampos::copiar(const QString& texto, int32_t posicion, int32_t cantidad)
{
    if (posicion < 1)
        posicion = 1;
    if (cantidad <= 0 || posicion > texto.size())
        return QString();
    return texto.mid(posicion - 1, cantidad);
}

QString TLectorCampos::resto(const QString& texto, int32_t posicion)
{
    if (posicion < 1)
        posicion = 1;
    if (posicion > texto.size())
        return QString();
    return texto.mid(posicion - 1);
}

QString TLectorCampos::recortar(const QString& texto)
{
    qsizetype i = 0;
    qsizetype j = texto.size();
    while (i < j && texto.at(i).unicode() <= u' ')
        ++i;
    while (j > i && texto.at(j - 1).unicode() <= u' ')
        --j;
    return texto.mid(i, j - i);
}

int32_t TLectorCampos::numero(const QString& texto)
{
    try {
        return TUtils::textoAEntero(texto);
    } catch (const EKorvex& e) {
        // The change of type matters: gestionarTramasRecibidas drops the frame on ETramaNoValida
        // but treats other exceptions as a handling failure.
        throw ETramaNoValida(e.mensaje());
    }
}

int32_t TLectorCampos::numeroDesde(const QString& texto, int32_t posicion)
{
    QString r = resto(texto, posicion);
    r.remove(u' ');
    return numero(r);
}

int32_t TLectorCampos::dosDigitosEn2(const QString& texto)
{
    return numero(copiar(texto, 2, 2));
}

QString TLectorCampos::tipoEn4(const QString& texto)
{
    return copiar(texto, 4, 1);
}

QString TLectorCampos::valorDesde5(const QString& texto)
{
    return texto.size() > 4 ? resto(texto, 5) : QStringLiteral(" ");
}

namespace {

// Only a full field of five blanks means "no value"; a shorter one goes on to numero. "   42"
// gives 42.
int32_t cincoDigitos(const QString& texto, int32_t posicion)
{
    const QString campo = TLectorCampos::copiar(texto, posicion, 5);
    if (campo == QStringLiteral("     "))
        return -1;
    return TLectorCampos::numero(campo);
}

} // namespace

int32_t TLectorCampos::cincoDigitosEn2(const QString& texto)
{
    return cincoDigitos(texto, 2);
}

int32_t TLectorCampos::cincoDigitosEn8(const QString& texto)
{
    return cincoDigitos(texto, 8);
}

int32_t TLectorCampos::digitoEn(const QString& texto, int32_t posicion)
{
    return numero(copiar(texto, posicion, 1));
}

QString TLectorCampos::textoEn16(const QString& texto)
{
    return recortar(copiar(texto, 16, 11));
}

QString TLectorCampos::textoEn27(const QString& texto)
{
    return recortar(copiar(texto, 27, 5));
}

bool TLectorCampos::extraFlag(const QString& texto)
{
    // The length is tested first, so a shorter frame gives false without reaching numero.
    return texto.size() >= 32 && numero(copiar(texto, 32, 2)) > 0;
}

// Empty entries vanish, so places in the result need not match bar counts: "|A||B" gives A, B.
QStringList TLectorCampos::split(const QString& texto)
{
    QStringList r;
    QString actual;
    for (const QChar c : texto) {
        if (c == u'|') {
            if (!actual.isEmpty())
                r << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.isEmpty())
        r << actual;
    return r;
}

// With width 3, "7" becomes "007" and "1234" stays.
QString rellenarCeros(const QString& texto, int32_t ancho)
{
    if (texto.size() >= ancho)
        return texto;
    return QString(ancho - texto.size(), u'0') + texto;
}

} // namespace korvex
