/*
 * Builds a process from the scenario's "vehicle" object that answers the scan lines for its units
 * and plays the selected unit's scripts. The factory checks the JSON and builds the units once;
 * they stay unchanged afterwards. MUX or SYSCONN has to select a unit before LINK or ACT is taken
 * here, and VSS or SID decides how a later VSSID finds its unit. LINK and ACT load a script, which
 * continuar plays up to a wait or a pause; EVT or the simulator's timer then resumes it.
 */
#include "simulator/ProcesoVehiculo.h"

#include "simulator/ProcesoRuntime.h"

#include "platform/runtime/BloquesRuntime.h"
#include "platform/runtime/LineaRuntime.h"

#include <QJsonArray>
#include <QSet>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvex::sim {

namespace {

[[noreturn]] void error(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

void comprobarClavesVehiculo(const QJsonObject& o, const QSet<QString>& conocidas, const QString& donde)
{
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!conocidas.contains(it.key()))
            error(QStringLiteral("%1: unknown key \"%2\"").arg(donde, it.key()));
}

// The default stands in for a missing key only: a key that is present with null or a number
// throws. The text becomes one Latin-1 byte per character, not UTF-8.
std::string textoDe(const QJsonObject& o, const char* clave, const QString& donde, const std::string& defecto = {})
{
    if (!o.contains(QLatin1String(clave)))
        return defecto;
    if (!o[QLatin1String(clave)].isString())
        error(QStringLiteral("%1.%2: a text is expected").arg(donde, clave));
    return o[QLatin1String(clave)].toString().toLatin1().toStdString();
}

using Guion = std::vector<std::vector<std::string>>;

struct UnidadVehiculo {
    std::string mux, direccion, protocolo, vin, marca, modelo, distancia, parametro;
    int32_t identificar = 3;
    // Each item holds the fields of one line to send; an empty item waits for an EVT, and a pause
    // item holds the script for its milliseconds.
    Guion conexion;
    std::map<int32_t, Guion> acciones;
};

Salida lineaVehiculo(const std::vector<std::string>& campos)
{
    Salida s;
    s.bytes = std::string(1, static_cast<char>(KX_CANAL_RUNTIME)) + runtime::componerLinea(campos);
    return s;
}

class ProcesoVehiculo : public Proceso {
public:
    ProcesoVehiculo(std::vector<UnidadVehiculo> unidades, int32_t espera) : unidades_(std::move(unidades)), espera_(espera) {}

    bool atender(const std::string& trama, std::vector<Salida>& salidas) override
    {
        if (trama.size() < 2 || static_cast<uint8_t>(trama[0]) != KX_CANAL_RUNTIME)
            return false;
        const std::vector<std::string> c = runtime::separarLinea(std::string_view(trama).substr(1));
        const std::string& v = c[0];
        const auto campo = [&c](size_t i) { return i < c.size() ? c[i] : std::string(); };
        if (v == "MUX") {
            // The selection is dropped first, so a code no unit has leaves none selected, and
            // LINK, ACT, EVT and DISSYS then pass to the later processes. When two units share the
            // code, the last one wins.
            actual_ = -1;
            for (size_t i = 0; i < unidades_.size(); ++i)
                if (unidades_[i].mux == campo(1))
                    actual_ = static_cast<int32_t>(i);
            return false;
        }
        // A system connection text equal to a unit's multiplexer code selects that unit too: the scanned
        // units share one multiplexer code and are told apart by their connection text.
        if (v == "SYSCONN") {
            // Unlike MUX, a text that matches nothing keeps the current selection. An empty text
            // is skipped, as it would match a unit without "mux".
            for (size_t i = 0; i < unidades_.size(); ++i)
                if (!campo(1).empty() && unidades_[i].mux == campo(1))
                    actual_ = static_cast<int32_t>(i);
            return false;
        }
        if (v == "WID") {
            salidas.push_back(lineaVehiculo({"WID_R", std::to_string(espera_)}));
            return true;
        }
        if (v == "VSS") {
            segunda_ = false;
            salidas.push_back(lineaVehiculo({"VSS_R", "0"}));
            for (size_t i = 0; i < unidades_.size(); ++i) {
                const UnidadVehiculo& u = unidades_[i];
                salidas.push_back(lineaVehiculo({"VSSREC", std::to_string(i), "1", u.direccion, u.protocolo, u.vin, u.marca,
                                         u.modelo, u.distancia, ""}));
            }
            salidas.push_back(lineaVehiculo({"VSSEND"}));
            return true;
        }
        if (v == "SID") {
            // Switches VSSID to lookup by address: the single record sent here is empty, so its
            // index 0 names no particular unit.
            segunda_ = true;
            salidas.push_back(lineaVehiculo({"SID_R", "0"}));
            salidas.push_back(lineaVehiculo({"VSSREC", "0", "1", "", "", "", "", "", "", ""}));
            salidas.push_back(lineaVehiculo({"VSSEND"}));
            return true;
        }
        if (v == "VSSID") {
            int32_t i = -1;
            runtime::leerEntero(campo(1), i);
            const UnidadVehiculo* u = nullptr;
            // With units at addresses 128 and 136, "VSSID|0|r|f|136|J1708" finds the unit of 136
            // after SID, but the one of 128 after VSS, where the address is not looked at. A
            // repeated address gives the last unit that has it.
            if (segunda_) {
                for (const UnidadVehiculo& x : unidades_)
                    if (x.direccion == campo(4))
                        u = &x;
            } else if (i >= 0 && static_cast<size_t>(i) < unidades_.size()) {
                u = &unidades_[static_cast<size_t>(i)];
            }
            // Address and protocol come from the request even when a unit is found; without one
            // the state is 5 and the unit's own fields are empty.
            const std::string estado = u ? std::to_string(u->identificar) : "5";
            salidas.push_back(lineaVehiculo({"VSSREC", std::to_string(i), estado, campo(4), campo(5), u ? u->vin : "",
                                     u ? u->marca : "", u ? u->modelo : "", u ? u->distancia : "",
                                     u ? u->parametro : ""}));
            return true;
        }
        // The scan lines above need no selection; the lines below do, and this check keeps the
        // index within the list.
        if (actual_ < 0)
            return false;
        const UnidadVehiculo& u = unidades_[static_cast<size_t>(actual_)];
        if (v == "LINK") {
            salidas.push_back(lineaVehiculo({"LINK_R", "0"}));
            guion_ = u.conexion;
            posicion_ = 0;
            // Events counted for the previous script must not release the waits of this one.
            eventosPendientes_ = 0;
            continuar(salidas);
            return true;
        }
        if (v == "ACT" || v == "ACTFP") {
            int32_t codigo = 0;
            runtime::leerEntero(campo(1), codigo);
            const auto it = u.acciones.find(codigo);
            // A code without a script leaves an empty one: the request is still taken, an earlier
            // script stops and nothing is sent.
            guion_ = it == u.acciones.end() ? Guion() : it->second;
            posicion_ = 0;
            eventosPendientes_ = 0;
            continuar(salidas);
            return true;
        }
        if (v == "EVT") {
            // During a pause the event is only counted, since playing on now would cut the pause
            // short. Otherwise the script stands at a wait, or at its end, where the call sends
            // nothing.
            if (pausa_)
                ++eventosPendientes_;
            else
                continuar(salidas);
            return true;
        }
        if (v == "DISSYS") {
            guion_.clear();
            posicion_ = 0;
            pausa_.reset();
            eventosPendientes_ = 0;
            salidas.push_back(lineaVehiculo({"DISSYS_R", "0"}));
            return true;
        }
        return false;
    }

private:
    // Sends items until a wait with no counted event, a pause or the end. Take STEP 1, a pause of
    // 200, an empty item, STEP 2: the first call sends STEP 1 and stops for 200 ms. An EVT in that
    // time makes eventosPendientes_ 1, so the resumed script passes the empty item, counts back to
    // 0 and sends STEP 2. Without it the script stops there until an EVT arrives.
    void continuar(std::vector<Salida>& salidas)
    {
        pausa_.reset();
        while (posicion_ < guion_.size()) {
            // The position moves past the item before it is examined, so a resumed script does not
            // meet the same wait or pause again.
            const std::vector<std::string>& i = guion_[posicion_++];
            if (i.empty()) {
                if (eventosPendientes_ == 0)
                    return;
                --eventosPendientes_;
                continue;
            }
            if (ProcesoRuntime::esPausa(i)) {
                pausa_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::stoi(i[1]));
                return;
            }
            salidas.push_back(lineaVehiculo(i));
        }
    }

public:
    std::optional<Instante> proximoEnvio() const override { return pausa_; }
    void enviarProgramado(Instante, std::vector<Salida>& salidas) override { continuar(salidas); }

private:
    std::optional<Instante> pausa_;
    int32_t eventosPendientes_ = 0;

    std::vector<UnidadVehiculo> unidades_;
    int32_t espera_ = 0;
    int32_t actual_ = -1;
    bool segunda_ = false;
    Guion guion_;
    size_t posicion_ = 0;
};

} // namespace

std::unique_ptr<Proceso> crearProcesoVehiculo(const QJsonObject& documento)
{
    const QJsonValue raiz = documento.value("vehicle");
    // Only a missing key means no vehicle; "vehicle": null counts as present and throws below.
    if (raiz.isUndefined())
        return nullptr;
    if (!raiz.isObject())
        error(QStringLiteral("vehicle: an object is expected"));
    const QJsonObject o = raiz.toObject();
    comprobarClavesVehiculo(o, {"units", "waitIdentification"}, QStringLiteral("vehicle"));
    int32_t espera = 0;
    if (o.contains("waitIdentification")) {
        const QJsonValue v = o["waitIdentification"];
        // toInt gives 0 for a number with a fraction, so 2.5 is compared with 0 and refused.
        if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInt()))
            error(QStringLiteral("vehicle.waitIdentification: a whole number is expected"));
        espera = v.toInt();
    }
    if (!o["units"].isArray())
        error(QStringLiteral("vehicle.units: a list is expected"));
    std::vector<UnidadVehiculo> unidades;
    const QJsonArray a = o["units"].toArray();
    for (qsizetype k = 0; k < a.size(); ++k) {
        const QString donde = QStringLiteral("vehicle.units[%1]").arg(k);
        if (!a[k].isObject())
            error(donde + QStringLiteral(": an object is expected"));
        const QJsonObject u = a[k].toObject();
        comprobarClavesVehiculo(u,
                        {"mux", "address", "protocol", "vin", "make", "model", "distance", "identify", "parameter",
                         "connection", "actions"},
                        donde);
        UnidadVehiculo x;
        x.mux = textoDe(u, "mux", donde);
        x.direccion = textoDe(u, "address", donde);
        x.protocolo = textoDe(u, "protocol", donde);
        x.vin = textoDe(u, "vin", donde);
        x.marca = textoDe(u, "make", donde, "-");
        x.modelo = textoDe(u, "model", donde, "-");
        x.distancia = textoDe(u, "distance", donde);
        x.parametro = textoDe(u, "parameter", donde);
        if (u.contains("identify")) {
            const QJsonValue v = u["identify"];
            if (!v.isDouble() || (v.toInt() != 3 && v.toInt() != 5 && v.toInt() != 6) ||
                v.toDouble() != static_cast<double>(v.toInt()))
                error(donde + QStringLiteral(".identify: 3, 5 or 6 is expected"));
            x.identificar = v.toInt();
        }
        x.conexion = u.contains("connection") ? ProcesoRuntime::leerGuion(u["connection"], donde + ".connection")
                                              : Guion{{"STEP", "255"}};
        if (u.contains("actions")) {
            if (!u["actions"].isObject())
                error(donde + QStringLiteral(".actions: an object is expected"));
            const QJsonObject acc = u["actions"].toObject();
            for (auto it = acc.begin(); it != acc.end(); ++it) {
                bool ok = false;
                // The keys "03" and "3" both read as 3 and share one entry, where the later one
                // read replaces the earlier.
                const int32_t codigo = it.key().toInt(&ok);
                if (!ok)
                    error(QStringLiteral("%1.actions: \"%2\" is not an action code").arg(donde, it.key()));
                x.acciones[codigo] = ProcesoRuntime::leerGuion(it.value(), donde + ".actions." + it.key());
            }
        }
        unidades.push_back(std::move(x));
    }
    return std::make_unique<ProcesoVehiculo>(std::move(unidades), espera);
}

} // namespace korvex::sim
