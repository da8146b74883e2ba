// What the session trace needs of the settings hub, read from the running hub.
#pragma once

#include "foundation/log/GestionLog.h"

namespace korvex {

class TConfiguracion;

// Reads the header values from a settings hub (by default the installed one). A value the hub cannot
// give (no template, no company row) reads as empty or 0, so that the header is always written.
class TFuenteRTComConfiguracion : public IFuenteRTCom {
public:
    explicit TFuenteRTComConfiguracion(TConfiguracion* configuracion = nullptr);

    QString getPath() const override;
    QString getVersionSoft() const override;
    int32_t getIdioma() const override;
    QString obtenerNombreModoComunicacion() const override;
    TDatosDispositivoRT getDispositivo() const override;
    std::optional<TDatosEmpresaRT> getEmpresa() const override;
    std::optional<TDatosUsuarioRT> getUsuario() const override;
    int32_t getProyectoSetup() const override;
    int32_t getVersionContenido() const override;
    QString getManagerUpdateRealName() const override;
    int32_t getVersionBDReferencia() const override;
    QString versionFichero(const QString& fichero) const override;

private:
    TConfiguracion& hub() const;
    TConfiguracion* configuracion_;
};

} // namespace korvex
