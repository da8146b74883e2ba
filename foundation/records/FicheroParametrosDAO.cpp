/*
 * Turns parameter-file records into TDB06 rows and back, enciphering texts on the way in and
 * deciphering them on the way out. The functions keep no state of their own; they work on the
 * shared database module and the shared cipher. Each public function catches standard exceptions,
 * logs them under its own name and returns its failure value, so the helpers can simply throw.
 */
#include "foundation/records/FicheroParametrosDAO.h"

#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/cipher/Unit_Encriptacion.h"

#include <QFileInfo>

#include <exception>
#include <limits>

namespace korvex::TFicheroParametrosDAO {

namespace {

// A minimum width: shorter numbers are padded with zeros, longer ones are kept whole.
constexpr int kCifrasFactura = 7;

// Looks the module up at each call instead of caching it. It throws when there is none, so it has
// to be called inside the callers' try blocks.
TDataModule_BD& bd()
{
    TDataModule_BD* modulo = TDataModule_BD::instancia();
    if (!modulo)
        throw EKorvex("No database module");
    return *modulo;
}

void registrarError(const QString& rutina, const QString& detalle)
{
    escribirLog(QStringLiteral("ERROR --> %1: %2").arg(rutina, detalle));
}

// The number given when the next one cannot be worked out (six digits, unlike the counted numbers).
QString numeroDeFallo()
{
    return QStringLiteral("000001");
}

} // namespace

// Computes the number without reserving it: until a row with it is inserted, a second call gives
// the same answer. A stored "0000041" gives "0000042", and "9999999" gives the eight-digit
// "10000000".
QString obtenerCodigoFicheroParametros()
{
    try {
        // The empty text is stored enciphered too, so empty invoice numbers are skipped once deciphered.
        TConsultaBDPtr q = bd().realizar_ConsultaBDMant(
            QStringLiteral("SELECT FLD02 FROM TDB06 WHERE FLD02 <> '' ORDER BY FLD01 DESC"));
        // Starting value for a table with no usable number: 0 plus 1 gives "0000001".
        QString ultimo = QStringLiteral("0000000");
        // Rows come newest first, so the first number that deciphers to some text is the latest
        // one and the search stops there.
        for (; !q->eof(); q->next()) {
            const QString numero = encriptacion().desencriptarBBDD(q->asString(0), false);
            if (!numero.isEmpty()) {
                ultimo = numero;
                break;
            }
        }
        bool ok = false;
        const qint64 numero = ultimo.trimmed().toLongLong(&ok);
        // The upper bound is refused because adding 1 to the largest qint64 would overflow.
        if (!ok || numero < 0 || numero == std::numeric_limits<qint64>::max())
            throw EKorvex(QStringLiteral("the last invoice number is not a number"));
        return QString::number(numero + 1).rightJustified(kCifrasFactura, QLatin1Char('0'));
    } catch (const std::exception& e) {
        registrarError(QStringLiteral("obtenerCodigoFicheroParametros"), QString::fromUtf8(e.what()));
        return numeroDeFallo();
    }
}

int32_t insertarDatosFicheroParametros(const TFicheroParametros& f)
{
    try {
        const TEncriptacion& c = encriptacion();
        // The vehicle id goes in unenciphered, which lets the list query match it in SQL. The
        // record's own id and customer name are not written.
        const TEjecucionBD r = bd().realizar_InsercionBDMant(
            QStringLiteral("INSERT INTO TDB06 (FLD02,FLD03,FLD04,FLD05,FLD06) VALUES (?,?,?,?,?)"),
            {c.encriptarBBDD(f.getNumFactura()), c.encriptarBBDD(f.getArchivo()), f.getIdVehiculo(),
             c.encriptarBBDD(f.getFechaCreacion()), c.encriptarBBDD(f.getArchivoBackUp())});
        if (!r)
            throw EKorvex("the parameter-file row was not stored");
        return 1;
    } catch (const std::exception& e) {
        registrarError(QStringLiteral("insertarDatosFicheroParametros"), QString::fromUtf8(e.what()));
        return -1;
    }
}

// The filters combine: with both ids above 0, a row must match the vehicle and that vehicle must
// belong to the customer. No match gives an empty list, unlike the null of a failure.
TListaPtr obtenerFicherosParametros(int32_t top, int32_t idCliente, int32_t idVehiculo)
{
    try {
        QString sql =
            QStringLiteral("SELECT TDB06.FLD01,TDB06.FLD02,TDB06.FLD03,TDB06.FLD04,TDB06.FLD05 FROM TDB06");
        // Values are bound by position, so they are added in the order their question marks
        // appear: customer, vehicle, limit.
        TParametrosBD parametros;
        QStringList condiciones;
        if (idCliente > 0) {
            sql += QStringLiteral(",TDB02");
            condiciones << QStringLiteral("TDB06.FLD04=TDB02.FLD01 AND TDB02.FLD08=?");
            parametros << idCliente;
        }
        if (idVehiculo > 0) {
            condiciones << QStringLiteral("TDB06.FLD04=?");
            parametros << idVehiculo;
        }
        if (!condiciones.isEmpty())
            sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY TDB06.FLD01 DESC");
        // The limit counts rows read, before the file check below: with top 10 and three of those
        // files gone, the list has seven entries.
        if (top > 0) {
            sql += QStringLiteral(" LIMIT ?");
            parametros << top;
        }
        TConsultaBDPtr q = bd().realizar_ConsultaBDMant(sql, parametros);
        const TEncriptacion& c = encriptacion();
        auto lista = std::make_shared<TLista>();
        for (; !q->eof(); q->next()) {
            const QString archivo = c.desencriptarBBDD(q->asString(2), false);
            if (archivo.isEmpty() || !QFileInfo::exists(archivo))
                continue;
            // The backup path and customer name are not in the query, so they stay empty in these
            // records.
            auto f = std::make_shared<TFicheroParametros>();
            f->setId(q->asInteger(0));
            f->setNumFactura(c.desencriptarBBDD(q->asString(1), false));
            f->setArchivo(archivo);
            f->setIdVehiculo(q->asInteger(3));
            f->setFechaCreacion(c.desencriptarBBDD(q->asString(4), false));
            lista->setElemento(f);
        }
        return lista;
    } catch (const std::exception& e) {
        registrarError(QStringLiteral("obtenerFicherosParametros"), QString::fromUtf8(e.what()));
        return nullptr;
    }
}

} // namespace korvex::TFicheroParametrosDAO
