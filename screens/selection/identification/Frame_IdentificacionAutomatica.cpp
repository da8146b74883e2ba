/*
 * Shows the units found by a vehicle system scan as a tree, system types above and units below,
 * and lets the user take one on to diagnosis. A listing starts in cargarFrameSistemaVSS, which
 * fills the grid; agruparSistemasVSS then settles rows that hold two trade names, and
 * restablecerFrame unlocks what deshabilitarPantalla locked. ListBox_SistemaClick carries the
 * selected row into the shared selection, from which the Continue and system data buttons are
 * worked out. The OBD2 path only prepares the screen and waits at a warning. Scan and connection
 * calls go through the function slots of motor_, filled in the constructor, and
 * mutexSystemOverviewInProccess holds the state of a listing.
 */
#include "screens/selection/identification/Frame_IdentificacionAutomatica.h"

#include "mainwindow/bar/Botonera.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/queries/Unit_TipoSistemaDAO.h"
#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/richtext/Unit_RxFormatoTexto.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/services/FormularioConexion.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/AdvSmoothProgressBar.h"
#include "platform/widgets/AnimadorSprites.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QTextEdit>

#include <algorithm>

namespace korvex {

using FilaGrid = overview::TObjetoGridSimple;
using FilaGridPtr = overview::TObjetoGridSimplePtr;
using Unit_ImageButton::TImageButton;

namespace {

// Only the size the frame starts with; FrameResize lays everything out from the current width and
// height.
constexpr int kAnchoDisenoIdent = 782;
constexpr int kAltoDisenoIdent = 422;
// The grid starts 2 pixels below this band, and the action buttons stand in its lower half: 55 -
// 23 - 4 puts their top at 28.
constexpr int kAltoCabeceraIdent = 55;
constexpr int kAnchoAccionIdent = 157;
constexpr int kAltoAccionIdent = 23;
constexpr TColor kBlancoIdent = 0xFFFFFF;
// A TColor keeps blue in the high byte: red 0x20, green 0x4F, blue 0x7D. Read as RGB it would be a
// brown.
constexpr TColor kAzulBotonIdent = 0x7D4F20;

QString mensajeIdent(const QString& clave)
{
    // Without a configuration the text is empty, so the frame can still be built.
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

QString mensajeIdent(const char* clave)
{
    return mensajeIdent(QLatin1String(clave));
}

QImage bitmapIdent(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    // A null image stands for a missing configuration; code that scales the result must test for
    // it first.
    return h ? h->obtenerBitmap(nombre) : QImage();
}

TInforAplicacion inforAplicacionIdent()
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerInforAplicacion() : TInforAplicacion();
}

// The connection parameters of the selection as one text, each line ended by a line break.
QString textoParametrosIdent(const TSeleccion& sel)
{
    QString t;
    // Lines "A" and "B" give "A\r\nB\r\n". The break after the last line is why codMuxVSS is
    // trimmed wherever it is used as a code; trimming leaves the break between two lines in place.
    for (const QString& l : sel.paramConexion ? *sel.paramConexion : QStringList())
        t += l + QStringLiteral("\r\n");
    return t;
}

TSistemaAmericanoPtr americanoIdent(const TDenominacionComercial& den)
{
    // Null both for a trade name without a system and for a system of another class, so callers
    // test the result before they read manufacturer, protocol or grouping.
    return std::dynamic_pointer_cast<TSistemaAmericano>(den.getSistema());
}

QString fabricanteDeIdent(const TDenominacionComercial& den)
{
    const TSistemaAmericanoPtr s = americanoIdent(den);
    return s ? s->getFabricante() : QString();
}

QString nombreSistemaDeIdent(const TDenominacionComercial& den)
{
    return den.getSistema() ? den.getSistema()->getNombre() : QString();
}

QString protocoloDeIdent(const TDenominacionComercial& den)
{
    const TSistemaAmericanoPtr s = americanoIdent(den);
    return s ? s->getProtocolo() : QString();
}

// ", " + text, or nothing for an empty text.
QString conComaIdent(const QString& texto)
{
    return texto.isEmpty() ? QString() : QStringLiteral(", ") + texto;
}

int32_t numElementosIdent(const TListaPtr& l)
{
    // A null list counts as empty, which spares the callers a test of their own.
    return l ? l->numElementos() : 0;
}

// One SAE manufacturer that lists exactly one trade name: that trade name; null otherwise.
TDenominacionComercialPtr unicaCandidataIdent(const TDenominacionComercial& den)
{
    const TListaPtr f = den.getFabricantes();
    if (numElementosIdent(f) != 1)
        return nullptr;
    const auto fab = f->getElemento<TFabricanteSAE>(0);
    if (!fab || numElementosIdent(fab->getDenComerciales()) != 1)
        return nullptr;
    return fab->getDenComerciales()->getElemento<TDenominacionComercial>(0);
}

// The trade name still needs the user: several SAE manufacturers, or one listing several trade names.
bool necesitaInteraccionIdent(const TDenominacionComercial& den)
{
    // An identification of 1 is settled: its manufacturers are not even looked at, however many
    // there are.
    if (den.getIdentificacion() == 1)
        return false;
    const TListaPtr f = den.getFabricantes();
    if (numElementosIdent(f) >= 2)
        return true;
    // One manufacturer with one trade name is no question for the user: unicaCandidataIdent picks
    // that name when the row is selected.
    if (numElementosIdent(f) == 1) {
        const auto fab = f->getElemento<TFabricanteSAE>(0);
        return fab && numElementosIdent(fab->getDenComerciales()) >= 2;
    }
    return false;
}

TImageButton* nuevoBotonIdent(QWidget* padre, const char* nombre, int w, int h)
{
    // The parent given here owns the button, as Qt does for child widgets; nothing in this frame
    // deletes it.
    auto* b = new TImageButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->resize(w, h);
    b->setAlignment(vcl::taCenter);
    // The height chooses the text size: 13 pixels for the action buttons, 23 high, and 16 for the
    // panel buttons, 31 high.
    b->setFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), h < 30 ? 13 : 16), vcl::clBlack));
    b->setFunctionFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 8), vcl::clGray));
    return b;
}

void imagenes130Ident(TImageButton* b)
{
    b->setBackground(bitmapIdent(QStringLiteral("BTN130")));
    b->setBackgroundDown(bitmapIdent(QStringLiteral("BTN130Down")));
    b->setBackgroundDisabled(bitmapIdent(QStringLiteral("BTN130Dis")));
    b->setBackgroundSelected(bitmapIdent(QStringLiteral("BTN130Sel")));
}

THeaderPanel* nuevoPanelIdent(QWidget* padre, const char* nombre, int w, int h, const QString& cabecera)
{
    auto* p = new THeaderPanel(padre);
    p->setObjectName(QLatin1String(nombre));
    p->SetBounds(0, 0, w, h);
    p->setCaption(cabecera);
    // Hidden explicitly, because Qt shows a child along with its parent unless the child itself
    // was hidden. Without this the four panels would cover the list when the frame first appears.
    p->setVisible(false);
    return p;
}

QLabel* nuevaEtiquetaIdent(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    // Texts from the vehicle and the catalogue are shown as they are.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

TFrame_IdentificacionAutomatica::TFrame_IdentificacionAutomatica(QWidget* owner)
    : TFrameBase(QLatin1String(kClase), owner)
{
    // Qt holds back the resize event of a widget that has not been shown yet. So resizeEvent does
    // not reach FrameResize here, while the header, grid and panels it uses are still unset; the
    // constructor calls FrameResize itself at its end.
    resize(kAnchoDisenoIdent, kAltoDisenoIdent);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    const TInforAplicacion info = inforAplicacionIdent();

    // The result list with its header and action buttons.
    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_SA"));
    cabecera_->setHeaderSize(kAltoCabeceraIdent);
    cabecera_->setHeaderFontColor(info.ColorFuente);
    labelCab_ = nuevaEtiquetaIdent(cabecera_, "Label_Cab");
    labelInfoVSS_ = nuevaEtiquetaIdent(cabecera_, "Label_InfoVSS");
    labelInfoVSS_->setText(QLatin1String(kCaptionInfoVSS));
    QFont fCab(QStringLiteral("Arial"));
    fCab.setPixelSize(17);
    fCab.setBold(true);
    labelCab_->setFont(fCab);
    QFont fInfo(QStringLiteral("Arial"));
    fInfo.setPixelSize(13);
    labelInfoVSS_->setFont(fInfo);
    for (QLabel* l : {labelCab_, labelInfoVSS_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, TUtils::aQColor(info.ColorFuente));
        l->setPalette(p);
    }

    grid_ = new overview::TListGridSimpleOverviewSimple(cabecera_);
    // This name is also the key by which rowCount, fixedRows, setItemIndex, clickLista and
    // opciones recognise the list the host asks for.
    grid_->setObjectName(QStringLiteral("AdvListGrid_SA"));
    // No title row: the first type is row 0 and, in an expanded tree, its first unit is row 1. The
    // code relies on this when it selects row 1 after a scan.
    grid_->setFixedRows(0);
    grid_->setScrollBars(TScrollStyle::ssVertical);
    grid_->setOptions({});
    grid_->setColor(kBlancoIdent);
    grid_->setDefaultRowHeight(27);
    QFont fGrid(QStringLiteral("Arial"));
    fGrid.setPixelSize(16);
    grid_->setFont(fGrid);
    QFont fBoton(QStringLiteral("Arial"));
    fBoton.setPixelSize(12);
    fBoton.setBold(true);
    grid_->setFontButton(fBoton);
    // Both pictures are members because their addresses are handed to the grid and to the show-all
    // button; a local image would be gone when the constructor returns.
    fondoOcultar_ = bitmapIdent(QStringLiteral("BTNOcultarErrores"));
    fondoMostrar_ = bitmapIdent(QStringLiteral("BTNMostrarErrores"));
    grid_->setIconOpenError(&fondoMostrar_);
    grid_->setIconCloseError(&fondoOcultar_);
    grid_->anadirColumna(std::make_shared<overview::TColumna>(QString(), overview::acIzquierda,
                                                             overview::tcAjustada, 5, 0));
    // This second column, index 1, is the one AdvListGrid_SAMouseUp reacts to.
    grid_->anadirColumna(std::make_shared<overview::TColumna>(QString(), overview::acCentrar,
                                                             overview::tcTamanoFijo, 10, 151));
    // Type rows bold, size 13, in the template's colours; system rows black on white, size 12.
    grid_->anadirEstiloPadre(std::make_shared<overview::TParentStyle>(
        info.ColorFuente, info.ColorOtherGrid1 ? info.ColorOtherGrid1 : 0xF0F0F0,
        info.ColorGrid1 ? info.ColorGrid1 : 0xE0E0E0, true, true, 13));
    grid_->anadirEstiloPadre(std::make_shared<overview::TParentStyle>(0x000000, kBlancoIdent, kBlancoIdent, true, false, 12));
    grid_->setFocusColor(info.ColorFoco);
    grid_->setFocusFontColor(info.ColorFuenteFoco);
    grid_->setGridColor(info.ColorGrid1);
    grid_->setErrorPresente(mensajeIdent("Mensaje_ErrorPresente"));
    grid_->setErrorNoPresente(mensajeIdent("Mensaje_ErrorNoPresente"));
    grid_->setErrorOthers(mensajeIdent("Etiqueta_OtrosMay"));
    grid_->setMostrarErrores(mensajeIdent("mensaje_MostrarErrores"));
    grid_->setOcultarErrores(mensajeIdent("mensaje_OcultarErrores"));
    // The handlers capture this without counting references. That holds because the grid is a
    // descendant of the frame and is destroyed with it.
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListBox_SistemaClick(); };
    grid_->OnDblClick = [this](TDiagnosisCustomGrid*) { AdvListGrid_SADblClick(); };
    grid_->OnMouseUp = [this](TDiagnosisCustomGrid*, Qt::MouseButton b, Qt::KeyboardModifiers, int32_t x, int32_t y) {
        AdvListGrid_SAMouseUp(b, x, y);
    };

    botonLectura_ = nuevoBotonIdent(cabecera_, "RoundButton_LecturaErrores", kAnchoAccionIdent, kAltoAccionIdent);
    botonBorrar_ = nuevoBotonIdent(cabecera_, "RoundButton_BorrarErrores", kAnchoAccionIdent, kAltoAccionIdent);
    botonReset_ = nuevoBotonIdent(cabecera_, "RoundButton_Reset", kAnchoAccionIdent, kAltoAccionIdent);
    // The same picture serves all four states, so these buttons do not change their background
    // when pressed, selected or disabled.
    const QImage errores = bitmapIdent(QStringLiteral("BTNMostrarErrores"));
    for (TImageButton* b : {botonLectura_, botonBorrar_, botonReset_}) {
        b->setBackground(errores);
        b->setBackgroundDown(errores);
        b->setBackgroundDisabled(errores);
        b->setBackgroundSelected(errores);
    }
    botonReset_->OnClick = [this](QObject*) { RoundButton_ResetClick(); };
    botonLectura_->OnClick = [this](QObject*) { RoundButton_LecturaErroresClick(); };
    botonBorrar_->OnClick = [this](QObject*) { RoundButton_BorrarErroresClick(); };
    botonShowAll_ = new TRoundButton(cabecera_);
    botonShowAll_->setObjectName(QStringLiteral("RoundButton_ShowAll"));
    botonShowAll_->resize(kAnchoAccionIdent, kAltoAccionIdent);
    botonShowAll_->OnClick = [this](QObject*) { RoundButton_ShowAllClick(); };
    botonShowAll_->setStyle(Unit_RoundButton::rbImagen);
    // Needs fondoOcultar_, loaded above. The button starts in the state that belongs to an
    // expanded tree.
    botonShowAllOcultar();

    // The frame's message panel.
    panelMensaje_ = nuevoPanelIdent(this, "Panel_Mensaje", 480, 189, mensajeIdent("Etiqueta_Informacion_Mayus"));
    labelMensaje_ = nuevaEtiquetaIdent(panelMensaje_, "Label_Mensaje");
    labelMensaje_->setWordWrap(true);
    labelMensaje_->setAlignment(Qt::AlignCenter);
    labelMensaje_->setGeometry(15, 35, 450, 100);
    botonContinuar_ = nuevoBotonIdent(panelMensaje_, "RoundButton_Continuar", 130, 31);
    botonReintentar_ = nuevoBotonIdent(panelMensaje_, "RoundButton_Reintentar", 130, 31);
    botonCancelar_ = nuevoBotonIdent(panelMensaje_, "RoundButton_Cancelar", 130, 31);
    botonAceptar_ = nuevoBotonIdent(panelMensaje_, "RoundButton_Aceptar", 130, 31);
    // Retry and Cancel share one place, and so do Continue and Accept. mostrarMensaje shows one
    // pair at a time, so they do not cover each other.
    botonReintentar_->move(90, 145);
    botonContinuar_->move(260, 145);
    botonCancelar_->move(90, 145);
    botonAceptar_->move(260, 145);
    botonReintentar_->setCaption(mensajeIdent("Mensaje_Reintentar"));
    botonContinuar_->setCaption(mensajeIdent("Mensaje_Continuar"));
    botonAceptar_->setCaption(mensajeIdent("Mensaje_Aceptar"));
    botonCancelar_->setCaption(mensajeIdent("Mensaje_Cancelar"));
    botonContinuar_->OnClick = [this](QObject*) { RoundButton_ContinuarClick(); };
    botonReintentar_->OnClick = [this](QObject*) { RoundButton_ReintentarClick(); };
    botonCancelar_->OnClick = [this](QObject*) { RoundButton_CancelarClick(); };
    botonAceptar_->OnClick = [this](QObject*) { RoundButton_AceptarClick(); };

    // The wait panel of a reading run.
    panelEspera_ = nuevoPanelIdent(this, "Panel_Espera", 480, 321, mensajeIdent("Etiqueta_VerErrores"));
    // The four labels start at 35, 57, 79 and 101. The last one ends at 121, just above the
    // animation at 125.
    int y = 35;
    for (const char* n : {"Label_Espera", "Label_TipoSistema", "Label_SistemaDetectado", "Label_ContadorSistemas"}) {
        QLabel* l = nuevaEtiquetaIdent(panelEspera_, n);
        l->setGeometry(15, y, 450, 20);
        y += 22;
    }
    animacion_ = new TAnimadorSprites(panelEspera_);
    animacion_->setObjectName(QStringLiteral("RxGIFAnimator_Espera"));
    animacion_->setGeometry(190, 125, 100, 100);
    animacion_->setImagen(bitmapIdent(QStringLiteral("AnimacionEspera")), 10);
    progreso_ = new TAdvSmoothProgressBar(panelEspera_);
    progreso_->setObjectName(QStringLiteral("AdvSmoothProgressBar1"));
    progreso_->setGeometry(15, 235, 450, 25);
    botonCancel_ = nuevoBotonIdent(panelEspera_, "RoundButton_Cancel", 130, 31);
    botonCancel_->move(175, 275);
    botonCancel_->setCaption(mensajeIdent("Mensaje_CancelarMIN"));
    botonCancel_->setFunctionCaption(QStringLiteral("ESC"));
    botonCancel_->OnClick = [this](QObject*) { RoundButton_CancelClick(); };

    // The choice of an ambiguous system's trade name.
    panelSeleccion_ = nuevoPanelIdent(this, "Panel_Seleccion", 480, 360, mensajeIdent("Mensaje_SeleccioneSistemaErrores"));
    QLabel* nombre = nuevaEtiquetaIdent(panelSeleccion_, "Label_NombreSistema");
    nombre->setGeometry(15, 35, 450, 20);
    // Manufacturers as parent rows, their trade names under them, in the template's list look.
    gridSistemas_ = pantallas::nuevaLista(panelSeleccion_, "ListGridSimple_Sistemas");
    gridSistemas_->setGeometry(15, 60, 450, 240);
    const QImage info2 = bitmapIdent(QStringLiteral("BTNInfoDatoTecnico"));
    gridSistemas_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    // The button column is 6 pixels wider than its picture. A picture that could not be loaded has
    // width 0 and leaves a column of 6.
    gridSistemas_->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcBoton, 0, info2.width() + 6, info2));
    gridSistemas_->anadirEstiloPadre(std::make_shared<TParentStyle>(
        info.ColorFuente, info.ColorGrid1, info.ColorOtherGrid1, true, true));
    gridSistemas_->anadirEstiloPadre(std::make_shared<TParentStyle>(info.ColorFuente, kBlancoIdent, kBlancoIdent, true, false));
    gridSistemas_->OnClickButton = [this](TListGridSimple*, TObject* objeto, int32_t columna) {
        ListGridSimple_SistemasClickButton(objeto, columna);
    };
    botonOK_ = nuevoBotonIdent(panelSeleccion_, "RoundButton_OK", 130, 31);
    botonOK_->move(175, 315);
    botonOK_->setCaption(mensajeIdent("Mensaje_OK"));
    botonOK_->setFunctionCaption(QStringLiteral("ESC"));
    // Disabled at first, as no trade name has been chosen yet.
    botonOK_->setEnabled(false);
    botonOK_->OnClick = [this](QObject*) { RoundButton_OKClick(); };
    gridSistemas_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SistemasClick(); };

    // The OBD2 warning.
    panelWarning_ = nuevoPanelIdent(this, "Panel_MensajeWarning", 600, 384, mensajeIdent("Mensaje_OverviewProceso"));
    imagenWarning_ = nuevaEtiquetaIdent(panelWarning_, "Image_Warning");
    imagenWarning_->setGeometry(15, 40, 64, 64);
    const QImage aviso = bitmapIdent(QStringLiteral("Warning"));
    // Scaling is skipped for a picture that could not be loaded; the label then stays empty.
    if (!aviso.isNull())
        imagenWarning_->setPixmap(QPixmap::fromImage(aviso.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    RxRichEdit_Informacion = new QTextEdit(panelWarning_);
    RxRichEdit_Informacion->setObjectName(QStringLiteral("RxRichEdit_Informacion"));
    RxRichEdit_Informacion->setReadOnly(true);
    RxRichEdit_Informacion->setAcceptRichText(false);
    RxRichEdit_Informacion->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The text can be scrolled with the mouse but takes no focus, so the keyboard stays with the
    // Accept button that mostrarAvisoOBD2 focuses.
    RxRichEdit_Informacion->setFocusPolicy(Qt::NoFocus);
    RxRichEdit_Informacion->setFrameShape(QFrame::NoFrame);
    RxRichEdit_Informacion->setGeometry(90, 40, 495, 285);
    botonAceptarMsj_ = nuevoBotonIdent(panelWarning_, "RoundButton_AceptarMsj", 130, 31);
    botonCancelarMsj_ = nuevoBotonIdent(panelWarning_, "RoundButton_CancelarMsj", 130, 31);
    botonCancelarMsj_->move(150, 340);
    botonAceptarMsj_->move(320, 340);
    botonAceptarMsj_->setCaption(mensajeIdent("Mensaje_Aceptar"));
    botonAceptarMsj_->setFunctionCaption(QStringLiteral("ESC"));
    botonCancelarMsj_->setCaption(mensajeIdent("Mensaje_Cancelar"));
    botonCancelarMsj_->setFunctionCaption(QStringLiteral("F11"));
    botonAceptarMsj_->OnClick = [this](QObject*) { RoundButton_AceptarMsjClick(); };
    botonCancelarMsj_->OnClick = [this](QObject*) { RoundButton_CancelarMsjClick(); };

    for (TImageButton* b : {botonContinuar_, botonReintentar_, botonCancelar_, botonAceptar_, botonCancel_, botonOK_,
                            botonAceptarMsj_, botonCancelarMsj_})
        imagenes130Ident(b);
    for (THeaderPanel* p : {panelMensaje_, panelEspera_, panelSeleccion_, panelWarning_})
        p->setHeaderFontColor(info.ColorFuente);

    // Only sets the pace, without starting the timer: ten steps of 150 ms make one turn of the
    // animation in 1.5 seconds.
    Timer_Cambio.setInterval(150);
    connect(&Timer_Cambio, &QTimer::timeout, this, [this] { Timer_CambioTimer(); });

    // The warning: titles 1 and 2, then the points in the order 1, 2, 3, 5, 4.
    const QString crlf = QStringLiteral("\r\n");
    mensaje1 = QStringLiteral("1) ") + mensajeIdent("Mensaje_WarningOverviewTitulo1") + crlf + crlf + QStringLiteral("2) ") +
               mensajeIdent("Mensaje_WarningOverviewTitulo2") + QStringLiteral(":") + crlf;
    mensaje2.clear();
    for (const char* k : {"Mensaje_WarningOverview1", "Mensaje_WarningOverview2", "Mensaje_WarningOverview3",
                          "Mensaje_WarningOverview5"})
        mensaje2 += QStringLiteral("\t- ") + mensajeIdent(k) + QStringLiteral(",") + crlf + crlf;
    // The last point ends the sentence with a full stop and no blank line; the four before it end
    // with a comma.
    mensaje2 += QStringLiteral("\t- ") + mensajeIdent("Mensaje_WarningOverview4") + QStringLiteral(".");

    motor_.distTotalRecorrida = [] { return QStringLiteral("---"); };
    // The slots that need a service look it up when they are called, not now. The frame can
    // therefore be built before the selection, the communication or the main form exist.
    motor_.presentes = [] {
        TGestionSeleccion* s = gestionSeleccion();
        return s ? s->obtenerDenominacionesComercialesPresentes(TGestionSeleccion::kTipoSistemaSystemScan) : nullptr;
    };
    motor_.conectarVCISystemOverview = [](const QString& ruta) {
        // Without the communication object the answer is -1. agruparSistemasVSS takes any value
        // but 0 as no connection and leaves the rows as they were listed.
        if (!TFDiagDATA_COM::instancia())
            return -1;
        // The connection form is optional: without it the error and graphics interfaces are passed
        // as null.
        const IFormularioConexionPtr c = formularioConexion();
        return TFDiagDATA_COM::conectarVCISystemOverview(ruta, c ? c->iErrores() : nullptr,
                                                         c ? c->iAspectosGraficos() : nullptr);
    };
    // This copies the slot as it is now; giving one of the two another function later does not
    // change the other.
    motor_.conectarVCIOverviewOBD2 = motor_.conectarVCISystemOverview;
    // den is an output: the loop in agruparSistemasVSS reads the resulting trade name from it. A
    // result of 0 means there is no communication and stops that loop at the first pair.
    motor_.agrupar = [](const TListaPtr& lista, TDenominacionComercialPtr& den) {
        return TFDiagDATA_COM::instancia() ? TFDiagDATA_COM::realizarAgrupacionesDenComercialesVSS(lista, den) : 0;
    };
    motor_.desconectarVCI = [] {
        if (TFDiagDATA_COM::instancia())
            TFDiagDATA_COM::desconectarVCI();
    };
    motor_.getErrorNavistar = [] { return TFDiagDATA_COM::instancia() && TFDiagDATA_COM::getErrorNavistar(); };
    motor_.iniciarVehicleSystemScan = [](const QByteArray& codMux) {
        if (!TFDiagDATA_COM::instancia())
            return;
        const IFormularioConexionPtr c = formularioConexion();
        TFDiagDATA_COM::iniciarVehicleSystemScan(codMux, c ? c->iErrores() : nullptr,
                                                 c ? c->iAspectosGraficos() : nullptr, true);
    };
    // Reset on the generic OBD2 model: the window's OBD2 scan and its listing.
    motor_.systemScanOBD2 = [] {
        const IFormularioPrincipalPtr f = formularioPrincipal();
        return f && f->systemScanOBD2();
    };
    motor_.cargarSistemasOBD2 = [] {
        if (const IFormularioPrincipalPtr f = formularioPrincipal())
            f->cargarSistemasOBD2();
    };
    instalarMotorLectura();
    // The first layout, possible only now that the widgets it moves all exist.
    FrameResize();
}

// --- The window.

TAXKorvex_Truck* TFrame_IdentificacionAutomatica::formulario() const
{
    // Climbs the chain of parents, starting above the frame, to the first object that is the host
    // control. The frame may sit at any depth below it; null when there is none.
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* TFrame_IdentificacionAutomatica::ventana() const
{
    return TVentanaPrincipal::de(formulario());
}

TEstadoFlujo* TFrame_IdentificacionAutomatica::flujo() const
{
    TVentanaPrincipal* v = ventana();
    // Points to a member of the window, so the pointer is valid only as long as the window lives
    // and is asked for afresh at each use.
    return v ? &v->flujo : nullptr;
}

void TFrame_IdentificacionAutomatica::habilitar(const char* boton, bool estado) const
{
    // Does nothing when the frame stands outside a window, so callers need no test of their own.
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteHabilitado(QLatin1String(boton), estado);
}

bool TFrame_IdentificacionAutomatica::habilitadoVentana(const char* boton) const
{
    TVentanaPrincipal* v = ventana();
    // Without a window the answer is false, the same as for a disabled button.
    return v && v->componenteHabilitado(QLatin1String(boton));
}

bool TFrame_IdentificacionAutomatica::visibleVentana(const char* boton) const
{
    TVentanaPrincipal* v = ventana();
    return v && v->componenteVisible(QLatin1String(boton));
}

// True only when the host has its nafta flag set and the nafta selection frame is in automatic
// identification. Anything missing on the way, be it host, window or frame, gives false. The scans
// then use the fixed code kCodMuxNafta in place of the selection's connection text.
bool TFrame_IdentificacionAutomatica::identificacionAutoNafta() const
{
    TAXKorvex_Truck* f = formulario();
    TVentanaPrincipal* v = ventana();
    if (!f || !f->nafta || !v)
        return false;
    auto* n = v->frameComo<IFrame_SeleccionNaftaIdentificacion>(fSeleccionNafta);
    return n && n->getIdentificacionAuto();
}

// --- Listing a vehicle system scan.

void TFrame_IdentificacionAutomatica::vaciarGrid()
{
    // Deletes the rows first and then has the grid refresh itself from the emptied list.
    grid_->borrarObjetos();
    grid_->updateObjetos();
}

// Puts the button in the hide-all state. The caption is more than a label:
// RoundButton_ShowAllClick and AdvListGrid_SAMouseUp compare it with the message texts to learn
// which state is on, so caption, colours and picture must change together.
void TFrame_IdentificacionAutomatica::botonShowAllOcultar()
{
    botonShowAll_->setCaption(mensajeIdent("Mensaje_OcultarTodosErrores"));
    botones::TFont f = botonShowAll_->Font();
    f.Color = kBlancoIdent;
    botonShowAll_->setFont(f);
    botones::TFont d = botonShowAll_->DownFont();
    d.Color = kBlancoIdent;
    botonShowAll_->setDownFont(d);
    botonShowAll_->setBackground(&fondoOcultar_);
}

// The counterpart of botonShowAllOcultar, for a tree with collapsed rows: blue text and the other
// picture.
void TFrame_IdentificacionAutomatica::botonShowAllMostrar()
{
    botonShowAll_->setCaption(mensajeIdent("Mensaje_MostrarTodosErrores"));
    botones::TFont f = botonShowAll_->Font();
    f.Color = kAzulBotonIdent;
    botonShowAll_->setFont(f);
    botones::TFont d = botonShowAll_->DownFont();
    d.Color = kAzulBotonIdent;
    botonShowAll_->setDownFont(d);
    botonShowAll_->setBackground(&fondoMostrar_);
}

// Locks the screen for the time of a scan. restablecerFrame gives back the grid, the header, Back,
// Store, the VIN button and the reset and reading buttons. Continue and system data stay off until
// a row is selected, as they depend on the unit.
void TFrame_IdentificacionAutomatica::deshabilitarPantalla()
{
    forms::setHabilitadoPropio(grid_, false);
    forms::setHabilitadoPropio(cabecera_, false);
    for (const char* b : {"RoundButton_Back", "RoundButton_SystemData", "RoundButton_Vin", "RoundButton_Store",
                          "RoundButton_Continue"})
        habilitar(b, false);
    for (QWidget* w : {static_cast<QWidget*>(botonReset_), static_cast<QWidget*>(botonLectura_),
                       static_cast<QWidget*>(botonBorrar_), static_cast<QWidget*>(botonShowAll_)})
        forms::setVisiblePropio(w, false);
    if (TVentanaPrincipal* v = ventana())
        v->setComponenteVisible(QStringLiteral("Panel_BotonesSuperior"), false);
    // Hidden buttons give up their room in the header, so the layout is worked out again.
    FrameResize();
}

// Puts the counters, the reference lists and the title back to the start of a listing. The title
// shows a dash until the number of units is known.
void TFrame_IdentificacionAutomatica::prepararListado()
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // Kept because selecting a row replaces the connections of the selection;
    // RoundButton_ResetClick selects this text again before it scans anew.
    paramConexionVSS = textoParametrosIdent(sel);
    vistaOverview_ = false;
    labelCab_->setText(mensajeIdent("Mensaje_SistemasDetectados") + QStringLiteral(": -"));
    numSistemas = 0;
    numErrores = 0;
    refIdentificadas.clear();
    refNoIdentificadas.clear();
}

// Lists the scan in two passes. The first puts the units in the grid from what the selection
// already holds, and the second, agruparSistemasVSS, may connect to the VCI to settle pairs. The
// screen stays locked until the second pass ends.
void TFrame_IdentificacionAutomatica::cargarFrameSistemaVSS()
{
    prepararListado();
    const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    if (espera)
        espera->comenzarEspera(kLimiteEspera, 1, 2, false, mensajeIdent("Mensaje_OverviewProceso"));
    // Override cursors are stacked in Qt, so this one needs its restoreOverrideCursor below. A
    // return added in between would leave the wait cursor on for good, and the frame without
    // updates.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    codMuxVSS = identificacionAutoNafta() ? QLatin1String(kCodMuxNafta) : paramConexionVSS;

    // Keeps the grid from being painted for each row while the list is built.
    setUpdatesEnabled(false);
    vaciarGrid();
    forms::setVisiblePropio(grid_, true);
    botonShowAllOcultar();
    deshabilitarPantalla();

    const TListaPtr presentes = motor_.presentes ? motor_.presentes() : nullptr;
    TGestionSeleccion* s = gestionSeleccion();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const int32_t idModelo = sel.ModeloSel ? sel.ModeloSel->getId() : -1;
    // The types are read from the catalogue again only for another model; a second listing of the
    // same model uses the kept list. An earlier null result is also tried again.
    if (!tiposListado_ || idModelo != idModeloTipos_) {
        tiposListado_ = s ? s->obtenerTiposSistemas(true) : nullptr;
        idModeloTipos_ = idModelo;
    }
    // Read once per listing, so that interaccion does not ask the configuration for each row.
    textoInteraccion_ = mensajeIdent("Mensaje_InteraccionUsuario");
    if (presentes && !presentes->vacia()) {
        // Marks the listing as running. With no units it is not set here, and agruparSistemasVSS
        // then does not switch Continue on by itself.
        mutexSystemOverviewInProccess = 1;
        for (int32_t i = 0; i < presentes->numElementos(); ++i)
            if (const auto den = presentes->getElemento<TDenominacionComercial>(i))
                anadirSistemaVSS(den);
        // With a single unit row 0 is its type and row 1 the unit itself, so it is selected for
        // the user.
        if (presentes->numElementos() == 1 && grid_->countObjetos() > 1) {
            grid_->setItemIndex(1);
            ListBox_SistemaClick();
        }
        forms::setVisiblePropio(grid_, true);
    } else {
        forms::setVisiblePropio(grid_, false);
    }

    forms::setVisiblePropio(cabecera_, true);
    // The click above may have switched these two buttons on. They go off again because the
    // grouping is still to come and can change the trade name of the row.
    habilitar("RoundButton_SystemData", false);
    habilitar("RoundButton_Continue", false);
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    botonLectura_->setEnabled(true);
    // Runs after painting is back on, so the list can be seen while the pairs are worked through.
    agruparSistemasVSS();
}

// Gives the unit's address for the row text; the SA goes before the MID. An SA of "0" gives "SA
// 0". An empty SA with a MID of "128" gives "MID 128".
QString TFrame_IdentificacionAutomatica::prefijoDireccion(const TDenominacionComercial& den)
{
    const TSistemaPtr s = den.getSistema();
    const QString sa = s ? s->getSA() : QString();
    return sa.isEmpty() ? QStringLiteral("MID ") + (s ? s->getMID() : QString()) : QStringLiteral("SA ") + sa;
}

// Finds the parent row of a system type, or creates it on first use. The id alone would not do as
// a test: anadirSistemaVSS gives unit rows the id of their type too, so the level and the class of
// the row's object are checked as well.
FilaGridPtr TFrame_IdentificacionAutomatica::filaTipo(int32_t idTipo)
{
    for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
        const FilaGridPtr f = grid_->getObjeto(i);
        if (f && f->nivel == 0 && std::dynamic_pointer_cast<TTipoSistema>(f->getObjeto()) && f->getId() == idTipo)
            return f;
    }
    // Not listed yet: the first type of that id of the selection, else the catalogue's type of that id, so
    // that no found unit stays without a row.
    TTipoSistemaPtr tipo;
    // Covers a unit that is added before any listing has read the types. The model is noted with
    // them, so the next listing can tell whether they still fit.
    if (!tiposListado_)
        if (TGestionSeleccion* s = gestionSeleccion()) {
            tiposListado_ = s->obtenerTiposSistemas(true);
            const TSeleccion sel = TVentanaPrincipal::seleccionActual();
            idModeloTipos_ = sel.ModeloSel ? sel.ModeloSel->getId() : -1;
        }
    for (int32_t i = 0; tiposListado_ && i < tiposListado_->numElementos() && !tipo; ++i)
        if (const auto t = tiposListado_->getElemento<TTipoSistema>(i); t && t->getId() == idTipo)
            tipo = t;
    // The new type keeps the id asked for even when the catalogue does not know it, with "-" as
    // its name. The next unit of that id therefore finds this row again.
    if (!tipo) {
        const TTipoSistemaPtr c = TTipoSistemaDAO::getTipoSistemaById(idTipo);
        tipo = std::make_shared<TTipoSistema>(idTipo, c && !c->getNombre().isEmpty() ? c->getNombre()
                                                                                       : QStringLiteral("-"));
    }
    // The name is value 0 of the row; the two values added here take the places of protocol and
    // counter in the unit rows.
    auto fila = std::make_shared<FilaGrid>(idTipo, tipo->getNombre());
    fila->addValor(QString());
    fila->addValor(QStringLiteral("0"));
    fila->setObjeto(tipo);
    grid_->anadirObjeto(fila, true);
    grid_->updateObjetosTopRow(fila);
    return fila;
}

QString TFrame_IdentificacionAutomatica::interaccion() const
{
    // Falls back to the configuration while no listing has filled the kept text.
    return textoInteraccion_.isEmpty() ? mensajeIdent("Mensaje_InteraccionUsuario") : textoInteraccion_;
}

// Looks for the very same row object, not an equal one, as several rows can carry the same id.
// Gives -1 when the grid does not list the row.
int32_t TFrame_IdentificacionAutomatica::indiceFila(const FilaGridPtr& fila) const
{
    for (int32_t i = 0; i < grid_->countObjetos(); ++i)
        if (grid_->getObjeto(i) == fila)
            return i;
    return -1;
}

// Adds one found unit. It either joins the row of the same unit on another bus or gets a row of
// its own under its type. Only the second case raises numSistemas, so a unit seen on two buses
// counts once.
void TFrame_IdentificacionAutomatica::anadirSistemaVSS(const TDenominacionComercialPtr& den)
{
    if (!den)
        return;
    const TSistemaPtr sistema = den->getSistema();
    const TSistemaAmericanoPtr sa = americanoIdent(*den);
    const QString p = prefijoDireccion(*den);
    const QString fabricante = fabricanteDeIdent(*den);

    // The same unit seen on the other bus: a trade-name row of another protocol and the same grouping. A
    // grouping of 0 is none: such units are never taken for one another.
    if (sa && sa->getAgrupacion() > 0) {
        for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
            const FilaGridPtr fila = grid_->getObjeto(i);
            // A row that already holds a pair carries a list, so this cast gives null and the row
            // is passed over. A third trade name of the same grouping gets its own row.
            const auto otro = std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto());
            const TSistemaAmericanoPtr so = otro ? americanoIdent(*otro) : nullptr;
            // The protocols must differ: two units with one grouping on the same protocol are two
            // different units.
            if (!so || so->getIdProtocolo() == sa->getIdProtocolo() || so->getAgrupacion() != sa->getAgrupacion())
                continue;
            // The row carries both trade names until agruparSistemasVSS puts a single one in their
            // place. Until then a click on it finds nothing to diagnose.
            auto pareja = std::make_shared<TLista>();
            pareja->setElemento(otro);
            pareja->setElemento(den);
            fila->setObjeto(pareja);
            // A unit with MID 128 that joins the row of SA 0 gives "MID 128 / SA 0", followed by
            // the manufacturer and system name of the joining unit.
            fila->setValor(0, p + QStringLiteral(" / ") + prefijoDireccion(*otro) + conComaIdent(fabricante) +
                                  QStringLiteral(", ") + nombreSistemaDeIdent(*den));
            fila->setValor(1, fila->getValor(1) + QStringLiteral(" / ") + protocoloDeIdent(*den));
            fila->setValor(2, QStringLiteral("0"));
            grid_->updateObjetosTopRow(fila);
            // Leaves without counting a system and without noting a reference; the first unit of
            // the pair has done both.
            return;
        }
    }

    // A trade name without a system goes under the type with id 0, so it still gets a row.
    const int32_t idTipo = sistema ? sistema->getIdTipoSistema() : 0;
    const FilaGridPtr tipo = filaTipo(idTipo);
    // An identification of 0 has no settled trade name. The row then shows the system name with
    // the request for the user in brackets, as in "SA 0, maker, system [request]"; the other
    // values show the trade name.
    QString nombre = den->getIdentificacion() == 0
                         ? p + conComaIdent(fabricante) + QStringLiteral(", ") + nombreSistemaDeIdent(*den) + QStringLiteral(" [") +
                               interaccion() + QStringLiteral("]")
                         : p + conComaIdent(fabricante) + QStringLiteral(", ") + den->getNombre();
    auto fila = std::make_shared<FilaGrid>(idTipo, nombre);
    fila->addValor(protocoloDeIdent(*den));
    fila->addValor(QStringLiteral("0"));
    fila->addValor(QStringLiteral("-1"));
    fila->setObjeto(den);
    ++numSistemas;
    // The unit is hung on the type row before the grid is told to show it. The position of the
    // type is looked up again at this point, as rows added earlier move it.
    tipo->addChild(fila);
    grid_->cambiarEstadoObjectoSeleccionadoNewDinamico(indiceFila(tipo), fila, false);
    grid_->updateObjetosTopRow(fila);

    // Each reference is followed by a comma, so 15 and 27 give "15,27,"; whoever splits the text
    // gets an empty last part. A trade name without a system adds 0.
    const QString ref = QString::number(sistema ? sistema->getReferencia() : 0) + QLatin1Char(',');
    const int32_t ident = den->getIdentificacion();
    if (ident == 1 || ident == 2 || ident == 11 || ident == 12)
        refIdentificadas += ref;
    else
        refNoIdentificadas += ref;
}

// Builds the name of a settled unit from both its addresses: SA "0" and MID "128" give "SA 0 / MID
// 128", then the manufacturer and the name. An address that is empty is left out together with its
// label.
QString TFrame_IdentificacionAutomatica::nombreAgrupado(const TDenominacionComercial& den)
{
    const TSistemaPtr s = den.getSistema();
    const TSistemaAmericanoPtr sa = americanoIdent(den);
    const QString SA = s ? s->getSA() : QString();
    const QString MID = s ? s->getMID() : QString();
    QString q = SA.isEmpty() ? QString() : QStringLiteral("SA ") + SA;
    if (!MID.isEmpty())
        q = q.isEmpty() ? QStringLiteral("MID ") + MID : q + QStringLiteral(" / MID ") + MID;
    const QString fabricante = sa ? sa->getFabricante() : QString();
    switch (den.getIdentificacion()) {
    case 1:
        // Only this state ends with the trade name; the other named states end with the model and
        // name of the system.
        return q + conComaIdent(fabricante) + QStringLiteral(", ") + den.getNombre();
    case 2:
    case 3:
    case 4:
    case 11:
    case 12:
    case 14:
        return q + conComaIdent(fabricante) + conComaIdent(sa ? sa->getModeloSistema() : QString()) + QStringLiteral(", ") +
               (s ? s->getNombre() : QString());
    default:
        // An empty name tells agruparSistemasVSS to leave the text of the row and the trade name
        // as they are.
        return {};
    }
}

// Turns each pair into one trade name, renames the rows and ends the listing: wait closed, screen
// unlocked, first unit selected. A result of 1 is a settled row. With -8 the row is still updated,
// but the loop ends and a message follows. Any other result on a pair stops the loop at once, and
// the remaining rows stay as they were listed.
void TFrame_IdentificacionAutomatica::agruparSistemasVSS()
{
    // Stays 0 when the VSS setting is not 0: no connection is opened here and the loop runs
    // straight away.
    int32_t conexion = 0;
    if (inforAplicacionIdent().VSS == 0) {
        // The window's own connection is closed before the one for the grouping is opened.
        if (TVentanaPrincipal* v = ventana())
            v->desconectarSilencioso();
        TGestionSeleccion* s = gestionSeleccion();
        conexion = motor_.conectarVCISystemOverview ? motor_.conectarVCISystemOverview(s ? s->getRuta() : QString()) : -1;
    }
    int32_t estado = 1;
    if (conexion == 0) {
        for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
            // Looked at before each row, so a stop takes effect between two rows and not in the
            // middle of a pair.
            if (mutexSystemOverviewInProccess == 2)
                break;
            const FilaGridPtr fila = grid_->getObjeto(i);
            // Three kinds of rows come by. A single trade name needs no grouping and counts as 1.
            // A pair goes to the communication, which fills den. A type row ends with 0 and is
            // passed over below.
            TDenominacionComercialPtr den = std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto());
            int32_t r = 0;
            if (den)
                r = 1;
            else if (const auto lista = std::dynamic_pointer_cast<TLista>(fila->getObjeto()))
                r = motor_.agrupar ? motor_.agrupar(lista, den) : 0;
            if (r != 1 && r != -8) {
                if (std::dynamic_pointer_cast<TTipoSistema>(fila->getObjeto()))
                    continue;
                estado = r;
                break;
            }
            if (r == -8)
                estado = -8;
            // A good result without a trade name also ends the loop, since the lines below read
            // den.
            if (!den)
                break;
            const QString nombre = nombreAgrupado(*den);
            if (!nombre.isEmpty()) {
                // The trade name takes the new name as well as the row, because
                // ListBox_SistemaClick hands that object to the selection.
                fila->setNombre(nombre);
                fila->setValor(0, nombre);
                den->setNombre(nombre);
            }
            // The selected row may have held a pair or an old name, so the selection is set again
            // with the settled trade name and both buttons follow it.
            if (grid_->ItemIndex() == i) {
                if (TGestionSeleccion* s = gestionSeleccion())
                    s->seleccionarDenComercial(den, -1, true);
                habilitar("RoundButton_Continue", habilitarBotonContinuar());
                actualizarBotonDatosSistema();
            }
            // Puts the request for the user back, as the new name has just overwritten it. It goes
            // only on the row; the trade name stays without brackets.
            if (necesitaInteraccionIdent(*den))
                fila->setValor(0, den->getNombre() + QStringLiteral(" [") + interaccion() + QStringLiteral("]"));
            // From here on the row carries a single trade name, which is what ListBox_SistemaClick
            // and actualizarFuncionesDiagnosis look for.
            fila->setObjeto(den);
            grid_->updateObjetosTopRow(fila);
            if (r != 1)
                break;
        }
    }
    // Called whether or not a connection was opened above, so that every way out of the loop ends
    // disconnected.
    if (motor_.desconectarVCI)
        motor_.desconectarVCI();
    grid_->updateObjetosTopRow(nullptr);

    labelCab_->setText(mensajeIdent("Mensaje_SistemasDetectados") + QStringLiteral(": ") + QString::number(numSistemas));
    // Ends the wait that cargarFrameSistemaVSS began.
    if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion())
        espera->terminarEspera();
    // Must come before the click below: ListBox_SistemaClick looks at whether the grid is enabled
    // when it decides on Continue for a newly chosen unit.
    restablecerFrame();
    if (grid_->countObjetos() > 1) {
        grid_->setFocus(Qt::OtherFocusReason);
        grid_->setItemIndex(1);
        ListBox_SistemaClick();
    }
    habilitar("RoundButton_Back", true);
    if (mutexSystemOverviewInProccess == 1 && grid_->ItemIndex() > 0)
        habilitar("RoundButton_Continue", true);
    // Goes back to 0 only after the test above has read it. RoundButton_AceptarMsjClick starts an
    // OBD2 run only while it is 0.
    mutexSystemOverviewInProccess = 0;
    accion = 0;
    const int32_t vss = inforAplicacionIdent().VSS;
    // The condition comes from two places: from the grouping when the connection was opened here,
    // or from the communication layer when the VSS setting is 1.
    if ((vss == 0 && estado == -8) || (vss == 1 && motor_.getErrorNavistar && motor_.getErrorNavistar()))
        mostrarMensaje(mensajeIdent("Mensaje_ApagarMotorNavistar"), 1);
}

// --- Preparing an OBD2 scan.

void TFrame_IdentificacionAutomatica::cargarFrameSistemaOBD2()
{
    // Only prepares the run: empty list, locked screen, flags and connector. The scan itself
    // starts in RoundButton_AceptarMsjClick, once the user has accepted the warning shown last.
    prepararListado();
    const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    if (espera)
        espera->comenzarEspera(kLimiteEspera, 1, 2, false, mensajeIdent("Mensaje_OverviewProceso"));
    setUpdatesEnabled(false);
    vaciarGrid();
    forms::setVisiblePropio(grid_, true);
    botonShowAllOcultar();
    deshabilitarPantalla();
    forms::setVisiblePropio(cabecera_, true);
    habilitar("RoundButton_SystemData", false);
    habilitar("RoundButton_Continue", false);
    setUpdatesEnabled(true);
    panelEspera_->setCaption(mensajeIdent("Mensaje_OverviewProceso"));
    realizarDiagnosis = true;
    realizarBorrado = true;
    // The connector is filled in only when there is exactly one to choose; with none or several it
    // stays 0.
    conectorSO = 0;
    if (TGestionSeleccion* s = gestionSeleccion())
        if (const TListaPtr conectores = s->obtenerConectoresSystemOverview(-1); numElementosIdent(conectores) == 1)
            if (const auto c = std::dynamic_pointer_cast<TOpcion>(conectores->getElemento(0)))
                conectorSO = c->getId();
    mostrarAvisoOBD2();
}

// Shows the warning in place of the wait and locks the grid and the window's buttons, so that only
// its two buttons lead on. Both of their handlers hide the panel and enable Panel_Buttons again.
void TFrame_IdentificacionAutomatica::mostrarAvisoOBD2()
{
    TVentanaPrincipal* v = ventana();
    if (v)
        v->paneles().cerrarFormularioEspera();
    // Outside a window the height of the frame stands in for the work panel.
    const int altoWork = v && v->panelWork() ? v->panelWork()->height() : height();
    QWidget* info = v ? v->componente(QStringLiteral("Panel_Information")) : nullptr;
    // With a work panel 600 high and an information panel 40 high, this gives (600 - 384) / 2 + 40
    // - 30 = 118.
    const int top = (altoWork - panelWarning_->height()) / 2 + (info ? info->height() : 0) - 30;
    // Kept inside the frame, whatever the window's panels measure.
    panelWarning_->move((width() - panelWarning_->width()) / 2,
                        std::clamp(top, 0, std::max(0, height() - panelWarning_->height())));
    forms::setHabilitadoPropio(grid_, false);
    forms::setVisiblePropio(panelWarning_, true);
    panelWarning_->raise();
    botonAceptarMsj_->setFocus(Qt::OtherFocusReason);
    TRxFormatoTexto formato;
    formato.establecerEditor(RxRichEdit_Informacion);
    // Cleared first, because the texts are appended and would otherwise pile up each time the
    // warning is shown.
    formato.limpiarEditor();
    formato.escribirTexto(QStringLiteral("\r\n") + mensaje1, QStringLiteral("Arial"), true, false, 3, 10, 3, 1);
    formato.escribirTexto(mensaje2, QStringLiteral("Arial"), false, false, 3, 10, 2, 1);
    habilitar("Panel_Buttons", false);
}

// --- Re-enabling after a scan.

void TFrame_IdentificacionAutomatica::restablecerFrame()
{
    forms::setHabilitadoPropio(grid_, true);
    forms::setHabilitadoPropio(cabecera_, true);
    habilitar("RoundButton_Back", true);
    // Storing makes sense only with at least one unit. The VIN button also needs VINhabilitado,
    // which ListBox_SistemaClick respects too.
    habilitar("RoundButton_Store", numSistemas >= 1);
    habilitar("RoundButton_Vin", numSistemas > 0 && VINhabilitado);
    forms::setVisiblePropio(botonReset_, true);
    forms::setVisiblePropio(botonLectura_, numSistemas >= 1);
    // Comes after the buttons are shown and may move the header, so the layout below is worked out
    // last.
    actualizarFuncionesDiagnosis();
    FrameResize();
}

void TFrame_IdentificacionAutomatica::actualizarFuncionesDiagnosis()
{
    // Every trade-name row of the tree, shown or collapsed, in grid order.
    TLista lista;
    // A std::function, because the lambda calls itself by name to go down the levels. Rows that
    // still hold a pair are not trade names and add nothing to the list.
    std::function<void(const FilaGridPtr&)> recorrer = [&](const FilaGridPtr& f) {
        if (const auto d = std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()))
            lista.setElemento(d);
        for (const auto& h : f->objetosHijos)
            recorrer(h);
    };
    // Starts from the type rows only. Expanded units are rows of the grid as well, and starting
    // from them too would list them twice.
    for (int32_t i = 0; i < grid_->countObjetos(); ++i)
        if (const FilaGridPtr f = grid_->getObjeto(i); f && f->nivel == 0)
            recorrer(f);
    if (TGestionSeleccion* s = gestionSeleccion())
        s->establecerFuncionesDiagnosis(lista);
    TVentanaPrincipal* v = ventana();
    bool alto = false;
    // The information area is loaded first, as that decides whether the upper button panel is
    // visible, and the place of the header depends on it.
    if (!lista.vacia() && v) {
        v->cargarInformationArea(IDENTIFICACIONAUTOMATICA);
        alto = v->componenteVisible(QStringLiteral("Panel_BotonesSuperior"));
    }
    // In a frame of 782 x 422 the header gets 772 x 397 from y 20 with the upper buttons, and 772
    // x 412 from y 5 without them. FrameResize reads the y set here to keep the two cases apart.
    if (alto)
        cabecera_->SetBounds(5, 20, std::max(0, width() - 10), std::max(0, height() - 25));
    else
        cabecera_->SetBounds(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    FrameResize();
}

void TFrame_IdentificacionAutomatica::resetearFrame()
{
    // Only the rows and the view are reset; counters and references are cleared by prepararListado
    // or RoundButton_ResetClick.
    vaciarGrid();
    vistaOverview_ = false;
}

// --- Selecting a row.

void TFrame_IdentificacionAutomatica::ListBox_SistemaClick()
{
    // Works in three ways. An error row without children goes to seleccionarFilaError. A row
    // without a single trade name clears the selection. A unit is loaded into the selection with
    // its connections, after which the buttons are set.
    const int32_t indice = grid_->ItemIndex();
    const FilaGridPtr fila = indice >= 0 ? grid_->getObjeto(indice) : nullptr;
    const TDenominacionComercialPtr filaDen =
        fila ? std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto()) : nullptr;
    TVentanaPrincipal* v = ventana();
    TGestionSeleccion* s = gestionSeleccion();
    if (fila && fila->objetosHijos.empty() && std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(fila->getObjeto())) {
        seleccionarFilaError(indice);
        return;
    }
    if (!filaDen) {
        // A type row, a row grouping several codes, or none: nothing to diagnose.
        habilitar("RoundButton_SystemData", false);
        habilitar("RoundButton_Continue", false);
        // Touched only while it is visible, which is when it stands in the place of Continue.
        if (visibleVentana("RoundButton_TroubleShooting"))
            habilitar("RoundButton_TroubleShooting", false);
        // Clears the earlier trade name, so that no unit stays selected while the grid stands on a
        // type.
        if (s)
            s->seleccionarDenComercial(nullptr, -1, true);
        return;
    }
    if (v) {
        // Coming from an error row, Troubleshooting may be in the place of Continue. Both are
        // switched before the button bar works out its sizes.
        v->setComponenteVisible(QStringLiteral("RoundButton_Continue"), true);
        v->setComponenteVisible(QStringLiteral("RoundButton_TroubleShooting"), false);
        v->botonera().redimensionarBotonera(IDENTIFICACIONAUTOMATICA);
    }
    TAXKorvex_Truck* form = formulario();
    // A second click on the selected unit only refreshes Continue and spares the loading. With
    // accesoFAVSS set in the host the unit is loaded again every time.
    if (!(form && form->accesoFAVSS)) {
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        if (sel.DenComercialSel && sel.DenComercialSel->getId() == filaDen->getId()) {
            habilitar("RoundButton_Continue", habilitarBotonContinuar());
            return;
        }
    }
    indiceSistemaSeleccionado = indice < 0 ? 0 : indice;
    // Switched off before processEvents below, which delivers waiting clicks; a press on Back or
    // Continue would otherwise run in the middle of the loading.
    for (const char* b : {"RoundButton_Back", "RoundButton_SystemData", "RoundButton_Vin", "RoundButton_Store",
                          "RoundButton_Continue"})
        habilitar(b, false);
    const IFormularioPrincipalPtr f = formularioPrincipal();
    if (f)
        f->mostrarEspera(mensajeIdent("Mensaje_CargandoInfoSistema"), false);
    QCoreApplication::processEvents();

    TDenominacionComercialPtr den = filaDen;
    // A row with just one candidate is selected through that candidate, while the tests on
    // identification further down still use the trade name of the row.
    if (const TDenominacionComercialPtr unica = unicaCandidataIdent(*filaDen))
        den = unica;
    if (s)
        s->seleccionarDenComercial(den, -1, true);
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const bool obd2 = sel.ModeloSel && sel.ModeloSel->getId() == kIdModeloOBD2;
    // On the generic OBD2 model the connections of the selection are left as they are.
    if (s && !obd2) {
        const QString cod = codMuxVSS.trimmed();
        // A catalogue unit gets its direct connections plus the code of the scan. A negative id,
        // or a selection with esMP set, gets the code of the scan alone.
        if (den->getId() >= 0 && !sel.esMP)
            s->seleccionarConexiones(codigosConexion(s->obtenerCodMuxConexionesDirectas(den->getId()), cod));
        else
            s->seleccionarConexiones(QStringList{cod});
    }
    // During a listing the grid is locked, so Continue stays off for a click made by the code.
    const bool gridHabilitado = forms::habilitadoPropio(grid_);
    // On OBD2 an unidentified unit can be continued with; otherwise an identification of 0 keeps
    // Continue off.
    const bool continuar = obd2 ? habilitarBotonContinuar() && gridHabilitado
                                : filaDen->getIdentificacion() != 0 && habilitarBotonContinuar() && gridHabilitado;
    habilitar("RoundButton_Continue", continuar);
    actualizarBotonDatosSistema();
    if (f)
        f->cerrarEspera();
    habilitar("RoundButton_Back", true);
    habilitar("RoundButton_Store", true);
    if (VINhabilitado)
        habilitar("RoundButton_Vin", true);
}

// Adds the code of the scan when it is missing: "A" with code "B" gives "A", "B", and a list that
// already has "B" stays as it is. An empty list stays empty and does not get the code.
QStringList TFrame_IdentificacionAutomatica::codigosConexion(const QStringList& directas, const QString& codMux)
{
    QStringList r = directas;
    if (!r.isEmpty() && !r.contains(codMux))
        r << codMux;
    return r;
}

// Decides in steps, and their order matters. Manual diagnosis is enough by itself. Without it,
// diagnosis must be permitted, and then an American system must be identified. After that a VIN, a
// permitted connection or a system with a scan code will do.
bool TFrame_IdentificacionAutomatica::habilitarBotonContinuar()
{
    TGestionSeleccion* s = gestionSeleccion();
    if (!s)
        return false;
    if (s->permitirDiagnosisManual())
        return true;
    if (!s->permitirDiagnosis())
        return false;
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    if (std::dynamic_pointer_cast<TSistemaAmericano>(sel.SistemaSel)) {
        // Stands before the VIN test, so a known VIN does not let an unidentified American system
        // through.
        if (sel.DenComercialSel && sel.DenComercialSel->getIdentificacion() == 0)
            return false;
        if (sel.VINSel)
            return true;
    } else if (sel.SistemaSel && sel.VINSel) {
        return true;
    }
    if (s->permitirConexiones())
        return true;
    // The last way: the connections are not permitted as such, but the scan has left a code for
    // the selected system.
    return sel.SistemaSel && !obtenerCodMux().isEmpty();
}

// The scan is over when the list is visible and unlocked and none of the four panels is up. The
// grid alone would not tell, as a message panel opens over an unlocked grid.
bool TFrame_IdentificacionAutomatica::VSSTerminado() const
{
    return forms::visiblePropio(grid_) && forms::habilitadoPropio(grid_) && !forms::visiblePropio(panelMensaje_) &&
           !forms::visiblePropio(panelEspera_) && !forms::visiblePropio(panelWarning_) &&
           !forms::visiblePropio(panelSeleccion_);
}

// Gives one code at most. The fixed nafta code goes before the text of the selection, and an empty
// list means there is none.
QStringList TFrame_IdentificacionAutomatica::obtenerCodMux() const
{
    if (identificacionAutoNafta())
        return {QLatin1String(kCodMuxNafta)};
    const QString c = codMuxVSS.trimmed();
    return c.isEmpty() ? QStringList() : QStringList{c};
}

void TFrame_IdentificacionAutomatica::actualizarBotonDatosSistema()
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const TDenominacionComercialPtr t = sel.DenComercialSel;
    TEstadoFlujo* e = flujo();
    // Without a trade name or a window the flags and the button stay as they are.
    if (!t || !e)
        return;
    const TSistemaPtr s = sel.SistemaSel;
    const IInfoTecnicaSeleccionPtr info = infoTecnicaSeleccion();
    e->tieneDatosTecnicosSistema = info && info->existenDatosTecnicos(t);
    // The second way to technical data: when the trade name has none, the components of the system
    // for this model and manufacturer count as well.
    if (!e->tieneDatosTecnicosSistema)
        e->tieneDatosTecnicosSistema =
            info && s && info->existenComponentes(s->getIdSistemaInfo(), t->getModelo(), sel.IdFabricante);
    e->tieneEsquemaElectrico = info && info->existenEsquemasElectricos(t);
    e->tieneComunicadosTecnicosSistema = info && info->existenComunicadosTecnicosSistema(t->getId());
    // Kept in the flow state but not part of the condition for the system data button below.
    e->tieneDiagnosisManual = info && info->existeErroresDiagnosis(t->getId());
    e->tieneSintomatologiaSistema = info && s && info->existeSintomatologiaSistema(t->getModelo(), s->getId());
    habilitar("RoundButton_SystemData", e->tieneDatosTecnicosSistema || e->tieneEsquemaElectrico ||
                                            e->tieneComunicadosTecnicosSistema || e->tieneSintomatologiaSistema);
    // Called after the flags are written, so that the main form can work from the new values.
    if (const IFormularioPrincipalPtr f = formularioPrincipal())
        f->habilitarBotonSwitch();
}

// --- Messages and buttons.

void TFrame_IdentificacionAutomatica::mostrarMensaje(const QString& texto, int32_t tipo)
{
    labelMensaje_->setText(texto);
    // Type 1 offers Retry and Continue, type 2 Cancel and Accept. Another type would show a panel
    // without buttons, which the user could not close.
    forms::setVisiblePropio(botonReintentar_, tipo == 1);
    forms::setVisiblePropio(botonContinuar_, tipo == 1);
    forms::setVisiblePropio(botonCancelar_, tipo == 2);
    forms::setVisiblePropio(botonAceptar_, tipo == 2);
    // Centres the panel before it becomes visible, so it does not jump.
    FrameResize();
    forms::setVisiblePropio(panelMensaje_, true);
    panelMensaje_->raise();
}

void TFrame_IdentificacionAutomatica::RoundButton_ContinuarClick()
{
    forms::setVisiblePropio(panelMensaje_, false);
}

void TFrame_IdentificacionAutomatica::RoundButton_CancelarClick()
{
    forms::setVisiblePropio(panelMensaje_, false);
}

// Answers a message of type 2 by going on to the entry of the VIN. Back is switched off first,
// before the next screen is loaded.
void TFrame_IdentificacionAutomatica::RoundButton_AceptarClick()
{
    forms::setVisiblePropio(panelMensaje_, false);
    habilitar("RoundButton_Back", false);
    if (TVentanaPrincipal* v = ventana())
        TFlujoPantallas::de(*v).cargar("cargarFrameIntroducirVIN");
}

void TFrame_IdentificacionAutomatica::RoundButton_AceptarMsjClick()
{
    forms::setHabilitadoPropio(grid_, true);
    habilitar("Panel_Buttons", true);
    forms::setVisiblePropio(panelWarning_, false);
    // Starts the scan only when no listing is running; otherwise accepting just closes the
    // warning.
    if (mutexSystemOverviewInProccess == 0)
        realizarOverviewOBD2();
}

void TFrame_IdentificacionAutomatica::RoundButton_CancelarMsjClick()
{
    forms::setVisiblePropio(panelWarning_, false);
    habilitar("Panel_Buttons", true);
    // No scan will follow, so the mutex is released before the window goes back as if its Back
    // button had been pressed.
    if (TAXKorvex_Truck* f = formulario())
        f->liberarMutexNew();
    if (TVentanaPrincipal* v = ventana())
        v->RoundButton_BackClick();
}

// Shared by Reset and Retry. Both have taken the VCI mutex before they call it when there is a
// window.
void TFrame_IdentificacionAutomatica::empezarScanVSS(const QByteArray& codMux)
{
    TVentanaPrincipal* v = ventana();
    if (v) {
        v->mostrarMensajeEspera(3, mensajeIdent("Mensaje_Conectando") + QStringLiteral(".."));
        v->actualizarBarraProgresoConexion(1);
    }
    // Lets the wait message be painted and the first progress step appear before the scan call
    // takes over the thread.
    QCoreApplication::processEvents();
    // The connection still open in the window is closed before the scan is started.
    if (v)
        v->desconectarSilencioso();
    if (motor_.iniciarVehicleSystemScan)
        motor_.iniciarVehicleSystemScan(codMux);
}

void TFrame_IdentificacionAutomatica::RoundButton_ResetClick()
{
    TVentanaPrincipal* v = ventana();
    // Another program holding the VCI: no scan starts and the list stays as it is.
    if (v && !TFlujoPantallas::de(*v).tomarMutexVCI()) {
        v->formularioPrincipal().mostrarMensajeInformacion(mensajeIdent("Mensaje_DispositivoEnUso2"), false, false);
        return;
    }
    // Reached only with the VCI in hand, so a device in use does not cost the user the present
    // list.
    resetearFrame();
    deshabilitarPantalla();
    labelCab_->setText(mensajeIdent("Mensaje_SistemasDetectados") + QStringLiteral(": -"));
    numSistemas = 0;
    numErrores = 0;
    refIdentificadas.clear();
    refNoIdentificadas.clear();
    // No row is selected any more after the list has been emptied.
    indiceSistemaSeleccionado = -1;
    TGestionSeleccion* s = gestionSeleccion();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
    const bool obd2 = sel.ModeloSel && sel.ModeloSel->getId() == kIdModeloOBD2;
    if (!obd2) {
        if (s) {
            // Selecting a row has replaced the connections. The vehicle system scan is selected
            // again, and then the text that prepararListado kept.
            s->seleccionarVehicleSystemScan();
            s->seleccionarConexion(paramConexionVSS);
        }
        if (espera)
            espera->terminarEspera();
        // The selection is read afresh, as sel is a copy taken before the two calls above changed
        // it.
        QByteArray codMux = textoParametrosIdent(TVentanaPrincipal::seleccionActual()).toLatin1();
        // In automatic nafta identification the trade name is dropped and the fixed code replaces
        // the text just read.
        if (identificacionAutoNafta()) {
            if (s)
                s->seleccionarDenComercial(nullptr, -1, true);
            codMux = QByteArray(kCodMuxNafta);
        }
        empezarScanVSS(codMux);
        return;
    }
    // The OBD2 scan again, on the generic OBD2 model.
    if (TEstadoFlujo* e = flujo()) {
        e->tieneDatosTecnicos = false;
        e->tieneServicios = false;
    }
    // Locks the work area for the OBD2 scan. The ways out without a listing enable it again: no
    // connection, no units found and a failed scan.
    habilitar("Panel_Work", false);
    if (espera)
        espera->comenzarEspera(kLimiteEspera, 1, 2, false, mensajeIdent("Mensaje_EsperaConexion"));
    if (v)
        v->desconectarSilencioso();
    // Without a connection slot the result is -1 and is handled like a failed connection.
    const int32_t r = motor_.conectarVCIOverviewOBD2 ? motor_.conectarVCIOverviewOBD2(s ? s->getRuta() : QString()) : -1;
    if (r != 0 || !s) {
        habilitar("Panel_Work", true);
        restablecerFrame();
        return;
    }
    // Rebuilds the selection from the top, type, then make, then model, before the scan that
    // depends on it.
    s->seleccionarTipoVehiculo(1);
    s->seleccionarMarca(306);
    s->seleccionarModelo(kIdModeloOBD2);
    // The scan can succeed and still find nothing. Only a non-empty list goes on to the listing;
    // an empty one gives a message and the old screen back.
    if (motor_.systemScanOBD2 && motor_.systemScanOBD2()) {
        const TListaPtr presentes = s->obtenerDenominacionesComercialesPresentes(TGestionSeleccion::kTipoSistemaSystemScan);
        if (presentes && !presentes->vacia() && motor_.cargarSistemasOBD2) {
            motor_.cargarSistemasOBD2();
        } else {
            // Mutex and wait are released before the message, which may stay open until the user
            // answers it.
            if (TAXKorvex_Truck* f = formulario())
                f->liberarMutexNew();
            if (espera)
                espera->terminarCualquierEspera();
            // The screen is worked again once the message is answered.
            habilitar("Panel_Work", true);
            if (v)
                v->mensajeInformacion(mensajeIdent("Mensaje_SistemasPresentes0") + QStringLiteral("\r\n\r\n") +
                                          mensajeIdent("mensaje_ErrorVIN3"),
                                      false);
            restablecerFrame();
        }
    } else {
        habilitar("Panel_Work", true);
        restablecerFrame();
    }
    // Reached after a scan with units, without units or failed, but not when the connection failed
    // above.
    s->insertarSeleccionHistorialKorvex(30);
}

void TFrame_IdentificacionAutomatica::RoundButton_ReintentarClick()
{
    TVentanaPrincipal* v = ventana();
    // The mutex is taken before the message is hidden: with the device in use the question stays
    // open and can be answered again.
    if (v && !TFlujoPantallas::de(*v).tomarMutexVCI()) {
        v->formularioPrincipal().mostrarMensajeInformacion(mensajeIdent("Mensaje_DispositivoEnUso2"), false, false);
        return;
    }
    forms::setVisiblePropio(panelMensaje_, false);
    indiceSistemaSeleccionado = -1;
    // Clears the trade name of the last run; the new scan must not start with a unit selected that
    // it may not find.
    if (TGestionSeleccion* s = gestionSeleccion())
        s->seleccionarDenComercial(nullptr, -1, true);
    actualizarBotonDatosSistema();
    if (const comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion())
        espera->terminarEspera();
    forms::setHabilitadoPropio(grid_, false);
    // Uses the fixed nafta code, whatever codMuxVSS holds.
    empezarScanVSS(QByteArray(kCodMuxNafta));
}

// --- Expand and collapse.

void TFrame_IdentificacionAutomatica::RoundButton_ShowAllClick()
{
    // While units are being read the wait panel is up and the tree must not change under the run.
    if (forms::visiblePropio(panelEspera_))
        return;
    // The state is read from the caption, so the two message texts must differ in every language.
    if (botonShowAll_->Caption() == mensajeIdent("Mensaje_MostrarTodosErrores")) {
        grid_->expandirTodo();
        botonShowAllOcultar();
    } else {
        grid_->contraerTodo();
        botonShowAllMostrar();
    }
    // Expanding or collapsing moves the rows, so the row at the current index may be another one
    // now; the selection and the buttons are brought in line with it.
    ListBox_SistemaClick();
}

// Keeps the show-all button in step when single rows are opened or closed by hand. It changes to
// hide-all only when the whole tree is open, and back to show-all as soon as one row is closed.
void TFrame_IdentificacionAutomatica::AdvListGrid_SAMouseUp(Qt::MouseButton, int32_t x, int32_t y)
{
    const int32_t indice = grid_->ItemIndex();
    const FilaGridPtr fila = indice >= 0 ? grid_->getObjeto(indice) : nullptr;
    if (!fila || !std::dynamic_pointer_cast<TDenominacionComercial>(fila->getObjeto()))
        return;
    int32_t col = -1, row = -1;
    grid_->MouseToCell(x, y, col, row);
    // Only the second column matters here; clicks elsewhere leave the button as it is.
    if (col != 1)
        return;
    const QString caption = botonShowAll_->Caption();
    if (caption == mensajeIdent("Mensaje_MostrarTodosErrores") && grid_->estaExpandido())
        botonShowAllOcultar();
    else if (caption == mensajeIdent("Mensaje_OcultarTodosErrores") &&
             (grid_->estaContraidoAlguno() || grid_->estaContraidoTodo()))
        botonShowAllMostrar();
}

// A double click stands for the button that leads on: Continue when it can be used, otherwise
// Troubleshooting. If neither is both enabled and visible, nothing happens.
void TFrame_IdentificacionAutomatica::AdvListGrid_SADblClick()
{
    TVentanaPrincipal* v = ventana();
    if (!v)
        return;
    // The buttons are pressed, so that whatever their click does runs.
    if (habilitadoVentana("RoundButton_Continue") && visibleVentana("RoundButton_Continue")) {
        if (TImageButton* b = v->botonera().boton(bContinue))
            b->Click();
    } else if (habilitadoVentana("RoundButton_TroubleShooting") && visibleVentana("RoundButton_TroubleShooting"))
        if (TImageButton* b = v->botonera().boton(bTroubleShooting))
            b->Click();
}

void TFrame_IdentificacionAutomatica::Timer_CambioTimer()
{
    // Counts from 0 to 9 and starts over, ten steps, in line with the 10 passed to setImagen in
    // the constructor.
    frameAnimacion_ = frameAnimacion_ >= 9 ? 0 : frameAnimacion_ + 1;
    animacion_->setFrameIndex(frameAnimacion_);
}

// --- The host's list steps on the result grid.

int32_t TFrame_IdentificacionAutomatica::rowCount(const QString& lista) const
{
    // Names other than that of the result grid go to the base class, here and in the next four
    // methods.
    return lista == grid_->objectName() ? grid_->RowCount() : TFrameBase::rowCount(lista);
}

int32_t TFrame_IdentificacionAutomatica::fixedRows(const QString& lista) const
{
    return lista == grid_->objectName() ? grid_->FixedRows() : TFrameBase::fixedRows(lista);
}

void TFrame_IdentificacionAutomatica::setItemIndex(const QString& lista, int32_t index)
{
    if (lista == grid_->objectName())
        grid_->setItemIndex(index < 0 ? -1 : index);
    else
        TFrameBase::setItemIndex(lista, index);
}

void TFrame_IdentificacionAutomatica::clickLista(const QString& lista)
{
    if (lista == grid_->objectName())
        ListBox_SistemaClick();
    else
        TFrameBase::clickLista(lista);
}

TGridOptions TFrame_IdentificacionAutomatica::opciones(const QString& lista) const
{
    return lista == grid_->objectName() ? grid_->Options() : TFrameBase::opciones(lista);
}

// --- Geometry.

void TFrame_IdentificacionAutomatica::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

// Places everything from the current sizes and from which buttons are visible. It can be called as
// often as needed, and must be called after a button is shown or hidden.
void TFrame_IdentificacionAutomatica::FrameResize()
{
    // Keeps the y that actualizarFuncionesDiagnosis chose: 20 takes 25 off the height, 5 takes 10.
    // A new header still at y 0 is moved to 5.
    if (cabecera_->height() <= 0 || cabecera_->width() != std::max(0, width() - 10))
        cabecera_->SetBounds(5, cabecera_->y() > 0 ? cabecera_->y() : 5, std::max(0, width() - 10),
                             std::max(0, height() - (cabecera_->y() > 5 ? 25 : 10)));
    const int w = cabecera_->width();
    // The shown action buttons right-aligned in the lower half of the header, the show-all button before
    // them.
    const int yBotones = kAltoCabeceraIdent - kAltoAccionIdent - 4;
    // x runs from right to left. With a header 772 wide, Reset ends at 764 and starts at 607, and
    // the next visible button starts at 607 - 6 - 157 = 444.
    int x = w - 8;
    for (QWidget* b : {static_cast<QWidget*>(botonReset_), static_cast<QWidget*>(botonBorrar_),
                       static_cast<QWidget*>(botonLectura_), static_cast<QWidget*>(botonShowAll_)}) {
        if (!forms::visiblePropio(b))
            continue;
        x -= b->width();
        b->move(x, yBotones);
        x -= 6;
    }
    labelCab_->setGeometry(10, 4, std::max(0, w - 20), 24);
    // Gets only the width left of the last button placed; x has to be final before this line.
    labelInfoVSS_->setGeometry(10, 30, std::max(0, x - 10), 20);
    grid_->setGeometry(2, kAltoCabeceraIdent + 2, std::max(0, w - 4), std::max(0, cabecera_->height() - kAltoCabeceraIdent - 4));
    panelMensaje_->move((width() - panelMensaje_->width()) / 2, (height() - panelMensaje_->height()) / 2);
    // A visible warning stays where mostrarAvisoOBD2 put it, as that place also takes the window's
    // panels into account.
    if (!forms::visiblePropio(panelWarning_))
        panelWarning_->move((width() - panelWarning_->width()) / 2, (height() - panelWarning_->height()) / 2);
}

// --- Registration.

void registrarFrame_IdentificacionAutomatica()
{
    // May be called more than once: the explicit call and the one at load time end in a single
    // entry.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_IdentificacionAutomatica::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_IdentificacionAutomatica::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_IdentificacionAutomatica(owner); });
}

namespace {
// Initialising this constant registers the frame as soon as the program or library is loaded. The
// order of such steps between source files is not defined, so the registration must not depend on
// global objects of other files.
const bool kRegistradoIdentificacion = [] {
    registrarFrame_IdentificacionAutomatica();
    return true;
}();
} // namespace

} // namespace korvex
