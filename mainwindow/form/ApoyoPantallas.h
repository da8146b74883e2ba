// What the screens placed in the window share: the window and the form they are placed in, the
// language's texts and pictures, the screen loaders of the flow they call, and the list style of the
// selection screens.
#pragma once

#include "mainwindow/flow/EstadoFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

namespace korvex {

class TAXKorvex_Truck;
class TVentanaPrincipal;
class TListGridSimple;
class THeaderPanel;

namespace pantallas {

QString mensaje(const QString& clave);
QImage bitmap(const QString& nombre);
// The 17-pixel Arial of the selection lists.
QFont fuenteLista();

TAXKorvex_Truck* formulario(const QObject* frame);
TVentanaPrincipal* ventana(const QObject* frame);
TEstadoFlujo* flujo(const QObject* frame);
void habilitar(const QObject* frame, const char* boton, bool habilitado);
bool habilitado(const QObject* frame, const char* boton);
bool visibleEnVentana(const QObject* frame, const char* componente);

// A plain loader of the screen flow by name whose frame loads without arguments ("cargarInfoVSS",
// "cargarFrameIntroducirVIN", "cargarFrameSeleccionManual"); the button bar is shown first.
void cargarPantalla(const QObject* frame, const char* cargador);

// A list of the selection screens: the font, 27-pixel rows, no header row, the template's colours.
TListGridSimple* nuevaLista(QWidget* padre, const char* nombre);
void vestirCabecera(THeaderPanel* c);

// The question panel of a list screen (480 x 189): header strip with its label, the text in a scroll
// box, accept and cancel round buttons with the BTN130 pictures and the captions of "Estado_Bloqueo1" and
// "Estado_Bloqueo2". Hidden.
QWidget* crearPanelMensaje(QWidget* padre, const std::function<void()>& aceptar, const std::function<void()>& cancelar);

// A fault row's jumps, for the screens that list the faults of several units (the system overview, the
// automatic identification), with the fault read on either road: its help screen for the selected trade
// name's model and system; its additional information under its unit `den`; its symptom steps (tipo 1,
// read by `pasos` inside the wait "Mensaje_Espera") or its troubleshooting document (tipo 2), and without
// them the window's fault-help tab, else its additional-information tab, else the screen before.
void abrirAyudaError(TVentanaPrincipal& v, const TObjectPtr& error);
void abrirInfoAdicional(TVentanaPrincipal& v, const TObjectPtr& error, const TDenominacionComercialPtr& den);
void sintomatologiaTroubleShooting(TVentanaPrincipal& v, int32_t tipo, const TObjectPtr& error,
                                   const std::function<TListaPtr()>& pasos);

} // namespace pantallas
} // namespace korvex
