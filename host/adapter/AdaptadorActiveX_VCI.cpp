// The adapter's VCI tests and VCI data: the identification exchanges of the connection tests, the MAC
// read, the voltage, the versions and their comparison, and the unit sequence of the host. Each exchange
// sets its outcome slot to 0, starts the request, and pumps messages until the communication side writes
// the slot or the bound passes.
#include "host/adapter/AdaptadorActiveX.h"
#include "host/adapter/CalculosVCI.h"

#include "communication/facade/FComunicacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/EKorvex.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/units/GrupoUnidad.h"
#include "foundation/units/Magnitud.h"
#include "foundation/units/Unidad.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

namespace {

// Throws when there is no hub, so callers can chain on the reference without a check.
TConfiguracion& hubAdaptadorActiveXVCI()
{
    TConfiguracion* h = TConfiguracion::instancia();
    if (!h)
        throw EKorvex(QStringLiteral("The settings hub is not started"));
    return *h;
}

comunicacion::TFComunicacionPtr clasica()
{
    comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica();
    if (!f)
        throw EKorvex(QStringLiteral("The communication facade is not started"));
    return f;
}

// The hub can exist while its device record does not; this turns the missing record into an
// exception of its own, so callers may dereference the result at once.
TDispositivoPtr dispositivo()
{
    TDispositivoPtr d = hubAdaptadorActiveXVCI().getDispositivo();
    if (!d)
        throw EKorvex(QStringLiteral("The VCI device record is not read"));
    return d;
}

} // namespace

// Channels other than 2 and 3 give false before the device record is touched. On 2 and 3 a missing
// record throws, and an invalid MAC gives false.
bool TAdaptadorActiveX::comprobarMACConexion() const
{
    const int32_t canal = getConnectionType();
    if (canal != 2 && canal != 3)
        return false;
    return TDispositivo::comprobarValidezMAC(QString::fromLatin1(dispositivo()->getMAC()));
}

// Returns -3 when the channel or MAC does not qualify, -6 when the bound passes, -8 when the start
// fails without a reason, and otherwise what the communication side wrote to checkActivation. The
// slot is cleared before the start, because the start itself may already write to it.
int32_t TAdaptadorActiveX::realizarTestConexion()
{
    if (!comprobarMACConexion())
        return -3;
    checkActivation = 0;
    const comunicacion::TFComunicacionPtr f = clasica();
    switch (f->iniciarIdentificacionTest()) {
    case 1:
        // The communication side's silence detection ends a silent VCI; the bound is for a VCI that keeps
        // the exchange alive without ever finishing it.
        if (!MessagePump::esperarHasta([this] { return !hayActivacionEnProceso(); }, kLimiteTestConexionMs)) {
            // The slot gets its -6 before the connection is ended, so the exchange no longer
            // counts as open when terminarConexion runs. The return below reads the slot again.
            checkActivation = -6;
            f->terminarConexion(false);
        }
        return checkActivation;
    // A start that answers 3 counts as a passed test: both the slot and the result become 1
    // without any wait.
    case 3:
        checkActivation = 1;
        return 1;
    default: {
        // The reason is saved before the slot is overwritten: a slot of -5 returns -5 and is left
        // at -1, while a slot still at 0 returns -8.
        const int32_t r = checkActivation != 0 ? checkActivation : -8;
        checkActivation = -1;
        return r;
    }
    }
}

// Same exchange as realizarTestConexion but with its own bound. It also hands a start answer of 3
// on as 3, and keeps a failure code in the slot instead of replacing it by -1.
int32_t TAdaptadorActiveX::realizarTestConexionIdentificacion()
{
    if (!comprobarMACConexion())
        return -3;
    checkActivation = 0;
    const comunicacion::TFComunicacionPtr f = clasica();
    switch (f->iniciarIdentificacionTest()) {
    case 1:
        if (!MessagePump::esperarHasta([this] { return !hayActivacionEnProceso(); }, kLimiteIdentificacionMs)) {
            checkActivation = -6;
            f->terminarConexion(false);
        }
        return checkActivation;
    case 3:
        return 3;
    default:
        if (checkActivation == 0) {
            checkActivation = -1;
            return -8;
        }
        return checkActivation;
    }
}

// Mode 1 asks the communication side for the label and strips its hyphens, so "AB-12" becomes
// "AB12"; mode 3 takes the stored device record unchanged. Another mode gives an empty string, not
// an error.
QString TAdaptadorActiveX::getVCI_SN(int32_t modoObtencion) const
{
    if (modoObtencion == 1)
        return clasica()->getEtiqueta(3).remove(QLatin1Char('-'));
    if (modoObtencion == 3)
        return dispositivo()->getSN();
    return QString();
}

QString TAdaptadorActiveX::getVCI_FW(int32_t modoObtencion) const
{
    if (modoObtencion == 1)
        return clasica()->getEtiqueta(5);
    if (modoObtencion == 3)
        return dispositivo()->getFW();
    return QString();
}

// comparaVersiones calls this for the ARM check, with the mode its own caller chose.
QString TAdaptadorActiveX::getVCI_FWARM(int32_t modoObtencion) const
{
    if (modoObtencion == 1)
        return clasica()->getEtiqueta(8);
    if (modoObtencion == 3)
        return dispositivo()->getFW_ARM();
    return QString();
}

// The text is either the voltage or a negative code, so a caller has to look for the minus sign
// before using it as a value.
QString TAdaptadorActiveX::getVCI_Voltage(const QString& sn)
{
    const comunicacion::TFComunicacionPtr f = clasica();
    // Both bytes start at the "no value" mark, so a read that succeeds without writing them counts
    // as not ready.
    uint8_t alto = 0xFF;
    uint8_t bajo = 0xFF;
    // 0xFF 0xFF: the VCI has no value yet; the read is repeated, within a bound.
    for (int32_t lectura = 0;; ++lectura) {
        // Checked before the read, so exactly kLecturasVoltaje reads are made before the answer is
        // "-6".
        if (lectura == kLecturasVoltaje)
            return QStringLiteral("-6");
        const int32_t r = f->obtenerVoltaje(alto, bajo);
        if (r != 1)
            return r == -44 ? QStringLiteral("-12") : QString::number(r);
        // One byte other than 0xFF is enough: 0xFF 0x10 is a reading, only 0xFF 0xFF is not.
        if (alto != 0xFF || bajo != 0xFF)
            break;
    }
    // Only a serial number starting with P is looked up in the settings; otherwise the device
    // record decides, and its absence throws even though the voltage has been read.
    const QString hardware =
        !sn.isEmpty() && sn.startsWith(QLatin1Char('P')) ? hubAdaptadorActiveXVCI().getFamiliaHW(sn) : dispositivo()->getVersionHardware();
    return textoVoltajeVCI(alto, bajo, hardware == QLatin1String("VL8"));
}

// Answers with the MAC as a string or with a negative number. The USB check comes before the
// channel change, so -7 leaves the channel alone, while -8 and later failures leave it switched.
com::Variant TAdaptadorActiveX::getVCI_MACBluetoothAddress()
{
    mutex = 0;
    const comunicacion::TFComunicacionPtr f = clasica();
    if (!f->presenciaUSBVCI())
        return com::Variant::fixedCode(-7);
    // The in-memory channel becomes USB and stays so; the stored setting is left as it is.
    hubAdaptadorActiveXVCI().setCanalCOM(3);
    if (f->obtenerMACDispositivo(false) != 1)
        return com::Variant::fixedCode(-8);
    // The return value is not needed: a mutex still at 0 afterwards means that the bound passed, 1
    // means that the MAC was read, and another value is passed on as the error.
    MessagePump::esperarHasta([this] { return mutex != 0; }, kLimiteMACMs);
    if (mutex == 1)
        return com::Variant::bstr(QString::fromLatin1(dispositivo()->getMAC()));
    if (mutex == 0) {
        mutex = -6;
        f->terminarConexion(false);
        return com::Variant::i4(-6);
    }
    return com::Variant::i4(mutex);
}

QString TAdaptadorActiveX::getVersion() const
{
    return hubAdaptadorActiveXVCI().obtenerInforAplicacion().versionSoftware;
}

QString TAdaptadorActiveX::getVersionFW() const
{
    return hubAdaptadorActiveXVCI().obtenerInforAplicacion().Version_FW_Fujitsu;
}

QString TAdaptadorActiveX::getVersionFWARM() const
{
    return hubAdaptadorActiveXVCI().obtenerInforAplicacion().Version_FW_ARM;
}

// T is the version from the application's settings and VCI_FW is the caller's text; modoObtencion
// only says where the ARM version comes from. The lambda delays that query until equal versions on
// "VL8" hardware need it.
int32_t TAdaptadorActiveX::comparaVersiones(const QString& VCI_FW, int32_t modoObtencion) const
{
    const bool vl8 = dispositivo()->getVersionHardware() == QLatin1String("VL8");
    return comparaVersionesVCI(getVersionFW(), VCI_FW, vl8,
                               [&] { return getVCI_FWARM(modoObtencion) == getVersionFWARM(); });
}

// Returns 1 when the chosen units are saved and -1 when a std::exception stops the work, so the
// caller does not learn the reason.
int32_t TAdaptadorActiveX::guardarUnidades(const QString& secuenciaUnidades)
{
    try {
        const TGestionConversionPtr conversion = gestionConversion();
        if (!conversion)
            throw EKorvex(QStringLiteral("The unit converter is not started"));
        // candidatos and ids grow together: the same index means the same unit in both. The
        // positions that unidadesElegidas returns rely on this.
        std::vector<TUnidadPtr> candidatos;
        std::vector<int32_t> ids;
        const TListaPtr magnitudes = conversion->getMagnitudesConversion();
        for (int32_t m = 0; magnitudes && m < magnitudes->numElementos(); ++m) {
            const auto magnitud = magnitudes->getElemento<TMagnitud>(m);
            const TListaPtr grupos =
                conversion->getGrupoUnidades(magnitud->getId(), conversion->getIdConfiguracionUnidades());
            for (int32_t g = 0; grupos && g < grupos->numElementos(); ++g) {
                const TListaPtr unidades = grupos->getElemento<TGrupoUnidad>(g)->getUnidades();
                for (int32_t u = 0; unidades && u < unidades->numElementos(); ++u) {
                    candidatos.push_back(unidades->getElemento<TUnidad>(u));
                    ids.push_back(candidatos.back()->getId());
                }
            }
        }
        TLista elegidas;
        for (size_t i : unidadesElegidas(secuenciaUnidades, ids))
            elegidas.setElemento(candidatos[i]);
        conversion->guardarUnidades(elegidas);
        return 1;
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace korvex
