/*
 * Shows technical data or components as a list on the left and the details of the selected entry
 * as rows of text, links and pictures in a viewer. cargarFrame and cargarFrameComponentes set the
 * mode and pass their entries to llenarLista, which selects one and runs the click handler; that
 * handler rebuilds the viewer through mostrarSeccion or mostrarComponente. tipoDatoTecnico_
 * decides the mode: when set, the entries are its sections, otherwise the stored components. Rows
 * carry the object they came from, and clicks on pictures and links work from it.
 * cargarInformacion covers the whole screen with a component's note until another load or
 * liberarFrame.
 */
#include "techinfo/screens/DATOSTECNICOS/Frame_TechnicalData.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/menus/MenusInformacionTecnica.h"
#include "techinfo/screens/ApoyoInformacionTecnica.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/HiloReSample.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/utils/RutaContenido.h"
#include "foundation/utils/Unit_Utils.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextEdit>

namespace korvex {

namespace {

// Widths in pixels of the columns that colocar sets side by side. With the list shown the viewer
// starts at 1 + 25 + 201 + 3 = 230, with the list hidden at 1 + 25 = 26.
constexpr int32_t kAnchoSecciones = 201;
constexpr int32_t kAnchoSplitter = 3;
constexpr int32_t kAnchoPestana = 25;

// Changes the letters a to z and nothing else, by their distance of 32 in the code table ('a' 97
// becomes 'A' 65). Accented letters stay as they are, so in a search "é" and "É" count as
// different.
QString mayusculasAZ(const QString& t)
{
    QString r = t;
    for (auto& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// The list mixes two types without a common accessor for the name, so the type is found by
// casting. Null or any other type gives an empty text.
QString nombreEntrada(const TObjectPtr& o)
{
    if (auto c = std::dynamic_pointer_cast<TComponente>(o))
        return c->getNombreTotal();
    if (auto s = std::dynamic_pointer_cast<TSeccion>(o))
        return s->getNombre();
    return QString();
}

// The -1 for null or another type is also the value that llenarLista reads as "nothing to select",
// so such an entry is not picked by its id.
int32_t idEntrada(const TObjectPtr& o)
{
    if (auto c = std::dynamic_pointer_cast<TComponente>(o))
        return c->getId();
    if (auto s = std::dynamic_pointer_cast<TSeccion>(o))
        return s->getID();
    return -1;
}

// Null elements are kept, so positions match those in the list; callers cast each element and skip
// what does not fit. A null list gives an empty vector.
std::vector<TObjectPtr> elementos(const TListaPtr& l)
{
    std::vector<TObjectPtr> r;
    if (l)
        for (int32_t i = 0; i < l->numElementos(); ++i)
            r.push_back(l->getElemento(i));
    return r;
}

} // namespace

TFrame_TechnicalData::TFrame_TechnicalData(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(784, 424);
    setAutoFillBackground(true);
    TConfiguracion* h = TConfiguracion::instancia();
    info_ = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TUtils::aQColor(info_.color ? info_.color : 0xFFFFFF));
    setPalette(pal);

    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_TechnicalData"));
    pantallas::vestirCabecera(cabecera_);

    panelSecciones_ = new QWidget(cabecera_);
    panelSecciones_->setObjectName(QStringLiteral("Panel_Secciones"));
    auto* boton = new TImageButton(panelSecciones_);
    boton->setObjectName(QStringLiteral("RoundButton_Search"));
    boton->setStyle(Unit_ImageButton::rbImagen);
    boton->setBackground(pantallas::bitmap(QStringLiteral("BTN130H25")));
    boton->setBackgroundDown(pantallas::bitmap(QStringLiteral("BTN130H25Down")));
    boton->setBackgroundDisabled(pantallas::bitmap(QStringLiteral("BTN130H25Dis")));
    boton->setBackgroundSelected(pantallas::bitmap(QStringLiteral("BTN130H25Sel")));
    boton->setFunctionCaption(QStringLiteral("F8"));
    boton->setCaption(mensaje("Mensaje_Buscar"));
    boton->OnClick = [this](QObject*) { RoundButton_SearchClick(); };
    botonBuscar_ = boton;
    editSeccion_ = new QLineEdit(panelSecciones_);
    editSeccion_->setObjectName(QStringLiteral("Edit_Seccion"));
    // Lets eventFilter see the keys typed here, so that Enter starts the search.
    editSeccion_->installEventFilter(this);
    lista_ = pantallas::nuevaLista(panelSecciones_, "ListGridSimple_Secciones");
    lista_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    lista_->setEfectoArbol(true);
    lista_->OnClick = [this](TDiagnosisCustomGrid*) { ListGridSimple_SeccionesClick(); };

    splitter_ = new QWidget(cabecera_);
    splitter_->setObjectName(QStringLiteral("RxSplitter1"));
    pestana_ = new QPushButton(cabecera_);
    pestana_->setObjectName(QStringLiteral("AdvTabSheet_DatosTecnicos"));
    pestana_->setFocusPolicy(Qt::NoFocus);
    connect(static_cast<QPushButton*>(pestana_), &QPushButton::clicked, this,
            [this] { AdvTabSheet_DatosTecnicosClick(); });

    panelVisor_ = new QWidget(cabecera_);
    panelVisor_->setObjectName(QStringLiteral("Panel_VisorDatosTecnicos"));
    visor_ = new TVisor_DatosTecnicos(panelVisor_);
    visor_->setObjectName(QStringLiteral("Visor_DatosTecnicos"));
    // The viewer is given the address of a member of this frame, not a container of its own.
    visor_->setPictureContainer(&imagenes_);
    TListGrid_DatosTecnicos* g = visor_->ListGrid_DatosTecnicos();
    g->setObjectName(QStringLiteral("ListGrid_DatosTecnicos"));
    g->IconHipervinculo = pantallas::bitmap(QStringLiteral("ImagenHipervinculo"));
    // The grid passes back the object stored in the clicked row. The handlers work from that
    // object alone, so a row added without the right object does nothing when clicked.
    g->OnClickImagen = [this](TListGrid_DatosTecnicos*, const TObjectPtr& objeto, int32_t, int32_t, int32_t) {
        clickImagen(objeto);
    };
    g->OnClickHipervinculo = [this](TListGrid_DatosTecnicos*, TObjetoDatosTecnicos*, const TObjectPtr& objeto,
                                    int32_t, int32_t, int32_t, const QString&) { clickHipervinculo(objeto); };

    // A child of the frame and not of cabecera_, because cargarInformacion hides cabecera_ while
    // this panel is shown.
    panelInformacion_ = new QWidget(this);
    panelInformacion_->setObjectName(QStringLiteral("Panel_Informacion"));
    cabeceraInformacion_ = new THeaderPanel(panelInformacion_);
    cabeceraInformacion_->setObjectName(QStringLiteral("NxHeaderPanel_Informacion"));
    pantallas::vestirCabecera(cabeceraInformacion_);
    richInformacion_ = new QTextEdit(cabeceraInformacion_);
    richInformacion_->setObjectName(QStringLiteral("RxRichEdit_Informacion"));
    richInformacion_->setReadOnly(true);
    richInformacion_->setAcceptRichText(false);
    richInformacion_->setFrameShape(QFrame::NoFrame);
    richInformacion_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richInformacion_->setFocusPolicy(Qt::NoFocus);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    richInformacion_->setFont(f);
    editAux_ = new QLineEdit(panelInformacion_);
    editAux_->setObjectName(QStringLiteral("Edit_Aux"));
    editAux_->setGeometry(0, 0, 1, 1);
    editAux_->lower();
    panelInformacion_->hide();
    // Has to come last: colocar places the widgets created above and does not check them for null.
    colocar();
}

TFrame_TechnicalData::~TFrame_TechnicalData() = default;

QString TFrame_TechnicalData::mensaje(const char* clave) const
{
    return pantallas::mensaje(QLatin1String(clave));
}

void TFrame_TechnicalData::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

// Places the widgets from left to right, with x as the next free column. In a frame of 784 by 424
// the viewer gets 784 - 230 - 1 = 553 pixels beside the list and 757 without it, and a height of
// 424 - 30 - 1 = 393. It has to run after each change of size or of listaOculta_.
void TFrame_TechnicalData::colocar()
{
    const QRect r = rect();
    cabecera_->setGeometry(r);
    panelInformacion_->setGeometry(r);
    cabeceraInformacion_->setGeometry(QRect(0, 0, r.width(), r.height()));
    richInformacion_->setGeometry(QRect(1, 30, std::max(0, r.width() - 2), std::max(0, r.height() - 31)));
    const int32_t arriba = 30;
    const int32_t alto = std::max(0, r.height() - arriba - 1);
    int32_t x = 1;
    pestana_->setGeometry(x, arriba, kAnchoPestana, 100);
    x += kAnchoPestana;
    // The hidden list and splitter keep their old geometry and take no width, so the viewer moves
    // left into their place.
    if (!listaOculta_) {
        panelSecciones_->setGeometry(x, arriba, kAnchoSecciones, alto);
        // In the 201-pixel panel the button starts at 66 and is 130 wide, which leaves 5 pixels at
        // the right. The edit starts at 5 and is 56 wide, so there are 5 pixels between the two.
        botonBuscar_->setGeometry(kAnchoSecciones - 135, 5, 130, 25);
        editSeccion_->setGeometry(5, 5, kAnchoSecciones - 145, 25);
        lista_->setGeometry(0, 35, kAnchoSecciones, std::max(0, alto - 35));
        x += kAnchoSecciones;
        splitter_->setGeometry(x, arriba, kAnchoSplitter, alto);
        x += kAnchoSplitter;
    }
    panelVisor_->setGeometry(x, arriba, std::max(0, r.width() - x - 1), alto);
    visor_->setGeometry(0, 0, panelVisor_->width(), panelVisor_->height());
}

bool TFrame_TechnicalData::eventFilter(QObject* o, QEvent* e)
{
    if (o == editSeccion_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            RoundButton_SearchClick();
            // Returning true ends the key press here, so neither the edit nor a parent widget acts
            // on the same Enter.
            return true;
        }
    }
    return TFrameBase::eventFilter(o, e);
}

bool TFrame_TechnicalData::listaVisible() const
{
    return !listaOculta_;
}

bool TFrame_TechnicalData::informacionVisible() const
{
    // isHidden tells the panel's own state. isVisible would also be false while the frame itself
    // is not on screen.
    return !panelInformacion_->isHidden();
}

QString TFrame_TechnicalData::textoInformacion() const
{
    return richInformacion_->toPlainText();
}

void TFrame_TechnicalData::mostrarLista(bool visible)
{
    // The flag is set before colocar, which reads it to decide whether the list takes up any
    // width.
    listaOculta_ = !visible;
    panelSecciones_->setVisible(visible);
    splitter_->setVisible(visible);
    colocar();
}

// --- Texts.

QString TFrame_TechnicalData::textoDato(const TDatoTecnico& dato)
{
    // A datum without a value is shown as its name alone, without a trailing colon; otherwise name
    // "A" and value "5" give "A: 5".
    if (dato.getValor().isEmpty())
        return dato.getNombre();
    return dato.getNombre() + QStringLiteral(": ") + dato.getValor();
}

QString TFrame_TechnicalData::textoNota(const TListaPtr& nota)
{
    QString r;
    for (const auto& o : elementos(nota)) {
        auto linea = std::dynamic_pointer_cast<TOpcion>(o);
        if (!linea)
            continue;
        const QString t = linea->getNombre();
        // A line break is an entry of its own and is kept whole, since trimming would remove it.
        // Other pieces are trimmed and joined without a separator: " ab ", CR LF, "cd" becomes
        // "ab", CR LF, "cd".
        r += t == QStringLiteral("\r\n") ? t : t.trimmed();
    }
    return r;
}

QString TFrame_TechnicalData::textoConfiguracion(const QString& nombre, const QString& verEsquema)
{
    // The name " E1 " with the text "Ver" gives "E1 { Ver } ", with a space left at the end.
    return nombre.trimmed() + QStringLiteral(" { ") + verEsquema + QStringLiteral(" } ");
}

bool TFrame_TechnicalData::coincide(const QString& nombre, const QString& texto)
{
    // Finds the text anywhere in the name: "ot" matches "Motor". An empty text would match every
    // name, but RoundButton_SearchClick deals with blank input before it comes here.
    return mayusculasAZ(nombre).contains(mayusculasAZ(texto));
}

QImage TFrame_TechnicalData::cargarImagen(const QString& ruta)
{
    TConfiguracion* h = TConfiguracion::instancia();
    // An empty image is the answer to each failure below, from a missing configuration to data
    // that cannot be decoded. anadirImagen then leaves the row out, so the rest of the entry is
    // still shown.
    if (!h || ruta.isEmpty() || !hayEncriptacion())
        return {};
    // Names are relative to the "files" folder; some stored names already begin with that folder.
    QString nombre = ruta;
    if (nombre.startsWith(QStringLiteral("files/"), Qt::CaseInsensitive) ||
        nombre.startsWith(QStringLiteral("files\\"), Qt::CaseInsensitive))
        nombre = nombre.mid(6);
    // The name is tested after the folder has been removed and before it is joined to a path. The
    // log shows the name as it was stored.
    if (!TRutaContenido::nombreAceptable(nombre)) {
        escribirLog(QStringLiteral("Technical-data picture not shown: refused file name \"%1\"").arg(ruta));
        return {};
    }
    // The folder's own letter case is looked up as well ("Files" or "files").
    const TRutaContenido r = TRutaContenido::resolver(h->getPath(), QStringLiteral("files/") + nombre);
    if (!r.encontrada()) {
        escribirLog(QStringLiteral("Technical-data picture not shown: ") + r.motivo());
        return {};
    }
    std::optional<QByteArray> datos = encriptacion().desencriptarArchivo(r.ruta());
    if (!datos)
        return {};
    const QImage img = TUtils::streamABitmap(*datos, true);
    if (img.isNull())
        return {};
    return THiloReSample::ajustarProcesandoMensajes(img.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                                    kAnchoImagen, kAltoImagen);
}

// --- Loads.

int32_t TFrame_TechnicalData::cargarFrame(const std::shared_ptr<TTipoDatoTecnico>& tipo, int32_t idSeccion)
{
    panelInformacion_->hide();
    cabecera_->show();
    // Set before llenarLista, because filling the list shows the selected section at once and
    // mostrarSeccion takes the type's name for its heading. A null type gives an empty caption and
    // an empty list.
    tipoDatoTecnico_ = tipo;
    mostrarEsquemas_ = false;
    cabecera_->setCaption(tipo ? tipo->getNombre() : QString());
    llenarLista(elementos(tipo ? tipo->getSecciones() : nullptr), idSeccion);
    // The viewer takes the focus only while the button panel is enabled. cargarFrameComponentes
    // follows the same rule.
    if (pantallas::habilitado(this, "Panel_Buttons"))
        visor_->ListGrid_DatosTecnicos()->setFocus();
    mostrarLista(true);
    editSeccion_->clear();
    return 1;
}

int32_t TFrame_TechnicalData::cargarFrameComponentes(const TListaPtr& listaComponentes, int32_t idComponente,
                                                     bool mostrarEsquemas)
{
    panelInformacion_->hide();
    cabecera_->show();
    mostrarEsquemas_ = mostrarEsquemas;
    mostrarLista(false);
    // Clearing the type switches entradasActuales over to the component list; a type left from an
    // earlier load would make the search look through its sections.
    tipoDatoTecnico_.reset();
    if (TGestionSeleccion* s = gestionSeleccion()) {
        const TSeleccion sel = s->obtenerSeleccion();
        // The model of the commercial name wins when it is above 0, then the selected model, then
        // 0. With a commercial name whose model is 0 and a selected model 42 the result is 42.
        idModelo_ = sel.DenComercialSel && sel.DenComercialSel->getModelo() > 0 ? sel.DenComercialSel->getModelo()
                    : sel.ModeloSel                                              ? sel.ModeloSel->getId()
                                                                                 : 0;
        // The system id is needed just for wiring configurations, so it is refreshed only when
        // they are shown and otherwise keeps its earlier value.
        if (mostrarEsquemas_ && sel.SistemaSel)
            idSistema_ = sel.SistemaSel->getIdSistemaInfo();
        idFabricante_ = sel.IdFabricante;
    }
    listacomponentes_ = listaComponentes;
    cabecera_->setCaption(mensaje("Etiqueta_Componentes"));
    // The ids set above have to be in place by now: llenarLista uses them to read the
    // configurations, and showing the selected component uses the model and manufacturer again.
    llenarLista(elementos(listaComponentes), idComponente);
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        v->cerrarEspera();
    if (pantallas::habilitado(this, "Panel_Buttons"))
        visor_->ListGrid_DatosTecnicos()->setFocus();
    editSeccion_->clear();
    return 1;
}

int32_t TFrame_TechnicalData::cargarInformacion(const std::shared_ptr<TComponente>& componente)
{
    cabeceraInformacion_->setCaption(mensaje("Etiqueta_Informacion"));
    richInformacion_->clear();
    // The note stands between two line breaks; a null component leaves just those two.
    richInformacion_->setPlainText(QStringLiteral("\r\n") + (componente ? textoNota(componente->getNota()) : QString()) +
                                   QStringLiteral("\r\n"));
    panelInformacion_->show();
    panelInformacion_->raise();
    // The list and the viewer are hidden together with their parent but keep their rows.
    // cargarFrame, cargarFrameComponentes and liberarFrame show cabecera_ again.
    cabecera_->hide();
    return 1;
}

void TFrame_TechnicalData::liberarFrame()
{
    // Both grids are emptied and updated, then the layout goes back to its starting state, with
    // the list shown and the note panel hidden, for the next load.
    visor_->ListGrid_DatosTecnicos()->borrarObjetos();
    visor_->ListGrid_DatosTecnicos()->updateObjetos();
    lista_->borrarObjetos();
    lista_->updateObjetos();
    mostrarLista(true);
    panelInformacion_->hide();
    cabecera_->show();
}

// Replaces the list and shows the entry whose id is idSeleccion, or the first one. Used by both
// loads and by the search, which passes -1 for no preference.
void TFrame_TechnicalData::llenarLista(const std::vector<TObjectPtr>& entradas, int32_t idSeleccion)
{
    visor_->ListGrid_DatosTecnicos()->borrarObjetos();
    visor_->ListGrid_DatosTecnicos()->updateObjetos();
    lista_->borrarObjetos();
    int32_t posicion = -1;
    auto g = pantallas::gestorInformacionTecnica();
    for (size_t i = 0; i < entradas.size(); ++i) {
        const TObjectPtr& e = entradas[i];
        if (auto c = std::dynamic_pointer_cast<TComponente>(e); c && mostrarEsquemas_ && g)
            c->setConfiguraciones(g->obtenerConfiguracionesComponente(idSistema_, idModelo_, c->getId(), idFabricante_));
        auto row = std::make_shared<TObjetoGridSimple>(idEntrada(e), nombreEntrada(e));
        row->addValor(nombreEntrada(e));
        row->setObjeto(e);
        lista_->anadirObjeto(row, true, -1);
        // The first match wins when an id occurs twice. Testing idSeleccion against -1 keeps
        // entries without an id of their own from matching.
        if (posicion < 0 && idSeleccion != -1 && idEntrada(e) == idSeleccion)
            posicion = int32_t(i);
    }
    lista_->updateObjetos();
    if (!entradas.empty())
        lista_->setItemIndex(std::max(posicion, 0));
    // Called directly so that the viewer shows the selected entry without a click by the user.
    // With no entries it returns at once and the viewer stays empty, as cleared above.
    ListGridSimple_SeccionesClick();
}

std::vector<TObjectPtr> TFrame_TechnicalData::entradasActuales() const
{
    // Gives the full set of the current mode, not the rows left by an earlier search, so a second
    // search starts from the whole set again.
    return tipoDatoTecnico_ ? elementos(tipoDatoTecnico_->getSecciones()) : elementos(listacomponentes_);
}

void TFrame_TechnicalData::ListGridSimple_SeccionesClick()
{
    if (lista_->countObjetos() == 0)
        return;
    const TObjetoGridSimplePtr row = lista_->getObjeto(lista_->ItemIndex());
    if (!row)
        return;
    // The type of the row's object chooses the display. A row that holds neither a section nor a
    // component leaves the viewer as it is.
    if (auto s = std::dynamic_pointer_cast<TSeccion>(row->getObjeto()))
        mostrarSeccion(s);
    else if (auto c = std::dynamic_pointer_cast<TComponente>(row->getObjeto()))
        mostrarComponente(c);
}

// --- Rows.

std::unique_ptr<TObjetoDatosTecnicos> TFrame_TechnicalData::nuevaFila(const TInforAplicacion& info,
                                                                     const QString& texto, int32_t puntos,
                                                                     TColor color, bool negrita, bool subrayado,
                                                                     int32_t tab, TTipoParrafo tipo, TObjectPtr objeto)
{
    // The id is -1 because viewer rows are told apart by their object and paragraph type, not by
    // an id. Arial stands in when the template names no font.
    auto row = std::make_unique<TObjetoDatosTecnicos>(-1, texto);
    row->FTipoParrafo = tipo;
    row->FIndiceTab = tab;
    QFont f(info.NombreFuente.isEmpty() ? QStringLiteral("Arial") : info.NombreFuente);
    f.setPointSize(puntos);
    f.setBold(negrita);
    f.setUnderline(subrayado);
    row->FFuente = TFuenteParrafo{f, color};
    row->FObjeto = std::move(objeto);
    return row;
}

void TFrame_TechnicalData::anadirFila(const QString& texto, int32_t puntos, TColor color, bool negrita,
                                      bool subrayado, int32_t tab, TTipoParrafo tipo, TObjectPtr objeto)
{
    visor_->ListGrid_DatosTecnicos()->anadirObjeto(
        nuevaFila(info_, texto, puntos, color, negrita, subrayado, tab, tipo, std::move(objeto)), false, -1);
}

void TFrame_TechnicalData::anadirImagen(const TObjectPtr& imagenInfo, int32_t tab)
{
    auto info = std::dynamic_pointer_cast<TImagenInfo>(imagenInfo);
    if (!info)
        return;
    const QImage img = cargarImagen(info->getRuta());
    if (img.isNull())
        return; // the row without its picture is not shown: a picture row always carries one
    auto row = std::make_unique<TObjetoDatosTecnicos>(-1, QString());
    row->FTipoParrafo = tpImagen;
    row->FIndiceTab = tab;
    row->FImagen = img;
    // The object goes along with the pixels because clickImagen needs its path and help to open
    // the picture on its own screen.
    row->FObjeto = imagenInfo;
    visor_->ListGrid_DatosTecnicos()->anadirObjeto(std::move(row), false, -1);
}

void TFrame_TechnicalData::anadirDato(const std::shared_ptr<TDatoTecnico>& dato, int32_t puntos, int32_t tabDato,
                                      int32_t puntosInfo, int32_t tabInfo, bool conProcedimiento)
{
    // One datum gives up to four rows in this order: its text, the link to its procedure, its
    // explanation and its picture. The tabs and sizes come from the caller, as a datum inside a
    // component is indented further than one in a section. `dato` must not be null.
    anadirFila(textoDato(*dato), puntos, info_.ColorFuente3, false, dato->getCabecera() || dato->getDestacado(),
               tabDato, tpTexto, dato);
    // A link needs a procedure with an id above 0. The row carries the datum and not the
    // procedure, because clickHipervinculo casts to TDatoTecnico and takes the procedure from
    // there.
    if (conProcedimiento && dato->getProcedimiento() && dato->getProcedimiento()->getId() > 0)
        anadirFila(dato->getProcedimiento()->getNombre(), 11, info_.colorHipervinculo, false, true, 0,
                   tpHipervinculo, dato);
    if (!dato->getInfoDatoTecnico().isEmpty())
        anadirFila(dato->getInfoDatoTecnico(), puntosInfo, info_.ColorFuenteGris, false, false, tabInfo, tpTexto,
                   dato);
    if (dato->getImagenDatoTecnico() && !dato->getImagenDatoTecnico()->getRuta().isEmpty())
        anadirImagen(dato->getImagenDatoTecnico(), 1);
}

void TFrame_TechnicalData::mostrarSeccion(const std::shared_ptr<TSeccion>& seccion)
{
    // Painting is off while the rows are replaced, so the half-built list is not seen. It has to
    // be switched on again at the end, or the frame would stay frozen.
    setUpdatesEnabled(false);
    TListGrid_DatosTecnicos* g = visor_->ListGrid_DatosTecnicos();
    g->borrarObjetos();
    visor_->verticalScrollBar()->setValue(0);
    // The heading joins type and section: type "Motor" and section "Aceite" give "Motor (Aceite)".
    // Without a type the part before the bracket is empty.
    anadirFila((tipoDatoTecnico_ ? tipoDatoTecnico_->getNombre() : QString()) + QStringLiteral(" (") +
                   seccion->getNombre() + QStringLiteral(")"),
               13, info_.ColorFuente3, true, true, 0, tpTexto, tipoDatoTecnico_);
    for (const auto& o : elementos(seccion->getDatosTecnicos()))
        if (auto d = std::dynamic_pointer_cast<TDatoTecnico>(o))
            anadirDato(d, 12, 0, 12, 1, true);
    // The rows are added first, then the grid is updated and the viewer is fitted to it once, not
    // after each row.
    g->updateObjetos();
    visor_->ajustarGrid();
    setUpdatesEnabled(true);
}

void TFrame_TechnicalData::mostrarComponente(const std::shared_ptr<TComponente>& componente)
{
    setUpdatesEnabled(false);
    TListGrid_DatosTecnicos* g = visor_->ListGrid_DatosTecnicos();
    g->borrarObjetos();
    visor_->verticalScrollBar()->setValue(0);
    auto gi = pantallas::gestorInformacionTecnica();
    // The component is read again for the current model and manufacturer, and the list's own
    // object stands in when there is no manager or the read gives null. Nearly everything below
    // uses the new object.
    componenteSel_ = gi ? gi->obtenerComponente(componente->getId(), idModelo_, idFabricante_) : componente;
    if (!componenteSel_)
        componenteSel_ = componente;
    const auto& c = componenteSel_;
    anadirFila(c->getNombreTotal(), 13, info_.ColorFuente3, true, true, 0, tpTexto, c);
    if (mostrarEsquemas_) {
        anadirFila(mensaje("Etiqueta_Configuraciones") + QStringLiteral(": "), 13, info_.ColorFuente3, true, false, 0,
                   tpTexto, c);
        // Taken from `componente`, not from `c`: llenarLista stored the configurations in the
        // list's object, and the one read again need not have them. Each row carries its
        // configuration, which is the first case that clickHipervinculo looks for.
        for (const auto& o : elementos(componente->getConfiguraciones()))
            if (auto conf = std::dynamic_pointer_cast<TConfiguracionSistema>(o))
                anadirFila(textoConfiguracion(conf->getNombre(), mensaje("Mensaje_VerEsquema")), 11,
                           info_.ColorFuente3, false, true, 0, tpRamek, conf);
    }
    if (c->getNota() && c->getNota()->numElementos() > 0)
        anadirFila(textoNota(c->getNota()).trimmed(), 12, info_.ColorFuente3, false, false, 1, tpTexto, c);
    const auto ubicaciones = elementos(c->getComponenteUbicaciones());
    // The component's own pictures are used only when it has no locations; the two are not mixed.
    for (const auto& o : ubicaciones.empty() ? elementos(c->getComponenteImagenes()) : ubicaciones)
        anadirImagen(o, 1);
    // The nesting shows in the tabs: type at 1, section at 2, datum at 3 and its explanation at 4.
    // The last argument of anadirDato is false, so the procedures get no link rows here.
    if (gi && gi->tieneSeccionesComponente(c->getId())) {
        for (const auto& ot : elementos(gi->obtenerTiposDatosTecnicosSecciones(c->getSecciones()))) {
            auto tipo = std::dynamic_pointer_cast<TTipoDatoTecnico>(ot);
            if (!tipo)
                continue;
            anadirFila(tipo->getNombre(), 12, info_.ColorFuente3, true, false, 1, tpTexto, tipo);
            for (const auto& os : elementos(tipo->getSecciones())) {
                auto s = std::dynamic_pointer_cast<TSeccion>(os);
                if (!s)
                    continue;
                anadirFila(s->getNombre(), 11, info_.ColorFuente3, true, false, 2, tpTexto, s);
                for (const auto& od : elementos(s->getDatosTecnicos()))
                    if (auto d = std::dynamic_pointer_cast<TDatoTecnico>(od))
                        anadirDato(d, 11, 3, 11, 4, false);
            }
        }
    }
    g->updateObjetos();
    visor_->ajustarGrid();
    setUpdatesEnabled(true);
}

// --- Search and the side tab.

void TFrame_TechnicalData::RoundButton_SearchClick()
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (v) {
        v->mostrarMensajeEspera(1, mensaje("Mensaje_Espera"));
        // Lets the wait message be painted before the search and the reads that follow a new
        // selection.
        QApplication::processEvents();
    }
    const QString texto = editSeccion_->text();
    const std::vector<TObjectPtr> todas = entradasActuales();
    // A blank text brings back the whole list. A text without matches leaves the list and the
    // viewer as they were, so the user does not end up with an empty screen.
    if (texto.trimmed().isEmpty()) {
        llenarLista(todas, -1);
    } else {
        std::vector<TObjectPtr> halladas;
        for (const auto& e : todas)
            if (coincide(nombreEntrada(e), texto))
                halladas.push_back(e);
        if (!halladas.empty())
            llenarLista(halladas, -1);
    }
    if (v)
        v->cerrarEspera();
}

void TFrame_TechnicalData::AdvTabSheet_DatosTecnicosClick()
{
    // Passing the hidden flag as the wanted visibility toggles the list. mostrarLista has changed
    // the flag by the next line, so the edit gets the focus just when the list has appeared.
    mostrarLista(listaOculta_);
    if (!listaOculta_)
        editSeccion_->setFocus();
}

// --- Clicks.

void TFrame_TechnicalData::clickImagen(const TObjectPtr& objeto)
{
    auto img = std::dynamic_pointer_cast<TImagenInfo>(objeto);
    TVentanaPrincipal* v = pantallas::ventana(this);
    // Ignored when the row's object is no picture, the picture has no path or there is no main
    // window to open it in.
    if (!img || img->getRuta().isEmpty() || !v)
        return;
    TFlujoPantallas::de(*v).cargarImagenInfo(img->getRuta(), img->getAyudaImagen());
}

void TFrame_TechnicalData::clickHipervinculo(const TObjectPtr& objeto)
{
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!v)
        return;
    // Two kinds of object arrive here. A configuration opens its wiring diagram, and a datum opens
    // the steps of its procedure; anything else is ignored.
    if (auto conf = std::dynamic_pointer_cast<TConfiguracionSistema>(objeto)) {
        std::shared_ptr<TComponente> comp;
        // The component comes from the selected list row, since the configuration is the only
        // object the clicked row carries. It stays null when that row holds no component.
        if (auto row = lista_->getObjeto(lista_->ItemIndex()))
            comp = std::dynamic_pointer_cast<TComponente>(row->getObjeto());
        TMenusInformacionTecnica::de(*v).accederAEsquemasElectricosComponente(idModelo_, idSistema_, -1,
                                                                             conf->getId(), comp);
        return;
    }
    auto dato = std::dynamic_pointer_cast<TDatoTecnico>(objeto);
    auto g = pantallas::gestorInformacionTecnica();
    if (!dato || !dato->getProcedimiento() || !g)
        return;
    TGestionSeleccion* s = gestionSeleccion();
    if (s)
        s->setModuloInfoSel(QStringLiteral("GS"));
    const TSeleccion sel = s ? s->obtenerSeleccion() : TSeleccion();
    const int32_t idModelo = sel.ModeloSel ? sel.ModeloSel->getId() : -1;
    // The steps are read at the moment of the click for the selected model, or with -1 when none
    // is selected. They are stored in the procedure before the flow gets the same list.
    TListaPtr pasos = g->obtenerPasosSintomatologia(dato->getProcedimiento()->getId(), idModelo, true);
    dato->getProcedimiento()->setListaPasos(pasos);
    // The last argument depends on the screen that is current at the click, 3 for
    // DATOSTECNICOSMOTORIZACION and 4 for others, so it is worked out in the call itself.
    TFlujoPantallas::de(*v).cargarPasosSintomatologia(pasos, v->frame_Actual == DATOSTECNICOSMOTORIZACION ? 3 : 4);
    pantallas::habilitar(this, "RoundButton_ComunicadoTrouble", false);
}

// --- Registration.

void registrarFrame_TechnicalData()
{
    // A class name that is already registered is left alone, so calling this more than once has no
    // further effect.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_TechnicalData::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_TechnicalData::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_TechnicalData(owner); });
}

namespace {
// Registers the frame during static initialisation; the value itself is not used.
const bool kRegistradoTechnicalData = [] {
    registrarFrame_TechnicalData();
    return true;
}();
} // namespace

} // namespace korvex
