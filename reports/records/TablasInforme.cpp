/*
 * Builds and runs the SQL that the stored-report tables have in common. A TTablaInforme says which
 * column plays which role, and texto puts those names into statement templates, while values
 * travel apart as bound parameters. Paths are enciphered before they are written, and once read
 * and deciphered they count only after ficheroInforme has confined them to the report folders and
 * found the file. A list takes two steps: sentenciaLista gives the statement, and permisosFila
 * judges a row read with it. The one state kept between calls is the set of refused paths already
 * logged, guarded by a mutex.
 */
#include "reports/records/TablasInforme.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/RutaInforme.h"
#include "reports/records/VehiculoDAO.h"

#include <QByteArray>
#include <QFileInfo>

#include <algorithm>

#include <mutex>
#include <set>
#include <tuple>
#include <utility>

namespace korvex::guardados {

using registros::TSentencia;

// Field order is name, network id, state, owner, vehicle owner, then the two flags. A null role
// leaves its marker unreplaced in a template, so a table may only go to statements whose roles it
// has: TDB34, with no state or owner column, does not fit the list statement.
const TTablaInforme kTDB03{"TDB03", "FLD07", "FLD08", "FLD10", "FLD11", true, true};
const TTablaInforme kTDB05{"TDB05", "FLD07", "FLD08", "FLD10", "FLD11", false, true};
const TTablaInforme kTDB20{"TDB20", "FLD08", "FLD09", "FLD12", nullptr, false, false};
const TTablaInforme kTDB28{"TDB28", "FLD06", "FLD07", "FLD09", "FLD10", false, false};
const TTablaInforme kTDB34{"TDB34", "FLD06", nullptr, nullptr, "FLD09", true, false};

namespace {

// Statement text from the code's own pieces: "%T" becomes the table's name, "%R", "%E", "%P" and "%V"
// its network, state, owner and vehicle-owner columns.
QByteArray texto(const TTablaInforme& t, const char* plantilla)
{
    QByteArray s(plantilla);
    s.replace("%T", t.nombre);
    if (t.red)
        s.replace("%R", t.red);
    if (t.estado)
        s.replace("%E", t.estado);
    if (t.propietario)
        s.replace("%P", t.propietario);
    if (t.propVehiculo)
        s.replace("%V", t.propVehiculo);
    return s;
}

// Eighteen digits always fit a qint64, so neither the conversion in siguienteNumero nor the plus 1
// can overflow. Only ASCII digits pass; digits of other scripts do not.
bool soloDigitos(const QString& s)
{
    if (s.isEmpty() || s.size() > 18)
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Guards the set below, which lasts as long as the process, so a refused path is logged again
// after a restart.
std::mutex g_mutexAvisos;
// The refused paths already said, by table, row and a hash of the path (a new path of the row is said
// again).
std::set<std::tuple<QByteArray, int32_t, size_t>> g_rutasAvisadas;

} // namespace

QString cifrar(const QString& texto)
{
    const TCifradoBD& c = TDataModule_BD::instalado().getDependenciasActualizacion().cifrado;
    return c.disponible() ? c.encriptar(texto) : registros::cifrar(texto);
}

QString descifrar(const QString& almacenado)
{
    const TCifradoBD& c = TDataModule_BD::instalado().getDependenciasActualizacion().cifrado;
    return c.disponible() ? c.desencriptar(almacenado) : registros::descifrar(almacenado);
}

void avisarFallo(const char* operacion, const TTablaInforme& t)
{
    registros::avisarFallo(operacion, t.nombre);
}

std::optional<QString> siguienteNumero(const TTablaInforme& t)
{
    try {
        TSentencia s(texto(t, "SELECT FLD02 FROM %T").constData());
        // The empty text must be bound in the form the table stores it, or rows without a number
        // would not be filtered out here. A NULL number fails the comparison too.
        s.anadir(" WHERE FLD02 <> ?", t.numeroVacioCifrado ? cifrar(QString()) : QString());
        s.anadir(" ORDER BY FLD01 DESC");
        const TConsultaBDPtr q = registros::leer(s);
        qint64 ultimo = 0;
        // Takes the newest usable number, not the greatest: rows read as "A12", "0000041",
        // "0000099" stop at 41 and give "0000042".
        for (; !q->eof(); q->next()) {
            const QString numero = descifrar(q->asString(0));
            if (soloDigitos(numero)) {
                ultimo = numero.toLongLong();
                break;
            }
        }
        // With no usable number this gives "0000001". Longer numbers are not cut: 9999999 is
        // followed by "10000000".
        QString siguiente = QString::number(ultimo + 1);
        while (siguiente.size() < 7)
            siguiente.prepend(QLatin1Char('0'));
        return siguiente;
    } catch (const std::exception&) {
        escribirLog(QStringLiteral("ERROR --> Stored reports: the next report number of %1 cannot be read")
                        .arg(QLatin1String(t.nombre)));
        return std::nullopt;
    }
}

int32_t propietarioVehiculo(int32_t idVehiculo)
{
    return idVehiculo >= 1 ? TVehiculoDAO::getPropietarioVehiculo(idVehiculo) : 0;
}

std::optional<int32_t> insertar(const TTablaInforme& t, const TSentencia& insercion)
{
    try {
        const TEjecucionBD r =
            TDataModule_BD::instalado().realizar_InsercionBDMant(insercion.sql(), insercion.parametros());
        bool ok = false;
        // A failed insert or an id that does not convert leaves ok false and falls through to the
        // same warning as an exception.
        const int32_t id = r && r.ultimoId.isValid() ? int32_t(r.ultimoId.toLongLong(&ok)) : 0;
        if (ok)
            return id;
    } catch (const std::exception&) {
    }
    avisarFallo("report insert", t);
    return std::nullopt;
}

TConfinamientoInforme carpetasInforme()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return TConfinamientoInforme(hub ? hub->getPath() : QString());
}

std::optional<QString> ficheroInforme(const TTablaInforme& t, int32_t id, const QString& ruta)
{
    TConfinamientoInforme carpetas = carpetasInforme();
    return ficheroInforme(t, id, ruta, carpetas);
}

std::optional<QString> ficheroInforme(const TTablaInforme& t, int32_t id, const QString& ruta,
                                      TConfinamientoInforme& carpetas)
{
    const std::optional<QString> confinada = carpetas.confinar(ruta);
    if (!confinada) {
        // An empty path is simply a report without file and is not logged; only a path that was
        // refused is.
        if (!ruta.isEmpty()) {
            std::lock_guard<std::mutex> g(g_mutexAvisos);
            // emplace reports true only for a new entry, so repeated listing of the same row does
            // not fill the log.
            if (g_rutasAvisadas.emplace(QByteArray(t.nombre), id, size_t(qHash(ruta))).second)
                escribirLog(QStringLiteral("ATTENTION --> Stored reports: the file path of report %1 of %2 lies "
                                           "outside the report folders; the report counts as without file")
                                .arg(id)
                                .arg(QLatin1String(t.nombre)));
        }
        return std::nullopt;
    }
    // Tested at each call, so a file deleted since the last list drops its report; a folder does
    // not count as a file.
    if (!QFileInfo(*confinada).isFile())
        return std::nullopt;
    return confinada;
}

int32_t obtenerIdRed(const TTablaInforme& t, int32_t id)
{
    try {
        TSentencia s(texto(t, "SELECT %R FROM %T").constData());
        s.anadir(" WHERE FLD01 = ?", id);
        const TConsultaBDPtr q = registros::leer(s);
        // The -1 stands for a missing row, a failed read, and also the mark that
        // marcarNoCompartido stores; callers cannot tell them apart.
        return q->eof() ? -1 : q->asInteger(0);
    } catch (const std::exception&) {
        avisarFallo("network id read", t);
        return -1;
    }
}

namespace {

int32_t ejecutar(const TTablaInforme& t, const char* operacion, const TSentencia& s)
{
    try {
        if (TDataModule_BD::instalado().realizar_InsercionBDMant(s.sql(), s.parametros()))
            return 1;
    } catch (const std::exception&) {
    }
    avisarFallo(operacion, t);
    return -1;
}

} // namespace

int32_t actualizarRuta(const TTablaInforme& t, int32_t id, const QString& ruta)
{
    // cifrar can throw before ejecutar and its own try are reached, hence this second one.
    try {
        TSentencia s(texto(t, "UPDATE %T").constData());
        s.anadir(" SET FLD03 = ?", cifrar(ruta));
        s.anadir(" WHERE FLD01 = ?", id);
        return ejecutar(t, "report path update", s);
    } catch (const std::exception&) {
        avisarFallo("report path update", t);
        return -1;
    }
}

int32_t marcarNoCompartido(const TTablaInforme& t, int32_t id)
{
    TSentencia s(texto(t, "UPDATE %T SET %R = -1").constData());
    s.anadir(" WHERE FLD01 = ?", id);
    return ejecutar(t, "report sharing mark", s);
}

void borrar(const TTablaInforme& t, int32_t id)
{
    const int32_t red = obtenerIdRed(t, id);
    // A removed row also frees its number: if 0000042 was the newest and 0000041 comes before it,
    // the next report is 0000042 again. A row only marked as deleted still counts in the
    // numbering.
    if (red == 0 || red == -1) {
        TSentencia s(texto(t, "DELETE FROM %T").constData());
        s.anadir(" WHERE FLD01 = ?", id);
        try {
            if (TDataModule_BD::instalado().realizar_BorradoBDMant(s.sql(), s.parametros()))
                return;
        } catch (const std::exception&) {
        }
        avisarFallo("report delete", t);
        return;
    }
    // The lists and the existence test ask for a state above 0, so the marked row disappears from
    // them while its network id stays stored.
    TSentencia s(texto(t, "UPDATE %T SET %E = -1").constData());
    s.anadir(" WHERE FLD01 = ?", id);
    ejecutar(t, "report delete mark", s);
}

int32_t actualizar(const TTablaInforme& t, int32_t id, const QString& ruta, int32_t idVehiculo)
{
    try {
        // The owner is written together with the vehicle id because lists with unionPropietario
        // join on both; changing only one would lose the vehicle.
        const int32_t propietario = propietarioVehiculo(idVehiculo);
        const int32_t red = obtenerIdRed(t, id);
        TSentencia s(texto(t, "UPDATE %T").constData());
        s.anadir(" SET FLD03 = ?", cifrar(ruta));
        s.anadir(", FLD04 = ?", idVehiculo);
        s.anadir(texto(t, ", %V = ?").constData(), propietario);
        // A row with network id 0 or -1 keeps the state it has.
        if (red > 0)
            s.anadir(texto(t, ", %E = 2").constData());
        s.anadir(" WHERE FLD01 = ?", id);
        return ejecutar(t, "report update", s);
    } catch (const std::exception&) {
        avisarFallo("report update", t);
        return -1;
    }
}

// Columns 0 to 4 are fixed, and the network columns come after `modelos`. With two model columns,
// permisosFila must be given 7 and reads 7, 8 and 9.
TSentencia sentenciaLista(const TTablaInforme& t, const char* modelos, const TFiltroInforme& f, int32_t idRed)
{
    QByteArray columnas("SELECT %T.FLD01, %T.FLD02, %T.FLD03, %T.FLD04, %T.FLD05");
    if (*modelos)
        columnas += QByteArray(", ") + modelos;
    if (idRed != 0)
        columnas += ", %T.%P, TDB24.FLD04, TDB24.FLD07";
    columnas += " FROM %T";
    // The end-of-line reports keep their customer; the others reach it through their vehicle.
    const bool conVehiculo = t.propVehiculo != nullptr;
    // With the owner in the join, a vehicle that has changed owner since the report gives NULL
    // columns. The row still appears, unless a customer filter tests TDB02.FLD08.
    if (conVehiculo)
        columnas += t.unionPropietario ? " LEFT JOIN TDB02 ON %T.FLD04 = TDB02.FLD01 AND %T.%V = TDB02.FLD13"
                                       : " LEFT JOIN TDB02 ON %T.FLD04 = TDB02.FLD01";
    if (idRed != 0)
        columnas += " LEFT JOIN TDB24 ON %T.%P = TDB24.FLD03";
    columnas += " WHERE %T.%E > 0";
    TSentencia s(texto(t, columnas.constData()).constData());
    if (f.idCliente > 0)
        s.y(conVehiculo ? "TDB02.FLD08 = ?" : texto(t, "%T.FLD06 = ?").constData(), f.idCliente);
    if (f.idVehiculo > 0)
        s.y(texto(t, "%T.FLD04 = ?").constData(), f.idVehiculo);
    // In a network this condition drops rows whose owner has no permission row, despite the left
    // join. Outside one, only rows with owner 0 remain.
    if (idRed != 0)
        s.y("TDB24.FLD02 = ?", idRed);
    else
        s.y(texto(t, "%T.%P = ?").constData(), 0);
    s.anadir(texto(t, " ORDER BY %T.FLD01 DESC").constData());
    // The limit counts rows before files and permissions are checked, so the finished list may
    // hold fewer reports than asked for.
    if (f.numInformes > 0)
        s.anadir(" LIMIT ?", f.numInformes);
    return s;
}

int32_t permisosFila(const TConsultaBD& q, int32_t primera, int32_t idRed)
{
    // The network test comes first because outside a network the statement has no such columns to
    // read.
    if (idRed == 0 || q.asInteger(primera) == 0)
        return 2;
    const int32_t estadoInformes = q.asInteger(primera + 2);
    // For another owner's row, network state 1 with reports state 2 gives 2; network state 0 hides
    // the row whatever the reports state.
    return q.asInteger(primera + 1) == 1 && estadoInformes >= 1 ? estadoInformes : 0;
}

bool existenInformes(const TTablaInforme& t, const TFiltroInforme& f)
{
    try {
        const bool conVehiculo = t.propVehiculo != nullptr;
        QByteArray base("SELECT %T.FLD01, %T.FLD03 FROM %T");
        if (conVehiculo)
            base += " LEFT JOIN TDB02 ON %T.FLD04 = TDB02.FLD01 LEFT JOIN TDB01 ON TDB02.FLD08 = TDB01.FLD01";
        base += " WHERE %T.%E > 0";
        TSentencia s(texto(t, base.constData()).constData());
        if (f.idCliente > 0)
            s.y(conVehiculo ? "TDB02.FLD08 = ?" : texto(t, "%T.FLD06 = ?").constData(), f.idCliente);
        if (f.idVehiculo > 0)
            s.y(texto(t, "%T.FLD04 = ?").constData(), f.idVehiculo);
        s.anadir(texto(t, " ORDER BY %T.FLD01 DESC").constData());
        // Only the newest rows are looked at: with a limit of 5 and those five files missing, the
        // answer is false even if the sixth has its file.
        if (f.numInformes > 0)
            s.anadir(" LIMIT ?", f.numInformes);
        const TConsultaBDPtr q = registros::leer(s);
        // Resolved once and passed to every row, instead of once for each path tested.
        TConfinamientoInforme carpetas = carpetasInforme();
        for (; !q->eof(); q->next())
            if (ficheroInforme(t, q->asInteger(0), descifrar(q->asString(1)), carpetas))
                return true;
        return false;
    } catch (const std::exception&) {
        avisarFallo("report existence test", t);
        return false;
    }
}

std::optional<TDatosVehiculo> datosVehiculo(int32_t idVehiculo)
{
    // Goes through the list form so that one vehicle and many follow the same visibility rule.
    const std::map<int32_t, TDatosVehiculo> d = datosVehiculos({idVehiculo});
    const auto it = d.find(idVehiculo);
    return it == d.end() ? std::nullopt : std::optional<TDatosVehiculo>(it->second);
}

std::map<int32_t, TDatosVehiculo> datosVehiculos(const std::vector<int32_t>& ids)
{
    // Ids per statement: well below SQLite's limit of bound values.
    constexpr size_t kPorSentencia = 400;
    // Declared outside the try so that vehicles read before a failure are still answered.
    std::map<int32_t, TDatosVehiculo> r;
    try {
        const int32_t idRed = registros::idRedActual();
        // 900 ids run as blocks of 400, 400 and 100; an empty list runs no vehicle statement.
        for (size_t desde = 0; desde < ids.size(); desde += kPorSentencia) {
            // The two constant zeros stand in for the TDB24 columns, keeping the vehicle id at
            // column 7 in both forms.
            TSentencia s(idRed == 0 ? "SELECT TDB02.FLD02, TDB02.FLD03, TDB01.FLD03, TDB01.FLD04, TDB02.FLD13, 0, 0, "
                                      "TDB02.FLD01 FROM TDB02 LEFT JOIN TDB01 ON TDB02.FLD08 = TDB01.FLD01"
                                    : "SELECT TDB02.FLD02, TDB02.FLD03, TDB01.FLD03, TDB01.FLD04, TDB02.FLD13, "
                                      "TDB24.FLD04, TDB24.FLD05, TDB02.FLD01 FROM TDB02 LEFT JOIN TDB01 ON "
                                      "TDB02.FLD08 = TDB01.FLD01");
            // The network id belongs in the join, not in the WHERE: there it would discard
            // vehicles without a permission row, among them the installation's own. It is also
            // bound before the ids, as its marker comes first.
            if (idRed != 0)
                s.anadir(" LEFT JOIN TDB24 ON TDB02.FLD13 = TDB24.FLD03 AND TDB24.FLD02 = ?", idRed);
            s.anadir(" WHERE TDB02.FLD10 > 0 AND TDB02.FLD01 IN (");
            const size_t hasta = std::min(ids.size(), desde + kPorSentencia);
            for (size_t k = desde; k < hasta; ++k)
                s.anadir(k == desde ? "?" : ", ?", ids[k]);
            s.anadir(")");
            const TConsultaBDPtr q = registros::leer(s);
            for (; !q->eof(); q->next()) {
                // Outside a network only vehicles with owner 0 pass.
                const bool visible =
                    q->asInteger(4) == 0 || (idRed != 0 && q->asInteger(5) == 1 && q->asInteger(6) >= 1);
                // Keyed by vehicle id, so an id asked for twice gives one entry.
                if (visible)
                    r[q->asInteger(7)] = TDatosVehiculo{descifrar(q->asString(0)), descifrar(q->asString(1)),
                                                        descifrar(q->asString(2)), descifrar(q->asString(3))};
            }
        }
    } catch (const std::exception&) {
        registros::avisarFallo("report vehicle texts", "TDB02");
    }
    return r;
}

} // namespace korvex::guardados
