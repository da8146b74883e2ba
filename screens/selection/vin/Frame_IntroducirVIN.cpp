/*
 * Collects a VIN one character per box, from the real keyboard or from on-screen keys, and passes
 * the joined text to the screen that asked for it. Both input paths work on editActual_, the box
 * that is current and highlighted, and both advance through moverFoco. EditEnter changes the
 * current box and its colours together, whether the focus really moved or not. cargarFrame has to
 * run on each entry, as it empties the boxes and goes back to the first one. The layout is
 * computed from the frame size in FrameResize.
 */
#include "screens/selection/vin/Frame_IntroducirVIN.h"

#include "mainwindow/form/ApoyoPantallas.h"
#include "screens/selection/services/FramesNafta.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "controls/buttons/Unit_ImageButton.h"
#include "controls/edits/AlignEdit.h"
#include "controls/panels/HeaderPanel.h"
#include "controls/panels/Unit_RoundPanel.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

namespace korvex {

namespace {

constexpr int kAnchoDisenoTeclado = 782;
constexpr int kAltoDisenoTeclado = 422;
constexpr int kNumCajasTeclado = 17;
constexpr int kSeparacionTeclado = 6;

// A key that runs its handler when it takes the focus (the blank key).
class TFiltroFoco : public QObject {
public:
    // The button is passed as parent, so the filter is destroyed together with the button it
    // watches.
    TFiltroFoco(QObject* padre, std::function<void()> alEntrar) : QObject(padre), alEntrar_(std::move(alEntrar)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            alEntrar_();
        // The event is passed on and not consumed, so the button still handles its own focus
        // change.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> alEntrar_;
};

} // namespace

const QString& TFrame_IntroducirVIN::caracteresVIN()
{
    // Holds both cases because the check can see a key as typed, before the box turns it into
    // upper case.
    static const QString tabla = QStringLiteral("1234567890wWeErRtTyYuUpPaAsSdDfFgGhHjJkKlLzZxXcCvVbBnNmM");
    return tabla;
}

bool TFrame_IntroducirVIN::esCaracterVIN(QChar c)
{
    return !c.isNull() && caracteresVIN().contains(c);
}

TFrame_IntroducirVIN::TFrame_IntroducirVIN(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(kAnchoDisenoTeclado, kAltoDisenoTeclado);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_IntroducirVIN"));
    cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_IntroduzcaVIN")));
    pantallas::vestirCabecera(cabecera_);

    labelVIN_ = new QLabel(cabecera_);
    labelVIN_->setObjectName(QStringLiteral("Label_VIN"));
    labelVIN_->setTextFormat(Qt::PlainText);
    QFont fuenteLabel = pantallas::fuenteLista();
    fuenteLabel.setBold(true);
    labelVIN_->setFont(fuenteLabel);
    labelVIN_->setText(pantallas::mensaje(QStringLiteral("Etiqueta_VIN")) + QStringLiteral(":"));
    labelVIN_->adjustSize();

    QFont fuenteCaja(QStringLiteral("Arial"));
    fuenteCaja.setPixelSize(20);
    fuenteCaja.setBold(true);
    for (int i = 1; i <= kNumCajasTeclado; ++i) {
        auto* contenedor = new TRoundPanel(cabecera_);
        contenedor->setObjectName(QStringLiteral("RoundPanel_ContenedorEdit%1").arg(i));
        auto* caja = new TAlignEdit(contenedor);
        caja->setObjectName(QStringLiteral("Edit_%1").arg(i));
        caja->setAlignment(vcl::taCenter);
        caja->setCharCase(ecUpperCase);
        caja->setMaxLength(1);
        caja->setStyle(saeBorderColor);
        caja->setFont(fuenteCaja);
        // Each handler captures its own box, so the shared methods know which one is calling.
        caja->OnChange = [this, caja](QObject*) { Edit_Change(caja); };
        caja->OnEnter = [this, caja](QObject*) { EditEnter(caja); };
        caja->OnKeyPress = [this, caja](TCustomAlignEdit*, QChar& k) { Edit_KeyPress(caja, k); };
        auto* numero = new QLabel(cabecera_);
        numero->setObjectName(QStringLiteral("Label%1").arg(i));
        numero->setText(QString::number(i));
        numero->adjustSize();
        // The three lists are filled in step: index i is the same position in each, and
        // colorearCasilla and FrameResize rely on that.
        listaPanelContEdit_ << contenedor;
        listaEdit_ << caja;
        listaLabelEdit_ << numero;
    }

    // The four keyboard rows.
    const QList<QStringList> filas = {
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Borrar"},
        {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"},
        {"A", "S", "D", "F", "G", "H", "J", "K", "L"},
        {"Z", "X", "C", "V", "B", "N", "M", "Espacio"},
    };
    QFont letraTecla(QStringLiteral("Arial"));
    letraTecla.setPixelSize(20);
    letraTecla.setBold(true);
    const botones::TFont fuenteTecla(letraTecla, vcl::clBlack);
    for (const QStringList& fila : filas) {
        QList<TImageButton*> botonesFila;
        for (const QString& t : fila) {
            auto* b = new TImageButton(cabecera_);
            b->setObjectName(QStringLiteral("Button_") + t);
            b->resize(50, 50);
            b->setFont(fuenteTecla);
            // A key must not take the focus when clicked, or the box being filled would lose it.
            b->setFocusPolicy(Qt::NoFocus);
            b->setStyle(Unit_ImageButton::rbImagen);
            b->setAlignment(vcl::taCenter);
            if (t == QLatin1String("Borrar")) {
                const QImage flecha = pantallas::bitmap(QStringLiteral("FlechaBorrar"));
                b->setBackground(flecha);
                b->OnClick = [this](QObject*) { Button_BorrarClick(); };
            } else if (t == QLatin1String("Espacio")) {
                b->setBackground(pantallas::bitmap(QStringLiteral("Separador")));
                // The blank key acts when it takes the focus, which a click gives it.
                b->setFocusPolicy(Qt::StrongFocus);
                // Runs on gaining focus and not on OnClick. ButtonClick then moves the focus on to
                // the next box, which leaves the key ready to gain it again.
                b->installEventFilter(new TFiltroFoco(b, [this, b] { ButtonClick(b); }));
                // Remembered so that ButtonClick can tell this key apart and write an empty text,
                // as the key has no caption.
                botonEspacio_ = b;
            } else {
                b->setBackground(pantallas::bitmap(QStringLiteral("BTN50")));
                b->setBackgroundDown(pantallas::bitmap(QStringLiteral("BTN50Down")));
                b->setBackgroundDisabled(pantallas::bitmap(QStringLiteral("BTN50Dis")));
                b->setCaption(t);
                b->OnClick = [this, b](QObject*) { ButtonClick(b); };
            }
            // These three letters are missing from caracteresVIN. Their keys are kept but
            // disabled, which preserves the usual keyboard rows.
            if (t == QLatin1String("Q") || t == QLatin1String("I") || t == QLatin1String("O"))
                b->setEnabled(false);
            botonesFila << b;
        }
        filas_ << botonesFila;
    }
    // Set before the frame is shown, so an on-screen key has a target even if no box has had the
    // focus.
    editActual_ = listaEdit_.first();
    FrameResize();
}

int32_t TFrame_IntroducirVIN::cargarFrame()
{
    // Repainting is held back until the end, so the boxes are not seen changing one by one.
    setUpdatesEnabled(false);
    // White on every box and container also removes the highlight left from the last visit,
    // wherever it was.
    for (TAlignEdit* e : listaEdit_) {
        e->clear();
        e->setColor(vcl::clWhite);
        e->setBorderColor(vcl::clWhite);
    }
    for (TRoundPanel* p : listaPanelContEdit_) {
        p->setColor(vcl::clWhite);
        p->setDarkColor(vcl::clWhite);
        p->setLightColor(vcl::clWhite);
    }
    pantallas::habilitar(this, "RoundButton_Continue", true);
    pantallas::habilitar(this, "Panel_Buttons", true);
    editActual_ = listaEdit_.first();
    editActual_->setFocus(Qt::OtherFocusReason);
    // Coloured explicitly because setFocus may not raise OnEnter, for instance when the window is
    // not active.
    colorearCasilla(kColorResalte);
    setUpdatesEnabled(true);
    return 1;
}

// Joins the boxes in order. An empty box adds nothing, so gaps close up: 1, empty, A gives 1A, and
// the result can be shorter than 17 characters.
QString TFrame_IntroducirVIN::vin() const
{
    QString v;
    for (const TAlignEdit* e : listaEdit_)
        v += e->text();
    return v;
}

void TFrame_IntroducirVIN::siguiente()
{
    const QString VIN = vin();
    TVentanaPrincipal* v = pantallas::ventana(this);
    if (!v)
        return;
    // The value 3 selects the manual selection screen, and any other value the entry screen. If
    // the wanted screen is not available the pointer is null and nothing happens. The VIN is
    // handed over whatever its length.
    if (v->flujo.vinPantallaAnterior == 3) {
        if (auto* m = v->frameComo<IFrame_SeleccionManualNaftaVIN>(fSeleccionManualNafta))
            m->cargarVINInfoSeleccionManualNafta(VIN);
    } else if (auto* n = v->frameComo<IFrame_SeleccionNaftaVIN>(fSeleccionNafta)) {
        n->siguienteFrameVIN(VIN);
    }
}

// --- Boxes.

void TFrame_IntroducirVIN::colorearCasilla(TColor color)
{
    if (!editActual_)
        return;
    // The box and its container have the same index. Container and box are painted alike, borders
    // included, so they look like one field.
    const int i = int(listaEdit_.indexOf(editActual_));
    if (i >= 0) {
        TRoundPanel* p = listaPanelContEdit_[i];
        p->setColor(color);
        p->setDarkColor(color);
        p->setLightColor(color);
    }
    editActual_->setColor(color);
    editActual_->setBorderColor(color);
}

void TFrame_IntroducirVIN::EditEnter(TAlignEdit* caja)
{
    // The order matters: the old box is whitened while editActual_ still points to it, and only
    // then is the new one made current and highlighted.
    colorearCasilla(vcl::clWhite);
    editActual_ = caja;
    colorearCasilla(kColorResalte);
}

void TFrame_IntroducirVIN::moverFoco(int desplazamiento)
{
    // From the third box, index 2, a step of 1 gives index 3. From the last, 16 + 1 = 17 is
    // outside the list and nothing moves, and likewise -1 from the first.
    const int i = int(listaEdit_.indexOf(editActual_)) + desplazamiento;
    if (i < 0 || i >= listaEdit_.size())
        return;
    TAlignEdit* destino = listaEdit_[i];
    destino->setFocus(Qt::TabFocusReason);
    // Without an active window the focus does not move: the box becomes the current one all the same.
    if (editActual_ != destino)
        EditEnter(destino);
}

void TFrame_IntroducirVIN::Edit_Change(TAlignEdit* caja)
{
    const QString t = caja->text();
    // Catches what the key handler does not stop, such as pasted text, a space or the letter I.
    // clear() raises this handler again, but with an empty text, so it ends there.
    if (!t.isEmpty() && !esCaracterVIN(t.at(0)))
        caja->clear();
}

void TFrame_IntroducirVIN::Edit_KeyPress(TAlignEdit* caja, QChar& tecla)
{
    // Typing makes this box the current one even if its OnEnter did not run.
    editActual_ = caja;
    // A space counts as a step forward that leaves the position empty: Edit_Change removes it from
    // the box afterwards. Other characters outside the table fall through and do not move the
    // focus.
    if (esCaracterVIN(tecla) || tecla == QLatin1Char(' ')) {
        // The character still lands in the box typed into.
        if (caja != listaEdit_.last()) {
            moverFoco(1);
        } else {
            colorearCasilla(vcl::clWhite);
            // There is no next box, so the highlight goes off and the character is written
            // directly, replacing what the box held.
            caja->setText(QString(tecla));
        }
    } else if (tecla == QChar(8)) {
        Button_BorrarClick();
        // The backspace has been dealt with in full, so the key is set to null through the
        // reference and the box has nothing left to act on.
        tecla = QChar();
    }
}

// --- On-screen keys.

void TFrame_IntroducirVIN::ButtonClick(TImageButton* boton)
{
    if (!editActual_)
        return;
    // The blank key writes an empty text, so pressing it also erases what the box held. After the
    // last box nothing advances and the highlight goes off, but that box stays current and another
    // key overwrites it.
    editActual_->setText(boton == botonEspacio_ ? QString() : boton->Caption());
    if (editActual_ != listaEdit_.last())
        moverFoco(1);
    else
        colorearCasilla(vcl::clWhite);
}

void TFrame_IntroducirVIN::Button_BorrarClick()
{
    if (!editActual_)
        return;
    // Deleting works on two boxes. With the fifth current, it is emptied, the fourth becomes
    // current, and the second clear() empties that one too. On the first box there is no move and
    // the second call changes nothing.
    editActual_->clear();
    if (editActual_ != listaEdit_.first())
        moverFoco(-1);
    editActual_->clear();
}

// --- Layout.

void TFrame_IntroducirVIN::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    FrameResize();
}

void TFrame_IntroducirVIN::FrameResize()
{
    // Hidden while its many children are moved, so the half-finished layout is not shown.
    cabecera_->setVisible(false);
    cabecera_->setGeometry(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    const int H = cabecera_->height();
    const int W = cabecera_->width();
    const int S = cabecera_->HeaderSize();
    // The boxes go in the upper third below the header. For a frame of 782 by 422 and a header of
    // 30, H is 412 and W is 772, so boxTop is 127 / 2 + 30 = 93, boxW is 602 / 17 + 1 = 36 and
    // boxH is 46.
    const int boxTop = ((H - S) / 3) / 2 + S;
    const int boxW = (W - 170) / 17 + 1;
    const int boxH = boxTop / 2;
    int x = 65;
    for (int i = 0; i < kNumCajasTeclado; ++i) {
        // An extra 20 pixels before the fourth and the twelfth box splits the row into groups of
        // 3, 8 and 6.
        if (i == 3 || i == 11)
            x += 20;
        TRoundPanel* p = listaPanelContEdit_[i];
        // The minimum of 1 keeps the sizes positive when the frame is very small and the divisions
        // give zero or less.
        p->setGeometry(x, boxTop, std::max(1, boxW), std::max(1, boxH));
        TAlignEdit* caja = listaEdit_[i];
        const int anchoCaja = std::max(1, boxW - 8);
        const int altoCaja = std::max(1, std::min(boxH - 6, 30));
        caja->setGeometry((boxW - anchoCaja) / 2, (boxH - altoCaja) / 2, anchoCaja, altoCaja);
        QLabel* l = listaLabelEdit_[i];
        l->move(x + (boxW - l->width()) / 2, boxTop + boxH + 5);
        // Neighbouring containers overlap by one pixel, so boxes 36 wide advance by 35.
        x = p->x() + p->width() - 1;
    }
    labelVIN_->move(65, boxTop - labelVIN_->height() - 16);
    // With the same numbers the keys start at 127 + 30 + 16 = 173 and measure 50 by 51. Four rows
    // with 6 between them end at 395, inside the 412 available.
    const int keyTop = (H - S) / 3 + S + 16;
    const int keyW = (W - 220) / 11;
    const int keyH = (H - keyTop - 34) / 4;
    auto colocar = [&](int fila, int x0) {
        int xk = x0;
        for (TImageButton* b : filas_[fila]) {
            b->setGeometry(xk, keyTop + fila * (keyH + kSeparacionTeclado), std::max(1, keyW), std::max(1, keyH));
            xk += keyW + kSeparacionTeclado;
        }
    };
    // Rows 0 and 1 must be placed first, because the other two read their positions. Row 0 starts
    // at 80 and row 1 half a key further, at 105. Row 2 lines up with the 2 key at 136, and row 3
    // with the W key at 161.
    colocar(0, 80);
    colocar(1, keyW / 2 + 80);
    colocar(2, filas_[0][1]->x());
    colocar(3, filas_[1][1]->x());
    cabecera_->setVisible(true);
}

// --- Registration.

void registrarFrame_IntroducirVIN()
{
    // The check lets this function be called again by hand after the static initialiser has
    // already run it.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_IntroducirVIN::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_IntroducirVIN::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_IntroducirVIN(owner); });
}

namespace {
// The constant exists for its side effect: initialising it at program start registers the screen.
const bool kRegistrado_introducir_vin = [] {
    registrarFrame_IntroducirVIN();
    return true;
}();
} // namespace

} // namespace korvex
