// What the classic communication road asks of the diagnosis function screens: the screen protocol the
// user-interface dispatch drives (layout, informative text, lock) and the few operations of single
// screens. The screens subsystem implements them; the main form hands out its frames.
#pragma once

#include "foundation/types/Arbol.h"

#include <QString>

#include <cstdint>

namespace korvex {

// The protocol shared by the live-values, measure-values, interaction, total-interaction and fault
// screens.
class IFrameComunicacion {
public:
    virtual ~IFrameComunicacion() = default;
    // Locks or unlocks the screen.
    virtual void bloquear(bool bloqueo) = 0;
    // Sets the layout before the screen is loaded (1 to 5 and 7).
    virtual void configurarTipoGrafico(int32_t tipoGrafico) = 0;
    // Writes the informative text of the screen.
    virtual void escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado, int32_t alineacion,
                                            int32_t tamLetra, int32_t colorLetra, int32_t formaEscribir) = 0;
};

class IFrame_ConsultarValores : public IFrameComunicacion {
public:
    // Writes the "processing" text of the live-values screen.
    virtual void escribirMensajeProcesando(const QString& texto) = 0;
};

class IFrame_MedirValores : public IFrameComunicacion {};

// The option buttons of the interaction screen.
enum class TBotonInteraccion { RoundButton_Opc1, RoundButton_Opc2, RoundButton_Opc3, RoundButton_Opc4,
                               RoundButton_CambiarEje };

class IFrame_Interaccion : public IFrameComunicacion {
public:
    virtual void setBotonHabilitado(TBotonInteraccion boton, bool habilitado) = 0;
};

class IFrame_InteraccionTotal : public IFrameComunicacion {};

class IFrame_Diagnosis : public IFrameComunicacion {
public:
    // Whether Continue validates the fault screen.
    virtual void set_checkVAL(bool checkVAL) = 0;
};

class IFrame_TipoAccion {
public:
    virtual ~IFrame_TipoAccion() = default;
    // Fills the action-type screen with the action tree.
    virtual int32_t cargarTipoAcciones(const TArbolPtr& arbolAcciones) = 0;
};

} // namespace korvex
