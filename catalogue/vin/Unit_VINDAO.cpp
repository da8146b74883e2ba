/*
 * Decodes a VIN without the decoder server. esVINValido filters the input, then the first three
 * characters give the maker through an encrypted table and the tenth gives the model year; the two
 * are independent, so either may be absent. The query goes through a replaceable function held for
 * the whole program.
 */
#include "catalogue/vin/Unit_VINDAO.h"

#include "foundation/utils/Clock.h"
#include "platform/vin/CodigoAnio.h"

#include "foundation/types/EKorvex.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <QFileInfo>

namespace korvex {

namespace {

TConsultaBDPtr consultaModulo(const QString& sql, const TParametrosBD& parametros)
{
    TDataModule_BD* m = TDataModule_BD::instancia();
    // The exception ends up in getFabricanteWMI, which turns it into an empty maker name.
    if (!m)
        throw EKorvex("VIN decoding: no database module");
    return m->realizar_ConsultaBDVIN(sql, parametros);
}

TVINDAO::TConsultaVIN& consulta()
{
    static TVINDAO::TConsultaVIN c = consultaModulo;
    return c;
}

} // namespace

void TVINDAO::setConsultaVIN(TConsultaVIN c)
{
    // An empty function restores the default, so consulta() can always be called.
    consulta() = c ? std::move(c) : TConsultaVIN(consultaModulo);
}

bool TVINDAO::esVINValido(const QString& VIN)
{
    if (VIN.size() != 17)
        return false;
    for (QChar c : VIN) {
        // Upper-casing first lets one range test cover both cases; letters outside A to Z fail it.
        const QChar m = c.toUpper();
        const bool digito = m >= QLatin1Char('0') && m <= QLatin1Char('9');
        const bool letra = m >= QLatin1Char('A') && m <= QLatin1Char('Z') && m != QLatin1Char('I') &&
                           m != QLatin1Char('O') && m != QLatin1Char('Q');
        if (!digito && !letra)
            return false;
    }
    return true;
}

int32_t TVINDAO::anioModelo(QChar c)
{
    // No vehicle type here: the later of the code's two years unless it lies after next year.
    return vin::anioModeloPorReloj(c, Clock::current()->now().date().year());
}

QString TVINDAO::getFabricanteWMI(const QString& wmi)
{
    try {
        // The column holds encrypted text, so the search value is encrypted before it is bound and
        // the name found is decrypted. With several rows the last one wins.
        const TConsultaBDPtr filas = consulta()(QStringLiteral("SELECT MFG FROM WMI WHERE WMI.WMI = ?"),
                                                {encriptacion().encriptarBBDD(wmi)});
        QString fabricante;
        for (; filas && !filas->eof(); filas->next())
            fabricante = encriptacion().desencriptarBBDD(filas->asString(0), false);
        // A null result skips the loop and gives the same empty name as no match.
        return fabricante;
    } catch (...) {
        return QString();
    }
}

int32_t TVINDAO::obtenerVINDATALigth(const QString& VIN, QStringList& VinInfo)
{
    VinInfo.clear();
    if (!esVINValido(VIN))
        return -1;
    const QString fabricante = getFabricanteWMI(VIN.left(3));
    if (!fabricante.isEmpty())
        VinInfo << QStringLiteral("Make") << fabricante;
    // Index 9 is the tenth character; the validity test above guarantees that it exists.
    const int32_t anio = anioModelo(VIN[9]);
    if (anio != 0)
        VinInfo << QStringLiteral("Model Year") << QString::number(anio);
    return VinInfo.isEmpty() ? -1 : 1;
}

QString TVINDAO::obtenerSeleccionLigth(const QString& VIN)
{
    QStringList info;
    if (obtenerVINDATALigth(VIN, info) != 1)
        return QString();
    QString descripcion;
    // Lines come in pairs, hence the step of two and the i + 1 bound. Make "A" and Model Year
    // "2015" give "A [2015]"; the year alone gives "[2015]", as trimming removes the leading
    // space.
    for (qsizetype i = 0; i + 1 < info.size(); i += 2) {
        const QString& nombre = info[i];
        const QString& valor = info[i + 1];
        if (nombre == QLatin1String("Make") || nombre == QLatin1String("Model"))
            descripcion += QLatin1Char(' ') + valor;
        else if (nombre == QLatin1String("Model Year"))
            descripcion += QStringLiteral(" [") + valor + QLatin1Char(']');
        else if (nombre == QLatin1String("Engine Type"))
            descripcion += QStringLiteral(", engine:") + valor;
    }
    return descripcion.trimmed();
}

bool TVINDAO::abrirBDVIN(TDataModule_BD& bd, const QString& path)
{
    if (!QFileInfo::exists(path + QLatin1String(kNombreBDVIN)))
        return false;
    // Only EKorvex becomes false; other exceptions reach the caller.
    try {
        bd.crear_ConexionBDVIN(path, QLatin1String(kNombreBDVIN));
        return true;
    } catch (const EKorvex&) {
        return false;
    }
}

} // namespace korvex
