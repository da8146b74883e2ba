// The reading and erasing runs of the identification screen: the trade names of ambiguous units chosen
// once on the choice panel, then every listed unit connected on the overview road, one after the other
// (units connected by connection type 2 in a first pass, the others in a second), each multiplexer code
// in turn until the engine reports a state other than "still connecting"; its faults read, erased when
// asked and read again, and listed under its row. The frame's wait panel shows the unit, a counter and
// a progress bar; Cancel ends the run after the attempt that is running.
#include "screens/selection/identification/Frame_IdentificacionAutomatica.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/callbacks/MotorVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/scans/ScansVentana.h"
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/AdvSmoothProgressBar.h"
#include "platform/widgets/AnimadorSprites.h"
#include "techinfo/services/InformacionTecnicaErrores.h"

#include <QCoreApplication>
#include <QLabel>

namespace korvex {

using FilaLectura = overview::TObjetoGridSimplePtr;

namespace {

// A missing list counts as empty, so the loops below can run over a null list without a check of
// their own.
int32_t cuentaLectura(const TListaPtr& l)
{
    return l ? l->numElementos() : 0;
}

// The system types whose rows hold no unit to read: none, the vehicle system scan and its companion.
bool tipoLeido(int32_t id)
{
    return id != -1 && id != 27 && id != 725;
}

} // namespace

// Without a configuration object the text is empty rather than an error, so captions and labels
// simply stay blank.
QString TFrame_IdentificacionAutomatica::textoRun(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

// Fills the hooks through which the run reaches the engine, the catalogue and the technical
// information. Each hook looks up its service when it is called, not when it is installed, and
// returns null, an empty list, false or 255 if that service is absent. The run tests a hook before
// calling it, so a hook left unset is skipped.
void TFrame_IdentificacionAutomatica::instalarMotorLectura()
{
    motor_.realizarDiagnosisOverview = [](TAccionPtr& accion) -> TListaPtr {
        if (!TFDiagDATA_COM::instancia())
            return nullptr;
        // The connection form may be absent; the engine then gets a null extra test instead of the
        // call being dropped.
        const IFormularioConexionPtr c = formularioConexion();
        return TFDiagDATA_COM::realizarDiagnosisOverview(accion, c ? c->iExtraTest() : nullptr);
    };
    motor_.obtenerAccionDiagnosis = []() -> TAccionPtr {
        return TFDiagDATA_COM::instancia() ? TFDiagDATA_COM::obtenerAccionDiagnosisSistemaConectado() : nullptr;
    };
    motor_.realizarBorradoErroresOverview = []() -> uint8_t {
        // The engine's result is kept in a byte: -1 reads as 255.
        return TFDiagDATA_COM::instancia() ? static_cast<uint8_t>(TFDiagDATA_COM::realizarBorradoErroresOverview())
                                           : static_cast<uint8_t>(255);
    };
    motor_.presentesTipo = [](int32_t idTipo) -> TListaPtr {
        TGestionSeleccion* s = gestionSeleccion();
        return s ? s->obtenerDenominacionesComercialesPresentes(idTipo) : nullptr;
    };
    motor_.genericas = []() -> TListaPtr {
        TGestionSeleccion* s = gestionSeleccion();
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        return s && sel.ModeloSel ? s->obtenerTiposSistemaListar(sel.ModeloSel->getId(), {26}) : nullptr;
    };
    // Captures this because conectorSO is read at the moment of the call, so the codes follow the
    // connector set by then. A null result from the catalogue becomes an empty list.
    motor_.codigosOBD2 = [this](const TDenominacionComercial& d) -> QStringList {
        TGestionSeleccion* s = gestionSeleccion();
        const auto c = s ? s->obtenerCodMuxSystemOverview(d.getModelo(), d.getId(), conectorSO) : nullptr;
        return c ? *c : QStringList();
    };
    // True only when the window is in demo mode, the engine exists and it has no demo faults
    // assigned to this system; in the other cases it is false.
    motor_.demoSinErroresAsignados = [this](int32_t idSistema) {
        TVentanaPrincipal* v = ventana();
        return v && TCallbacksVentana::de(*v)->getDemoStatus() && TFDiagDATA_COM::instancia() &&
               !TFDiagDATA_COM::tieneAsignadosErroresModoDemo(idSistema);
    };
    motor_.pasosSintomatologia = [](int32_t idSintomatologia, int32_t idModelo) -> TListaPtr {
        const IInformacionTecnicaErroresPtr t = informacionTecnicaErrores();
        return t ? t->obtenerPasosSintomatologia(idSintomatologia, idModelo, true) : nullptr;
    };
    // Copies data of the unit connected at that moment into the result, so it has to be called
    // between a successful connection and the disconnection. Without an engine the result keeps
    // its defaults.
    motor_.datosConexion = [](TDenOverview& r) {
        if (!TFDiagDATA_COM::instancia())
            return;
        r.tieneVarianteContenidoEdicion = TFDiagDATA_COM::tieneVariantesContenidoEdicion();
        r.listaDatosEcuConexion = TFDiagDATA_COM::getDatosECUConexion();
    };
}

// --- Starting a reading.

std::vector<TDenominacionComercialPtr> TFrame_IdentificacionAutomatica::obtenerDenComercialesTipo(int32_t idTipo) const
{
    // Relies on indiceTipoSistema already pointing at the row of the wanted type: the walk starts
    // one row below it and ends at the next type row. Callers must set the index again whenever
    // rows may have moved, otherwise the units of another block would be walked.
    std::vector<TDenominacionComercialPtr> r;
    for (int32_t i = indiceTipoSistema + 1; i < grid_->countObjetos(); ++i) {
        const FilaLectura f = grid_->getObjeto(i);
        if (!f)
            continue;
        if (std::dynamic_pointer_cast<TTipoSistema>(f->getObjeto()))
            break;
        const auto d = std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto());
        // Rows of the block whose system belongs to another type, or that have no system, are left
        // out.
        if (d && d->getSistema() && d->getSistema()->getIdTipoSistema() == idTipo)
            r.push_back(d);
    }
    return r;
}

// Collects the units whose trade name the user must choose. denComercialesSeleccion and
// tiposSistemasSeleccion grow together, so index k in one matches index k in the other;
// mostrarSeleccionSistema depends on that. sistemasAux starts empty and receives the answers in
// RoundButton_OKClick.
void TFrame_IdentificacionAutomatica::prepararLecturaErrores()
{
    denComercialesSeleccion = std::make_shared<TLista>();
    tiposSistemasSeleccion = std::make_shared<TLista>();
    sistemasAux = std::make_shared<TLista>();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // For the OBD2 model the lists stay empty, which makes the reading start without any question.
    if (sel.ModeloSel && sel.ModeloSel->getId() == kIdModeloOBD2)
        return;
    for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
        const FilaLectura f = grid_->getObjeto(i);
        const auto tipo = f ? std::dynamic_pointer_cast<TTipoSistema>(f->getObjeto()) : nullptr;
        if (!tipo || !tipoLeido(tipo->getId()))
            continue;
        indiceTipoSistema = i;
        for (const TDenominacionComercialPtr& d : obtenerDenComercialesTipo(tipo->getId())) {
            // A unit whose identification is 1 is not put to the user, however many names it has.
            if (d->getIdentificacion() == 1)
                continue;
            const TListaPtr fab = d->getFabricantes();
            // A unit is ambiguous when more than one name could fit. Two manufacturers are enough,
            // whatever they hold; a single manufacturer is ambiguous only with two or more trade
            // names. One manufacturer with one name is therefore read without asking.
            bool ambiguo = cuentaLectura(fab) >= 2;
            if (cuentaLectura(fab) == 1)
                if (const auto uno = fab->getElemento<TFabricanteSAE>(0))
                    ambiguo = cuentaLectura(uno->getDenComerciales()) >= 2;
            if (ambiguo) {
                denComercialesSeleccion->setElemento(d);
                tiposSistemasSeleccion->setElemento(tipo);
            }
        }
    }
}

// Starts a reading. With ambiguous units it only opens the choice panel, and the run begins later,
// from the last OK; with none it calls the OK handler itself with finOK already true, so both
// paths enter the run at the same place.
void TFrame_IdentificacionAutomatica::RoundButton_LecturaErroresClick()
{
    // A non-zero value means a run is active. The run handles window events while it waits, so
    // this click can arrive in the middle of one and must not start a second.
    if (mutexSystemOverviewInProccess != 0)
        return;
    panelEspera_->setCaption(textoRun("Etiqueta_VerErrores"));
    realizarDiagnosis = true;
    realizarBorrado = false;
    prepararLecturaErrores();
    forms::setHabilitadoPropio(cabecera_, false);
    for (const char* b : {"RoundButton_Back", "RoundButton_SystemData", "RoundButton_Vin", "RoundButton_Store",
                          "RoundButton_Continue", "Panel_BotonesSuperior"})
        habilitar(b, false);
    if (denComercialesSeleccion->vacia()) {
        // finOK tells the OK handler that no choice is pending, so it skips the part that reads
        // the selected row.
        finOK = true;
        RoundButton_OKClick();
        return;
    }
    // Centred across the frame and, by height, in the header area with a shift of 7, never above
    // the top edge. A header 400 high and a panel 200 high give (400 - 200) / 2 + 7 = 107.
    panelSeleccion_->move((width() - panelSeleccion_->width()) / 2,
                          std::max(0, (cabecera_->height() - panelSeleccion_->height()) / 2 + 7));
    forms::setVisiblePropio(panelSeleccion_, true);
    panelSeleccion_->raise();
    indiceSeleccion = 0;
    finOK = false;
    mostrarSeleccionSistema(0);
}

// --- The choice panel.

void TFrame_IdentificacionAutomatica::mostrarSeleccionSistema(int32_t k)
{
    // Shows question k: the type as caption, the unit's name in the label, and a tree with
    // manufacturers as parents and their trade names as children. The old rows go first, since the
    // same grid serves each question.
    gridSistemas_->borrarObjetos();
    // OK stays disabled until a trade name is picked, so an answer left over from the previous
    // question cannot be confirmed.
    botonOK_->setEnabled(false);
    const auto tipo = tiposSistemasSeleccion->getElemento<TTipoSistema>(k);
    const auto den = denComercialesSeleccion->getElemento<TDenominacionComercial>(k);
    panelSeleccion_->setCaption(tipo ? tipo->getNombre() : QString());
    if (auto* l = panelSeleccion_->findChild<QLabel*>(QStringLiteral("Label_NombreSistema")))
        l->setText(den ? den->getNombre() : QString());
    const TListaPtr fabricantes = den ? den->getFabricantes() : nullptr;
    for (int32_t i = 0; i < cuentaLectura(fabricantes); ++i) {
        const auto fab = fabricantes->getElemento<TFabricanteSAE>(i);
        if (!fab)
            continue;
        auto padre = std::make_shared<TObjetoGridSimple>(1, fab->getNombre());
        padre->setObjeto(fab);
        const TListaPtr dens = fab->getDenComerciales();
        for (int32_t j = 0; j < cuentaLectura(dens); ++j) {
            const auto d = dens->getElemento<TDenominacionComercial>(j);
            if (!d)
                continue;
            auto hijo = std::make_shared<TObjetoGridSimple>(j, d->getNombre());
            // The extra value is a flag, \"1\" when the trade name has an information image and
            // \"0\" when its image id is 0.
            hijo->addValor(d->getIdImagenInfo() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
            hijo->setObjeto(d);
            padre->addChild(hijo);
        }
        gridSistemas_->anadirObjeto(padre, true);
    }
    gridSistemas_->updateObjetos();
}

// Manufacturer rows can be selected too, but they are no answer: OK is enabled only when the
// selected row carries a trade name.
void TFrame_IdentificacionAutomatica::ListGridSimple_SistemasClick()
{
    const TObjetoGridSimplePtr f = gridSistemas_->ItemIndex() >= 0 ? gridSistemas_->getObjeto(gridSistemas_->ItemIndex()) : nullptr;
    botonOK_->setEnabled(f && std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()));
}

// Works in two modes. While finOK is false it stores one answer and shows the next question; after
// the last answer, or when called with finOK already true, it clears the old faults and performs
// the whole run before returning.
void TFrame_IdentificacionAutomatica::RoundButton_OKClick()
{
    if (!finOK) {
        const TObjetoGridSimplePtr f =
            gridSistemas_->ItemIndex() >= 0 ? gridSistemas_->getObjeto(gridSistemas_->ItemIndex()) : nullptr;
        const auto elegida = f ? std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()) : nullptr;
        if (!elegida)
            return;
        const auto actual = denComercialesSeleccion->getElemento<TDenominacionComercial>(indiceSeleccion);
        for (int32_t i = 0; actual && i < grid_->countObjetos(); ++i) {
            const FilaLectura fila = grid_->getObjeto(i);
            const auto d = fila ? std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto()) : nullptr;
            // The unit is found again in the main grid by its id, and only the first matching row
            // receives the answer.
            if (d && d->getId() == actual->getId()) {
                sistemasAux->setElemento(elegida);
                // The row remembers its answer as a position in sistemasAux. The first answer
                // makes the list one long and stores \"0\", the second stores \"1\".
                // leerErroresTipoSistema reads this value back to know which trade name's data to
                // connect with.
                fila->setValor(3, QString::number(sistemasAux->numElementos() - 1));
                break;
            }
        }
        ++indiceSeleccion;
        if (indiceSeleccion < denComercialesSeleccion->numElementos()) {
            mostrarSeleccionSistema(indiceSeleccion);
            return;
        }
        finOK = true;
    }
    forms::setVisiblePropio(panelSeleccion_, false);
    forms::setHabilitadoPropio(cabecera_, false);
    forms::setVisiblePropio(botonBorrar_, false);
    forms::setVisiblePropio(botonShowAll_, false);
    limpiarErrores();
    grid_->setItemIndex(-1);
    // Must be zero before the run: finalizarLectura shows the erase and show-all buttons only when
    // the count is above zero.
    numErrores = 0;
    // Returns only when the run has ended, completed or cancelled, so terminarRun can restore the
    // controls directly after it.
    leerErroresSistemas();
    terminarRun();
}

// Gives the controls back after a run and selects the row at index 1 if there is one, refreshing
// what depends on the selection. Without a main window there is nothing to restore and it leaves
// at once.
void TFrame_IdentificacionAutomatica::terminarRun()
{
    if (!ventana())
        return;
    habilitar("Panel_BotonesSuperior", true);
    grid_->setFocus(Qt::OtherFocusReason);
    if (grid_->countObjetos() > 1) {
        grid_->setItemIndex(1);
        ListBox_SistemaClick();
    }
    habilitar("RoundButton_Back", true);
    habilitar("RoundButton_Store", true);
    if (VINhabilitado)
        habilitar("RoundButton_Vin", true);
    // Vin and Continue are not simply switched back on: Vin needs VINhabilitado, and Continue
    // takes whatever habilitarBotonContinuar answers at this point.
    habilitar("RoundButton_Continue", habilitarBotonContinuar());
    actualizarBotonDatosSistema();
    grid_->setTopRow(0);
    FrameResize();
}

// --- Erasing.

void TFrame_IdentificacionAutomatica::RoundButton_BorrarErroresClick()
{
    if (mutexSystemOverviewInProccess != 0)
        return;
    const IFormularioPrincipalPtr f = formularioPrincipal();
    // Erasing starts only if the main form exists and the confirmation message returns true.
    if (f && f->mostrarMensajeInformativo(QString(), textoRun("Mensaje_ConfirmarBorrado"),
                                          textoRun("Estado_Bloqueo1"), textoRun("Estado_Bloqueo2")))
        realizarBorradoErrores();
}

void TFrame_IdentificacionAutomatica::realizarBorradoErrores()
{
    habilitar("Panel_Work", true);
    forms::setHabilitadoPropio(cabecera_, false);
    forms::setVisiblePropio(botonBorrar_, false);
    forms::setVisiblePropio(botonShowAll_, false);
    limpiarErrores();
    grid_->setItemIndex(-1);
    // With reading off and erasing on, leerErroresSistema skips the first fault reading, takes the
    // connected unit's action from the engine and erases directly. Faults are read only after an
    // erase that succeeded.
    realizarDiagnosis = false;
    realizarBorrado = true;
    numErrores = 0;
    panelEspera_->setCaption(textoRun("Mensaje_BorradoErrores"));
    // The trade names chosen in the reading stay in sistemasAux and the rows: no question again.
    if (!sistemasAux)
        sistemasAux = std::make_shared<TLista>();
    leerErroresSistemas();
    terminarRun();
}

// --- The run.

void TFrame_IdentificacionAutomatica::leerErroresSistemas()
{
    // Marks the run as active before the first event handling below, so that clicks arriving from
    // here on find the run flag set.
    empezarRun();
    bool cancelado = false;

    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (f)
        f->mostrarEspera(textoRun("Mensaje_Espera"), false);
    // Handles pending events so that the wait message can appear before the calls that follow.
    MessagePump::procesarMensajes();
    if (TVentanaPrincipal* v = ventana())
        v->desconectarSilencioso();
    TGestionSeleccion* s = gestionSeleccion();
    // Only 0 lets the units be read. A missing hook counts as a failure with -1, and the closing
    // steps at the end are carried out in either case.
    const int32_t r = motor_.conectarVCISystemOverview ? motor_.conectarVCISystemOverview(s ? s->getRuta() : QString()) : -1;
    if (f)
        f->cerrarEspera();

    if (r == 0) {
        for (int32_t i = 0; i < grid_->countObjetos(); ++i)
            if (const FilaLectura fila = grid_->getObjeto(i);
                fila && std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto()))
                ++numeroTotalSistemasOverview;
        // Share of the progress bar for one unit: 8 unit rows give 12.5 each. With no units the
        // share is 0, which avoids dividing by zero.
        intervaloEstimacion = numeroTotalSistemasOverview > 0 ? 100.0 / numeroTotalSistemasOverview : 0;
        for (const bool primera : {true, false}) {
            if (cancelado)
                break;
            // The type rows are walked by object: rows added under a type keep the later types' order.
            std::vector<TTipoSistemaPtr> tipos;
            for (int32_t i = 0; i < grid_->countObjetos(); ++i)
                if (const FilaLectura fila = grid_->getObjeto(i))
                    if (const auto t = std::dynamic_pointer_cast<TTipoSistema>(fila->getObjeto()); t && tipoLeido(t->getId()))
                        tipos.push_back(t);
            for (const TTipoSistemaPtr& t : tipos) {
                // The type's row is looked up again before each use, because results listed under
                // earlier types may have pushed it down; obtenerDenComercialesTipo starts from
                // this index.
                for (int32_t i = 0; i < grid_->countObjetos(); ++i)
                    if (const FilaLectura fila = grid_->getObjeto(i); fila && fila->getObjeto() == t)
                        indiceTipoSistema = i;
                leerErroresTipoSistema(t, cancelado, primera);
                if (cancelado)
                    break;
            }
        }
    }

    terminarRunMotor();
}

// Resets the counters of the run. The unit total must return to 0 because leerErroresSistemas
// counts it up row by row. The run flag takes three values: 0 for no run, 1 for running and 2 for
// cancelled but not yet ended.
void TFrame_IdentificacionAutomatica::empezarRun()
{
    sistemaActual = 1;
    totalSistemas = 1;
    numeroTotalSistemasOverview = 0;
    intervaloEstimacion = 0;
    contadorEstimacion = 0;
    progreso_->setPosition(0);
    mutexSystemOverviewInProccess = 1;
}

// Closes a run whether it was completed, cancelled or never connected. The flag goes back to 0
// only after the disconnections and finalizarLectura, so a click handled in the meantime is still
// refused by the start handlers.
void TFrame_IdentificacionAutomatica::terminarRunMotor()
{
    if (motor_.desconectarVCI)
        motor_.desconectarVCI();
    if (TVentanaPrincipal* v = ventana())
        TScansVentana::de(*v).desconectarSistemaOverview_DATA_COM();
    if (TConfiguracion* h = TConfiguracion::instancia(); h && h->getFicheroRTComKorvex())
        motorVentana().sendCommandSnapshot(2);
    finalizarLectura();
    // A cancelled run's closing wait has no limit of its own: it ends with the run.
    if (mutexSystemOverviewInProccess == 2)
        if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion())
            espera->terminarEspera();
    mutexSystemOverviewInProccess = 0;
    if (TVentanaPrincipal* v = ventana())
        TCallbacksVentana::de(*v)->setDatosDispositivo(QString(), QString(), QString());
    if (TAXKorvex_Truck* form = formulario())
        form->liberarMutexNew();
}

// Reads the units of one type that belong to the current pass and lists their results together at
// the end. It is called once per pass for each type, and units of the other pass are skipped.
void TFrame_IdentificacionAutomatica::leerErroresTipoSistema(const TTipoSistemaPtr& tipo, bool& cancelado,
                                                            bool primeraPasada)
{
    const std::vector<TDenominacionComercialPtr> dens = obtenerDenComercialesTipo(tipo->getId());
    totalSistemas = static_cast<int32_t>(dens.size());
    nombreTipoSistema = tipo->getNombre();
    std::vector<TDenOverviewPtr> resultados;
    TGestionSeleccion* s = gestionSeleccion();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const bool obd2 = sel.ModeloSel && sel.ModeloSel->getId() == kIdModeloOBD2;
    for (size_t k = 0; k < dens.size(); ++k) {
        // After a Cancel no further unit is connected, in this pass or the next.
        if (mutexSystemOverviewInProccess == 2) {
            cancelado = true;
            break;
        }
        const TDenominacionComercialPtr& den = dens[k];
        // The position is set before the pass filter, so the counter shows the unit's place within
        // its type, not within the pass. If only the third of five units has connection type 2,
        // the first pass shows 3/5 and the second 1/5, 2/5, 4/5 and 5/5.
        sistemaActual = static_cast<int32_t>(k) + 1;
        const bool tipo2 = den->getSistema() && den->getSistema()->getTipoConexion() == 2;
        if (tipo2 != primeraPasada)
            continue;
        // Called after the pass filter, so each unit advances the progress bar in one pass only.
        actualizarPanelEspera(den->getNombre());
        QStringList codigos;
        if (obd2) {
            if (motor_.codigosOBD2)
                codigos = motor_.codigosOBD2(*den);
        } else {
            const QString cod = codMuxVSS.trimmed();
            // The catalogue's direct connection codes are used only for a unit with an id of 0 or
            // more, outside an esMP selection and with the selection service present. Otherwise
            // the trimmed codMuxVSS is the single code tried.
            if (den->getId() >= 0 && !sel.esMP && s)
                codigos = codigosConexion(s->obtenerCodMuxConexionesDirectas(den->getId()), cod);
            else
                codigos = QStringList{cod};
            if (codigos.isEmpty())
                continue;
        }
        int32_t indiceAux = -1;
        if (const FilaLectura fila = obtenerFilaDenComercial(den->getId())) {
            bool ok = false;
            // A row without an answer holds no number here, and -1 then makes leerErroresSistema
            // use the unit's own data.
            indiceAux = fila->getValor(3).toInt(&ok);
            if (!ok)
                indiceAux = -1;
        }
        TDenOverviewPtr resultado;
        leerErroresSistema(den, codigos, indiceAux, resultado, cancelado);
        if (resultado)
            resultados.push_back(resultado);
        if (cancelado)
            break;
    }
    // Also reached after a cancel, so units finished before it still get their results listed.
    if (!resultados.empty())
        mostrarResultadosTipoSistema(resultados);
}

// Makes one connection attempt with one code and waits for its outcome. The system data sent come
// from datos, the chosen trade name, while the displayed name and the reset, diagnosis and
// low-pulse times come from den, the listed unit. Without a choice both are the same object.
int32_t TFrame_IdentificacionAutomatica::intentarConexion(const TDenominacionComercialPtr& datos,
                                                          const TDenominacionComercialPtr& den, const QString& codigo)
{
    const TSistemaPtr sd = datos->getSistema();
    const TSistemaPtr st = den->getSistema();
    IMotorVentana& m = motorVentana();
    TConfiguracion* h = TConfiguracion::instancia();
    const IFormularioConexionPtr fc = formularioConexion();
    m.configurarDATA_COM(h ? h->getCanalCOM() : 0, h && h->getDispositivo() ? h->getDispositivo()->getMAC() : QByteArray());
    MessagePump::procesarMensajes();
    if (TVentanaPrincipal* v = ventana())
        v->codigoPasoActual = 0;
    // The state has to be cleared before connecting: esperarConexionSistema takes any non-zero
    // value as the outcome, and one left from the previous attempt would end the wait at once.
    m.setConectadoOverview(0);
    if (st)
        m.setTiemposEspera(st->getTReset(), st->getTDiag(), st->getPulsoBajo());
    m.conectarSistemaByOverview(sd ? sd->getReferencia() : 0, sd ? sd->getReferenciaReal() : 0, sd ? sd->getId() : 0,
                                codigo.toLatin1(), fc ? fc->accionesTipoAccion() : nullptr,
                                fc ? fc->iPasoConexion() : nullptr, fc ? fc->iErrores() : nullptr,
                                fc ? fc->iAspectosGraficos() : nullptr, den->getNombre(),
                                sd ? sd->getTipoSistemaNuevo() : 0, fc ? fc->diagnosisFrame() : nullptr,
                                sd ? sd->getDllIndividual().toLatin1() : QByteArray(), sd ? sd->getTipoConexion() : 0,
                                sd ? sd->getMID().toLatin1() : QByteArray(), sd ? sd->getSA().toLatin1() : QByteArray(),
                                -1, sd ? sd->getCadenaConexion().toLatin1() : QByteArray(), datos->getId(), false);
    return esperarConexionSistema();
}

int32_t TFrame_IdentificacionAutomatica::esperarConexionSistema()
{
    IMotorVentana& m = motorVentana();
    // State 0 keeps the attempt going, with the events handled so that Cancel works; the connection
    // wait's limit ends it as a code that did not answer.
    if (!MessagePump::esperarHasta([&m] { return m.getConectadoOverview() != 0; }, kLimiteConexionMs))
        return 2;
    return m.getConectadoOverview();
}

// Connects one unit, trying its codes in order, then reads or erases while the connection is open.
// States 1 and 3 count as connected. resultado stays null when nothing is to be listed: after a
// cancel, after state 4, or when no code produced a final state.
void TFrame_IdentificacionAutomatica::leerErroresSistema(const TDenominacionComercialPtr& den,
                                                        const QStringList& codigos, int32_t indiceAux,
                                                        TDenOverviewPtr& resultado, bool& cancelado)
{
    resultado.reset();
    TDenominacionComercialPtr datos = den;
    // An index outside sistemasAux, or a null entry in it, falls back to the listed unit itself.
    if (indiceAux >= 0 && sistemasAux && indiceAux < sistemasAux->numElementos())
        if (const auto elegida = sistemasAux->getElemento<TDenominacionComercial>(indiceAux))
            datos = elegida;
    IMotorVentana& m = motorVentana();
    int32_t estado = 0;
    for (const QString& codigo : codigos) {
        estado = intentarConexion(datos, den, codigo);
        // Cancel is checked before the state, so even an attempt that connected is closed and
        // leaves no result.
        if (mutexSystemOverviewInProccess == 2) {
            m.desconectarSistemaOverview();
            cancelado = true;
            return;
        }
        // State 2, reported by the engine or returned when the time limit passes, is listed with
        // ident 2. It ends this unit, so its remaining codes are not tried, but the run goes on
        // with the next one.
        if (estado == 2) {
            resultado = std::make_shared<TDenOverview>();
            resultado->ident = 2;
            resultado->denComercial = den;
            m.desconectarSistemaOverview();
            return;
        }
        // State 4 ends the whole run, not just this unit, and leaves no result for it.
        if (estado == 4) {
            cancelado = true;
            return;
        }
        if (estado == 1 || estado == 3)
            break;
    }
    if (estado != 1 && estado != 3)
        return;
    resultado = std::make_shared<TDenOverview>();
    resultado->ident = estado;
    resultado->denComercial = den;
    if (motor_.datosConexion)
        motor_.datosConexion(*resultado);
    TAccionPtr accionLeida;
    if (realizarDiagnosis) {
        if (motor_.realizarDiagnosisOverview)
            resultado->errores = motor_.realizarDiagnosisOverview(accionLeida);
    } else if (motor_.obtenerAccionDiagnosis) {
        accionLeida = motor_.obtenerAccionDiagnosis();
    }
    resultado->accionDiagnosis = accionLeida;
    // 253 means no erase was attempted: either none was asked for or the unit's action has no
    // erase. In a run that both reads and erases, 252 stands for a reading that returned no list
    // and 251 for a reading without faults. Other values come from the erase itself, with 255 when
    // its hook is missing.
    resultado->borrado = 253;
    if (realizarBorrado && accionLeida && accionLeida->getBorrado()) {
        if (realizarDiagnosis && !resultado->errores)
            resultado->borrado = 252;
        else if (realizarDiagnosis && resultado->errores->vacia())
            resultado->borrado = 251;
        else {
            resultado->borrado = motor_.realizarBorradoErroresOverview ? motor_.realizarBorradoErroresOverview() : 255;
            // Only result 1 leads to a second reading. Its faults go to erroresAct, apart from
            // those read before the erase, and its action replaces the earlier one.
            if (resultado->borrado == 1 && motor_.realizarDiagnosisOverview) {
                TAccionPtr otra;
                resultado->erroresAct = motor_.realizarDiagnosisOverview(otra);
                resultado->accionDiagnosis = otra;
            }
        }
    }
    m.desconectarSistemaOverview();
}

// --- The wait panel and Cancel.

void TFrame_IdentificacionAutomatica::textosPanelEspera(const QString& nombre)
{
    // A label not found in the panel is skipped, so its absence does not stop the run.
    const auto poner = [this](const char* n, const QString& t) {
        if (auto* l = panelEspera_->findChild<QLabel*>(QLatin1String(n)))
            l->setText(t);
    };
    poner("Label_Espera", textoRun("Mensaje_Espera"));
    poner("Label_TipoSistema", nombreTipoSistema);
    poner("Label_SistemaDetectado", nombre);
    poner("Label_ContadorSistemas", QStringLiteral("%1/%2").arg(sistemaActual).arg(totalSistemas));
}

void TFrame_IdentificacionAutomatica::actualizarPanelEspera(const QString& nombre)
{
    // After Cancel the panel is already hidden, and a unit still being prepared must not bring it
    // back.
    if (mutexSystemOverviewInProccess == 2)
        return;
    // Only the first unit of a run opens the panel and starts the animation; later units just
    // change the texts. The buttons are disabled here as well because an erasing run arrives
    // without having done so.
    if (!forms::visiblePropio(panelEspera_)) {
        for (const char* b : {"RoundButton_Back", "RoundButton_SystemData", "RoundButton_Vin", "RoundButton_Store",
                              "RoundButton_Continue", "Panel_BotonesSuperior"})
            habilitar(b, false);
        panelEspera_->move((width() - panelEspera_->width()) / 2,
                           std::max(0, (height() - panelEspera_->height()) / 2));
        forms::setVisiblePropio(panelEspera_, true);
        panelEspera_->raise();
        frameAnimacion_ = 0;
        animacion_->setFrameIndex(0);
        Timer_Cambio.start();
    }
    textosPanelEspera(nombre);
    ++contadorEstimacion;
    actualizarProgreso(contadorEstimacion);
}

// Moves the bar to the start of unit n's share and then to one point short of its end. With 4
// units the share is 25, so unit 2 sets 25 and then 49, and the last unit stops at 99.
void TFrame_IdentificacionAutomatica::actualizarProgreso(int32_t n)
{
    progreso_->setPosition((n - 1) * intervaloEstimacion);
    progreso_->setPosition(n * intervaloEstimacion - 1);
}

// Runs once at the end of a normal run and twice in a cancelled one: at the click, to hide the
// panel straight away, and again when the run has really ended, when the buttons are set from the
// final fault count.
void TFrame_IdentificacionAutomatica::finalizarLectura()
{
    forms::setHabilitadoPropio(cabecera_, true);
    forms::setVisiblePropio(botonBorrar_, numErrores > 0);
    forms::setVisiblePropio(botonShowAll_, numErrores > 0);
    if (numErrores > 0)
        botonShowAllOcultar();
    Timer_Cambio.stop();
    forms::setVisiblePropio(panelEspera_, false);
    FrameResize();
}

// Only asks the run to stop. The flag 2 is noticed after the current attempt or before the next
// unit, and terminarRunMotor ends the wait opened here. A second click, or one outside a run, does
// nothing because the flag is no longer 1.
void TFrame_IdentificacionAutomatica::RoundButton_CancelClick()
{
    if (mutexSystemOverviewInProccess != 1)
        return;
    if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion())
        espera->comenzarEspera(-1, 1, 1, false, textoRun("mensaje_FinalizandoProceso"));
    mutexSystemOverviewInProccess = 2;
    finalizarLectura();
}

} // namespace korvex
