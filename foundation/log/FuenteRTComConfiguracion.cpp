/*
 * Feeds the session-trace header with values fetched afresh on each call; nothing is cached except
 * an optional hub pointer. The getters go through hub(), apart from the company row, read from the
 * user database, and file versions, read by TUtils. A getter that catches std::exception, or finds
 * no device or user, returns an empty value or 0; the others let the exception thrown by hub()
 * reach the caller.
 */
#include "foundation/log/FuenteRTComConfiguracion.h"

#include "foundation/records/DatosEmpresa.h"
#include "foundation/types/EKorvex.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/records/Usuario.h"

namespace korvex {

// The pointer is kept as given and not owned, so a hub passed here must outlive this object.
TFuenteRTComConfiguracion::TFuenteRTComConfiguracion(TConfiguracion* configuracion) : configuracion_(configuracion)
{
}

TConfiguracion& TFuenteRTComConfiguracion::hub() const
{
    // A hub passed to the constructor wins. Otherwise the installed one is looked up on every
    // call, so a hub installed after construction is still found.
    TConfiguracion* c = configuracion_ ? configuracion_ : TConfiguracion::instancia();
    if (!c)
        throw EKorvex("session trace: no settings hub");
    return *c;
}

QString TFuenteRTComConfiguracion::getPath() const
{
    return hub().getPath();
}

QString TFuenteRTComConfiguracion::getVersionSoft() const
{
    return hub().getVersionSoft();
}

int32_t TFuenteRTComConfiguracion::getIdioma() const
{
    return hub().getIdioma();
}

QString TFuenteRTComConfiguracion::obtenerNombreModoComunicacion() const
{
    // hub() is called inside the try because it throws too: a missing hub also reads as an empty
    // name.
    try {
        return hub().obtenerNombreModoComunicacion(true);
    } catch (const std::exception&) {
        return {};
    }
}

TDatosDispositivoRT TFuenteRTComConfiguracion::getDispositivo() const
{
    const TDispositivoPtr d = hub().getDispositivo();
    if (!d)
        return {};
    // The values are matched by position to mac, PN, FW, FW_ARM, SN. All five are texts, so a
    // swapped pair would still compile.
    return {QString::fromLatin1(d->getMAC()), d->getPN(), d->getFW(), d->getFW_ARM(), d->getSN()};
}

std::optional<TDatosEmpresaRT> TFuenteRTComConfiguracion::getEmpresa() const
{
    try {
        // This installation's row of the user database (sale id 0), deciphered.
        const TDatosEmpresaPtr e = TGestionDatosEmpresa().obtenerDatosEmpresa(0, false);
        if (!e)
            return std::nullopt;
        return TDatosEmpresaRT{e->getNombre(), e->getDireccion(), e->getCIF(), e->getTelefono()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<TDatosUsuarioRT> TFuenteRTComConfiguracion::getUsuario() const
{
    const TUsuarioPtr u = hub().getUsuario();
    if (!u)
        return std::nullopt;
    return TDatosUsuarioRT{u->getIdHZT(), u->getNombre(), u->getApellidos(), u->getUsuario(), u->getIdRol()};
}

int32_t TFuenteRTComConfiguracion::getProyectoSetup() const
{
    try {
        return hub().obtenerInforAplicacion().ProyectoSetup;
    } catch (const std::exception&) {
        return 0;
    }
}

int32_t TFuenteRTComConfiguracion::getVersionContenido() const
{
    try {
        return hub().obtenerInforAplicacion().VersionContenido;
    } catch (const std::exception&) {
        return 0;
    }
}

QString TFuenteRTComConfiguracion::getManagerUpdateRealName() const
{
    return hub().getManagerUpdateRealName();
}

int32_t TFuenteRTComConfiguracion::getVersionBDReferencia() const
{
    return hub().getVersionBDReferencia();
}

QString TFuenteRTComConfiguracion::versionFichero(const QString& fichero) const
{
    return TUtils::versionFichero(fichero);
}

} // namespace korvex
