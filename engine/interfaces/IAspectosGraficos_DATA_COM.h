// Effects on the user interface that the runtime road asks of the main form and its screens. The session
// engine's own operations of this interface join these when the engine is built.
#pragma once

#include <QString>

#include <cstdint>

namespace korvex {

class IAspectosGraficos_DATA_COM {
public:
    virtual ~IAspectosGraficos_DATA_COM() = default;

    virtual void cerrarFormularioEspera() = 0;
    // The system is given up; the VCI may stay connected.
    virtual void resetearDesconexionParcial_DATA_COM() = 0;
    virtual void volverFrameConectores_DATA_COM() = 0;
    virtual void mostrarMensajeError_DATA_COM(const QString& cabecera, const QString& texto, int32_t codError,
                                              bool checkVAL) = 0;
    // The VCI firmware version the application template names; empty when none.
    virtual QString obtenerVersionFWDesigntemplate() = 0;
};

} // namespace korvex
