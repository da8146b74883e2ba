// What the North-American selection screens share: the window a frame sits in, its flow and loaders, the
// message texts, the states of the window's bar buttons, and the catalogue texts of a stored vehicle
// (last vehicles and favourites) with the dash the lists show for what is missing.
#pragma once

#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace korvex {

class TAXKorvex_Truck;
class TAdvListGrid;
class TFrameBase;
class TFlujoPantallas;
class TVentanaPrincipal;
class THeaderPanel;

namespace nafta {

// The dash of a missing catalogue text.
inline const QString& guion()
{
    static const QString g = QStringLiteral("-");
    return g;
}

// The text of a message key in the current language; empty without a settings hub.
QString mensaje(const QString& clave);

// The form and the main window a frame belongs to; null when the frame is not placed on one.
TAXKorvex_Truck* formulario(const QWidget* frame);
TVentanaPrincipal* ventana(const QWidget* frame);
// The window's screen flow; null without a window.
TFlujoPantallas* flujo(const QWidget* frame);

// A bar or window component's own Enabled flag.
void habilitar(const QWidget* frame, const char* componente, bool habilitado);
bool habilitado(const QWidget* frame, const char* componente);

// Runs one of the window's plain loaders ("cargarInfoVSS"); the loaded frame's cargarFrame runs when it
// offers the simple load.
void cargarPantalla(const QWidget* frame, const char* cargador);

// The catalogue texts of a stored vehicle: vehicle type, make ("-" for trailers), model family ("-" when
// none) and model (the stored trade name's name for trailers, "-" when it is gone; the model's full name
// otherwise). Empty when the vehicle type, the make or the model no longer exists.
struct TTextosVehiculo {
    QString tipoVehiculo;
    QString marca;
    QString familia;
    QString modelo;
};
std::optional<TTextosVehiculo> textosVehiculo(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                              int32_t idDenComercial);

// The engines of a model with technical data (a new list; empty when none or on a failure).
TListaPtr motorizacionesConDatoTecnico(int32_t idModelo);
// The engine argument a North-American screen opens its model with: -3 while the window lists engines
// with technical data of it, 0 otherwise.
int32_t motorizacionApertura(const TVentanaPrincipal* ventana);

// The grid style the last-vehicles and favourites lists share, and their columns: the tick with its
// check-all header, vehicle type (of the given width), make, model family, model / system, and the VIN
// column when asked.
void configurarGrid(TAdvListGrid& grid);
void configurarColumnas(TAdvListGrid& grid, int32_t anchoTipoVehiculo, bool conVIN);
// Whether any data row of the grid is ticked.
bool algunaMarcada(const TAdvListGrid& grid);

// The list of a last-vehicles or favourites screen on its header panel: the shared style, the columns, and
// the handlers; a double click presses the window's Continue when it may be pressed.
TAdvListGrid* crearGridLista(QWidget* frame, THeaderPanel& cabecera, const char* nombre, int32_t anchoTipoVehiculo,
                             bool conVIN, const std::function<void()>& alPulsar, const std::function<void()>& alMarcar);
// The list filling the header panel's client area below its one-pixel line.
void colocarLista(THeaderPanel& cabecera, QWidget& linea, TAdvListGrid& grid);

// What a stored vehicle's model offers, worked out once its model is selected: a vehicle system scan
// (system type 27) and some ordinary system type (after the list's first entry, not a scan type 25/27).
struct TTiposModelo {
    bool vss = false;
    bool denComerciales = false;
};
// Tells the host the model chosen and reads its system types; without two of them Continue is disabled,
// "Mensaje_DiagnosisNoDisponible" is shown and nothing is answered. Otherwise the trade-name and VSS
// selection is cleared for the vehicle system scan.
std::optional<TTiposModelo> comprobarTiposModelo(const QWidget* frame, int32_t idModelo);

// A stored trailer opens on its own trade name: selects it and sets the window's technical-data and
// wiring-diagram flags from it before the model is opened. Nothing for other vehicle types.
void seleccionarTrailerGuardado(const QWidget* frame, int32_t idDenComercial);

// Shows the question panel centred on the list's header panel with the message of the key, the list
// disabled below it.
void mostrarPregunta(QWidget& panelMensaje, const THeaderPanel& cabecera, TAdvListGrid& grid, const QString& clave);

// Header panel look of the North-American screens: flat, indent 5, border 1, Arial bold 17 px header in
// the panel's own (window text) colour, the template's grey header and border.
void configurarCabecera(THeaderPanel& panel);


} // namespace nafta
} // namespace korvex
