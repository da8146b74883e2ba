/*
 * Loads a technical document into an embedded page viewer, from a note's id, a given document, the
 * bytes of a plate or the troubleshooting of a diagnosis error, and drives its pages, zoom,
 * components and Continue. Each load chooses the sheet and sets the source fields before
 * mostrarDocumento, which fills the viewer, shows page 0 and refreshes the window's buttons. The
 * selected page and the page total decide which page buttons work. esDocumentoPaso_ and
 * componente_ decide whether Continue is enabled and whether it validates a step or opens a
 * component.
 */
#include "techinfo/screens/NOTATECNICA/Frame_NotaTecnica.h"

#include "techinfo/screens/NOTATECNICA/LecturasNotaTecnica.h"
#include "techinfo/screens/NOTATECNICA/VisorNotaTecnica.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/GestionEspera.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/ImpresoraDocumento.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/bar/Botonera.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "mainwindow/print/ImpresionVentana.h"
#include "reports/widgets/writer/gfXML.h"
#include "screens/diagnosis/interaccion/MotorInteraccion.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

namespace korvex {

namespace {

// The portrait sheet of notes, bulletins and troubleshooting documents, and the landscape plate.
constexpr notatecnica::THojaVisor kHoja{1653, 2339, 220, 110, 200, 200};
constexpr notatecnica::THojaVisor kPlaca{2339, 1653, 50, 50, 50, 50};
// Document kinds that carry the interactive-picture warning.
bool conAviso(int32_t tipo)
{
    return tipo == 13 || tipo == 15;
}

} // namespace

TFrame_NotaTecnica::TFrame_NotaTecnica(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    // visor_ does not exist yet, and resizeEvent uses it; that holds because Qt delays the resize
    // event of a hidden widget until it is shown.
    resize(784, 424);
    setAutoFillBackground(true);
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    QPalette pal = palette();
    // A colour of 0 counts as not set and falls back to white, which also covers a missing
    // configuration.
    pal.setColor(QPalette::Window, TUtils::aQColor(info.color ? info.color : 0xFFFFFF));
    setPalette(pal);

    // The viewer must exist before prepararHoja and the load methods, which dereference it without
    // a test.
    visor_ = notatecnica::crearVisor(
        this, h ? h->getIdioma() : 0, [this](TListaPtr l) { Visor_InformeDiagnosisAreaSelected(std::move(l)); },
        [this](TListaPtr l) { Visor_InformeDiagnosisDblClickComponent(std::move(l)); });
    notatecnica::widget(*visor_)->setGeometry(rect());

    // Drawn once at the size of the portrait sheet and handed to the viewer again by each
    // prepararHoja. The white fill is needed because a new QImage starts with undefined pixels.
    marcaAguaHoja_ = QImage(kHoja.anchura, kHoja.altura, QImage::Format_RGB32);
    marcaAguaHoja_.fill(Qt::white);
    {
        // The inner block ends the painter before the image is passed on by prepararHoja.
        QPainter p(&marcaAguaHoja_);
        TImpresionVentana::insertarMarcaAguaHoja(p, marcaAguaHoja_.width(), marcaAguaHoja_.height());
    }
    prepararHoja();

    // The second callback is empty because the Cancel button it would serve is removed below.
    panelMensaje_ = pantallas::crearPanelMensaje(this, [this] { RoundButton_AceptarClick(); }, [] {});
    labelCabMensaje_ = panelMensaje_->findChild<QLabel*>(QStringLiteral("Label_CabMensaje"));
    labelMensaje_ = panelMensaje_->findChild<QLabel*>(QStringLiteral("Label_Mensaje"));
    // The warning has Accept alone, centred.
    if (QWidget* c = panelMensaje_->findChild<QWidget*>(QStringLiteral("RoundButton_Cancelar"))) {
        // deleteLater waits for the event loop, so the button is hidden at once.
        c->hide();
        c->deleteLater();
    }
    // The panel's face is the page's white: a frame line sets it off from the page below.
    auto* borde = new QFrame(panelMensaje_);
    borde->setObjectName(QStringLiteral("Shape_BordeMensaje"));
    borde->setFrameShape(QFrame::Box);
    borde->setLineWidth(2);
    QPalette pb = borde->palette();
    pb.setColor(QPalette::WindowText, TUtils::aQColor(info.colorAzulClaro ? info.colorAzulClaro : 0xC08040));
    borde->setPalette(pb);
    borde->setGeometry(panelMensaje_->rect());
    // The frame line covers the whole panel, so it must let the mouse through and lie below the
    // other children, or it would catch the clicks meant for Accept.
    borde->setAttribute(Qt::WA_TransparentForMouseEvents);
    borde->lower();
    aceptar_ = panelMensaje_->findChild<QWidget*>(QStringLiteral("RoundButton_Aceptar"));
    if (aceptar_)
        aceptar_->move((panelMensaje_->width() - aceptar_->width()) / 2, aceptar_->y());

    // The printer the viewer prints on: the system's, or the folder of the PDF mode.
    hayImpresora = [] { return IImpresoraDocumento::sistema()->hayImpresora(); };
    validarPaso = [] { diagnosis::motorInteraccion().validarPaso(diagnosis::extraTestVentana()); };
}

// --- The window's pieces.

void TFrame_NotaTecnica::titular(const QString& nombre)
{
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        if (auto* l = qobject_cast<QLabel*>(v->componente(QStringLiteral("Label_HeadLine"))))
            l->setText(nombre);
}

void TFrame_NotaTecnica::habilitarContinuar(bool habilitado)
{
    pantallas::habilitar(this, "RoundButton_Continue", habilitado);
}

void TFrame_NotaTecnica::prepararHoja()
{
    // Each load has to pass through here or through prepararPlaca, because siguiente reads
    // esPlaca_ to decide whether Continue prints.
    notatecnica::prepararHoja(*visor_, marcaAguaHoja_, pantallas::bitmap(QStringLiteral("MarcaAguaFolio")), kHoja);
    esPlaca_ = false;
}

void TFrame_NotaTecnica::prepararPlaca()
{
    // The two null images leave the plate without the watermarks of the portrait sheet.
    notatecnica::prepararHoja(*visor_, QImage(), QImage(), kPlaca);
    esPlaca_ = true;
}

std::optional<QByteArray> TFrame_NotaTecnica::leerDocumento(const QString& ruta)
{
    // A missing configuration, a path that does not resolve and any exception while decrypting all
    // come back as nullopt, so callers have a single failure to handle.
    TConfiguracion* h = TConfiguracion::instancia();
    if (!h)
        return std::nullopt;
    // No separator is added before DFilesB, so the configured path has to end with one for this to
    // name a folder inside it.
    const TRutaContenido r = TRutaContenido::resolver(h->getPath() + QStringLiteral("DFilesB"), ruta);
    if (!r.encontrada())
        return std::nullopt;
    try {
        return encriptacion().desencriptarArchivo(r.ruta());
    } catch (...) {
        return std::nullopt;
    }
}

void TFrame_NotaTecnica::mostrarError()
{
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->mostrarMensajeInformacion(pantallas::mensaje(QStringLiteral("Mensaje_FicheroNoValido")), false);
}

bool TFrame_NotaTecnica::mostrarDocumento(const QByteArray& contenido)
{
    // With -1 selected, page 0 of the new document differs from the selected page; otherwise
    // mostrarPagina would take it as already shown and return early.
    numPaginaSel_ = -1;
    // Zeroed before the load so that an exception from cargar does not leave the previous
    // document's total behind.
    numTotalPaginas_ = 0;
    // The load methods pass an empty array for a document they could not read, and count on a
    // total of 0 to reach their error branch.
    numTotalPaginas_ = notatecnica::cargar(*visor_, contenido);
    const bool cargado = numTotalPaginas_ > 0;
    if (cargado) {
        mostrarPagina(0);
    } else {
        notatecnica::limpiar(*visor_);
    }
    // mostrarPagina has done this already after a good load; the call here serves the failed one,
    // where a total of 0 turns both page buttons off.
    configEstadoBotonesPagina();
    realizarZoom(tzAjusteNota);
    // Ends the wait that cargarFrameTroubleShooting starts, whether or not the document loaded.
    gestionEspera().terminarEspera();
    notatecnica::foco(*visor_);
    return cargado;
}

void TFrame_NotaTecnica::mostrarPagina(int32_t n)
{
    // The work panel is enabled again even when the page asked for is already shown, so this comes
    // before the early return.
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (v)
        v->setComponenteHabilitado(QStringLiteral("Panel_Work"), true);
    if (n == numPaginaSel_)
        return;
    // A new page drops the effect of a component picked on the old one: outside a step document,
    // Continue stays off until another area is selected.
    habilitarContinuar(esDocumentoPaso_);
    notatecnica::ocultarImagen(*visor_);
    // Lets the hidden image disappear from the screen before the new page is obtained.
    QCoreApplication::processEvents();
    // Must be set before configEstadoBotonesPagina, which compares it with the page total.
    numPaginaSel_ = n;
    notatecnica::obtenerPagina(*visor_, n);
    configEstadoBotonesPagina();
    notatecnica::foco(*visor_);
}

void TFrame_NotaTecnica::mostrarAviso()
{
    // Works like a modal message: the viewer and two of the window's button panels stay disabled
    // until Accept. The load methods call it after mostrarDocumento, because realizarZoom enables
    // Panel_Buttons while the message is hidden.
    if (labelCabMensaje_)
        labelCabMensaje_->setText(pantallas::mensaje(QStringLiteral("Etiqueta_Informacion_Mayus")));
    if (labelMensaje_)
        labelMensaje_->setText(pantallas::mensaje(QStringLiteral("Mensaje_AvisoCTInteractivo")));
    if (auto* b = dynamic_cast<Unit_RoundButton::TRoundButton*>(aceptar_))
        b->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_Aceptar")));
    panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
    panelMensaje_->setVisible(true);
    panelMensaje_->raise();
    notatecnica::widget(*visor_)->setEnabled(false);
    if (TVentanaPrincipal* v = pantallas::ventana(this)) {
        v->setComponenteHabilitado(QStringLiteral("Panel_BotonesSuperior"), false);
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), false);
    }
}

void TFrame_NotaTecnica::RoundButton_AceptarClick()
{
    // Undoes mostrarAviso piece by piece, so anything more that is disabled there has to be
    // enabled again here.
    panelMensaje_->setVisible(false);
    notatecnica::widget(*visor_)->setEnabled(true);
    if (TVentanaPrincipal* v = pantallas::ventana(this)) {
        v->setComponenteHabilitado(QStringLiteral("Panel_BotonesSuperior"), true);
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), true);
    }
}

IVisor_FicheroXML* TFrame_NotaTecnica::visor()
{
    return notatecnica::interfaz(*visor_);
}

// --- Loads.

int32_t TFrame_NotaTecnica::cargarFrame(int32_t idNotaTecnica)
{
    // Returns 1 once a page is shown and -1 after the error message. An unknown id gives a null
    // note, which takes the same route as an unreadable file: empty contents.
    prepararHoja();
    habilitarContinuar(false);
    if (TAXKorvex_Truck* f = pantallas::formulario(this))
        f->comunicadoModelo = true;
    esDocumentoPaso_ = false;
    comunicadoTecnico_ = nullptr;
    componente_ = nullptr;
    notaTecnica_ = notatecnica::obtenerNotaTecnica(idNotaTecnica);
    nombreArchivo_ = nombreNotaTecnica_ = notaTecnica_ ? notaTecnica_->getNombre() : QString();
    numPaginaSel_ = -1;
    titular(nombreNotaTecnica_);
    const std::optional<QByteArray> xml = notaTecnica_ ? leerDocumento(notaTecnica_->getRuta()) : std::nullopt;
    if (!mostrarDocumento(xml.value_or(QByteArray()))) {
        mostrarError();
        return -1;
    }
    if (conAviso(notaTecnica_->getTipoDocumento()))
        mostrarAviso();
    return 1;
}

int32_t TFrame_NotaTecnica::cargarFrame(const std::shared_ptr<TDocumento>& comunicadoTecnico, bool esDocumentoPaso)
{
    prepararHoja();
    // Set before mostrarDocumento because mostrarPagina reads it to enable Continue. A step
    // document can therefore be continued from the start, while others need a component first.
    esDocumentoPaso_ = esDocumentoPaso;
    habilitarContinuar(esDocumentoPaso);
    comunicadoTecnico_ = comunicadoTecnico;
    notaTecnica_ = nullptr;
    componente_ = nullptr;
    nombreArchivo_ = nombreNotaTecnica_ = comunicadoTecnico ? comunicadoTecnico->getNombre() : QString();
    numPaginaSel_ = -1;
    titular(nombreNotaTecnica_);
    const std::optional<QByteArray> xml = comunicadoTecnico ? leerDocumento(comunicadoTecnico->getRuta()) : std::nullopt;
    if (!mostrarDocumento(xml.value_or(QByteArray()))) {
        mostrarError();
        return -1;
    }
    if (conAviso(comunicadoTecnico->getTipoDocumento()))
        mostrarAviso();
    return 1;
}

int32_t TFrame_NotaTecnica::cargarFramePlaca(const QByteArray& placa, const QString& nombre)
{
    // The contents arrive as bytes, so leerDocumento is not used. A plate is always a step
    // document, and its name is also kept in dc_, which siguiente passes on when printing.
    prepararPlaca();
    esDocumentoPaso_ = true;
    comunicadoTecnico_ = nullptr;
    notaTecnica_ = nullptr;
    componente_ = nullptr;
    nombreArchivo_ = dc_ = nombreNotaTecnica_ = nombre;
    numPaginaSel_ = -1;
    titular(nombre);
    placa_ = placa;
    if (!mostrarDocumento(placa)) {
        mostrarError();
        return -1;
    }
    // mostrarDocumento has just fitted the page, and this zooms out from there. The zoom may move
    // the focus to a button of the bar, hence the call that gives it back to the viewer.
    realizarZoom(tzMenosNota);
    notatecnica::foco(*visor_);
    return 1;
}

std::optional<QByteArray> TFrame_NotaTecnica::documentoTroubleShooting(int32_t tipo, int32_t idSistema, int32_t ntipo,
                                                                       const QString& tipoTexto, int32_t idModelo,
                                                                       int32_t& tipoDocumento)
{
    const TDocumentoPtr d = notatecnica::obtenerTroubleShooting(tipo, idSistema, ntipo, tipoTexto, idModelo);
    if (!d)
        return std::nullopt;
    // Written as soon as the document is found, before it is read, and left alone when there is
    // none; the caller therefore starts it at 0.
    tipoDocumento = d->getTipoDocumento();
    return leerDocumento(d->getRuta());
}

int32_t TFrame_NotaTecnica::cargarFrameTroubleShooting(const TObjectPtr& error)
{
    // Looks up one document for the error and another for its FMI, then shows both joined or the
    // only one there is. With neither, it returns -1 without an error message.
    prepararHoja();
    // The branch without documents closes this wait itself; the remaining paths leave it to
    // mostrarDocumento.
    gestionEspera().comenzarEspera(5000, 1, 12, false, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
    QCoreApplication::processEvents();
    notaTecnica_ = nullptr;
    comunicadoTecnico_ = nullptr;
    error_ = error;

    TSeleccion sel;
    if (TGestionSeleccion* s = gestionSeleccion())
        sel = s->obtenerSeleccion();
    // Without a selected system or commercial name the search goes on with 0 for it.
    int32_t idSistema = sel.SistemaSel ? sel.SistemaSel->getId() : 0;
    const int32_t idModelo = sel.DenComercialSel ? sel.DenComercialSel->getModelo() : 0;
    // An error of neither type below leaves these at zero and empty, and the two searches run with
    // those values.
    int32_t ntipo = 0, tipoError = 0, tipoFmi = 0;
    QString tipoTexto, fmi;
    if (auto e = std::dynamic_pointer_cast<TErrorDiagnosis>(error)) {
        esErrorDataCom_ = false;
        ntipo = e->getNTipoDeComponente();
        tipoTexto = e->getTipoDeComponente();
        fmi = e->getFMI();
        tipoError = e->getTipoTroubleShootingError();
        tipoFmi = e->getTipoTroubleShootingFmi();
    } else if (auto d = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(error)) {
        esErrorDataCom_ = true;
        // A system carried by the error itself wins over the selected one: with system 12
        // selected, an error that gives 40 searches under 40, and one that gives 0 keeps 12.
        if (d->getSistemaAscendenteError() != 0)
            idSistema = d->getSistemaAscendenteError();
        ntipo = d->getNTipoDeComponente();
        tipoTexto = d->getCodigoNoVisibleError();
        fmi = d->getCodigoNoVisibleFMI();
        tipoError = d->getTipoTroubleShootingError();
        tipoFmi = d->getTipoTroubleShootingFmi();
    }

    int32_t tipoDoc1 = 0, tipoDoc2 = 0;
    const std::optional<QByteArray> d1 = documentoTroubleShooting(tipoError, idSistema, ntipo, tipoTexto, idModelo, tipoDoc1);
    // The second search puts the FMI code where the first puts the component's text, with a fixed
    // 6 in place of the component's type number.
    const std::optional<QByteArray> d2 = documentoTroubleShooting(tipoFmi, idSistema, 6, fmi, idModelo, tipoDoc2);
    if (!d1 && !d2) {
        liberarFrame();
        habilitarContinuar(false);
        // The wait started above ends here too: left open, its limit would raise a wait error later.
        gestionEspera().terminarEspera();
        return -1;
    }
    habilitarContinuar(false);
    componente_ = nullptr;
    esDocumentoPaso_ = false;
    nombreArchivo_ = nombreNotaTecnica_ = pantallas::mensaje(QStringLiteral("mensaje_Troubleshooting"));
    numPaginaSel_ = -1;
    TVentanaPrincipal* v = pantallas::ventana(this);
    // Only the headline varies with the window's mode; the stored names keep the general title.
    titular(pantallas::mensaje(v && !v->troubleshootingErrores ? QStringLiteral("Mensaje_TroubleshootingSintoma")
                                                               : QStringLiteral("mensaje_Troubleshooting")));
    QByteArray contenido;
    // Two documents are merged into one so that they page as a single document. A failed merge
    // gives empty contents and ends in the error message below.
    if (d1 && d2) {
        TgfXML escritor;
        contenido = escritor.unificarComunicados(*d1, *d2).value_or(QByteArray());
    } else {
        contenido = d1 ? *d1 : *d2;
    }
    if (!mostrarDocumento(contenido)) {
        mostrarError();
        return -1;
    }
    // One of the two being of kind 13 is enough: kinds 0 and 13 together still bring up the
    // warning.
    if (tipoDoc1 == 13 || tipoDoc2 == 13)
        mostrarAviso();
    return 1;
}

void TFrame_NotaTecnica::liberarFrame()
{
    notatecnica::limpiar(*visor_);
    // With a total of 0, pasoPagina refuses any step: from -1, a step forward gives 0, which is
    // not below the total, and a step back gives -2.
    numTotalPaginas_ = 0;
    numPaginaSel_ = -1;
}

// --- Pages and zoom.

int32_t TFrame_NotaTecnica::pasoPagina(int32_t paso)
{
    // Returns 1 when the page was turned, -2 when the target is out of range and -1 on an
    // exception. Of 3 pages numbered 0 to 2, a step forward from 1 shows 2, and another asks for 3
    // and gives -2.
    const int32_t destino = numPaginaSel_ + paso;
    if (destino < 0 || destino >= numTotalPaginas_)
        return -2;
    try {
        TVentanaPrincipal* v = pantallas::ventana(this);
        if (v)
            v->mostrarMensajeEspera(1, pantallas::mensaje(QStringLiteral("Mensaje_Espera")));
        // Gives the wait message a chance to be painted before the page is prepared.
        QCoreApplication::processEvents();
        mostrarPagina(destino);
        if (v)
            v->cerrarEspera();
        return 1;
    } catch (...) {
        return -1;
    }
}

int32_t TFrame_NotaTecnica::siguientePaginaNota()
{
    return pasoPagina(1);
}

int32_t TFrame_NotaTecnica::anteriorPaginaNota()
{
    return pasoPagina(-1);
}

void TFrame_NotaTecnica::configEstadoBotonesPagina()
{
    // With 3 pages, page 0 enables Next alone, page 1 both buttons and page 2 Prev alone. A
    // document of one page, or none, disables both.
    const int32_t n = numTotalPaginas_;
    const int32_t k = numPaginaSel_;
    // A page of -1 (loaded, not shown yet) counts as a middle page.
    pantallas::habilitar(this, "RoundButton_Prev", n >= 2 && k != 0);
    pantallas::habilitar(this, "RoundButton_Next", n >= 2 && k != n - 1);
}

void TFrame_NotaTecnica::realizarZoom(int32_t tipoZoom)
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    try {
        // The zoom buttons are off while the viewer works, then come back according to what it can
        // still do from the new zoom.
        for (const char* b : {"RoundButton_ZoomAjuste", "RoundButton_ZoomMenos", "RoundButton_ZoomMas"})
            if (pantallas::habilitado(this, b))
                pantallas::habilitar(this, b, false);
        notatecnica::zoom(*visor_, tipoZoom);
        if (!v)
            return;
        // While the warning is up the panel stays disabled, so a resize, which also comes through
        // here, does not open the bar behind it.
        v->setComponenteHabilitado(QStringLiteral("Panel_Buttons"), !panelMensaje_ || !panelMensaje_->isVisible());
        v->setComponenteHabilitado(QStringLiteral("RoundButton_ZoomAjuste"), true);
        const bool menos = notatecnica::canZoomMenos(*visor_);
        const bool mas = notatecnica::canZoomMas(*visor_);
        v->setComponenteHabilitado(QStringLiteral("RoundButton_ZoomMenos"), menos);
        v->setComponenteHabilitado(QStringLiteral("RoundButton_ZoomMas"), mas);
        // The focus stays on the button that matches the zoom, unless that one has reached its
        // limit and is now disabled: zooming in to the maximum moves it to ZoomMenos.
        const char* foco = "RoundButton_ZoomAjuste";
        if (tipoZoom == tzMasNota)
            foco = mas ? "RoundButton_ZoomMas" : "RoundButton_ZoomMenos";
        else if (tipoZoom == tzMenosNota)
            foco = menos ? "RoundButton_ZoomMenos" : "RoundButton_ZoomAjuste";
        QWidget* w = v->componente(QLatin1String(foco));
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus();
    } catch (...) {
    }
}

void TFrame_NotaTecnica::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    notatecnica::widget(*visor_)->setGeometry(rect());
    // The bar's zoom buttons belong to the screen shown: a hidden frame laid out again only fits its page.
    if (isVisible()) {
        realizarZoom(tzAjusteNota);
    } else {
        try {
            notatecnica::zoom(*visor_, tzAjusteNota);
        } catch (...) {
        }
    }
    // The warning does not follow the frame by itself and is centred again: a panel 400 wide in a
    // frame of 784 goes to x = 192.
    if (panelMensaje_)
        panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
}

// --- Components and Continue.

void TFrame_NotaTecnica::Visor_InformeDiagnosisAreaSelected(TListaPtr componentes)
{
    // Only the first component of the list counts. A null or empty list, or a first element of
    // another type, clears the selection.
    componente_ = componentes && componentes->numElementos() > 0
                      ? std::dynamic_pointer_cast<TComponenteComunicado>(componentes->getElemento(0))
                      : nullptr;
    // A negative id marks a component that cannot be opened; abrirComponente applies the same
    // test.
    habilitarContinuar(esDocumentoPaso_ || (componente_ && componente_->getId() >= 0));
}

void TFrame_NotaTecnica::abrirComponente()
{
    if (!componente_ || componente_->getId() < 0)
        return;
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!v)
        return;
    // A component with neither text nor pictures opens no screen, yet the function keys are
    // assigned again in both cases.
    if (!componente_->getTexto().isEmpty() || !componente_->getImagenes().isEmpty())
        TFlujoPantallas::de(*v).cargarInfoComponenteComunicadoTecnico(componente_);
    v->botonera().asignarTeclasFuncion();
}

void TFrame_NotaTecnica::Visor_InformeDiagnosisDblClickComponent(TListaPtr componentes)
{
    // A double click opens the component even in a step document, where Continue would validate
    // the step instead.
    componente_ = componentes && componentes->numElementos() > 0
                      ? std::dynamic_pointer_cast<TComponenteComunicado>(componentes->getElemento(0))
                      : nullptr;
    abrirComponente();
}

void TFrame_NotaTecnica::siguiente()
{
    // Outside a step document Continue only opens the selected component; what follows prints a
    // plate, releases the frame and validates the step.
    if (!esDocumentoPaso_) {
        abrirComponente();
        return;
    }
    TVentanaPrincipal* v = pantallas::ventana(this);
    // Printing has to come before liberarFrame, which empties the viewer. The engine is told that
    // the measures are valid whether the plate was printed or no printer was found.
    if (esPlaca_) {
        if (hayImpresora && hayImpresora())
            notatecnica::imprimir(*visor_, dc_, QPageLayout::Landscape);
        else if (v)
            v->mostrarMensajeInformacion(pantallas::mensaje(QStringLiteral("Mensaje_NoImpresora")), false);
        diagnosis::motorInteraccion().enviarValidMedidasAutomaticas();
    }
    // The document stays loaded only while the window's menus have notaTecnicaServicio set;
    // without a window it is released.
    if (!v || !TMenusInformacionTecnica::de(*v).estado.notaTecnicaServicio)
        liberarFrame();
    if (validarPaso)
        validarPaso();
}

// --- Registration.

void registrarFrame_NotaTecnica()
{
    // The test makes a repeated call do nothing, so an explicit call can coexist with the one made
    // by the constant below.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_NotaTecnica::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_NotaTecnica::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_NotaTecnica(owner); });
}

namespace {
// Initialising this constant registers the frame during static initialisation, so the registry can
// create it by class name with no further setup.
const bool kRegistradoNotaTecnica = [] {
    registrarFrame_NotaTecnica();
    return true;
}();
} // namespace

} // namespace korvex
