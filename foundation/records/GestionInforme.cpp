#include "foundation/records/GestionInforme.h"

#include "foundation/database/AvisoBD.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/InyeccionFallos.h"

#include <QFileInfo>

#include <mutex>

namespace korvex {

namespace {

std::mutex g_mutex;
TGestionInformePtr g_instalada;

struct TTablaInforme {
    const char* tabla;
    const char* estado;
    const char* cliente; // customer column of the report itself; empty: through the vehicle (TDB02.FLD08)
};

const TTablaInforme& tablaDe(TTipoInforme tipo)
{
    static const TTablaInforme kTablas[] = {
        {"TDB03", "FLD08", ""}, {"TDB05", "FLD08", ""}, {"TDB20", "FLD09", "FLD06"}, {"TDB28", "FLD07", ""}};
    return kTablas[static_cast<int>(tipo)];
}

template <class T> TObjectPtr nuevoInforme(int32_t id, const QString& ruta)
{
    auto r = std::make_shared<T>();
    r->setId(id);
    r->setNombreArchivo(ruta);
    return r;
}

TObjectPtr crearInforme(TTipoInforme tipo, int32_t id, const QString& ruta)
{
    switch (tipo) {
    case TTipoInforme::Diagnosis:
        return nuevoInforme<TRegistroArchivoInforme>(id, ruta);
    case TTipoInforme::Mantenimiento:
        return nuevoInforme<TRegistroArchivoInforme>(id, ruta);
    case TTipoInforme::TestFinLinea:
        return nuevoInforme<TInformeTestFinLinea>(id, ruta);
    case TTipoInforme::TiemposReparacion:
        return nuevoInforme<TRegistroArchivoInforme>(id, ruta);
    }
    return nullptr;
}

} // namespace

TGestionInforme::TGestionInforme(TDataModule_BD* modulo, TCifradoBD cifrado)
    : modulo_(modulo), cifrado_(std::move(cifrado))
{
}

TGestionInforme& TGestionInforme::instancia()
{
    static const TGestionInformePtr propia = std::make_shared<TGestionInforme>();
    std::lock_guard<std::mutex> g(g_mutex);
    return g_instalada ? *g_instalada : *propia;
}

void TGestionInforme::setInstancia(std::shared_ptr<TGestionInforme> gestion)
{
    std::lock_guard<std::mutex> g(g_mutex);
    g_instalada = std::move(gestion);
}

TDataModule_BD& TGestionInforme::modulo() const
{
    return modulo_ ? *modulo_ : TDataModule_BD::instalado();
}

TListaPtr TGestionInforme::listar(TTipoInforme tipo, int32_t numInformes, int32_t idCliente,
                                  int32_t idVehiculo, bool importacion)
{
    try {
        const TTablaInforme& t = tablaDe(tipo);
        const QString tabla = QLatin1String(t.tabla);
        const TCifradoBD cifrado = TCifradoBD::oDeEncriptacion(
            cifrado_.disponible() ? cifrado_ : modulo().getDependenciasActualizacion().cifrado);
        if (!cifrado.disponible())
            throw EKorvex(QStringLiteral("No database cipher"));
        QString sql = QStringLiteral("SELECT %1.FLD01, %1.FLD03 FROM %1").arg(tabla);
        QStringList condiciones;
        TParametrosBD p;
        if (idCliente > 0) {
            if (*t.cliente) {
                condiciones << QStringLiteral("%1.%2=?").arg(tabla, QLatin1String(t.cliente));
            } else {
                sql += QStringLiteral(" INNER JOIN TDB02 ON %1.FLD04=TDB02.FLD01").arg(tabla);
                condiciones << QStringLiteral("TDB02.FLD08=?");
            }
            p << idCliente;
        }
        if (idVehiculo > 0) {
            condiciones << QStringLiteral("%1.FLD04=?").arg(tabla);
            p << idVehiculo;
        }
        if (!importacion)
            condiciones << QStringLiteral("%1.%2>0").arg(tabla, QLatin1String(t.estado));
        if (!condiciones.isEmpty())
            sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY %1.FLD01 DESC").arg(tabla);
        if (pasoFallido(sql))
            throw EKorvex(QStringLiteral("Step refused"));
        const TConsultaBDPtr q = modulo().realizar_ConsultaBDMant(sql, p);
        auto lista = std::make_shared<TLista>();
        for (; !q->eof(); q->next()) {
            if (numInformes > 0 && lista->numElementos() >= numInformes)
                break;
            const QString ruta = cifrado.desencriptar(q->asString(1));
            if (!importacion && !QFileInfo(ruta).isFile())
                continue;
            lista->setElemento(crearInforme(tipo, q->asInteger(0), ruta));
        }
        return lista;
    } catch (const std::exception&) {
        avisoBD() << "reports: the list of" << tablaDe(tipo).tabla << "cannot be read";
        return nullptr;
    }
}

int32_t TGestionInforme::guardarRuta(TTipoInforme tipo, int32_t id, const QString& ruta)
{
    try {
        const TCifradoBD cifrado = TCifradoBD::oDeEncriptacion(
            cifrado_.disponible() ? cifrado_ : modulo().getDependenciasActualizacion().cifrado);
        if (!cifrado.disponible())
            throw EKorvex(QStringLiteral("No database cipher"));
        const QString sql =
            QStringLiteral("UPDATE %1 SET FLD03=? WHERE FLD01=?").arg(QLatin1String(tablaDe(tipo).tabla));
        if (pasoFallido(sql))
            return -1;
        return modulo().realizar_InsercionBDMant(sql, {cifrado.encriptar(ruta), id}) ? 1 : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

TListaPtr TGestionInforme::searchInforme(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return listar(TTipoInforme::Diagnosis, n, idCliente, idVehiculo, false);
}

TListaPtr TGestionInforme::searchInformeMant(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return listar(TTipoInforme::Mantenimiento, n, idCliente, idVehiculo, false);
}

TListaPtr TGestionInforme::searchInformeLQT(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return listar(TTipoInforme::TestFinLinea, n, idCliente, idVehiculo, false);
}

TListaPtr TGestionInforme::searchInformeTRep(int32_t idCliente, int32_t idVehiculo)
{
    return listar(TTipoInforme::TiemposReparacion, -1, idCliente, idVehiculo, false);
}

TListaPtr TGestionInforme::searchInformeImportacion(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return listar(TTipoInforme::Diagnosis, n, idCliente, idVehiculo, true);
}

TListaPtr TGestionInforme::searchInformeMantImportacion(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return listar(TTipoInforme::Mantenimiento, n, idCliente, idVehiculo, true);
}

TListaPtr TGestionInforme::searchInformeLQTImportacion(int32_t n, int32_t idCliente, int32_t idVehiculo)
{
    return listar(TTipoInforme::TestFinLinea, n, idCliente, idVehiculo, true);
}

TListaPtr TGestionInforme::searchInformeTRepImportacion()
{
    return listar(TTipoInforme::TiemposReparacion, -1, -1, -1, true);
}

int32_t TGestionInforme::actualizarRutaInforme(const TRegistroArchivoInforme& i)
{
    return guardarRuta(TTipoInforme::Diagnosis, i.getId(), i.getNombreArchivo());
}

int32_t TGestionInforme::actualizarRutaInformeMant(const TRegistroArchivoInforme& i)
{
    return guardarRuta(TTipoInforme::Mantenimiento, i.getId(), i.getNombreArchivo());
}

int32_t TGestionInforme::actualizarRutaInformeLQT(const TInformeTestFinLinea& i)
{
    return guardarRuta(TTipoInforme::TestFinLinea, i.getId(), i.getNombreArchivo());
}

int32_t TGestionInforme::actualizarRutaInformeTRep(const TRegistroArchivoInforme& i)
{
    return guardarRuta(TTipoInforme::TiemposReparacion, i.getId(), i.getNombreArchivo());
}

TListaPtr TGestionInforme::buscar(TTipoInforme tipo)
{
    switch (tipo) {
    case TTipoInforme::Diagnosis:
        return searchInforme(-1, -1, -1);
    case TTipoInforme::Mantenimiento:
        return searchInformeMant(-1, -1, -1);
    case TTipoInforme::TestFinLinea:
        return searchInformeLQT(-1, -1, -1);
    case TTipoInforme::TiemposReparacion:
        return searchInformeTRep(-1, -1);
    }
    return nullptr;
}

TListaPtr TGestionInforme::buscarImportacion(TTipoInforme tipo)
{
    switch (tipo) {
    case TTipoInforme::Diagnosis:
        return searchInformeImportacion(-1, -1, -1);
    case TTipoInforme::Mantenimiento:
        return searchInformeMantImportacion(-1, -1, -1);
    case TTipoInforme::TestFinLinea:
        return searchInformeLQTImportacion(-1, -1, -1);
    case TTipoInforme::TiemposReparacion:
        return searchInformeTRepImportacion();
    }
    return nullptr;
}

int32_t TGestionInforme::actualizarRuta(TTipoInforme tipo, const TObjectPtr& informe)
{
    // The kind's table is the caller's choice; only an end-of-line test report is told apart.
    const auto i = std::dynamic_pointer_cast<TRegistroArchivoInforme>(informe);
    if (!i || (tipo == TTipoInforme::TestFinLinea) != bool(std::dynamic_pointer_cast<TInformeTestFinLinea>(informe)))
        return -1;
    switch (tipo) {
    case TTipoInforme::Diagnosis:
        return actualizarRutaInforme(*i);
    case TTipoInforme::Mantenimiento:
        return actualizarRutaInformeMant(*i);
    case TTipoInforme::TestFinLinea:
        return actualizarRutaInformeLQT(static_cast<const TInformeTestFinLinea&>(*i));
    case TTipoInforme::TiemposReparacion:
        return actualizarRutaInformeTRep(*i);
    }
    return -1;
}

QString TGestionInforme::nombreArchivo(const TObjectPtr& informe)
{
    if (auto i = std::dynamic_pointer_cast<TRegistroArchivoInforme>(informe))
        return i->getNombreArchivo();
    return QString();
}

void TGestionInforme::setNombreArchivo(const TObjectPtr& informe, const QString& nombre)
{
    if (auto i = std::dynamic_pointer_cast<TRegistroArchivoInforme>(informe))
        i->setNombreArchivo(nombre);
}

} // namespace korvex
