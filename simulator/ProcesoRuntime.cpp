#include "simulator/ProcesoRuntime.h"

#include "platform/runtime/BloquesRuntime.h"
#include "platform/runtime/LineaRuntime.h"

#include <QJsonArray>
#include <QSet>

#include <stdexcept>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

void comprobarClaves(const QJsonObject& o, const QSet<QString>& conocidas, const QString& donde)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!conocidas.contains(it.key()))
            error(QStringLiteral("%1: unknown key \"%2\"").arg(donde, it.key()));
}

int32_t entero(const QJsonValue& v, const QString& donde)
{
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger()) || v.toInteger() < INT32_MIN ||
        v.toInteger() > INT32_MAX)
        error(QStringLiteral("%1: a whole number is expected").arg(donde));
    return static_cast<int32_t>(v.toInteger());
}

std::string texto(const QJsonValue& v, const QString& donde)
{
    if (!v.isString())
        error(QStringLiteral("%1: a text is expected").arg(donde));
    return v.toString().toLatin1().toStdString();
}

std::vector<int32_t> enteros(const QJsonValue& v, const QString& donde)
{
    if (!v.isArray())
        error(QStringLiteral("%1: a list of whole numbers is expected").arg(donde));
    std::vector<int32_t> r;
    const QJsonArray a = v.toArray();
    for (qsizetype i = 0; i < a.size(); ++i)
        r.push_back(entero(a[i], QStringLiteral("%1[%2]").arg(donde).arg(i)));
    return r;
}

ProcesoRuntime::Identificacion identificacion(const QJsonValue& v, const QString& donde)
{
    ProcesoRuntime::Identificacion id;
    if (v.isString()) {
        if (v.toString() != "silence")
            error(QStringLiteral("%1: \"silence\" or an object is expected").arg(donde));
        id.silencio = true;
        return id;
    }
    if (!v.isObject())
        error(QStringLiteral("%1: \"silence\" or an object is expected").arg(donde));
    const QJsonObject o = v.toObject();
    comprobarClaves(o, {"outcome", "pn", "sn", "sn2", "fw", "fwArm", "expert", "hold"}, donde);
    if (o.contains("outcome"))
        id.resultado = entero(o["outcome"], donde + ".outcome");
    const struct {
        const char* clave;
        std::string& campo;
    } textos[] = {{"pn", id.pn}, {"sn", id.sn}, {"sn2", id.sn2}, {"fw", id.fw}, {"fwArm", id.fwArm}};
    for (const auto& t : textos)
        if (o.contains(t.clave))
            t.campo = texto(o[t.clave], donde + "." + t.clave);
    if (o.contains("expert"))
        id.experto = entero(o["expert"], donde + ".expert");
    if (o.contains("hold")) {
        if (!o["hold"].isBool())
            error(QStringLiteral("%1.hold: true or false is expected").arg(donde));
        id.retener = o["hold"].toBool();
    }
    return id;
}

Salida linea(const std::vector<std::string>& campos)
{
    Salida s;
    s.bytes = std::string(1, static_cast<char>(KX_CANAL_RUNTIME)) + runtime::componerLinea(campos);
    return s;
}

std::string unir(const std::vector<int32_t>& v)
{
    return runtime::unirEnteros(v.data(), static_cast<int32_t>(v.size()));
}

} // namespace

ProcesoRuntime::ProcesoRuntime(const Escenario& escenario)
{
    const QJsonValue raiz = escenario.documento.value("runtime");
    if (raiz.isUndefined())
        return;
    if (!raiz.isObject())
        error(QStringLiteral("runtime: an object is expected"));
    const QJsonObject o = raiz.toObject();
    comprobarClaves(o, {"identification", "vin", "ecu"}, QStringLiteral("runtime"));
    if (o.contains("identification")) {
        const QJsonValue v = o["identification"];
        const QJsonArray lista = v.isArray() ? v.toArray() : QJsonArray{v};
        if (lista.isEmpty())
            error(QStringLiteral("runtime.identification: the list is empty"));
        identificaciones_.clear();
        for (qsizetype i = 0; i < lista.size(); ++i)
            identificaciones_.push_back(
                identificacion(lista[i], QStringLiteral("runtime.identification[%1]").arg(i)));
    }
    if (o.contains("vin")) {
        if (!o["vin"].isObject())
            error(QStringLiteral("runtime.vin: an object is expected"));
        const QJsonObject vin = o["vin"].toObject();
        comprobarClaves(vin, {"rc", "vin"}, QStringLiteral("runtime.vin"));
        if (vin.contains("rc"))
            rcVin_ = entero(vin["rc"], QStringLiteral("runtime.vin.rc"));
        if (vin.contains("vin"))
            vin_ = texto(vin["vin"], QStringLiteral("runtime.vin.vin"));
    }
    if (o.contains("ecu")) {
        if (!o["ecu"].isObject())
            error(QStringLiteral("runtime.ecu: an object is expected"));
        const QJsonObject ecu = o["ecu"].toObject();
        comprobarClaves(ecu, {"rc", "addresses", "errors"}, QStringLiteral("runtime.ecu"));
        if (ecu.contains("rc"))
            rcEcu_ = entero(ecu["rc"], QStringLiteral("runtime.ecu.rc"));
        if (ecu.contains("addresses"))
            direcciones_ = enteros(ecu["addresses"], QStringLiteral("runtime.ecu.addresses"));
        if (ecu.contains("errors"))
            erroresEcu_ = enteros(ecu["errors"], QStringLiteral("runtime.ecu.errors"));
    }
}

bool ProcesoRuntime::atender(const std::string& trama, std::vector<Salida>& salidas)
{
    if (trama.size() < 2 || static_cast<uint8_t>(trama[0]) != KX_CANAL_RUNTIME)
        return false;
    std::vector<std::string> campos = runtime::separarLinea(std::string_view(trama).substr(1));
    const std::string& verbo = campos[0];
    if (verbo != "CIF" && verbo != "DIF" && verbo != "RELEASE" && verbo != "VIN" && verbo != "ECU" &&
        verbo != "ECUERR")
        return false;
    responder(std::move(campos), salidas);
    return true;
}

void ProcesoRuntime::responder(std::vector<std::string> campos, std::vector<Salida>& salidas)
{
    const std::string& verbo = campos[0];
    if (verbo == "CIF") {
        const Identificacion& id = identificaciones_[std::min(siguiente_, identificaciones_.size() - 1)];
        ++siguiente_;
        if (id.silencio)
            return;
        std::vector<Salida> r{linea({"CIF_R", std::to_string(id.resultado), id.pn, id.sn, id.sn2, id.fw,
                                     id.fwArm, std::to_string(id.experto)})};
        if (id.retener)
            retenida_.insert(retenida_.end(), r.begin(), r.end());
        else
            salidas.insert(salidas.end(), r.begin(), r.end());
    } else if (verbo == "RELEASE") {
        salidas.insert(salidas.end(), retenida_.begin(), retenida_.end());
        retenida_.clear();
    } else if (verbo == "VIN") {
        salidas.push_back(linea({"VIN_R", std::to_string(rcVin_), vin_}));
    } else if (verbo == "ECU") {
        salidas.push_back(linea({"ECU_R", std::to_string(rcEcu_), unir(direcciones_)}));
    } else if (verbo == "ECUERR") {
        salidas.push_back(linea({"ECUERR_R", std::to_string(rcEcu_), unir(direcciones_), unir(erroresEcu_)}));
    }
    // "DIF": the VCI closes its side; nothing is answered.
}

} // namespace korvex::sim
