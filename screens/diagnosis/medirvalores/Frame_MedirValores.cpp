/*
 * Shows live measurement values as a table of name, value, minimum and maximum, with an optional
 * message panel above it or in its place. The layout number kept by configurarTipoGrafico decides
 * which panels mostrarInformacion fills and shows. The first table display builds the rows from
 * the communication side's numbered labels; later ones only refresh the cells, until resetearFrame
 * drops the table. Continue and Back stop the live values before they validate or cancel. The
 * loading, layout and message operations run inside sinExcepciones, so a failure there leaves the
 * screen as it stood at that point.
 */
#include "screens/diagnosis/medirvalores/Frame_MedirValores.h"

#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"
#include "screens/diagnosis/medirvalores/TextoHost.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "techinfo/services/GestionAyuda.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

#include <exception>

namespace korvex {

namespace {

// siguiente and anterior pass the first two to comenzarEspera; kErrorSwitchOn is reported when
// siguiente does not get its confirmation.
constexpr int32_t kTicksEsperaMedir = 250;
constexpr int32_t kErrorEsperaMedir = 13;
constexpr int32_t kErrorSwitchOn = 17;

// The cell accessors return references, so without a table they need an empty vector that outlives
// the call; a static one serves them all.
const std::vector<TPanel_MedidaValores*>& vacia()
{
    static const std::vector<TPanel_MedidaValores*> v;
    return v;
}

} // namespace

// Builds both panels once, top to bottom; the table's rows come later, in construirTabla. The
// colours come from the settings hub, or are white and greys when there is no hub.
TFrame_MedirValores::TFrame_MedirValores(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(788, 424);
    const TInforAplicacion info = diagnosis::inforAplicacion();
    // Qt paints a child widget's palette background only with autoFillBackground on, so both
    // settings are needed.
    auto colorear = [&](QWidget* w) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, forms::colorVcl(uint32_t(info.color)));
        w->setPalette(p);
    };
    colorear(this);

    panelMensaje_ = new forms::TPanel(this);
    panelMensaje_->setObjectName(QStringLiteral("Panel_MensajeInformativo"));
    panelMensaje_->setColor(uint32_t(info.color));
    panelMensaje_->setGeometry(0, 0, width(), kAltoMensaje);
    forms::setAlign(panelMensaje_, forms::alTop);
    headerMensaje_ = new THeaderPanel(panelMensaje_);
    headerMensaje_->setObjectName(QStringLiteral("NxHeaderPanel_Mensaje"));
    // A 5 pixel margin on each side: at the starting width of 788 the header is 778 wide.
    // Anchoring all four sides is meant to keep that margin, so the geometry is set before the
    // anchors.
    headerMensaje_->setGeometry(5, 5, width() - 10, kAltoMensaje - 10);
    headerMensaje_->setBorderColor(info.colorGray60);
    forms::setAnchors(headerMensaje_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    editAux_ = new QLineEdit(headerMensaje_);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    editAux_->setGeometry(8, 32, 121, 27);
    richEdit_ = new QTextEdit(headerMensaje_);
    richEdit_->setObjectName(QStringLiteral("RichEdit_Mensaje"));
    richEdit_->setReadOnly(true);
    richEdit_->setFrameShape(QFrame::NoFrame);
    // An always visible bar keeps the text width constant, so lines do not wrap again when the
    // message grows past the box.
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEdit_->setAcceptRichText(false);
    richEdit_->setGeometry(0, 0, headerMensaje_->width(), headerMensaje_->height());
    forms::setAlign(richEdit_, forms::alClient);
    forms::gestionarDisposicion(headerMensaje_);
    forms::gestionarDisposicion(panelMensaje_);
    formato_.establecerEditor(richEdit_);

    panelValores_ = new forms::TPanel(this);
    panelValores_->setObjectName(QStringLiteral("Panel_Valores"));
    panelValores_->setColor(uint32_t(info.color));
    forms::setAlign(panelValores_, forms::alClient);
    headerErrores_ = new THeaderPanel(panelValores_);
    headerErrores_->setObjectName(QStringLiteral("NxHeaderPanel_Errores"));
    headerErrores_->setBorderColor(info.colorGray60);
    forms::setAnchors(headerErrores_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    scrollValores_ = new QScrollArea(headerErrores_);
    scrollValores_->setObjectName(QStringLiteral("ScrollBox_Valores"));
    scrollValores_->setFrameShape(QFrame::NoFrame);
    scrollValores_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area must not size its content: construirTabla and FrameResize set the
    // container's width and height themselves.
    scrollValores_->setWidgetResizable(false);
    forms::setAlign(scrollValores_, forms::alClient);
    // Created without a parent because setWidget below makes the scroll area its owner.
    panelContValores_ = new forms::TPanel();
    panelContValores_->setObjectName(QStringLiteral("Panel_ContValores"));
    panelContValores_->setColor(uint32_t(info.color));
    scrollValores_->setWidget(panelContValores_);
    forms::gestionarDisposicion(headerErrores_);
    forms::gestionarDisposicion(panelValores_, [this] { colocarValores(); });
    // Hooked last because FrameResize uses the panels, the scroll box and the text box without
    // null checks.
    forms::gestionarDisposicion(this, [this] { FrameResize(); });
    // Layout 1 until the communication side says otherwise: the table without the message.
    forms::setVisiblePropio(panelMensaje_, false);
    forms::realinear(this);
}

// The widgets belong to their Qt parents, so nothing is deleted by hand here.
TFrame_MedirValores::~TFrame_MedirValores() = default;

// Climbs the QObject parents to the first TAXKorvex_Truck and returns its window. The result is
// null when the screen is not hosted in one, so callers test it before use.
TVentanaPrincipal* TFrame_MedirValores::ventana() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return TVentanaPrincipal::de(f);
    return nullptr;
}

int32_t TFrame_MedirValores::anchoContenedor() const
{
    // The scroll box's client width: less its vertical bar when the table is taller than the box.
    int32_t w = scrollValores_->width();
    // The result depends on the container's current height, so set the height before asking for
    // the width. With a box 776 wide and a bar of 16, a taller table gets 760 and a shorter one
    // 776.
    if (panelContValores_->height() > scrollValores_->height())
        w -= scrollValores_->verticalScrollBar()->sizeHint().width();
    return std::max(0, w);
}

// --- Loading.

int32_t TFrame_MedirValores::cargarFrame()
{
    // An exception skips the remaining steps, yet the method still returns 1; the result does not
    // tell whether the table was built.
    diagnosis::sinExcepciones([&] {
        // Must come first: with an old table still in place, mostrarTabla would refresh its rows
        // instead of building them for the current labels.
        resetearFrame();
        IGestionAyudaPtr ayuda = gestionAyuda();
        // Kept in a member because configurarTipoGrafico enables the Help button again from it
        // without asking the help service.
        ayudaAccion_ = ayuda && ayuda->existeAyudaAccion();
        if (TVentanaPrincipal* v = ventana())
            v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), ayudaAccion_);
        if (IFormularioPrincipalPtr f = formularioPrincipal())
            f->habilitarBotonSwitch();
        mostrarInformacion();
    });
    return 1;
}

// Layout 1 shows the table, 2 the message and 3 both. Any other stored number shows nothing new.
// Hiding the panel that a layout does not use is left to configurarTipoGrafico.
void TFrame_MedirValores::mostrarInformacion()
{
    diagnosis::sinExcepciones([&] {
        switch (tipoGrafico_) {
        case 1: mostrarTabla(); break;
        case 2:
            if (!panelMensaje_->isVisible())
                forms::setVisiblePropio(panelMensaje_, true);
            break;
        case 3:
            mostrarTabla();
            if (!panelMensaje_->isVisible())
                forms::setVisiblePropio(panelMensaje_, true);
            break;
        default: break;
        }
    });
}

void TFrame_MedirValores::mostrarTabla()
{
    if (!tabla_) {
        // Layout 3 starts the rows at label 3, the others at label 2. The start is fixed when the
        // table is built, so switching between layouts 1 and 3 moves it only after resetearFrame.
        construirTabla(tipoGrafico_ == 3 ? 3 : 2);
    } else {
        for (TPanel_MedidaValores* p : tabla_->valores)
            p->actualizarDatoValorNew();
        for (TPanel_MedidaValores* p : tabla_->nombres)
            p->actualizarDatoNombreNew();
    }
    // A container of height 0 means construirTabla found no labels for the table, so the panel
    // stays hidden.
    if (panelValores_->isHidden() && panelContValores_->height() > 0)
        forms::setVisiblePropio(panelValores_, true);
}

// Each row covers two consecutive labels, i and i + 1. With inicio 3 and 9 labels, i takes 3, 5
// and 7, which gives three rows under the header.
void TFrame_MedirValores::construirTabla(int32_t inicio)
{
    forms::realinear(this);
    colocarValores();
    // Set before the early return below, so a build without labels also counts as built: later
    // displays find empty lists and do nothing until resetearFrame.
    tabla_ = std::make_unique<TTabla>();
    scrollValores_->verticalScrollBar()->setValue(0);
    TFComunicacionPtr com = fComunicacion();
    const int32_t numEtiquetas = com ? com->getNumEtiquetas() : 0;
    const int32_t alto = ((numEtiquetas - inicio) / 2) * kAltoFila + kAltoCabecera;
    // The height goes in before the width is measured, because anchoContenedor subtracts the
    // scroll bar only when the container is taller than the box.
    panelContValores_->resize(panelContValores_->width(), std::max(0, alto));
    const int32_t W = anchoContenedor();
    const int32_t h = W / 2;
    // One sixth of the width per result column. For W = 760, h is 380 and t is 126: value at 380,
    // minimum at 506, maximum at 632, ending at 758. The name takes W / 3 = 253 from the left
    // edge.
    const int32_t t = h / 3;
    const QString U = displaylib::etiquetaClasica(1).value_or(QString());

    // Without a communication object the count is 0, so 0 - 2 is negative and the panel is hidden.
    // A count equal to inicio passes and gives the header row alone.
    if (alto < 1 || numEtiquetas - inicio < 0) {
        panelContValores_->resize(W, 0);
        forms::setVisiblePropio(panelValores_, false);
        return;
    }
    panelContValores_->resize(W, alto);

    // Cells are children of their row, so left is relative to the row and the top is 0; deleting
    // the row deletes them.
    auto celda = [](TPanel_MedidaValores* fila, int32_t ancho, int32_t alto, int32_t left) {
        auto* c = new TPanel_MedidaValores(fila);
        c->establecerDimensiones(ancho, alto, left, 0);
        return c;
    };
    // Header row: maximum, minimum and value right-aligned in that order, the name filling the rest.
    auto* cabecera = new TPanel_MedidaValores(panelContValores_);
    cabecera->setObjectName(QStringLiteral("Panel_Cabecera"));
    cabecera->establecerDimensiones(W, kAltoCabecera, 0, 0);
    cabecera->establecerCaracteristicas();
    // The list pointer puts the header cell first in maximos, minimos and valoresAll, so
    // FrameResize moves it with its column. In those lists data row k is therefore at k + 1, while
    // in valores and nombres it is at k.
    const struct {
        int32_t ancho, left;
        bool resultado;
        QString texto;
        std::vector<TPanel_MedidaValores*>* lista;
    } cabeceras[] = {
        {t, h + 2 * t, true, diagnosis::mensaje(QStringLiteral("Etiqueta_MaxValue")), &tabla_->maximos},
        {t, h + t, true, diagnosis::mensaje(QStringLiteral("Etiqueta_MinValue")), &tabla_->minimos},
        {t, h, true, diagnosis::mensaje(QStringLiteral("Etiqueta_ActualValue")), &tabla_->valoresAll},
        {W / 3, 0, false, diagnosis::mensaje(QStringLiteral("Mensaje_DatosCliente3")).toUpper(), nullptr},
    };
    for (const auto& c : cabeceras) {
        TPanel_MedidaValores* p = celda(cabecera, c.ancho, kAltoCabecera, c.left);
        if (c.resultado)
            p->establecerCaracteristicasResultados();
        else
            p->establecerCaracteristicasValor();
        p->establecerComponentesCabeceras();
        p->actualizarDatoCabecera(c.texto);
        if (c.lista)
            c.lista->push_back(p);
    }
    forms::gestionarDisposicion(cabecera);
    forms::realinear(cabecera);
    cabecera->show();
    tabla_->cabeceras.push_back(cabecera);

    int32_t k = 0;
    // i steps through the labels in pairs while k counts rows, and k alone gives the row's name
    // and its top position.
    for (int32_t i = inicio; i < numEtiquetas; i += 2, ++k) {
        auto* fila = new TPanel_MedidaValores(panelContValores_);
        fila->setObjectName(QStringLiteral("Panel_Fila%1").arg(k));
        fila->establecerDimensiones(W, kAltoFila, 0, k * kAltoFila + kAltoCabecera);
        fila->establecerCaracteristicas();
        TPanel_MedidaValores* maximo = celda(fila, t, kAltoFila, h + 2 * t);
        maximo->establecerCaracteristicasResultados();
        maximo->establecerComponentesRangos();
        // No other method of this class writes the maximum and minimum cells of the data rows;
        // mostrarTabla refreshes only values and names.
        maximo->actualizarMaximoDato(nullptr);
        tabla_->maximos.push_back(maximo);
        // (W / 3) / 2 equals the header's t, since both round down to W / 6: for W = 760, 253 / 2
        // and 380 / 3 are both 126.
        TPanel_MedidaValores* minimo = celda(fila, t, kAltoFila, h + (W / 3) / 2);
        minimo->establecerCaracteristicasResultados();
        minimo->establecerComponentesRangos();
        minimo->actualizarMinimoDato(nullptr);
        tabla_->minimos.push_back(minimo);
        TPanel_MedidaValores* valor = celda(fila, t, kAltoFila, h);
        valor->establecerCaracteristicasResultados();
        valor->establecerComponentesRangos();
        // The refresh calls take no arguments, so each cell gets its label pair and the text of
        // label 1 before its first refresh. That text is read once per build.
        valor->setDato(i, i + 1, U);
        tabla_->valores.push_back(valor);
        tabla_->valoresAll.push_back(valor);
        valor->actualizarDatoValorNew();
        TPanel_MedidaValores* nombre = celda(fila, W / 3, kAltoFila, 0);
        nombre->establecerCaracteristicasValor();
        nombre->establecerComponentesNombre();
        nombre->setDato(i, i + 1, U);
        tabla_->nombres.push_back(nombre);
        nombre->actualizarDatoNombreNew();
        forms::gestionarDisposicion(fila);
        forms::realinear(fila);
        fila->show();
        tabla_->consultas.push_back(fila);
    }
}

// --- Layout, message and lock.

void TFrame_MedirValores::configurarTipoGrafico(int32_t tipoGrafico)
{
    // Stored even when out of range; mostrarInformacion and obtenerValores then match no layout
    // and do nothing.
    tipoGrafico_ = tipoGrafico;
    if (tipoGrafico < 1 || tipoGrafico > 3)
        return;
    diagnosis::sinExcepciones([&] {
        if (IFormularioPrincipalPtr f = formularioPrincipal())
            f->habilitarAceptar_Cancelar(true, true);
        if (ayudaAccion_)
            if (TVentanaPrincipal* v = ventana())
                v->setComponenteHabilitado(QStringLiteral("RoundButton_Help"), true);
        if (IFormularioPrincipalPtr f = formularioPrincipal())
            f->habilitarBotonSwitch();
        // Only hides and aligns. Showing the panels again is left to mostrarInformacion, so call
        // that after a change of layout.
        switch (tipoGrafico) {
        case 1:
            forms::setAlign(panelMensaje_, forms::alTop);
            panelMensaje_->resize(panelMensaje_->width(), kAltoMensaje);
            forms::setVisiblePropio(panelMensaje_, false);
            break;
        case 2:
            forms::setAlign(panelMensaje_, forms::alClient);
            forms::setVisiblePropio(panelValores_, false);
            break;
        case 3:
            forms::setAlign(panelMensaje_, forms::alTop);
            panelMensaje_->resize(panelMensaje_->width(), kAltoMensaje);
            break;
        default: break;
        }
        forms::realinear(this);
    });
}

void TFrame_MedirValores::escribirMensajeInformativo(const QString& texto, bool negrita, bool subrayado,
                                                     int32_t alineacion, int32_t tamLetra, int32_t colorLetra,
                                                     int32_t formaEscribir)
{
    diagnosis::sinExcepciones([&] {
        // The box takes focus by mouse click but not by the Tab key.
        richEdit_->setFocusPolicy(Qt::ClickFocus);
        formato_.establecerEditor(richEdit_);
        formato_.escribirTexto(texto, QStringLiteral("Arial"), negrita, subrayado, alineacion, tamLetra, colorLetra,
                               formaEscribir);
        richEdit_->viewport()->update();
    });
}

// Locking saves the state of four buttons and disables them; unlocking puts the saved states back,
// so a button that was already disabled stays so. Use the calls in pairs, as each lock overwrites
// the saved states.
void TFrame_MedirValores::bloquear(bool bloqueo)
{
    TVentanaPrincipal* v = ventana();
    IFormularioPrincipalPtr f = formularioPrincipal();
    static const char* const kBotones[] = {"RoundButton_Continue", "RoundButton_Back", "RoundButton_Help",
                                           "ImageButton_Switch"};
    if (bloqueo) {
        // The order of kBotones fixes the indices used below: 0 and 1 go to
        // habilitarAceptar_Cancelar, 2 and 3 are set by name. Without a window all four are saved
        // as disabled.
        for (int k = 0; k < 4; ++k)
            estadoBotones_[size_t(k)] = v && v->componenteHabilitado(QLatin1String(kBotones[k]));
        if (f)
            f->habilitarAceptar_Cancelar(false, false);
        if (v) {
            v->setComponenteHabilitado(QLatin1String(kBotones[2]), false);
            v->setComponenteHabilitado(QLatin1String(kBotones[3]), false);
        }
    } else {
        if (f)
            f->habilitarAceptar_Cancelar(estadoBotones_[0], estadoBotones_[1]);
        if (v) {
            v->setComponenteHabilitado(QLatin1String(kBotones[2]), estadoBotones_[2]);
            v->setComponenteHabilitado(QLatin1String(kBotones[3]), estadoBotones_[3]);
        }
    }
}

// --- Continue and Back.

void TFrame_MedirValores::siguiente()
{
    if (comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion()) {
        // The running wait is ended first, so the new one starts with this screen's own limits and
        // message.
        espera->terminarEspera();
        espera->comenzarEspera(kTicksEsperaMedir, 1, kErrorEsperaMedir, false,
                               diagnosis::mensaje(QStringLiteral("Mensaje_Espera")));
    }
    comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica();
    if (!com)
        return;
    // During an ECU reset a switch check of -1 makes Continue ask for confirmation only: the live
    // values keep running and validar is not called here. With any other check, Continue goes on
    // as usual.
    if (com->estaActivoReseteoECU()) {
        if (com->getCheckSWITCH_ON() == -1) {
            if (!com->confirmarSWITCH_ON())
                if (IGestionErroresPtr e = gestionErrores())
                    e->gestionarErrorComunicacion(kErrorSwitchOn);
        } else {
            com->pararValoresTpoReal();
            com->validar();
        }
        return;
    }
    com->pararValoresTpoReal();
    com->validar();
}

// Same sequence as siguiente, but it ends in cancelar and has no special case for an ECU reset.
void TFrame_MedirValores::anterior()
{
    if (comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion()) {
        espera->terminarEspera();
        espera->comenzarEspera(kTicksEsperaMedir, 1, kErrorEsperaMedir, false,
                               diagnosis::mensaje(QStringLiteral("Mensaje_Espera")));
    }
    if (comunicacion::TFComunicacionPtr com = comunicacion::fComunicacionClasica()) {
        com->pararValoresTpoReal();
        com->cancelar();
    }
}

// --- Reset, resize and the host text.

void TFrame_MedirValores::resetearFrame()
{
    // Cell pointers and the references returned by the celdas methods are invalid after this. The
    // lists still hold deleted cells until the reset of tabla_, so nothing may read them in
    // between.
    diagnosis::sinExcepciones([&] {
        if (!tabla_)
            return;
        // Rows own their cells: freeing the header row and the data rows frees everything.
        for (auto it = tabla_->cabeceras.rbegin(); it != tabla_->cabeceras.rend(); ++it)
            delete *it;
        for (auto it = tabla_->consultas.rbegin(); it != tabla_->consultas.rend(); ++it)
            delete *it;
        tabla_.reset();
    });
}

// A panel of 788 by 424 gives a frame of 778 by 414 and a scroll box of 776 by 412 inside its 1
// pixel border. The lower bound of 0 covers panels smaller than the margins.
void TFrame_MedirValores::colocarValores()
{
    headerErrores_->setGeometry(5, 5, std::max(0, panelValores_->width() - 10),
                                std::max(0, panelValores_->height() - 10));
    scrollValores_->setGeometry(1, 1, std::max(0, headerErrores_->width() - 2),
                                std::max(0, headerErrores_->height() - 2));
}

void TFrame_MedirValores::FrameResize()
{
    forms::realinear(this);
    // The scroll box must have its new size before anchoContenedor measures it.
    colocarValores();
    const int32_t W = anchoContenedor();
    if (panelContValores_->width() != W)
        panelContValores_->resize(W, panelContValores_->height());
    if (tabla_) {
        const int32_t h = W / 2;
        const int32_t t = h / 3;
        for (TPanel_MedidaValores* p : tabla_->cabeceras)
            p->resize(W, p->height());
        for (TPanel_MedidaValores* p : tabla_->consultas)
            p->resize(W, p->height());
        // Same column formula as construirTabla; change both together, or the columns will shift
        // at the first resize. Each cell keeps its own top and height.
        for (TPanel_MedidaValores* p : tabla_->maximos)
            p->setGeometry(h + 2 * t, p->y(), t, p->height());
        for (TPanel_MedidaValores* p : tabla_->minimos)
            p->setGeometry(h + t, p->y(), t, p->height());
        for (TPanel_MedidaValores* p : tabla_->valoresAll)
            p->setGeometry(h, p->y(), t, p->height());
    }
    richEdit_->viewport()->update();
    update();
}

QString TFrame_MedirValores::obtenerValores()
{
    // Layout 2 has no table to report, even if one built earlier still exists.
    if ((tipoGrafico_ != 1 && tipoGrafico_ != 3) || !tabla_)
        return QString();
    QList<QStringList> entradas;
    // One entry per data row: name, value and two fixed "n/a" fields. Names and values are matched
    // by index, which holds because construirTabla adds one of each per row.
    for (size_t i = 0; i < tabla_->valores.size(); ++i)
        entradas << QStringList{i < tabla_->nombres.size() ? tabla_->nombres[i]->getNombre() : QString(),
                                tabla_->valores[i]->getValor(), QStringLiteral("n/a"), QStringLiteral("n/a")};
    return diagnosis::textoHost(entradas);
}

const std::vector<TPanel_MedidaValores*>& TFrame_MedirValores::celdasNombres() const
{
    return tabla_ ? tabla_->nombres : vacia();
}
const std::vector<TPanel_MedidaValores*>& TFrame_MedirValores::celdasValores() const
{
    return tabla_ ? tabla_->valores : vacia();
}
const std::vector<TPanel_MedidaValores*>& TFrame_MedirValores::celdasMinimos() const
{
    return tabla_ ? tabla_->minimos : vacia();
}
const std::vector<TPanel_MedidaValores*>& TFrame_MedirValores::celdasMaximos() const
{
    return tabla_ ? tabla_->maximos : vacia();
}
TPanel_MedidaValores* TFrame_MedirValores::filaCabecera() const
{
    return tabla_ && !tabla_->cabeceras.empty() ? tabla_->cabeceras.front() : nullptr;
}

// --- Registration.

void registrarFrame_MedirValores()
{
    // The check makes repeated calls harmless, as this runs both from the initialiser below and
    // from any explicit call.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_MedirValores::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_MedirValores::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_MedirValores(owner); });
}

namespace {
// Runs during static initialisation, so TRegistroFrames must already be usable at that stage.
const bool kRegistradoMedirValores = [] {
    registrarFrame_MedirValores();
    return true;
}();
} // namespace

} // namespace korvex
