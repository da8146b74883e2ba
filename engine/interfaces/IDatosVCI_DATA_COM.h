// The main form's display of the VCI's identity. The session engine keeps no reference of this kind.
#pragma once

#include <QString>

#include <memory>

namespace korvex {

class IDatosVCI_DATA_COM {
public:
    virtual ~IDatosVCI_DATA_COM() = default;

    // Part number, serial number and firmware of the VCI.
    virtual void setDatosDispositivo(const QString& PN, const QString& SN, const QString& FW) = 0;
};

using IDatosVCI_DATA_COMPtr = std::shared_ptr<IDatosVCI_DATA_COM>;

} // namespace korvex
