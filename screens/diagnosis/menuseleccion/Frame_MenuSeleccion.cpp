/*
 * Shows a list of choices and passes the chosen row on to the side that asked for it. Each load
 * sets checkSeleccion_, which decides the road from then on: 0 a step of the runtime, 1 the
 * classic communication, 2 a choice of system in the catalogue. Both loads go through
 * prepararCarga before filling the list; clicks then keep pos_ and the Continue button up to date,
 * and siguiente acts on the result, using respuesta to build the reply for 0 and 1. Measurements
 * of a runtime step appear in panels below the list, built once and refreshed until liberarPaneles
 * frees them.
 */
#include "screens/diagnosis/menuseleccion/Frame_MenuSeleccion.h"

#include "screens/diagnosis/menuseleccion/ApoyoMenus.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"
#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/Coleccion.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "techinfo/services/ExistenciaInformacionTecnica.h"
#include "techinfo/services/GestionAyuda.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace korvex {

namespace {

constexpr int32_t kTicksEsperaMenu = 250;

// An option number as the control unit and the runtime take it: 1-based, two digits at least.
QString numeroOpcion(int32_t posicion)
{
    // Position 0 gives "01" and 11 gives "12"; no selection, -1, gives "00".
    return QStringLiteral("%1").arg(posicion + 1, 2, 10, QLatin1Char('0'));
}

} // namespace

TFrame_MenuSeleccion::TFrame_MenuSeleccion(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(788, 424);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    const uint32_t fondo = menus::vestirFrame(this);
    cabecera_ = menus::nuevaCabecera(this, "NxHeaderPanel_Menu");
    if (info.colorGray30)
        cabecera_->setBorderColor(info.colorGray30);
    lista_ = pantallas::nuevaLista(cabecera_, "ListGridSimple_Menu");
    lista_->setCheckFixed(false);
    lista_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_MenuClick(); };
    lista_->OnDblClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_MenuDblClick(); };
    // Key presses reuse the click handler, so pos_ and Continue are worked out again from the
    // list's index.
    lista_->OnKeyDown = [this](TDiagnosisCustomGrid*, int&, Qt::KeyboardModifiers) { ListGridSimple_MenuClick(); };

    panelValores_ = new forms::TPanel(this);
    panelValores_->setObjectName(QStringLiteral("Panel_Valores"));
    panelValores_->setColor(fondo);
    cabeceraValores_ = menus::nuevaCabecera(panelValores_, "NxHeaderPanel_Valores");
    scrollValores_ = new QScrollArea(cabeceraValores_);
    scrollValores_->setObjectName(QStringLiteral("ScrollBox_Valores"));
    scrollValores_->setFrameShape(QFrame::NoFrame);
    scrollValores_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The container keeps its own size, so its height, set from the number of value panels,
    // decides whether there is something to scroll; FrameResize gives it the width.
    scrollValores_->setWidgetResizable(false);
    // Created without a parent because setWidget takes ownership.
    panelContValores_ = new forms::TPanel();
    panelContValores_->setObjectName(QStringLiteral("Panel_ContValores"));
    panelContValores_->setColor(fondo);
    panelContValores_->resize(760, 0);
    scrollValores_->setWidget(panelContValores_);
    panelValores_->setVisible(false);
    FrameResize();
}

TFrame_MenuSeleccion::~TFrame_MenuSeleccion() = default;

void TFrame_MenuSeleccion::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_MenuSeleccion::FrameResize()
{
    // isHidden looks at the panel's own flag; isVisible would also be false while the frame itself
    // is not yet shown, and the list would then take the whole height.
    const bool valores = !panelValores_->isHidden();
    const int alto = valores ? std::min(kAltoMenuConValores, height()) : height();
    cabecera_->setGeometry(5, 5, std::max(0, width() - 10), std::max(0, alto - 10));
    const int s = cabecera_->HeaderSize();
    lista_->setGeometry(1, s, std::max(0, cabecera_->width() - 2), std::max(0, cabecera_->height() - s - 1));
    panelValores_->setGeometry(0, alto, width(), std::max(0, height() - alto));
    cabeceraValores_->setGeometry(5, 0, std::max(0, panelValores_->width() - 10),
                                  std::max(0, panelValores_->height() - 5));
    scrollValores_->setGeometry(1, 1, std::max(0, cabeceraValores_->width() - 2),
                                std::max(0, cabeceraValores_->height() - 2));
    // The container takes the scroll box's client width.
    panelContValores_->resize(scrollValores_->viewport()->width(), panelContValores_->height());
    // Just the width follows the frame; position and height come from the panel's place in the
    // list.
    for (TPanel_ConsultaValores* p : paneles_)
        p->setGeometry(p->x(), p->y(), panelContValores_->width(), p->height());
}

void TFrame_MenuSeleccion::mostrarPanelValores(bool mostrar)
{
    // The flag changes first, since FrameResize shares out the height by it.
    panelValores_->setVisible(mostrar);
    FrameResize();
}

// The steps every load shares: the help and switch buttons, the rows freed, Continue off, no row.
void TFrame_MenuSeleccion::prepararCarga()
{
    const IGestionAyudaPtr ayuda = gestionAyuda();
    pantallas::habilitar(this, "RoundButton_Help", ayuda && ayuda->existeAyudaAccion());
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->formularioPrincipal().habilitarBotonSwitch();
    // Rows and columns both go, because each load adds its own columns before its rows. The check
    // mode is turned off as well, and a multiple-choice load turns it on again.
    lista_->borrarObjetos();
    lista_->borrarColumnas();
    lista_->setCheckSeleccionado(false);
    pantallas::habilitar(this, "RoundButton_Continue", false);
    pos_ = -1;
}

int32_t TFrame_MenuSeleccion::cargarFrame(int32_t checkSeleccion)
{
    // The value panels show measurements of a runtime step, so those of an earlier step go before
    // this list is shown.
    liberarPaneles();
    mostrarPanelValores(false);
    obd_ = false;
    multiseleccion_ = false;
    checkSeleccion_ = checkSeleccion;
    prepararCarga();
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    if (checkSeleccion == 2) {
        lista_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustadaTexto, 5, 0));
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        // Counted across the lists added, so the numbering runs on from one manufacturer to the
        // next: lists of 3 and 2 rows give 0 to 4.
        int32_t posicion = 0;
        auto anadir = [&](const TListaPtr& dens) {
            for (int32_t i = 0; dens && i < dens->numElementos(); ++i) {
                const auto den = dens->getElemento<TDenominacionComercial>(i);
                if (!den)
                    continue;
                const TSistemaPtr sistema = den->getSistema();
                auto fila = std::make_shared<TObjetoGridSimple>(posicion++, sistema ? sistema->getNombre()
                                                                                    : den->getNombre());
                fila->addValor(den->getCodigo());
                // siguiente casts this object back to find what was chosen.
                fila->setObjeto(den);
                lista_->anadirObjeto(fila);
            }
        };
        // With a system-scan system selected, the designations of each manufacturer are listed;
        // otherwise those directly under the selected designation. Without a selected designation
        // the list stays empty.
        if (sel.DenComercialSel && sel.SistemaSel && sel.SistemaSel->getSystemScan()) {
            const TListaPtr fabricantes = sel.DenComercialSel->getFabricantes();
            for (int32_t i = 0; fabricantes && i < fabricantes->numElementos(); ++i)
                if (const auto f = fabricantes->getElemento<TFabricanteSAE>(i))
                    anadir(f->getDenComerciales());
        } else if (sel.DenComercialSel) {
            anadir(sel.DenComercialSel->getDenComerciales());
        }
        cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Cabecera_ListadoSistemas")));
    } else {
        const comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
        const int32_t n = com ? com->getNumEtiquetas() : 0;
        // Label 0 is the heading and the options start at 1, so 4 labels give 3 rows, and the
        // first row, position 0, answers with "01".
        for (int32_t i = 1; i < n; ++i) {
            const QString etiqueta = com->getEtiqueta(i);
            auto fila = std::make_shared<TObjetoGridSimple>(-1, etiqueta);
            fila->setObjeto(std::make_shared<TOpcion>(-1, etiqueta));
            lista_->anadirObjeto(fila);
        }
        // Without a communication object n is 0, which keeps com from being dereferenced here.
        cabecera_->setCaption(n > 0 ? com->getEtiqueta(0) : QString());
    }
    lista_->updateObjetos();
    FrameResize();
    lista_->setFocus();
    return 1;
}

void TFrame_MenuSeleccion::cargarFrame_DATA_COM(const TPasoPtr& paso, bool multiseleccion)
{
    checkSeleccion_ = 0;
    obd_ = false;
    multiseleccion_ = multiseleccion;
    prepararCarga();
    if (multiseleccion_) {
        // The check column comes first and takes the row's first value, which is why the rows
        // below leave that value empty and add their text as the second.
        lista_->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcChecked, 7, 27));
        lista_->setCheckSeleccionado(true);
    }
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    const TEtiquetaDesarrolloPtr etiqueta = paso ? paso->getEtiquetaDesarrollo() : nullptr;
    auto anadir = [&](const QString& texto, const TObjectPtr& objeto) {
        auto fila = std::make_shared<TObjetoGridSimple>(-1, multiseleccion_ ? QString() : texto);
        if (multiseleccion_)
            fila->addValor(texto);
        fila->setObjeto(objeto);
        lista_->anadirObjeto(fila);
    };
    const int32_t tipo = paso ? paso->getIdRepresentacion() : 0;
    // These two types take their rows from the step's data table and set obd_, which makes
    // respuesta answer with the elements' codes instead of option numbers.
    if (tipo == 21 || tipo == 22) {
        obd_ = true;
        const TListaPtr datos = paso->getDatosTabla();
        for (int32_t i = 0; datos && i < datos->numElementos(); ++i)
            if (const auto e = datos->getElemento<TElementoColeccion>(i))
                anadir(e->getNombre(), e);
    } else if (etiqueta) {
        const QStringList textos = etiqueta->getTextosMenu();
        // The smaller count wins: 5 declared options with 3 texts give 3 rows, and textos.at never
        // goes past the end.
        const int32_t n = std::min<int32_t>(etiqueta->getNumeroOpcMenu(), int32_t(textos.size()));
        for (int32_t i = 0; i < n; ++i)
            anadir(textos.at(i), std::make_shared<TOpcion>(-1, textos.at(i)));
    }
    lista_->updateObjetos();
    // Freed first because mostrarValoresConsultados_DATA_COM would otherwise just refresh the old
    // panels, whose number may not match the new step.
    liberarPaneles();
    const TListaPtr medidas = paso ? paso->getMedidasPaso() : nullptr;
    if (medidas && medidas->numElementos() > 0)
        mostrarValoresConsultados_DATA_COM(medidas);
    else
        mostrarPanelValores(false);
    cabecera_->setCaption(etiqueta ? etiqueta->getTextoCabecera() : QString());
    FrameResize();
    lista_->setFocus();
}

void TFrame_MenuSeleccion::mostrarValoresConsultados_DATA_COM(const TListaPtr& listaMedidas)
{
    const int32_t n = listaMedidas ? listaMedidas->numElementos() : 0;
    // The first call after liberarPaneles builds the panels; later ones refresh them.
    if (!conPaneles_) {
        conPaneles_ = true;
        mostrarPanelValores(true);
        scrollValores_->verticalScrollBar()->setValue(0);
        panelContValores_->resize(scrollValores_->viewport()->width(), kAltoPanelValor * n);
        // One measurement with help is enough for the panels to receive their measurements' own
        // ids; with none, they receive -1 for both.
        bool conAyuda = false;
        for (int32_t i = 0; i < n; ++i)
            if (const auto m = listaMedidas->getElemento<TMedidaDataCom>(i); m && m->getIdAyuda() > 0)
                conAyuda = true;
        for (int32_t i = 0; i < n; ++i) {
            const auto m = listaMedidas->getElemento<TMedidaDataCom>(i);
            auto* p = new TPanel_ConsultaValores(panelContValores_, conAyuda && m ? m->getIdAyuda() : -1,
                                                 conAyuda && m ? m->getId() : -1);
            p->setObjectName(QStringLiteral("Panel_ConsultaValores%1").arg(i + 1));
            p->establecerDimensiones(panelContValores_->width(), kAltoPanelValor, 0, kAltoPanelValor * i);
            p->establecerCaracteristicas();
            p->establecerComponentes();
            p->actualizarDato_DATACOM(m.get());
            p->show();
            paneles_.push_back(p);
        }
        if (n == 0)
            mostrarPanelValores(false);
        // During cargarFrame_DATA_COM Continue is already off and the list takes the focus
        // afterwards, so this step has an effect when the method is called on its own.
        if (pantallas::habilitado(this, "RoundButton_Continue") &&
            pantallas::visibleEnVentana(this, "RoundButton_Continue"))
            if (TVentanaPrincipal* v = pantallas::ventana(this))
                if (QWidget* b = v->componente(QStringLiteral("RoundButton_Continue")))
                    b->setFocus();
    } else {
        // A repetition of the step: the panels take the values of the measurements at their positions; a
        // shorter list leaves the rest as they were.
        for (size_t i = 0; i < paneles_.size() && int32_t(i) < n; ++i)
            paneles_[i]->actualizarDato_DATACOM(listaMedidas->getElemento<TMedidaDataCom>(int32_t(i)).get());
    }
    // A container height of 0 means no panels, so an empty list that was hidden above is not
    // brought back here.
    if (panelValores_->isHidden() && panelContValores_->height() > 0)
        mostrarPanelValores(true);
}

void TFrame_MenuSeleccion::liberarPaneles()
{
    for (TPanel_ConsultaValores* p : paneles_)
        delete p;
    paneles_.clear();
    // The next measurements must build new panels, and the height of 0 below marks the container
    // as empty.
    conPaneles_ = false;
    panelContValores_->resize(panelContValores_->width(), 0);
}

void TFrame_MenuSeleccion::ListGridSimple_MenuClick()
{
    const int32_t i = lista_->ItemIndex();
    // The grid's index counts the fixed rows and pos_ does not: with 1 fixed row, index 3 gives
    // pos_ 2, while an index on a fixed row or past the last row gives -1.
    pos_ = i >= lista_->FixedRows() && i < lista_->FixedRows() + lista_->countObjetos() ? i - lista_->FixedRows()
                                                                                         : -1;
    // With multiple choice the number of checked rows decides, not the current row.
    if (multiseleccion_)
        pantallas::habilitar(this, "RoundButton_Continue", lista_->SelCount() > 0);
    else
        pantallas::habilitar(this, "RoundButton_Continue", pos_ >= 0);
}

void TFrame_MenuSeleccion::ListGridSimple_MenuDblClick()
{
    // A double click chooses and continues at once, so it is ignored while several rows may still
    // be checked.
    if (multiseleccion_ || !pantallas::habilitado(this, "RoundButton_Continue"))
        return;
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->RoundButton_ContinueClick();
}

std::vector<int32_t> TFrame_MenuSeleccion::filasElegidas() const
{
    std::vector<int32_t> filas;
    // Checked rows come back in list order, not in the order of checking, as positions without the
    // fixed rows.
    if (multiseleccion_) {
        for (int32_t i = 0; i < lista_->countObjetos(); ++i)
            if (const TObjetoGridSimplePtr f = lista_->getObjeto(i + lista_->FixedRows()); f && f->seleccionado)
                filas.push_back(i);
    } else if (pos_ >= 0 && pos_ < lista_->countObjetos()) {
        filas.push_back(pos_);
    }
    return filas;
}

QByteArray TFrame_MenuSeleccion::respuesta(QString* nombres) const
{
    QString texto, elegidos;
    if (checkSeleccion_ == 1) {
        // The classic road sends the position even when no row was chosen ("00").
        return numeroOpcion(pos_).toUtf8();
    }
    // The system list has no reply text: siguiente changes the selection instead.
    if (checkSeleccion_ != 0)
        return {};
    const std::vector<int32_t> filas = filasElegidas();
    for (const int32_t i : filas) {
        const TObjetoGridSimplePtr f = lista_->getObjeto(i + lista_->FixedRows());
        const TObjectPtr o = f ? f->getObjeto() : nullptr;
        if (obd_) {
            const auto e = std::dynamic_pointer_cast<TElementoColeccion>(o);
            if (!e)
                continue;
            // With multiple choice each code is followed by |, and the last one is cut off after
            // the loop: P1 and P2 build "P1|P2|" and leave "P1|P2".
            texto += multiseleccion_ ? e->getCodigo() + QLatin1Char('|') : e->getCodigo();
            elegidos += multiseleccion_ ? e->getNombre() + QStringLiteral(", ") : e->getNombre();
        } else {
            const auto op = std::dynamic_pointer_cast<TOpcion>(o);
            // Option numbers follow each other without a separator: rows 0 and 2 give "0103".
            texto += numeroOpcion(i);
            const QString nombre = op ? op->getNombre() : QString();
            elegidos += multiseleccion_ ? nombre + QStringLiteral(", ") : nombre;
        }
    }
    if (obd_ && multiseleccion_ && texto.endsWith(QLatin1Char('|')))
        texto.chop(1);
    if (nombres)
        *nombres = elegidos;
    return texto.toUtf8();
}

void TFrame_MenuSeleccion::siguiente()
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (checkSeleccion_ == 2) {
        const TObjetoGridSimplePtr f = pos_ >= 0 ? lista_->getObjeto(pos_ + lista_->FixedRows()) : nullptr;
        const auto den = f ? std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()) : nullptr;
        TGestionSeleccion* g = gestionSeleccion();
        if (den && g)
            g->seleccionarDenComercial(den->getId(), -1);
        // Read after seleccionarDenComercial, so that the selection it leaves counts; the row's
        // own designation is the fallback when none is selected.
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        const TDenominacionComercialPtr elegida = sel.DenComercialSel ? sel.DenComercialSel : den;
        const TSistemaPtr sistema = elegida ? elegida->getSistema() : nullptr;
        const int32_t idInfo = sistema ? sistema->getIdSistemaInfo() : -1;
        const int32_t idModelo = elegida ? elegida->getModelo() : -1;
        if (v) {
            // Components are asked for even without a designation, with -1 for the ids not known.
            v->flujo.tieneDatosTecnicosSistema = existeInformacionTecnica([&](IExistenciaInformacionTecnica& e) {
                return (elegida && e.existenDatosTecnicos(elegida)) ||
                       e.existenComponentes(idInfo, idModelo, sel.IdFabricante);
            });
            v->flujo.tieneEsquemaElectrico = existeInformacionTecnica([&](IExistenciaInformacionTecnica& e) {
                return elegida && e.existenEsquemasElectricos(elegida);
            });
            v->formularioPrincipal().habilitarBotonSwitch();
        }
        return;
    }
    // Cleared for both kinds of reply; a runtime step fills it again below, so obtenerValoresPaso
    // reports nothing after a classic choice.
    nombres_.clear();
    if (checkSeleccion_ == 1) {
        if (const comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica())
            com->indicarOpcMenuSeleccion(QString::fromUtf8(respuesta()));
        return;
    }
    if (checkSeleccion_ != 0)
        return;
    const QByteArray r = respuesta(&nombres_);
    TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia();
    if (motor && v) {
        const auto c = TCallbacksVentana::de(*v);
        // The pointer refers to the interface but shares ownership with c, so the callbacks object
        // lives as long as the engine holds it.
        motor->realizarSeleccion(r, IExtraTest_DATA_COMPtr(c, static_cast<IExtraTest_DATA_COM*>(c.get())));
    }
}

void TFrame_MenuSeleccion::anterior()
{
    nombres_.clear();
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (checkSeleccion_ == 0) {
        TFDiagDATA_COM* motor = TFDiagDATA_COM::instancia();
        if (motor && v) {
            const auto c = TCallbacksVentana::de(*v);
            motor->cancelarPaso(IExtraTest_DATA_COMPtr(c, static_cast<IExtraTest_DATA_COM*>(c.get())));
        }
        return;
    }
    const comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    // The communication object's own value decides here, not checkSeleccion_, so going back does
    // nothing unless that value is still 1.
    if (!com || com->getCheckSeleccion() != 1)
        return;
    pos_ = -1;
    if (comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion()) {
        // The running wait ends and a new one begins before the cancel is sent, so the new wait
        // already covers it; the real-time values are stopped just before cancelling.
        espera->terminarEspera();
        espera->comenzarEspera(kTicksEsperaMenu, 1, 1, false, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
    }
    com->pararValoresTpoReal();
    com->cancelar();
}

void TFrame_MenuSeleccion::resetearFrame()
{
    liberarPaneles();
    cabecera_->setCaption(QString());
    lista_->borrarObjetos();
    lista_->borrarColumnas();
}

bool TFrame_MenuSeleccion::obtenerValoresPaso(QString& cabecera, QString& texto) const
{
    if (nombres_.isEmpty())
        return false;
    // The heading is read now, not when the choice was made, so this must be called before another
    // load or a reset replaces it.
    cabecera = cabecera_->Caption();
    texto = nombres_;
    return true;
}

void registrarFrame_MenuSeleccion()
{
    // A second registration is skipped, so calling this besides the start-up call below changes
    // nothing.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_MenuSeleccion::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_MenuSeleccion::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_MenuSeleccion(owner); });
}

namespace {
// The lambda runs during static initialisation; the constant just gives it a place to run.
const bool kRegistrado_menu_seleccion = [] {
    registrarFrame_MenuSeleccion();
    return true;
}();
} // namespace

} // namespace korvex
