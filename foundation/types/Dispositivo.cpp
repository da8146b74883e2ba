/*
 * Fills the device record, stores its reported firmware versions and compares such versions with
 * the expected ones. guardarFWInterface only fetches two labels and passes them to
 * guardarFWInterface_DATA_COM, which updates the record before the settings file.
 */
#include "foundation/types/Dispositivo.h"

#include "foundation/settings/GestionCFG.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"

namespace korvex {

TDispositivo::TDispositivo(const QString& PN, const QString& FW, const QString& SN)
    : PN_(PN), FW_(FW), SN_(SN), NI_(SN.right(6))
{
}

TDispositivo::TDispositivo(const QStringList& textos)
{
    // Position 5 is the highest one read, so at least six texts are needed.
    if (textos.size() > 5) {
        PN_ = textos.at(1);
        // Dashes go before NI is cut: "12-345-678" becomes "12345678" and NI "345678", not
        // "45-678".
        SN_ = QString(textos.at(3)).remove(QLatin1Char('-'));
        FW_ = textos.at(5);
        NI_ = SN_.right(6);
    }
}

void TDispositivo::guardarFWInterface()
{
    const TFComunicacionPtr facade = fComunicacion();
    if (!facade)
        return;
    guardarFWInterface_DATA_COM(facade->getEtiqueta(5), facade->getEtiqueta(8));
}

void TDispositivo::guardarFWInterface_DATA_COM(const QString& fw, const QString& fwARM)
{
    FW_ = fw;
    FW_ARM_ = fwARM;
    TConfiguracion* hub = TConfiguracion::instancia();
    // Without a hub or its settings object, only the record changes.
    if (TGestionCFG* cfg = hub ? hub->getGestionCFG() : nullptr) {
        cfg->escribir_FW(fw);
        cfg->escribir_FWARM(fwARM);
    }
}

int32_t TDispositivo::comprobarFWInterface_DATA_COM(const QString& fw_Fujitsu, const QString& fw_ARM) const
{
    if (!version_FW_Fujitsu_.isEmpty() && version_FW_Fujitsu_ != fw_Fujitsu)
        return 0;
    const bool conARM = VersionHardware_ == QLatin1String("VL7") || VersionHardware_ == QLatin1String("VL8");
    if (conARM && !version_FW_ARM_.isEmpty() && !fw_ARM.isEmpty() && fw_ARM != version_FW_ARM_)
        return 0;
    return 1;
}

} // namespace korvex
