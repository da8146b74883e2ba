// The VCI device record: identity from the settings file, values read from the VCI, the firmware
// versions the system expects and the interface family.
#pragma once

#include "foundation/types/Object.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace korvex {

class TDispositivo : public TObject {
public:
    // Stores the three texts and derives NI (the last six characters of the serial number).
    TDispositivo(const QString& PN, const QString& FW, const QString& SN);
    // From the texts of an identification: part number at position 1, serial number at 3 (dashes
    // removed), firmware at 5. When the array is too short the three texts stay empty.
    explicit TDispositivo(const QStringList& textos);

    QString getPN() const { return PN_; }
    void setPN(const QString& PN) { PN_ = PN; }
    QString getFW() const { return FW_; }
    void setFW(const QString& FW) { FW_ = FW; }
    QString getSN() const { return SN_; }
    void setSN(const QString& SN) { SN_ = SN; }
    // The last six characters of the serial number given at construction.
    QString getNI() const { return NI_; }
    // The Bluetooth address, stored as 8-bit text.
    QByteArray getMAC() const { return MAC_; }
    void setMAC(const QString& MAC) { MAC_ = MAC.toLatin1(); }
    QString getFW_ARM() const { return FW_ARM_; }
    void setFW_ARM(const QString& FW_ARM) { FW_ARM_ = FW_ARM; }
    QString getFW_ChipBluetooth() const { return FW_ChipBluetooth_; }
    void setFW_ChipBluetooth(const QString& fw) { FW_ChipBluetooth_ = fw; }
    // Such as "VL7" or "VL8".
    QString getVersionHardware() const { return VersionHardware_; }
    void setVersionHardware(const QString& version) { VersionHardware_ = version; }
    bool getCheckExperto() const { return checkExperto_; }
    void setCheckExperto(bool check) { checkExperto_ = check; }
    bool getCheckSimulacion() const { return checkSimulacion_; }
    void setCheckSimulacion(bool check) { checkSimulacion_ = check; }
    // Expected firmware versions; empty means any.
    QString getVersion_FW_Fujitsu() const { return version_FW_Fujitsu_; }
    void setVersion_FW_Fujitsu(const QString& version) { version_FW_Fujitsu_ = version; }
    QString getVersion_FW_ARM() const { return version_FW_ARM_; }
    void setVersion_FW_ARM(const QString& version) { version_FW_ARM_ = version; }
    // -1 = no family.
    int32_t getIdFamiliaJ() const { return idFamiliaJ_; }
    void setIdFamiliaJ(int32_t id) { idFamiliaJ_ = id; }
    QString getNombreFamiliaJ() const { return nombreFamiliaJ_; }
    void setNombreFamiliaJ(const QString& nombre) { nombreFamiliaJ_ = nombre; }

    // The classic road's store after an identification: the labels 5 (firmware) and 8 (ARM firmware)
    // of the last reply, read through the communication facade, as guardarFWInterface_DATA_COM stores
    // them. Nothing while no facade is installed.
    void guardarFWInterface();
    // Writes the two versions to the settings file of the running settings hub (when there is one) and
    // keeps them as FW and FW_ARM. A settings file that cannot be written raises EKorvex after the
    // record took the versions.
    void guardarFWInterface_DATA_COM(const QString& fw, const QString& fwARM);

    // 1 when the reported firmware versions are acceptable against the expected ones, else 0. The ARM
    // version is checked only on hardware "VL7" and "VL8", and an empty reported ARM version passes.
    int32_t comprobarFWInterface_DATA_COM(const QString& fw_Fujitsu, const QString& fw_ARM) const;
    // The system stores the address in parentheses: 19 characters.
    static bool comprobarValidezMAC(const QString& MAC) { return MAC.size() == 19; }

private:
    QString PN_;
    QString FW_;
    QString SN_;
    QString NI_;
    QByteArray MAC_;
    QString FW_ARM_;
    QString FW_ChipBluetooth_;
    QString VersionHardware_;
    bool checkExperto_ = false;
    bool checkSimulacion_ = false;
    QString version_FW_Fujitsu_;
    QString version_FW_ARM_;
    int32_t idFamiliaJ_ = -1;
    QString nombreFamiliaJ_;
};

using TDispositivoPtr = std::shared_ptr<TDispositivo>;

} // namespace korvex
