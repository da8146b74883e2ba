// A recording stand-in for the main window with its screens, as the host's remote control reaches them:
// the main window's services (VentanaPrincipalGrabador) plus the screen frames with the list, button,
// panel and entry-field names the screens have. Every press, focus, mouse handler, row change and list
// click goes, in order, into the one list `llamadas` ("frame_Interaccion.RoundButton_Opc1MouseDown()");
// component flags keep what a test set. A name a frame does not have raises, as a typo must not pass.
// waitInteractivos pumps on the clock service until 170 ms after fechaInteractivos, as the main window's
// does.
#pragma once

#include "common/VentanaPrincipalGrabador.h"
#include "mainwindow/services/VentanaPantallas.h"

#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <map>
#include <set>
#include <memory>

namespace korvex::test {

// Answers state questions from the public maps and writes actions to the shared list. Names go
// through comprobar() or lista() first, so a misspelled one raises before anything is recorded or
// looked up.
class FramePantallaGrabador : public virtual IFramePantalla {
public:
    // List names are added to the components too, so visible() or setFocus() accept a list, while
    // rowCount() refuses a plain component. Names in conRaton must also be in one of the other two
    // lists, or the mouse calls raise. The call list is kept by reference and must outlive the
    // frame.
    FramePantallaGrabador(QStringList& llamadas, QString nombre, QStringList componentes, QStringList listas,
                          QStringList conRaton = {})
        : llamadas_(llamadas), nombre_(std::move(nombre)), componentes_(componentes + listas), listas_(listas),
          conRaton_(conRaton)
    {
    }

    QMap<QString, bool> visibles;    // absent: false
    QMap<QString, bool> habilitados; // absent: true
    QSet<QString> enfocados;
    QMap<QString, int32_t> filas;       // RowCount (absent: 1, the empty row of an emptied list grid)
    QMap<QString, int32_t> filasFijas;  // FixedRows (absent: 0)
    QMap<QString, TGridOptions> opcionesGrid;
    const QString& nombre() const { return nombre_; }
    const QStringList& componentes() const { return componentes_; }

    // Components start hidden, so a test has to set visibles[c] = true before a setFocus() on it
    // can succeed; enabled is the default and needs no preparation.
    bool visible(const QString& c) const override { return visibles.value(comprobar(c), false); }
    bool habilitado(const QString& c) const override { return habilitados.value(comprobar(c), true); }
    bool enfocado(const QString& c) const override { return enfocados.contains(comprobar(c)); }
    void click(const QString& b) override { grabar(comprobar(b) + ".Click()"); }
    void setFocus(const QString& c) override
    {
        // Both flags are tested before anything changes, so a refused focus leaves the call list
        // and the previously focused control as they were.
        if (!visible(c) || !habilitado(c))
            throw EKorvex(QStringLiteral("Cannot focus a disabled or invisible window"));
        grabar(c + ".SetFocus()");
        // Replaces the whole set: after a successful call exactly one control of this frame has
        // the focus. Other frames and the main window keep their own sets.
        enfocados = {c};
    }
    // The name is checked even when the button has no mouse handler; such a button then records
    // nothing. The tick count in the entry comes from the installed clock, so a test can measure
    // the time between press and release.
    void mouseDown(const QString& b) override
    {
        if (conRaton_.contains(comprobar(b)))
            grabar(QStringLiteral("%1MouseDown(mbLeft, [], 0, 0) at %2").arg(b).arg(Clock::current()->tickCount()));
        // Comes after the recording, so the list shows the press that failed. It also raises for a
        // button that has no mouse handler.
        if (b == fallarEnMouseDown)
            throw EKorvex(QStringLiteral("the actuation failed"));
    }
    void mouseUp(const QString& b) override
    {
        if (conRaton_.contains(comprobar(b)))
            grabar(QStringLiteral("%1MouseUp(mbLeft, [], 0, 0) at %2").arg(b).arg(Clock::current()->tickCount()));
    }
    int32_t rowCount(const QString& l) const override { return filas.value(lista(l), 1); }
    int32_t fixedRows(const QString& l) const override { return filasFijas.value(lista(l), 0); }
    // The index is only recorded: it is not compared with rowCount() and no selection is kept.
    void setItemIndex(const QString& l, int32_t i) override
    {
        grabar(QStringLiteral("%1.setItemIndex(%2)").arg(lista(l)).arg(i));
    }
    // There is no dot before "Click" here, as the entry names a handler:
    // "ListGridSimple_MenuClick(Sender)" for the list ListGridSimple_Menu, whereas click() on a
    // button writes "RoundButton_Next.Click()".
    void clickLista(const QString& l) override { grabar(lista(l) + "Click(Sender)"); }
    TGridOptions opciones(const QString& l) const override { return opcionesGrid.value(lista(l)); }

    // A mouse-down handler that raises for this button (after it ran).
    QString fallarEnMouseDown;

protected:
    void grabar(const QString& llamada) { llamadas_ << nombre_ + "." + llamada; }
    // Hands back the same reference it received, so the check can be nested inside a lookup or a
    // recording expression.
    const QString& comprobar(const QString& c) const
    {
        if (!componentes_.contains(c))
            throw EKorvex(QStringLiteral("%1 has no %2").arg(nombre_, c));
        return c;
    }
    // Looks in the list names alone, so asking an entry field for its rows raises although the
    // frame has that component.
    const QString& lista(const QString& l) const
    {
        if (!listas_.contains(l))
            throw EKorvex(QStringLiteral("%1 has no list %2").arg(nombre_, l));
        return l;
    }

private:
    // The owner's list, not a copy: entries of several frames and of the main window land in one
    // sequence, which lets a test check their order against each other.
    QStringList& llamadas_;
    QString nombre_;
    QStringList componentes_;
    QStringList listas_;
    QStringList conRaton_;
};

// The fault grid has no name in the component lists, so its row counts are separate fields with
// methods of their own. The window builds this frame with both lists empty, so the calls that take
// a component or list name raise on it.
class Frame_DiagnosisPantallaGrabador : public FramePantallaGrabador, public IFrame_DiagnosisPantalla {
public:
    using FramePantallaGrabador::FramePantallaGrabador;
    int32_t filasError = 1;  // RowCount of the fault grid
    // With filasError also at 1, the grid starts with nothing but its fixed row; a test that wants
    // faults listed raises filasError, to 4 for three of them.
    int32_t filasFijasError = 1;
    int32_t rowCountErrores() const override { return filasError; }
    int32_t fixedRowsErrores() const override { return filasFijasError; }
    void SeleccionarPanelError(int32_t i) override { grabar(QStringLiteral("SeleccionarPanelError(%1)").arg(i)); }
};

// The focused control: its presses and mouse handlers are recorded under its owner's name.
class ControlActivoGrabador : public IControlActivo {
public:
    // Owner, name and class are taken as given and not compared with the names a frame has, so a
    // test can focus a control of the main window as well.
    ControlActivoGrabador(QStringList& llamadas, QString duenno, QString nombre, TClaseControl clase,
                          bool conRaton)
        : llamadas_(llamadas), duenno_(std::move(duenno)), nombre_(std::move(nombre)), clase_(clase),
          conRaton_(conRaton)
    {
    }
    TClaseControl clase() const override { return clase_; }
    QString nombre() const override { return nombre_; }
    void click() override { llamadas_ << duenno_ + "." + nombre_ + ".Click()"; }
    void mouseDown() override { raton("MouseDown"); }
    void mouseUp() override { raton("MouseUp"); }

private:
    // Without a handler the call leaves no trace. Otherwise the entry has the same form as those
    // of FramePantallaGrabador, tick count included, so tests can compare both kinds alike.
    void raton(const char* que)
    {
        if (conRaton_)
            llamadas_ << QStringLiteral("%1.%2%3(mbLeft, [], 0, 0) at %4")
                             .arg(duenno_, nombre_, QLatin1String(que))
                             .arg(Clock::current()->tickCount());
    }
    QStringList& llamadas_;
    QString duenno_;
    QString nombre_;
    TClaseControl clase_;
    bool conRaton_;
};

class VentanaPantallasGrabador : public VentanaPrincipalGrabador, public IVentanaPantallas {
public:
    // The frames get a reference to the inherited `llamadas`, which exists by now because the base
    // class is constructed first. A component that the code under test starts to use has to be
    // added to its frame here, or the access raises.
    VentanaPantallasGrabador()
    {
        using F = TFramePantalla;
        const QStringList opciones = {"RoundButton_Opc1", "RoundButton_Opc2", "RoundButton_Opc3", "RoundButton_Opc4"};
        QStringList vin;
        // Gives Edit_1 to Edit_17, one entry field for each of the 17 characters of a VIN.
        for (int i = 1; i <= 17; ++i)
            vin << QStringLiteral("Edit_%1").arg(i);
        anadir(F::frame_SeleccionSistema,
               {"Edit_Search", "RoundPanel_Search", "RoundButton_Search", "Panel_Mensaje", "RoundButton_CancelarMensaje",
                "RoundButton_AceptarMsj"},
               {"ListGridSimple_TipoSistema", "ListGridSimple_Sistema"});
        anadir(F::frame_SystemData, {}, {"ListGridSimple_SystemData"});
        anadir(F::frame_EsquemaElectrico, {"Edit_Componente", "RoundButton_Search"}, {"ListGridSimple_Componentes"});
        anadir(F::frame_TechnicalData, {"Edit_Seccion", "RoundButton_Search"}, {"ListGridSimple_Secciones"});
        anadir(F::frame_Service, {}, {"ListGridSimpleServices_Service"});
        anadir(F::frame_TipoAccion, {"Panel_TipoAcciones"}, {"ListGridSimple_TipoAccion"});
        // Built by hand because anadir() creates the plain frame type, which lacks the fault grid.
        auto diagnosis = std::make_unique<Frame_DiagnosisPantallaGrabador>(
            llamadas, "frame_Diagnosis", QStringList{}, QStringList{});
        // Taken before the move empties the unique_ptr. The map keeps the object for as long as
        // the window lives, so the plain pointer stays valid.
        diagnosis_ = diagnosis.get();
        frames_[F::frame_Diagnosis] = std::move(diagnosis);
        anadir(F::frame_ConsultarValores, {"Edit_Edicion", "Panel_Tabla"}, {});
        // The four option buttons are passed twice, as components and as buttons with mouse
        // handlers. RoundButton_CambiarEje is a component only, so mouseDown() on it is accepted
        // but records nothing.
        anadir(F::frame_Interaccion, opciones + QStringList{"RoundButton_CambiarEje"}, {}, opciones);
        anadir(F::frame_MenuSeleccion, {}, {"ListGridSimple_Menu"});
        anadir(F::frame_MedidasDinamicas, {"Edit_Buscador"}, {"AdvListGrid_Medidas"});
        anadir(F::frame_Ayuda, {"RoundButton_Prev", "RoundButton_Next"}, {});
        anadir(F::frame_AyudaError, {}, {"ListGridSimple_Componentes"});
        anadir(F::frame_InfComponente, {"RoundButton_Prev", "RoundButton_Next"}, {});
        anadir(F::frame_DiagnosisManual,
               {"Edit_CodDiagManual", "Edit_CodFMI", "ComboBox_NTipoComponente", "RoundButton_Prev", "RoundButton_Next",
                "RoundButton_Buscador", "NxHeaderPanel_ImagenAyuda"},
               {});
        anadir(F::frame_MenuVariantesEdicion, {"Edit_Edicion"}, {});
        anadir(F::frame_SystemOverview,
               {"Panel_Espera", "RoundButton_Cancelar", "Panel_Mensaje", "RoundButton_AceptarMsj",
                "RoundButton_CancelarMsj"},
               {});
        anadir(F::frame_IdentificacionAutomatica,
               {"Panel_Espera", "RoundButton_Cancel", "Panel_Seleccion", "RoundButton_OK", "Panel_MensajeWarning",
                "RoundButton_AceptarMsj", "RoundButton_CancelarMsj"},
               {});
        anadir(F::frame_Sockets, {"RoundButton_Prev", "RoundButton_Next"}, {});
        anadir(F::frame_SeleccionNafta,
               {"BitBtn_VSS", "BitBtnFunction_OBD2", "BitBtn_Trucks", "BitBtn_LightDuty", "BitBtn_Trailers",
                "BitBtn_Powertrain", "BitBtn_Last30", "BitBtn_Favourites", "BitBtn_InputVin"},
               {});
        anadir(F::frame_SeleccionManualNafta,
               {"RoundPanel_Search", "RoundButton_Search", "Panel_VIN", "Panel_IntroducirVIN", "RoundButton_EnterVIN",
                "RoundButton_ObtenerVIN", "Edit_Search"},
               {});
        anadir(F::frame_IntroducirVIN, vin, {});
        anadir(F::frame_UltimosVehiculos, {"RoundButton_Aceptar", "RoundButton_Cancelar"}, {});
        anadir(F::frame_Favoritos, {"RoundButton_Aceptar", "RoundButton_Cancelar"}, {});
        anadir(F::frame_Sintomatologia, {"RoundButton_Search", "Edit_Search"}, {});
        anadir(F::frame_NuevoGrupoMedidas, {"Edit_NombreGrupo"}, {});
        anadir(F::frame_MantenimientoModelo, {"Edit_NombreModelo"}, {});
    }

    // Frames that do not exist (not created yet).
    std::set<TFramePantalla> sinCrear;
    bool visibleVentana = true;
    // Focus of the window's own components. It is independent of the frames' `enfocados` and of
    // `activo`, so a test that needs them to agree sets each one.
    QSet<QString> enfocadosVentana;
    QMap<TBotonVentana, QString> captions; // absent: by position in listaBotones, Back F11, Continue F12
    IControlActivoPtr activo;

    // Ignores sinCrear, so a test can prepare a frame that frame() still reports as missing. A
    // value that was never registered makes at() throw std::out_of_range.
    FramePantallaGrabador& f(TFramePantalla frame) { return *frames_.at(frame); }
    Frame_DiagnosisPantallaGrabador& diagnosis() { return *diagnosis_; }

    // A focused control of a frame or of the main window ("AXKorvex_Truck").
    void enfocar(const QString& duenno, const QString& nombre, TClaseControl clase, bool conRaton = false)
    {
        activo = std::make_shared<ControlActivoGrabador>(llamadas, duenno, nombre, clase, conRaton);
    }

    void waitInteractivos() override
    {
        // The base records the call before the pumping starts, so its entry precedes whatever the
        // events handled meanwhile record.
        VentanaPrincipalGrabador::waitInteractivos();
        // With fechaInteractivos at 1000 and a tick count of 1100, 100 ms have passed and the pump
        // goes on until 1170. The field is read anew at each check, so a handler that sets it
        // later prolongs the wait, but the limit of 170 ms still ends it.
        MessagePump::esperarHasta(
            [this] { return Clock::ticksElapsed(fechaInteractivos, Clock::current()->tickCount()) >= 170; }, 170);
    }

    // The set is consulted on each call, so a test can erase an entry halfway to let the frame
    // appear, with the state prepared for it. The window keeps ownership of the returned frame.
    IFramePantalla* frame(TFramePantalla frame) override
    {
        if (sinCrear.count(frame) != 0)
            return nullptr;
        return frames_.at(frame).get();
    }
    // The same object that frame() returns for this screen, under its other interface; both follow
    // sinCrear, so they appear and vanish together.
    IFrame_DiagnosisPantalla* frame_Diagnosis() override
    {
        return sinCrear.count(TFramePantalla::frame_Diagnosis) != 0 ? nullptr : diagnosis_;
    }
    bool ventanaVisible() const override { return visibleVentana; }
    bool componenteEnfocado(const QString& n) const override { return enfocadosVentana.contains(n); }
    // A caption set by the test wins, then come the fixed keys of Back and Continue, wherever they
    // stand in listaBotones. Other buttons count from F2: index 0 gives F2, index 3 gives F5. A
    // button not in the list has an empty caption.
    QString functionCaption(TBotonVentana b) const override
    {
        if (captions.contains(b))
            return captions.value(b);
        if (b == TBotonVentana::RoundButton_Back)
            return QStringLiteral("F11");
        if (b == TBotonVentana::RoundButton_Continue)
            return QStringLiteral("F12");
        const qsizetype i = listaBotones.indexOf(QLatin1String(nombreBotonVentana(b)));
        return i < 0 ? QString() : QStringLiteral("F%1").arg(i + 2);
    }
    // Null until enfocar() or the test sets it, which stands for no control having the focus.
    IControlActivoPtr controlActivo() const override { return activo; }

private:
    // The text before the dot in the frame's entries comes from nombreFramePantalla(). Adding the
    // same screen again would replace its frame and leave references from f() dangling.
    void anadir(TFramePantalla frame, QStringList componentes, QStringList listas, QStringList conRaton = {})
    {
        frames_[frame] = std::make_unique<FramePantallaGrabador>(llamadas, nombreFramePantalla(frame), componentes,
                                                                  listas, conRaton);
    }

    std::map<TFramePantalla, std::unique_ptr<FramePantallaGrabador>> frames_;
    Frame_DiagnosisPantallaGrabador* diagnosis_ = nullptr;
};

} // namespace korvex::test
