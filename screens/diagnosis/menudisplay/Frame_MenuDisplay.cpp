/*
 * Draws a tester's display and keys in two alternative panels laid over the same area under one
 * header, and turns key presses into event numbers. cargarFrame picks the panel and stores the
 * view number, by which mostrarTexto and textoDisplay find the control that holds the text, so a
 * load must come before an update. The keys call the static enviar, whose destination is shared by
 * all frames of this class. Placement is separate: FrameResize takes it from one of two tables of
 * positions.
 */
#include "screens/diagnosis/menudisplay/Frame_MenuDisplay.h"

#include "screens/diagnosis/menuseleccion/ApoyoMenus.h"
#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/form/RegistroFrames.h"

#include "controls/buttons/Unit_RoundButton.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "platform/forms/FormasVcl.h"
#include "platform/widgets/InstrumentosSuaves.h"

#include <QLineEdit>
#include <QResizeEvent>

namespace korvex {

// The values follow the field order of TDisposicion: here font height -25, side panels 300 wide,
// the text line at 60, Up at 290 and Down at 385.
const TFrame_MenuDisplay::TDisposicion TFrame_MenuDisplay::kGrande{-25, {62, 135, 208, 281}, {391, 464}, 300, 60,
                                                                     290, 385};
const TFrame_MenuDisplay::TDisposicion TFrame_MenuDisplay::kNormal{-19, {10, 73, 136, 199}, {269, 327}, 150, 29,
                                                                     175, 257};

namespace {

constexpr int kAnchoTeclado = 301;
constexpr int kTecla = 48;
constexpr int kAnchoTeclaLarga = 168;
constexpr int kAltoTeclaLarga = 52;
// The lefts of the keypad's three columns.
constexpr int kColumnas[3] = {45, 126, 207};

std::function<void(int32_t)>& envioEventos()
{
    // A function-local static is built on the first call, so it is ready whatever the start-up
    // order.
    static std::function<void(int32_t)> e;
    return e;
}

QFont fuenteAltura(int32_t altura, const QString& familia = QStringLiteral("Arial"))
{
    QFont f(familia);
    // A negative height is the character height in pixels.
    f.setPixelSize(std::abs(altura));
    return f;
}

} // namespace

void TFrame_MenuDisplay::setEnvioEventos(std::function<void(int32_t)> envio)
{
    // An empty function restores the default route, because enviar tests the target before calling
    // it.
    envioEventos() = std::move(envio);
}

void TFrame_MenuDisplay::enviar(int32_t evento)
{
    if (envioEventos())
        envioEventos()(evento);
    else
        TFDiagDATA_COM::enviarEvento(evento);
}

const QImage* TFrame_MenuDisplay::imagen(const QString& nombre)
{
    // Each name is looked up once; a null picture is cached too, so it is not tried again and
    // yields nullptr. A std::map never moves its elements, so pointers given out earlier stay
    // valid when later names are added.
    auto it = imagenes_.find(nombre);
    if (it == imagenes_.end())
        it = imagenes_.emplace(nombre, pantallas::bitmap(nombre)).first;
    return it->second.isNull() ? nullptr : &it->second;
}

TRoundButton* TFrame_MenuDisplay::tecla(QWidget* padre, const QString& nombre, const QString& caption,
                                        const char* fondo, int ancho)
{
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    auto* b = new TRoundButton(padre);
    b->setObjectName(nombre);
    b->setStyle(Unit_RoundButton::rbImagen);
    // The four states come from one base name: "BTN48" also asks for "BTN48Over", "BTN48Down" and
    // "BTN48Dis".
    const QString base = QLatin1String(fondo);
    b->setBackground(imagen(base));
    b->setBackgroundOver(imagen(base + QStringLiteral("Over")));
    b->setBackgroundDown(imagen(base + QStringLiteral("Down")));
    b->setBackgroundDisabled(imagen(base + QStringLiteral("Dis")));
    b->setCaption(caption);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(20);
    b->setFont(botones::TFont(f, info.ColorFuente));
    // Just the width is passed: 48 makes a square key, another width gets the height 52.
    b->resize(ancho, ancho == kTecla ? kTecla : kAltoTeclaLarga);
    return b;
}

TFrame_MenuDisplay::TFrame_MenuDisplay(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    // Qt holds back the resize event of a widget not yet shown, so FrameResize does not run before
    // the children below exist; the call at the end places them. At 788 wide the frame starts in
    // the normal layout.
    resize(788, 424);
    menus::vestirFrame(this);
    cabecera_ = menus::nuevaCabecera(this, "NxHeaderPanel_Menu");

    panelNumerico_ = new QWidget(cabecera_);
    panelNumerico_->setObjectName(QStringLiteral("RoundPanel_DisplayNumerico"));
    panelDisplay_ = new QWidget(panelNumerico_);
    panelDisplay_->setObjectName(QStringLiteral("RoundPanel_Display"));
    panelDisplay_->setAutoFillBackground(true);
    QPalette pd = panelDisplay_->palette();
    pd.setColor(QPalette::Window, QColor(0xEC, 0xF9, 0xFF));
    panelDisplay_->setPalette(pd);
    labelNumerica_ = new TAdvSmoothLabel(panelDisplay_);
    labelNumerica_->setObjectName(QStringLiteral("AdvSmoothLabel_Numerica"));
    panelTeclado_ = new QWidget(panelNumerico_);
    panelTeclado_->setObjectName(QStringLiteral("RoundPanel_Teclado"));
    static const char* const kNombres[16] = {"Cero", "Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete",
                                             "Ocho", "Nueve", "A", "B", "C", "D", "E", "F"};
    static const char* const kCaptions[16] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                              "8", "9", "A", "B", "C", "D", "E", "F"};
    // The index is the key's hexadecimal value, 10 to 15 being A to F; FrameResize relies on this
    // order too.
    for (int i = 0; i < 16; ++i) {
        TRoundButton* b = tecla(panelTeclado_, QStringLiteral("RoundButton_") + QLatin1String(kNombres[i]),
                                QLatin1String(kCaptions[i]), "BTN48", kTecla);
        // 0 sends 8, the digits 1-9 their value + 8, A-F 18-23: the key's index + 8 throughout.
        const int32_t evento = kEventoCero + i;
        b->OnClick = [evento](QObject*) { enviar(evento); };
        teclas_[i] = b;
    }

    panelFlechas_ = new QWidget(cabecera_);
    panelFlechas_->setObjectName(QStringLiteral("RoundPanel_DisplayFlechas"));
    panel1_ = new QWidget(panelFlechas_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel2_ = new QWidget(panelFlechas_);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel3_ = new QWidget(panelFlechas_);
    panel3_->setObjectName(QStringLiteral("Panel3"));
    edit1_ = new QLineEdit(panel3_);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    // Disabled so that the user cannot type in it; its text comes from mostrarTexto.
    edit1_->setEnabled(false);
    edit1_->setAlignment(Qt::AlignCenter);
    edit1_->setFont(fuenteAltura(-75));
    arriba_ = tecla(panel3_, QStringLiteral("RoundButton_Up"), QString(), "BTN168", kAnchoTeclaLarga);
    abajo_ = tecla(panel3_, QStringLiteral("RoundButton_Down"), QString(), "BTN168", kAnchoTeclaLarga);
    for (auto [b, glifo] : {std::pair{arriba_, "FlechaArriba"}, std::pair{abajo_, "FlechaAbajo"}}) {
        const QImage* g = imagen(QLatin1String(glifo));
        b->setGlyph(g);
        b->setGlyphDown(g);
        b->setGlyphDisabled(g);
        b->setGlyphOver(g);
        b->setGlyphSelected(g);
    }
    // Press and release go out separately, 25 then 24 for Up and 27 then 26 for Down. OnClick
    // stays unset on both, or a click would send a third event.
    arriba_->OnMouseDown = [](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { enviar(kEventoArribaPulsada); };
    arriba_->OnMouseUp = [](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { enviar(kEventoArribaSuelta); };
    abajo_->OnMouseDown = [](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { enviar(kEventoAbajoPulsada); };
    abajo_->OnMouseUp = [](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { enviar(kEventoAbajoSuelta); };
    hhMenu_ = tecla(panel3_, QStringLiteral("RoundButton_HHMenu"), QStringLiteral("HH Menu"), "BTN168",
                    kAnchoTeclaLarga);
    hhMenu_->OnClick = [](QObject*) { enviar(kEventoHHMenu); };
    panelFlechas_->setVisible(false);
    FrameResize();
}

void TFrame_MenuDisplay::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_MenuDisplay::FrameResize()
{
    // Both limits must hold: 900 x 400 still takes the normal layout.
    grande_ = width() >= 801 && height() >= 416;
    const TDisposicion& d = grande_ ? kGrande : kNormal;
    const QRect cliente = menus::colocarCabecera(this, cabecera_);
    panelNumerico_->setGeometry(cliente);
    panelFlechas_->setGeometry(cliente);

    const int w = cliente.width(), h = cliente.height();
    // The keypad keeps its 301 pixels at the right and the display takes the rest less 10 on each
    // side: a client width of 776 leaves 455. The lower bound of 0 keeps a narrow frame from
    // producing negative sizes.
    panelTeclado_->setGeometry(std::max(0, w - kAnchoTeclado), 0, kAnchoTeclado, h);
    panelDisplay_->setGeometry(10, 10, std::max(0, w - kAnchoTeclado - 20), std::max(0, h - 20));
    labelNumerica_->setGeometry(0, 0, panelDisplay_->width(), panelDisplay_->height());
    labelNumerica_->setCaptionFont(fuenteAltura(d.alturaFuente));
    // For key 5, i - 1 is 4: column 4 % 3 = 1 and row 4 / 3 = 1, so the normal layout puts it at
    // (126, 73).
    for (int i = 1; i <= 9; ++i)
        teclas_[i]->move(kColumnas[(i - 1) % 3], d.topFilas[(i - 1) / 3]);
    teclas_[0]->move(kColumnas[1], d.topFilas[3]);
    // The letters start at index 10: E has i = 4, so it takes the middle column of the second
    // letter row.
    for (int i = 0; i < 6; ++i)
        teclas_[10 + i]->move(kColumnas[i % 3], d.topLetras[i / 3]);

    panel1_->setGeometry(0, 0, d.anchoLaterales, h);
    panel2_->setGeometry(std::max(0, w - d.anchoLaterales), 0, d.anchoLaterales, h);
    const int ancho3 = std::max(0, w - 2 * d.anchoLaterales);
    panel3_->setGeometry(d.anchoLaterales, 0, ancho3, h);
    edit1_->setGeometry(0, d.topEdit, ancho3, 95);
    arriba_->move(std::max(0, ancho3 - kAnchoTeclaLarga), d.topArriba);
    abajo_->move(std::max(0, ancho3 - kAnchoTeclaLarga), d.topAbajo);
    hhMenu_->move(0, d.topAbajo);
}

void TFrame_MenuDisplay::cargarFrame(int32_t tipoVisualizacion, const QByteArray& textos)
{
    // The headers name the hand-held tester the view stands for: the same in every language.
    if (tipoVisualizacion == 2) {
        cabecera_->setCaption(QStringLiteral("New Holland Tester"));
        panelFlechas_->setVisible(true);
        panelNumerico_->setVisible(false);
    } else if (tipoVisualizacion == 3) {
        labelNumerica_->setCaption(QString());
        cabecera_->setCaption(QStringLiteral("Display Tester"));
        panelNumerico_->setVisible(true);
        panelFlechas_->setVisible(false);
    }
    // Stored before mostrarTexto, which reads it to choose the control. A view other than 2 or 3
    // leaves the panels as they were and shows no text.
    tipoVisualizacion_ = tipoVisualizacion;
    mostrarTexto(textos);
    if (QWidget* p = parentWidget())
        setGeometry(0, 0, p->width(), p->height());
}

void TFrame_MenuDisplay::actualizarFrame(const QByteArray& textos)
{
    // The view stays that of the last cargarFrame; before a first load it is 0 and the text is
    // dropped.
    mostrarTexto(textos);
}

void TFrame_MenuDisplay::mostrarTexto(const QByteArray& textos)
{
    // The runtime's text is UTF-8; what is not valid shows as replacement characters.
    const QString texto = QString::fromUtf8(textos);
    if (tipoVisualizacion_ == 3)
        labelNumerica_->setCaption(texto);
    else if (tipoVisualizacion_ == 2)
        edit1_->setText(texto);
}

QString TFrame_MenuDisplay::textoDisplay() const
{
    if (tipoVisualizacion_ == 3)
        return labelNumerica_->Caption();
    if (tipoVisualizacion_ == 2)
        return edit1_->text();
    return {};
}

void registrarFrame_MenuDisplay()
{
    // A second registration is skipped, so this may be called again after the start-up call below.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_MenuDisplay::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_MenuDisplay::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_MenuDisplay(owner); });
}

namespace {
// The constant exists for its initialiser, which registers the frame during static initialisation.
const bool kRegistrado_menu_display = [] {
    registrarFrame_MenuDisplay();
    return true;
}();
} // namespace

} // namespace korvex
