// The installation's port table "vciports": which device each port of the connection library opens.
// Text, one entry a line "<port>=<device path>"; the port is a number 0..255 (the port byte of the open)
// or "USB" (the USB channels); "#" starts a comment line. The installation builder writes the file; the
// VCI simulator enters its pseudo-terminal there while it runs and takes it out when it stops.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace korvex::vci {

class TablaPuertos {
public:
    static constexpr const char* kNombre = "vciports";
    static constexpr const char* kUSB = "USB";

    // The text the builder writes: comment lines only.
    static std::string textoInicial();

    // Port key for a channel and port byte: "USB" for channels 3 and 5, else the port number.
    static std::string clave(uint8_t canal, uint8_t puerto);
    static bool claveValida(const std::string& clave);
    // An absolute path without control characters.
    static bool dispositivoValido(const std::string& ruta);

    // Reads the file; entries that are not valid are left out. Empty when the file cannot be read.
    static std::map<std::string, std::string> leer(const std::string& fichero);
    static std::optional<std::string> buscar(const std::string& fichero, const std::string& clave);

    // Sets (or replaces) one entry, keeping every other line; the file is replaced whole under a lock on
    // "<file>.lock". False with the reason in *error.
    static bool registrar(const std::string& fichero, const std::string& clave, const std::string& dispositivo,
                          std::string* error = nullptr);
    // Takes the entry out when it still names `dispositivo`.
    static bool quitar(const std::string& fichero, const std::string& clave, const std::string& dispositivo);
};

} // namespace korvex::vci
