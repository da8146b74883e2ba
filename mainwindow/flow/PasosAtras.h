// The shared steps of Back and of the resets after a connection or an action ends: the three forms of a
// screen change, clicks and focus on a frame's lists by component name, the Continue and Back buttons,
// and the returns to the system selection and to the auxiliary functions.
#pragma once

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/VentanaPrincipal.h"

namespace korvex {

class TPasosAtras;

// A message of the current language by its key; empty without settings.
QString textoMensaje(const char* clave);

// A running time profile ended (the host told) and its file "Temp/timeProfile.txt" deleted.
void terminarPerfilTiempo(TAXKorvex_Truck& form);

// Back from the help, fault-information and technical-information screens; false for another screen.
bool anteriorFrameInformacion(TPasosAtras& a);

// The window's own operations of Back and the resets, owned by the flow (a child object of it).
IPasosReseteo* crearPasosReseteoVentana(TVentanaPrincipal& ventana, QObject* padre);

class TPasosAtras {
public:
    explicit TPasosAtras(TFlujoPantallas& flujo);

    TVentanaPrincipal& v;
    IPasosPantalla& pasos;
    IPasosReseteo& reseteo;
    TAXKorvex_Truck& form;

    TFrameBase* frame(TCampoFrame campo) const { return v.frameDe(campo); }
    template <class I>
    I* como(TCampoFrame campo) const
    {
        return dynamic_cast<I*>(frame(campo));
    }

    // Bar, tab order, information area and the change; the short change leaves the tab order out; the
    // re-laid change lays the bar out again in its place.
    void completo(TFrameActual pantalla, TCampoFrame campo);
    void corto(TFrameActual pantalla, TCampoFrame campo);
    void reLaid(TFrameActual pantalla, TCampoFrame campo);
    // The full change with the bar laid out again after the tab order.
    void completoReLaid(TFrameActual pantalla, TCampoFrame campo);

    // The click handler of a frame's list as the user's click on its current row; nothing when the frame
    // or the list is missing.
    void clic(TCampoFrame campo, const char* lista) const;
    // The input focus to a frame's control, when it can take it.
    void enfocar(TCampoFrame campo, const char* control) const;
    // The list has a current data row.
    bool conFilaActual(TCampoFrame campo, const char* lista) const;

    void continuar(bool habilitado) const;
    void atras(bool habilitado) const;
    void ayuda(bool habilitado) const;
    // The Continue rule of a frame (false when it offers none).
    bool habilitarContinuar(TCampoFrame campo) const;
    void refrescarBotonera(TCampoFrame campo) const;
    // The frame of a field freed later (deleteLater) and the field cleared.
    void liberar(TCampoFrame campo) const;
    void titulo(const QString& texto) const;

    // The return to the system selection: A1 (full change, trade-name click, focus on the types), A2
    // (Continue by the frame's rule, focus on the types) and A3 (as A2, then the trade-name row or the
    // type row restored).
    void pasoA1();
    void pasoA2();
    void pasoA3();
    // The system selection with its grids as after a re-selected model: the trade-name row clicked and
    // focused with Continue enabled, else the type row.
    void seleccionConFilas();
    // The return to the auxiliary functions.
    void pasoB();
};

} // namespace korvex
