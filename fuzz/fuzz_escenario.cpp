// The simulated VCI's scenario file: any bytes as the JSON text, with the names of control units and
// messages ("${unit:NAME[:W]}", "${message:IDENT[:W]}") looked up in a small installation's reference
// database built once (its names enciphered under the fixed keys, as the builder stores them). A scenario
// either reads or is refused with a reason; what reads holds no name left unreplaced.
#include "FuzzSupport.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "simulator/DatosReferencia.h"
#include "simulator/Escenario.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <tuple>

using namespace korvex;

namespace {

QString instalacion()
{
    return fuzz::scratchFolder() + "inst/";
}

// Control units and messages with the values that reach the edges of the expansion: a negative and the
// largest system reference, a name with a colon, a name with a brace, a name outside ASCII.
void construirReferencia()
{
    QDir().mkpath(instalacion());
    TFicheroClaves::escribir(TFicheroClaves::rutaEnInstalacion(instalacion()), fuzz::clavesFijas());
    const TEncriptacion cifrado(fuzz::clavesFijas());
    const QString nombre = QStringLiteral("fuzz_escenario");
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        bd.setDatabaseName(instalacion() + QLatin1String(sim::DatosReferencia::kBaseReferencia));
        if (!bd.open())
            std::abort();
        QSqlQuery q(bd);
        q.exec(QStringLiteral("CREATE TABLE TDB28 (FLD01 INTEGER PRIMARY KEY, FLD02 TEXT, FLD03 INTEGER)"));
        q.exec(QStringLiteral("CREATE TABLE TDB22 (FLD01 INTEGER PRIMARY KEY, FLD02 TEXT, FLD06 INTEGER)"));
        const std::tuple<int, const char*, qint64> unidades[] = {
            {3001, "Engine control", 1221}, {3003, "ABS", 1418},          {3005, "Brake:2", 7},
            {3007, "EBS}", -5},             {3009, "Módulo", 2147483647}, {3011, "", 0},
        };
        for (const auto& [id, n, ref] : unidades) {
            q.prepare(QStringLiteral("INSERT INTO TDB28 (FLD01, FLD02, FLD03) VALUES (?, ?, ?)"));
            q.addBindValue(id);
            q.addBindValue(cifrado.encriptarBBDD(QString::fromUtf8(n)));
            q.addBindValue(ref);
            q.exec();
        }
        const std::tuple<int, const char*, int> mensajes[] = {
            {1583, "BODY_SWITCH_ON_SYSTEM", 0}, {77, "BODY_ECU_ERROR", 1}, {0, "ZERO", 0}, {999999999, "BIG", 2}};
        for (const auto& [id, n, vars] : mensajes) {
            q.prepare(QStringLiteral("INSERT INTO TDB22 (FLD01, FLD02, FLD06) VALUES (?, ?, ?)"));
            q.addBindValue(id);
            q.addBindValue(cifrado.encriptarBBDD(QString::fromUtf8(n)));
            q.addBindValue(vars);
            q.exec();
        }
        bd.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}

// Each database file of the installation read once, as korvex-vci-sim reads it; a name that is not one
// is the reader's own error.
const sim::DatosReferencia& referencia(const QString& base)
{
    static std::map<QString, sim::DatosReferencia> leidas;
    const auto it = leidas.find(base);
    if (it != leidas.end())
        return it->second;
    return leidas.emplace(base, sim::DatosReferencia::leer(instalacion(), base)).first->second;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    construirReferencia();
    // The reference data must read, or every input would only test the error path.
    if (!referencia(QLatin1String(sim::DatosReferencia::kBaseReferencia)).unidad("ABS"))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const sim::FuenteReferencia fuente = [](const QString& base) -> const sim::DatosReferencia& {
        return referencia(base);
    };
    try {
        const sim::Escenario e = sim::Escenario::leer(fuzz::bytes(data, size), fuente);
        for (const sim::EntradaGuion& g : e.guion)
            if (!g.tramaExacta && g.peticion.find("${") != std::string::npos)
                std::abort(); // a name left in a request text
        for (const sim::UnidadControl& u : e.unidades)
            if (!referencia(e.baseReferencia).unidad(u.nombre))
                std::abort(); // a unit the reference data does not hold
    } catch (const std::runtime_error&) {
        // refused with a reason
    }
    return 0;
}
