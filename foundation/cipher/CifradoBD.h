// The database text cipher as the data access of the user database sees it: encipher a text before it is
// stored or searched for, decipher it after reading. Held as two functions so that the schema code and
// the company-data records use the cipher front end by default and tests may hand in their own. An empty
// function means no cipher is available: operations that need one fail cleanly.
#pragma once

#include <QString>

#include <functional>

namespace korvex {

struct TCifradoBD {
    std::function<QString(const QString&)> encriptar;
    std::function<QString(const QString&)> desencriptar;

    bool disponible() const { return static_cast<bool>(encriptar) && static_cast<bool>(desencriptar); }

    // The database cipher of the cipher front end (encriptarBBDD, desencriptarBBDD without term replacement).
    static TCifradoBD deEncriptacion();
    // dado when it is complete, else the cipher front end's when one is set, else none.
    static TCifradoBD oDeEncriptacion(const TCifradoBD& dado);
};

} // namespace korvex
