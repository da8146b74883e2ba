// What the live-values screen and the measurement choice ask of each other, and what the window asks of
// the live-values screen beyond the screen protocol. The screens subsystem implements them; the window
// hands out its frames.
#pragma once

#include "engine/interfaces/ICV_DATA_COM.h"

#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

// The measurement choice: the pages of six of the measurements chosen at the last Continue.
class IFrame_MedidasDinamicasPaginas {
public:
    virtual ~IFrame_MedidasDinamicasPaginas() = default;
    virtual int32_t getTotalPag() const = 0;
    virtual int32_t getPagina() const = 0;
    // Classic road: the next page (0) or page n; -2 when the page is empty (nothing sent).
    virtual int32_t siguientesMedidas(int32_t pagSeleccionada) = 0;
    virtual int32_t anterioresMedidas() = 0;
    // Runtime road: the values of the all-available read.
    virtual void gestionarMedidasDisponibles(const TListaPtr& listaMed) = 0;
    virtual bool modoAutomatico() const = 0;
    // Every measurement checked at the last Continue, in list order.
    virtual TListaPtr medidasSeleccionadas() const = 0;
};

// The live-values screen as the measurement choice and the window's bar use it.
class IFrame_ConsultarValoresMedidas {
public:
    virtual ~IFrame_ConsultarValoresMedidas() = default;
    // The screen as the runtime's value callbacks (it outlives every reading).
    virtual ICV_DATA_COMPtr icv() = 0;
    virtual void setPosicionCursorMedidas(int32_t posicion) = 0;
    virtual void habilitarBotonesAutomaticos_DATA_COM() = 0;
    // The bar's instruments button.
    virtual void visualizarInstrumentosVirtuales() = 0;
};

// The special-parameters screen of the classic road: first load, then a refresh while it is shown.
class IFrame_ConsultarValoresEspecialParametros {
public:
    virtual ~IFrame_ConsultarValoresEspecialParametros() = default;
    virtual void cargarFrameEspecialParametros(int32_t tipo) = 0;
    virtual void mostrarInformacionEspecialParametros(int32_t tipo) = 0;
};

} // namespace korvex
