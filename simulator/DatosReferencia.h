// What the simulated VCI knows of the installation's reference data: its control units by name (TDB28:
// id FLD01, name FLD02, system reference FLD03) and its messages by identifier (TDB22: id FLD01,
// identifier FLD02, number of variables FLD06). Read once from the installation's reference database,
// opened read-only, with the installation's key file to decipher the names.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace korvex::sim {

struct UnidadControl {
    int32_t id = 0;
    int32_t referencia = 0;
    std::string nombre;
};

struct MensajeReferencia {
    int32_t id = 0;
    int32_t variables = 0;
    std::string identificador;
};

class DatosReferencia {
public:
    // The reference database of the installation's first language.
    static constexpr const char* kBaseReferencia = "x1Korvex1";

    // instalacion: the installation folder; base: a file name in it. Throws std::runtime_error naming the
    // file, the key file or the table when they cannot be read.
    static DatosReferencia leer(const QString& instalacion, const QString& base = QLatin1String(kBaseReferencia));

    // nullptr when there is no such control unit (names compare exactly).
    const UnidadControl* unidad(const std::string& nombre) const;
    // nullptr when there is no such message. Throws std::runtime_error when the reference data holds no
    // message table at all.
    const MensajeReferencia* mensaje(const std::string& identificador) const;

    const std::map<std::string, UnidadControl>& unidades() const { return unidades_; }

private:
    QString base_;
    std::map<std::string, UnidadControl> unidades_;
    std::optional<std::map<std::string, MensajeReferencia>> mensajes_; // nullopt: no message table
};

} // namespace korvex::sim
