/*
 * Lets the mechanic type a fault code by hand, looks it up for the chosen vehicle and leads on to
 * its help, symptoms or troubleshooting. Loading the screen stores the vehicle, lays out the entry
 * line for its entry type, then deciphers the vehicle's help document and shows its texts and
 * pictures. A search hides that document and fills the fault grid that takes its place;
 * cargarAyuda switches back. The selected row sets the help flags and the buttons, and the onward
 * actions work on the fault object held by that row. Panel visibility and controlaResize_ together
 * decide the layout, so FrameResize has to run after either of them changes.
 */
#include "screens/diagnosis/diagnosismanual/Frame_DiagnosisManual.h"

#include "screens/diagnosis/inferror/TextosError.h"
#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"

#include "catalogue/selection/Seleccion.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/UtilsTexto.h"
#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/Image32.h"
#include "techinfo/data/TipoErrorSistema.h"
#include "techinfo/services/ExistenciaInformacionTecnica.h"
#include "techinfo/services/GestionAyuda.h"
#include "techinfo/services/InformacionTecnicaErrores.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>

namespace korvex {

namespace {

// Index of the help flag among a row's values: 0 is the code, 1 the description, 2 the flag. The
// grid has only two columns, so the flag travels with the row without a column of its own.
constexpr int32_t kColAyudaDM = 2;

// The keys are Latin-1 literals; diagnosis::mensaje turns them into the text to show.
QString msgDM(const char* clave)
{
    return diagnosis::mensaje(QLatin1String(clave));
}

// Plain text is forced so that a message containing angle brackets is not taken for rich text.
QLabel* etiqueta(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setTextFormat(Qt::PlainText);
    l->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 15, true));
    return l;
}

QLineEdit* campo(QWidget* padre, const char* nombre, int32_t ancho)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->resize(ancho, 27);
    e->setFont(forms::fuentePixeles(QStringLiteral("Arial"), 15));
    // Upper case as typed.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // textEdited is emitted for user edits only, so the setText below does not call this
        // handler again.
        const QString u = t.toUpper();
        if (u != t) {
            // setText moves the cursor to the end; without restoring it, a letter typed in the
            // middle of a code would throw the cursor out of place.
            const int p = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(p);
        }
    });
    return e;
}

// Shared look of the search and paging buttons. The size of 168 by 31 goes with the BTN168
// pictures, and FrameResize and ajustarTextoBoton work from the resulting width.
TImageButton* botonImagen(QWidget* padre, const char* nombre, const TInforAplicacion& info)
{
    auto* b = new TImageButton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setStyle(Unit_ImageButton::rbImagen);
    b->setAlignment(vcl::taCenter);
    b->resize(168, 31);
    b->setColorDisabledFont(TColor(info.colorGray60));
    b->setFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 13), 0x007D4F20));
    b->setFunctionFont(botones::TFont(forms::fuentePixeles(QStringLiteral("Arial"), 8), info.colorGray150));
    b->setBackground(diagnosis::imagen(QStringLiteral("BTN168")));
    b->setBackgroundDown(diagnosis::imagen(QStringLiteral("BTN168Down")));
    b->setBackgroundDisabled(diagnosis::imagen(QStringLiteral("BTN168Dis")));
    b->setBackgroundSelected(diagnosis::imagen(QStringLiteral("BTN168Sel")));
    return b;
}

// Default decipherer of the help document. Any exception becomes an empty result, which
// cargarDocumento logs before it shows the screen without a document.
std::optional<QByteArray> descifrarConClave(const QString& ruta)
{
    try {
        return encriptacion().desencriptarArchivo(ruta);
    } catch (...) {
        return std::nullopt;
    }
}

// The line is dropped when there is no log.
void registrarLog(const QString& linea)
{
    if (TGestionLogPtr log = gestionLog())
        log->escribirLogFile(linea);
}

} // namespace

// Builds the widgets at the design size of 782 by 422 and wires the handlers. Vehicle data comes
// later through cargarFrame, so the document panels have no content yet.
TFrame_DiagnosisManual::TFrame_DiagnosisManual(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(782, 422);
    const TInforAplicacion info = diagnosis::inforAplicacion();
    colorGray60_ = uint32_t(info.colorGray60);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, forms::colorVcl(uint32_t(info.color)));
    setPalette(pal);
    // Held as a replaceable function; cargarDocumento tests it before the call, so an empty one
    // means that no document is read.
    descifrador = descifrarConClave;

    panelContenedor_ = new forms::TPanel(this);
    panelContenedor_->setObjectName(QStringLiteral("Panel_Contenedor"));
    panelContenedor_->setColor(uint32_t(info.color));
    panelContenedor_->setGeometry(0, 0, 782, 422);
    forms::setAlign(panelContenedor_, forms::alClient);

    auto cabecera = [&](QWidget* padre, const char* nombre) {
        return diagnosis::nuevaCabecera(padre, nombre, info.colorGray30, info.colorGray60);
    };

    // The entry line.
    headerNombre_ = cabecera(panelContenedor_, "NxHeaderPanel_Nombre");
    // At the design height the entry line starts at 422 - 64 = 358, which is also the height given
    // to the results panel above it.
    headerNombre_->setGeometry(5, 422 - 64, 772, 64);
    forms::setAlign(headerNombre_, forms::alBottom);
    panelCodigo_ = new forms::TPanel(headerNombre_);
    panelCodigo_->setObjectName(QStringLiteral("Panel_CodigoDiagnosis"));
    panelCodigo_->setColor(uint32_t(info.color));
    panelCodigo_->setGeometry(1, 1, 770, 62);
    forms::setAlign(panelCodigo_, forms::alClient);
    labelIntroducir_ = etiqueta(panelCodigo_, "Label_Introducir");
    combo_ = new QComboBox(panelCodigo_);
    combo_->setObjectName(QStringLiteral("ComboBox_NTipoComponente"));
    combo_->resize(97, 27);
    editCodigo_ = campo(panelCodigo_, "Edit_CodDiagManual", 108);
    labelFMI_ = etiqueta(panelCodigo_, "Label_FMI");
    labelFMI_->setText(QStringLiteral("FMI"));
    editFMI_ = campo(panelCodigo_, "Edit_CodFMI", 65);
    botonBuscador_ = botonImagen(panelCodigo_, "RoundButton_Buscador", info);
    botonBuscador_->OnClick = [this](QObject*) { RoundButton_BuscadorClick(); };
    // Enter in either field runs the same search as the button, including its check for missing
    // data.
    connect(editCodigo_, &QLineEdit::returnPressed, this, [this] { RoundButton_BuscadorClick(); });
    connect(editFMI_, &QLineEdit::returnPressed, this, [this] { RoundButton_BuscadorClick(); });
    forms::gestionarDisposicion(headerNombre_);

    // The help document: text and pictures side by side.
    headerTexto_ = cabecera(panelContenedor_, "NxHeaderPanel_TextoAyuda");
    headerTexto_->setGeometry(5, 5, 378, 348);
    QWidget* interiorTexto = diagnosis::interiorCabecera(headerTexto_, uint32_t(info.color));
    labelNoTexto_ = etiqueta(interiorTexto, "Label_NoTexto");
    labelNoTexto_->setGeometry(10, 12, 350, 24);
    richEdit_ = diagnosis::nuevoTextoLectura(interiorTexto, "RxRichEdit_ContenedorTexto", &editAux_);
    richEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    richEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    forms::gestionarDisposicion(interiorTexto);

    headerImagen_ = cabecera(panelContenedor_, "NxHeaderPanel_ImagenAyuda");
    // The two document panels mirror each other: the left one starts at 5, and the right one ends
    // at 399 + 378 = 777, 5 short of the width of 782.
    headerImagen_->setGeometry(399, 5, 378, 348);
    QWidget* interiorImagen = diagnosis::interiorCabecera(headerImagen_, uint32_t(info.color));
    labelNoImagen_ = etiqueta(interiorImagen, "Label_NoImagen");
    labelNoImagen_->setGeometry(10, 12, 350, 24);
    labelNumImagenes_ = etiqueta(interiorImagen, "Label_NumImagenes");
    labelNumImagenes_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelNumImagenes_->setGeometry(376 - 90, 2, 80, 20);
    forms::setAnchors(labelNumImagenes_, forms::akTop | forms::akRight);
    botoneraImagen_ = new forms::TPanel(interiorImagen);
    botoneraImagen_->setObjectName(QStringLiteral("Panel_BotoneraImagen"));
    botoneraImagen_->setColor(uint32_t(info.color));
    // The bar starts at 319 - 35 = 284, exactly where the picture area ends (24 + 260).
    botoneraImagen_->setGeometry(0, 319 - 35, 376, 35);
    forms::setAlign(botoneraImagen_, forms::alBottom);
    botonPrev_ = botonImagen(botoneraImagen_, "RoundButton_Prev", info);
    botonNext_ = botonImagen(botoneraImagen_, "RoundButton_Next", info);
    botonPrev_->setCaption(QStringLiteral("Anterior Imagen"));
    botonNext_->setCaption(QStringLiteral("Siguiente Imagen"));
    botonPrev_->OnClick = [this](QObject*) { RoundButton_PrevClick(); };
    botonNext_->OnClick = [this](QObject*) { RoundButton_NextClick(); };
    imagen_ = new platform::TImage32(interiorImagen);
    imagen_->setObjectName(QStringLiteral("Image32_Imagen"));
    imagen_->setScaleMode(platform::TImage32::TScaleMode::smResize);
    imagen_->setResampler(graphics32::TResampler::lanczos(graphics32::TKernelMode::kmTableNearest, 16));
    imagen_->setGeometry(0, 24, 376, 260);
    forms::setAlign(imagen_, forms::alClient);
    forms::gestionarDisposicion(interiorImagen);
    // The picture was created after this label and so lies above it in the stacking order; raising
    // the label keeps the picture count readable.
    labelNumImagenes_->raise();

    // The search result.
    panelErrores_ = new forms::TPanel(panelContenedor_);
    panelErrores_->setObjectName(QStringLiteral("Panel_Errores"));
    panelErrores_->setColor(uint32_t(info.color));
    panelErrores_->setGeometry(0, 0, 782, 358);
    forms::setAlign(panelErrores_, forms::alClient);
    headerErrores_ = cabecera(panelErrores_, "NxHeaderPanel_Errores");
    headerErrores_->setGeometry(5, 5, 772, 348);
    forms::setAnchors(headerErrores_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    grid_ = new errores::TListGridErrores(headerErrores_);
    grid_->setObjectName(QStringLiteral("ListGridErrores_Errores"));
    grid_->setGeometry(1, 28, 770, 319);
    forms::setAnchors(grid_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    grid_->setOptions(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    grid_->setDefaultRowHeight(28);
    QFont tabla(info.NombreFuente.isEmpty() ? QStringLiteral("Arial") : info.NombreFuente);
    tabla.setPixelSize(16);
    tabla.setBold(true);
    grid_->setFont(tabla);
    grid_->setFontColor(clBlack);
    grid_->setColorOther(clWhite);
    grid_->setColor(clWhite);
    grid_->setHeadColor(clWhite);
    grid_->setBorderColor(clBlack);
    grid_->setGridColor(clBlack);
    grid_->setFocusColor(info.colorAzul75);
    grid_->setFocusFontColor(clWhite);
    grid_->colorLetraCabecera = clBlack;
    grid_->setRowFocus(true);
    grid_->setDrawRectFocus(true);
    // The order of the columns must match the order of the row values written by the search: code
    // first, then description.
    grid_->anadirColumna(std::make_shared<errores::TColumna>(msgDM("Mensaje_Codigo"), errores::acCentrar,
                                                             errores::tcAjustadaTexto, 5, -1));
    grid_->anadirColumna(std::make_shared<errores::TColumna>(msgDM("Mensaje_DescripcionError"),
                                                             errores::acIzquierda, errores::tcAjustada, 5, -1));
    grid_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridErrores_ErroresClick(); };
    forms::gestionarDisposicion(headerErrores_);
    forms::gestionarDisposicion(panelErrores_);

    // The document reader: the reports' viewer, hidden; its texts and pictures are what the screen shows.
    lector_ = crearLectorVisor(this);

    // Each new layout of the container runs FrameResize, which splits the width between text and
    // pictures.
    forms::gestionarDisposicion(panelContenedor_, [this] { FrameResize(); });
    forms::gestionarDisposicion(this);
    forms::setVisiblePropio(panelErrores_, false);
    forms::realinear(this);
}

TFrame_DiagnosisManual::~TFrame_DiagnosisManual() = default;

// Takes ownership of the reader. A null one is ignored, so the reader built by the constructor
// stays in use.
void TFrame_DiagnosisManual::setLectorDocumento(std::unique_ptr<ILectorDocumentoAyuda> lector)
{
    if (lector)
        lector_ = std::move(lector);
}

// Chooses where the search looks. The system of the loaded vehicle decides; failing that, the
// system of the current selection; with neither, the classic road is taken.
bool TFrame_DiagnosisManual::caminoClasico() const
{
    const TSistemaPtr s = denComercial_ ? denComercial_->getSistema() : nullptr;
    if (s)
        return s->getConexionVieja();
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    return !sel.SistemaSel || sel.SistemaSel->getConexionVieja();
}

// 1 or less asks for the code alone, 2 for component type, code and FMI, and more than 2 for code
// and FMI. Without a vehicle the code alone is enough.
int32_t TFrame_DiagnosisManual::tipoEntrada() const
{
    return denComercial_ ? denComercial_->getDiagnosisManual() : 1;
}

// ---- Load

void TFrame_DiagnosisManual::rellenarCombo()
{
    // The types are loaded once and kept for later visits. A load that brought nothing leaves the
    // combo empty, so the next visit tries again.
    if (combo_->count() > 0)
        return;
    TListaPtr tipos;
    // A source that has been set replaces the communication service entirely, even when it returns
    // no list.
    if (fuenteTiposError) {
        tipos = fuenteTiposError();
    } else if (comunicacion::TFComunicacionPtr c = comunicacion::fComunicacionClasica()) {
        try {
            // A failed query leaves the list null; the combo then stays empty and the screen still
            // loads.
            tipos = c->obtenerTipoErrorSistemaSeleccionables();
        } catch (...) {
        }
    }
    // The id goes in as item data, and the search reads it back from there; the visible name only
    // serves the caption of the results.
    for (int32_t i = 0; tipos && i < tipos->numElementos(); ++i)
        if (const auto t = std::dynamic_pointer_cast<TTipoErrorSistema>(tipos->getElemento(i)))
            combo_->addItem(t->getNombre(), QVariant::fromValue<qlonglong>(t->getId()));
}

// Returns 1, or -1 when any step throws. The vehicle has to be stored first, because the entry
// layout and the document both depend on it.
int32_t TFrame_DiagnosisManual::cargarFrame(int32_t idModelo, const TDenominacionComercialPtr& denComercial)
{
    try {
        idModelo_ = idModelo;
        denComercial_ = denComercial;
        // Drops the faults and the selection of the previous visit, so errorActual cannot return a
        // fault that belongs to another vehicle.
        liberarFrame();
        numeroImagen_ = 0;
        mostrado = 0;
        itemIndex_ = 0;
        pantallas::habilitar(this, "RoundButton_Continue", false);
        richEdit_->clear();
        // Has to come before colocarEntrada, which selects the first entry of the combo.
        rellenarCombo();
        // The label text must be set before colocarEntrada, which measures it to place the fields
        // that follow.
        labelIntroducir_->setText(msgDM("Mensaje_IntroducirCodigoDM"));
        botonBuscador_->setCaption(msgDM("Mensaje_BuscarCodigoDM"));
        headerTexto_->setCaption(msgDM("Mensaje_TextoAyudaDM"));
        headerImagen_->setCaption(msgDM("Mensaje_ImagenesAyudaDM"));
        labelNoTexto_->setText(msgDM("Mensaje_NoTextoAyudaDM"));
        labelNoImagen_->setText(msgDM("Mensaje_NoImagenAyudaDM"));
        colocarEntrada();
        cargarDocumento();
        // Known only after cargarDocumento. With pictures F3 and F4 are shown on the paging
        // buttons and the search moves to F5; without them the search shows F3.
        const bool conImagenes = !imagenes_.empty();
        botonPrev_->setFunctionCaption(conImagenes ? QStringLiteral("F3") : QString());
        botonNext_->setFunctionCaption(conImagenes ? QStringLiteral("F4") : QString());
        botonBuscador_->setFunctionCaption(conImagenes ? QStringLiteral("F5") : QStringLiteral("F3"));
        pantallas::habilitar(this, "RoundButton_TroubleShooting", false);
        ajustarTextoBoton(botonPrev_);
        ajustarTextoBoton(botonNext_);
        editCodigo_->setFocus();
    } catch (...) {
        return -1;
    }
    return 1;
}

// Shows the fields the entry type needs, empties them and places them from left to right, centred
// in the height below the header.
void TFrame_DiagnosisManual::colocarEntrada()
{
    const int32_t tipo = tipoEntrada();
    combo_->setVisible(tipo == 2);
    labelFMI_->setVisible(tipo >= 2);
    editFMI_->setVisible(tipo >= 2);
    editCodigo_->clear();
    editFMI_->clear();
    if (tipo == 2 && combo_->count() > 0)
        combo_->setCurrentIndex(0);
    // Before the first layout the panel may have no height yet; 62 is its design height.
    const int32_t alto = panelCodigo_->height() > 0 ? panelCodigo_->height() : 62;
    const int32_t cabecera = std::max(0, headerNombre_->HeaderSize());
    // With a height of 62 and no header the centre is 31, so a field 27 high goes to 31 - 13 = 18.
    // With a header of 20 the centre is 20 + 42 / 2 = 41.
    const int32_t centro = cabecera + std::max(0, alto - cabecera) / 2;
    int32_t x = 10;
    auto colocar = [&](QWidget* w, int32_t separacion) {
        // isHidden tells whether the widget itself was hidden, even while the screen is not yet on
        // display; isVisible would be false for all of them then.
        if (w->isHidden())
            return;
        // Hidden fields leave no gap. With a label 100 wide, a visible combo starts at 10 + 100 +
        // 6 = 116 and the code at 116 + 97 + 6 = 219; with the combo hidden, the code starts at
        // 116.
        x += separacion;
        w->move(x, centro - w->height() / 2);
        x += w->width();
    };
    labelIntroducir_->adjustSize();
    labelFMI_->adjustSize();
    colocar(labelIntroducir_, 0);
    colocar(combo_, 6);
    colocar(editCodigo_, 6);
    colocar(labelFMI_, 6);
    colocar(editFMI_, 6);
    colocar(botonBuscador_, 10);
}

// Finds, deciphers and reads the vehicle's help document, then sets which panels show. Each
// failure along the way ends in the same state: no document, with both notices visible.
void TFrame_DiagnosisManual::cargarDocumento()
{
    // The state of the previous vehicle goes first; a controlaResize_ left at true would give the
    // text the full width even with pictures present.
    controlaResize_ = false;
    conDocumento_ = false;
    textos_.clear();
    imagenes_.clear();
    IInformacionTecnicaErroresPtr t = informacionTecnicaErrores();
    documentoAyuda_ = (t && denComercial_) ? t->obtenerAyudaDiagnosisManualKorvex(denComercial_->getId()) : nullptr;
    std::optional<QByteArray> contenido;
    if (documentoAyuda_) {
        // A folder set on the screen takes precedence; the configured path is used only when it is
        // empty.
        QString carpeta = carpetaInstalacion;
        if (carpeta.isEmpty())
            if (TConfiguracion* h = TConfiguracion::instancia())
                carpeta = h->getPath();
        // The stored name stays inside the installation's document folder (whose name the installations
        // spell in two ways: it is looked up as a component of the name).
        const QString nombre = documentoAyuda_->getRuta();
        // A name accepted as a plain name is looked up below the document folder; any other is
        // resolved as it stands against the installation folder. The resolver decides whether it
        // was found and gives the reason when it was not.
        const TRutaContenido ruta =
            TRutaContenido::nombreAceptable(nombre)
                ? TRutaContenido::resolver(carpeta, QStringLiteral("DfilesB\\") + nombre)
                : TRutaContenido::resolver(carpeta, nombre);
        if (!ruta.encontrada())
            registrarLog(QStringLiteral("Manual diagnosis document not shown: ") + ruta.motivo());
        else if (descifrador)
            contenido = descifrador(ruta.ruta());
        // Logs only the case where the file was found but gave no content; a path that was not
        // found has already been logged above.
        if (ruta.encontrada() && !contenido)
            registrarLog(QStringLiteral("Manual diagnosis document not deciphered: ") + documentoAyuda_->getRuta());
    }
    // The order matters: the texts and pictures may be asked of the reader only after it has
    // loaded this content.
    if (contenido && lector_ && lector_->cargar(*contenido)) {
        conDocumento_ = true;
        textos_ = lector_->textos();
        // A picture that does not decode is left out of the paging.
        for (QByteArray b : lector_->imagenes()) {
            const QImage i = TUtils::streamABitmap(b, false);
            if (!i.isNull())
                imagenes_.push_back(i);
        }
    }
    if (conDocumento_) {
        richEdit_->show();
        imagen_->show();
        editAux_->show();
        forms::setVisiblePropio(headerTexto_, !textos_.isEmpty());
        forms::setVisiblePropio(headerImagen_, !imagenes_.empty());
        // Paging needs two pictures; with a single one the bar and the count stay hidden.
        const bool paginas = imagenes_.size() >= 2;
        forms::setVisiblePropio(botoneraImagen_, paginas);
        labelNumImagenes_->setVisible(paginas);
        botonNext_->setEnabled(paginas);
        // Tells FrameResize that the text panel has no neighbour and may take the whole width.
        if (imagenes_.empty())
            controlaResize_ = true;
        // Paging starts at the first picture, so there is nothing before it.
        botonPrev_->setEnabled(false);
        richEdit_->setPlainText(ensamblarTextos(textos_).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        labelNoTexto_->setVisible(textos_.isEmpty());
        labelNoImagen_->setVisible(imagenes_.empty());
        if (!imagenes_.empty())
            mostrarImagen(0);
    } else {
        // Without a document both panels appear, each with its notice. This differs from a
        // document that lacks texts or pictures, where the empty panel is hidden.
        forms::setVisiblePropio(headerTexto_, true);
        forms::setVisiblePropio(headerImagen_, true);
        forms::setVisiblePropio(botoneraImagen_, false);
        labelNumImagenes_->setVisible(false);
        forms::setVisiblePropio(panelErrores_, false);
        imagen_->Clear();
        imagen_->hide();
        richEdit_->hide();
        editAux_->hide();
        labelNoTexto_->setVisible(true);
        labelNoImagen_->setVisible(true);
    }
    // Runs last, since the layout depends on the visibility and on controlaResize_ as set above.
    FrameResize();
}

// Joins the pieces of text without separators; a piece that is a single space stands for a break.
// The first blank of a run gives two line breaks and each further one gives one more: A, blank, B
// has two breaks between A and B, and A, blank, blank, B has three.
QString TFrame_DiagnosisManual::ensamblarTextos(const QStringList& textos)
{
    QString r;
    bool anteriorBlanco = false;
    bool inicio = true;
    for (const QString& t : textos) {
        if (t == QLatin1String(" ")) {
            r += (inicio || !anteriorBlanco) ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\n");
            anteriorBlanco = true;
        } else {
            r += t;
            anteriorBlanco = false;
        }
        inicio = false;
    }
    return r;
}

// Returns a copy of the picture with a three-line frame on a white ground: 100 by 50 becomes 105
// by 56. The picture starts at (3, 3), inside the three lines.
QImage TFrame_DiagnosisManual::enmarcarImagen(const QImage& imagen, uint32_t colorGray60)
{
    QImage r(imagen.width() + 5, imagen.height() + 6, QImage::Format_ARGB32_Premultiplied);
    r.fill(Qt::white);
    QPainter p(&r);
    p.drawImage(3, 3, imagen);
    // Subtracts channel by channel and stops at 0, so a dark channel does not borrow from its
    // neighbour: 0x60 - 0x20 gives 0x40, and 0x10 - 0x20 gives 0.
    auto menos = [](uint32_t c, uint32_t d) {
        uint32_t out = 0;
        for (int s = 0; s < 24; s += 8) {
            const int32_t v = int32_t((c >> s) & 0xFF) - int32_t((d >> s) & 0xFF);
            out |= uint32_t(std::max(0, v)) << s;
        }
        return forms::colorVcl(out);
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(menos(colorGray60, 0x202020));
    // A rectangle drawn with a one-pixel pen covers one pixel more than its width and height,
    // hence the - 1 to stay inside the image.
    p.drawRect(0, 0, r.width() - 1, r.height() - 1);
    p.setPen(menos(colorGray60, 0x404040));
    p.drawRect(1, 1, r.width() - 3, r.height() - 3);
    p.setPen(Qt::black);
    p.drawRect(2, 2, r.width() - 5, r.height() - 5);
    return r;
}

// Shows the picture with the zero-based index i and keeps it as the current one; an index out of
// range changes nothing. The paging buttons are left to the callers.
void TFrame_DiagnosisManual::mostrarImagen(int32_t i)
{
    if (i < 0 || i >= int32_t(imagenes_.size()))
        return;
    numeroImagen_ = i;
    imagen_->setImagen(enmarcarImagen(imagenes_[size_t(i)], colorGray60_));
    // The count is shown from 1: index 0 of three pictures reads 1/3.
    labelNumImagenes_->setText(QString::number(i + 1) + QLatin1Char('/') + QString::number(imagenes_.size()));
}

void TFrame_DiagnosisManual::RoundButton_NextClick()
{
    // The check does not rely on the button being disabled, so a call at the last picture or with
    // no pictures has no effect.
    if (numeroImagen_ + 1 >= int32_t(imagenes_.size()))
        return;
    imagen_->Clear();
    mostrarImagen(numeroImagen_ + 1);
    // With three pictures, going from index 1 to 2 makes this 3 < 3, and the button goes off at
    // the last one.
    botonNext_->setEnabled(numeroImagen_ + 1 < int32_t(imagenes_.size()));
    botonPrev_->setEnabled(true);
}

void TFrame_DiagnosisManual::RoundButton_PrevClick()
{
    if (numeroImagen_ <= 0)
        return;
    imagen_->Clear();
    mostrarImagen(numeroImagen_ - 1);
    // Goes off on reaching index 0. There is then at least one picture ahead, so Next can be
    // enabled without a check.
    botonPrev_->setEnabled(numeroImagen_ > 0);
    botonNext_->setEnabled(true);
}

void TFrame_DiagnosisManual::ajustarTextoBoton(TImageButton* b)
{
    // A caption wider than the button's inside: 10 points on two lines, 8 when that is not enough.
    const int32_t interior = b->width() - 20;
    if (TUtilsTexto::anchoTexto(b->Font().font, b->Caption()) <= interior)
        return;
    // Works on a copy, which keeps the colour and the rest of the font; only the size changes.
    botones::TFont nueva = b->Font();
    nueva.font.setPointSize(10);
    b->setWordWrap(true);
    // Measured at 10 points against the room of both lines together.
    if (TUtilsTexto::anchoTexto(nueva.font, b->Caption()) > 2 * interior)
        nueva.font.setPointSize(8);
    b->setFont(nueva);
    b->setSelectedFont(nueva);
}

// Divides the container between the document panels and centres the paging buttons. Called on a
// resize and after changes of visibility.
void TFrame_DiagnosisManual::FrameResize()
{
    forms::realinear(panelContenedor_);
    const int32_t mitad = panelContenedor_->width() / 2;
    const int32_t alto = std::max(0, panelContenedor_->height() - 10 - headerNombre_->height());
    // Text shown with pictures present (true against false) gives two halves; text shown without
    // pictures (true against true) gives the text the full width.
    if (forms::visiblePropio(headerTexto_) != controlaResize_) {
        // At a width of 782 the half is 391: the text spans 5 to 386 and the pictures 396 to 777.
        // The height is 422 - 10 - 64 = 348.
        headerTexto_->setGeometry(5, 5, std::max(0, mitad - 10), alto);
        headerImagen_->setGeometry(mitad + 5, 5, std::max(0, mitad - 10), alto);
    } else {
        headerTexto_->setGeometry(5, 5, std::max(0, panelContenedor_->width() - 10), alto);
    }
    // In a bar 376 wide the middle is 188, so the buttons start at 188 - 168 - 15 = 5 and at 203,
    // with 30 between them.
    const int32_t barra = botoneraImagen_->width() / 2;
    botonPrev_->move(barra - botonNext_->width() - 15, 2);
    botonNext_->move(barra + 15, 2);
    update();
}

// ---- Search

void TFrame_DiagnosisManual::RoundButton_BuscadorClick()
{
    // Continue belongs to a selected fault; it stays off until the result of this search selects
    // one that has help.
    pantallas::habilitar(this, "RoundButton_Continue", false);
    const QString codigo = editCodigo_->text().trimmed();
    const int32_t tipo = tipoEntrada();
    const QString fmi = tipo >= 2 ? editFMI_->text().trimmed() : QString();
    // The code is always required, the FMI only for the entry types that show its field.
    const bool completa = !codigo.isEmpty() && (tipo <= 1 || !fmi.isEmpty());
    IFormularioPrincipalPtr f = formularioPrincipal();
    if (!completa) {
        if (f)
            f->mostrarMensajeInformacion(msgDM("Mensaje_FaltanDatos"), false, false);
        return;
    }
    // -1 stands for no component type: another entry type, or nothing selected in the combo.
    const int32_t tipoComponente = tipo == 2 && combo_->currentIndex() >= 0 ? combo_->currentData().toInt() : -1;
    const int32_t idDen = denComercial_ ? denComercial_->getId() : -1;
    TListaPtr lista;
    try {
        // Both roads take the same four arguments and return a list of faults, so the rest of the
        // search does not depend on the road.
        if (caminoClasico()) {
            if (IInformacionTecnicaErroresPtr t = informacionTecnicaErrores())
                lista = t->obtenerErroresDiagnosis(idDen, codigo, fmi, tipoComponente);
        } else {
            lista = TFDiagDATA_COM::obtenerErrorDiagnosisManual(idDen, codigo, fmi, tipoComponente);
        }
    } catch (...) {
        // A failed query is treated like one that found nothing: the mechanic gets the same
        // message.
        lista.reset();
    }
    if (!lista || lista->numElementos() == 0) {
        if (f)
            f->mostrarMensajeInformacion(msgDM("Mensaje_ErrorIncorrecto"), false, false);
        // Returns before the grid is touched, so an earlier result stays on display.
        return;
    }
    listaErrores_ = lista;
    grid_->borrarObjetos();
    forms::setVisiblePropio(headerErrores_, true);
    // The document panels share the area with the results; cargarAyuda brings them back.
    forms::setVisiblePropio(headerTexto_, false);
    forms::setVisiblePropio(headerImagen_, false);
    codigoDM_.clear();
    if (tipo == 2)
        codigoDM_ = combo_->currentText() + QLatin1Char(' ');
    // Builds the caption from what was typed, for example code 12 with FMI 3 gives "12 FMI 3",
    // with the component type in front for entry type 2.
    codigoDM_ += editCodigo_->text();
    if (!editFMI_->text().isEmpty())
        codigoDM_ += QStringLiteral(" FMI ") + editFMI_->text();
    headerErrores_->setCaption(codigoDM_);

    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const int32_t idSistema = sel.SistemaSel ? sel.SistemaSel->getId() : 0;
    // The model of the current selection wins; the one given to cargarFrame is the fallback.
    const int32_t modeloSel = sel.DenComercialSel ? sel.DenComercialSel->getModelo() : idModelo_;
    IGestionAyudaPtr ayuda = gestionAyuda();
    IInformacionTecnicaErroresPtr t = informacionTecnicaErrores();
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        const auto e = std::dynamic_pointer_cast<TErrorDiagnosis>(lista->getElemento(i));
        if (!e)
            continue;
        // The row keeps the position in the list, and the code becomes its value 0.
        auto fila = std::make_shared<errores::TObjetoGridSimple>(i, e->getCodigoErrorSIMPLE());
        QString d = diagnosis::descripcionErrorClasico(*e, false);
        if (e->getLargaDuracion())
            d += diagnosis::marcaLargaDuracion();
        // Puts the labels of the fault type on a line of their own, below the description.
        if (e->getComponente() && e->getTipo())
            d += QStringLiteral("\r\n");
        if (const TOpcionErrorPtr tp = e->getTipo())
            for (const QString& et : tp->getEtiquetas())
                d += QLatin1Char(' ') + et;
        fila->addValor(d);
        bool conAyuda = ayuda && ayuda->existeAyudaError(e->getNTipoDeComponente(), e->getTipoDeComponente(),
                                                         e->getFMI(), -1, -1, -1);
        // The fixed coded fault is tried only when the normal help search found nothing; it counts
        // as having help if the system has main components.
        if (!conAyuda && diagnosis::esErrorAyudaFija(*e) && t) {
            const TListaPtr principales = t->obtenerComponentesPrincipales(idSistema, modeloSel, sel.IdFabricante);
            conAyuda = principales && principales->numElementos() > 0;
        }
        // Kept as text because the row values are text; the click handler compares it with "1" and
        // valorFilaActual turns it into a number.
        fila->addValor(conAyuda ? QStringLiteral("1") : QStringLiteral("0"));
        // The row carries the fault itself; the click handler and errorActual take it back from
        // here.
        fila->setObjeto(e);
        grid_->anadirObjeto(fila, true, -1);
    }
    grid_->updateObjetos();
    grid_->setTopRow(1);
    if (grid_->RowCount() > 1 && grid_->countObjetos() > 0) {
        forms::setVisiblePropio(panelErrores_, true);
        grid_->show();
        forms::realinear(panelContenedor_);
        grid_->setItemIndex(0);
        // Called directly so that the first fault sets the help flags and the buttons without
        // waiting for a click.
        ListGridErrores_ErroresClick();
        grid_->setFocus();
    }
}

void TFrame_DiagnosisManual::ListGridErrores_ErroresClick()
{
    // Stored before the row is checked; errorActual reads the fault through this index from now
    // on.
    idError_ = grid_->ItemIndex();
    const errores::TObjetoGridSimplePtr fila = grid_->getObjeto(idError_);
    const auto e = fila ? std::dynamic_pointer_cast<TErrorDiagnosis>(fila->getObjeto()) : nullptr;
    if (!e)
        return;
    const bool conAyuda = fila->getValor(kColAyudaDM) == QLatin1String("1");
    pantallas::habilitar(this, "RoundButton_Continue", conAyuda);
    // Cleared first, so nothing of the previously selected fault remains if a service is not
    // available.
    tipoAyudaError_ = 0;
    tieneSintomatologia_ = false;
    tieneComunicadoTrouble_ = false;
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    const int32_t sistema = sel.SistemaSel ? sel.SistemaSel->getId() : 0;
    const int32_t modelo = sel.DenComercialSel ? sel.DenComercialSel->getModelo() : idModelo_;
    // The results are written into the fault object, which the onward screens receive.
    if (IExistenciaInformacionTecnicaPtr x = existenciaInformacionTecnica()) {
        e->setTipoTroubleShootingError(
            x->existeTroubleShooting(sistema, e->getNTipoDeComponente(), e->getTipoDeComponente(), modelo));
        // The second query passes the fixed type number 6 and puts the FMI in the place of the
        // component type.
        if (!e->getFMI().isEmpty())
            e->setTipoTroubleShootingFmi(x->existeTroubleShooting(sistema, 6, e->getFMI(), modelo));
    }
    if (IInformacionTecnicaErroresPtr t = informacionTecnicaErrores())
        e->setIdSintomatologia(t->obtenerIdSintomatologiaError(sistema, e->getTipoDeComponente()));
    // An id of 0 or below means the fault has no symptoms.
    tieneSintomatologia_ = e->getIdSintomatologia() > 0;
    tieneComunicadoTrouble_ = e->getTroubleShooting();
    const bool otros = tieneSintomatologia_ || tieneComunicadoTrouble_;
    // 1 is help only, 2 symptoms or troubleshooting only, 3 both and 0 none. A fault with help and
    // symptoms gives 3, which enables both buttons.
    tipoAyudaError_ = conAyuda && otros ? 3 : conAyuda ? 1 : otros ? 2 : 0;
    pantallas::habilitar(this, "RoundButton_TroubleShooting", tipoAyudaError_ == 2 || tipoAyudaError_ == 3);
}

// The help flag of the selected row as 1 or 0. Empty when there is no row or the results panel is
// hidden, which keeps "no fault on display" apart from "fault without help".
std::optional<int32_t> TFrame_DiagnosisManual::valorFilaActual() const
{
    const errores::TObjetoGridSimplePtr fila = grid_->getObjeto(grid_->ItemIndex());
    if (!fila || grid_->countObjetos() == 0 || !forms::visiblePropio(panelErrores_))
        return std::nullopt;
    return fila->getValor(kColAyudaDM).toInt();
}

// The fault of the last handled selection, or null when nothing is selected or the row no longer
// exists. The onward actions start from it.
TObjectPtr TFrame_DiagnosisManual::errorActual() const
{
    if (idError_ < 0)
        return nullptr;
    const errores::TObjetoGridSimplePtr fila = grid_->getObjeto(idError_);
    return fila ? fila->getObjeto() : nullptr;
}

// ---- Continue, Back, symptoms

void TFrame_DiagnosisManual::siguiente()
{
    const auto e = std::dynamic_pointer_cast<TErrorDiagnosis>(errorActual());
    TVentanaPrincipal* v = pantallas::ventana(this);
    // Without a selected fault or a window there is nowhere to go, and the call has no effect.
    if (!e || !v)
        return;
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    TFlujoPantallas::de(*v).cargarAyudaError(idModelo_, sel.SistemaSel ? sel.SistemaSel->getId() : 0,
                                            e->getNTipoDeComponente(), e->getTipoDeComponente(), e->getFMI(),
                                            e->getCodigoError(), e);
}

// 1 opens the symptom steps of the selected fault and 2 its troubleshooting; other values do
// nothing.
void TFrame_DiagnosisManual::SintomatologiaTroubleShooting(int32_t parametro)
{
    const auto e = std::dynamic_pointer_cast<TErrorDiagnosis>(errorActual());
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!e || !v)
        return;
    if (parametro == 1) {
        if (TGestionSeleccion* g = gestionSeleccion())
            g->setModuloInfoSel(QStringLiteral("GC"));
        comunicacion::TGestionEsperaPtr espera = comunicacion::esperaComunicacion();
        if (espera)
            espera->comenzarEspera(kTicksEsperaSintomas, 1, kErrorEsperaSintomas, false, msgDM("Mensaje_Espera"));
        // Lets the pending events run, so the wait message can be painted before the query holds
        // up the interface thread.
        QCoreApplication::processEvents();
        IInformacionTecnicaErroresPtr t = informacionTecnicaErrores();
        listaPasos_ = t ? t->obtenerPasosSintomatologia(e->getIdSintomatologia(), idModelo_, true) : nullptr;
        // The wait ends before the next screen opens, whether or not steps were found.
        if (espera)
            espera->terminarEspera();
        if (listaPasos_ && listaPasos_->numElementos() > 0)
            TFlujoPantallas::de(*v).cargarPasosSintomatologia(listaPasos_, 2);
    } else if (parametro == 2) {
        if (TGestionSeleccion* g = gestionSeleccion())
            g->setModuloInfoSel(QStringLiteral("CT"));
        // A load that returns -1 sends the window back to the previous screen.
        if (TFlujoPantallas::de(*v).cargarTroubleShooting(e) == -1)
            v->anteriorFrame();
    }
}

// Empties the result and the selection but keeps the loaded document, which only cargarDocumento
// replaces.
void TFrame_DiagnosisManual::liberarFrame()
{
    grid_->borrarObjetos();
    idError_ = -1;
    forms::setVisiblePropio(panelErrores_, false);
}

// Goes back from the search result to the help document. The picture panel returns if there are
// pictures, or if there is no document at all, since it then carries the notice.
void TFrame_DiagnosisManual::cargarAyuda()
{
    forms::setVisiblePropio(headerImagen_, !imagenes_.empty() || !conDocumento_);
    forms::setVisiblePropio(headerTexto_, true);
    forms::setVisiblePropio(panelErrores_, false);
    pantallas::habilitar(this, "RoundButton_Continue", false);
    // The text panel has just become visible again, so the division of the width has to be worked
    // out anew.
    FrameResize();
}

void registrarFrame_DiagnosisManual()
{
    // Makes repeated calls harmless: the function can be called explicitly as well as by the
    // static initialiser below.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_DiagnosisManual::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_DiagnosisManual::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_DiagnosisManual(owner); });
}

namespace {
// Its initialiser registers the screen during static initialisation; the constant's value itself
// carries no information.
const bool kRegistradoDiagnosisManual = [] {
    registrarFrame_DiagnosisManual();
    return true;
}();
} // namespace

} // namespace korvex
