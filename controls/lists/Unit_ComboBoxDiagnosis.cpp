/*
 * Fills and paints a drop-down box whose item list, drawing and events are its own while QComboBox
 * keeps the model and the popup. The strings classes hold no items: they read and write the combo
 * box's model, with each item's object pointer stored beside its text. Closed field and open list
 * share one painting path: paintEvent and the list's delegate both call pintarItem, which prepares
 * colours and canvas and hands over to DrawItem or its handler. A user's choice arrives through
 * the activated signal and goes out as Click, then Select.
 */
#include "controls/lists/Unit_ComboBoxDiagnosis.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>
#include <vector>

namespace korvex {

using namespace vcl;

namespace {

// One above Qt::UserRole, which QComboBox itself uses for the user data given with an item, so the
// two never overwrite each other.
constexpr int kRolObjeto = Qt::UserRole + 1;

// The drop-down list's items are painted by the combo box at its item height.
class TDelegadoCombo : public QAbstractItemDelegate {
public:
    explicit TDelegadoCombo(TCustomComboBoxDiagnosis* combo) : QAbstractItemDelegate(combo), combo_(combo) {}

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        TOwnerDrawState estado = 0;
        if (o.state & QStyle::State_Selected)
            estado |= odSelected;
        if (o.state & QStyle::State_HasFocus)
            estado |= odFocused;
        if (!(o.state & QStyle::State_Enabled))
            estado |= odDisabled;
        combo_->pintarItem(*p, i.row(), o.rect, estado);
    }

    // No width of its own: the list is as wide as the box, as the platform's drop-down list.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(0, combo_->ItemHeight());
    }

private:
    TCustomComboBoxDiagnosis* combo_;
};

// The drop-down list opens below the box and as wide as it, as the platform's does (not as a popup menu
// over the box widened to its longest item).
class TEstiloCombo : public QProxyStyle {
public:
    // The proxy takes ownership of its base style, so it gets a fresh instance of the same name;
    // handed the application's own style, it would destroy it along with the box.
    TEstiloCombo() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, o, w, r);
    }
};

} // namespace

// ---- Items

int32_t TCustomComboBoxStrings::Count() const
{
    return FComboBox->count();
}

QString TCustomComboBoxStrings::Strings(int32_t i) const
{
    return FComboBox->itemText(i);
}

TObject* TCustomComboBoxStrings::Objects(int32_t i) const
{
    // The pointer travels as an integer in the item's data. An item without one gives 0, hence
    // nullptr; removing an item doesn't delete its object.
    return reinterpret_cast<TObject*>(FComboBox->itemData(i, kRolObjeto).value<quintptr>());
}

void TCustomComboBoxStrings::setObjects(int32_t i, TObject* o)
{
    FComboBox->setItemData(i, QVariant::fromValue(reinterpret_cast<quintptr>(o)), kRolObjeto);
}

void TCustomComboBoxStrings::Delete(int32_t i)
{
    FComboBox->removeItem(i);
}

void TCustomComboBoxStrings::Clear()
{
    FComboBox->clear();
}

// Ignores case and returns the first match, or -1 when there is none.
int32_t TCustomComboBoxStrings::IndexOf(const QString& s) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (Strings(i).compare(s, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList TCustomComboBoxStrings::lista() const
{
    QStringList r;
    for (int32_t i = 0; i < Count(); ++i)
        r << Strings(i);
    return r;
}

int32_t TComboBoxStrings::Add(const QString& s)
{
    return AddObject(s, nullptr);
}

int32_t TComboBoxStrings::AddObject(const QString& s, TObject* o)
{
    int32_t pos = Count();
    auto* c = qobject_cast<TCustomComboBoxDiagnosis*>(FComboBox);
    if (c && c->Sorted()) {
        // The scan passes equal texts too, so a new item lands after its equals, as the stable
        // sort in setSorted leaves them: with "Ana" and "Luis" present, adding "luis" gives
        // position 2. It relies on the items being in order already.
        pos = 0;
        while (pos < Count() && Strings(pos).compare(s, Qt::CaseInsensitive) <= 0)
            ++pos;
    }
    FComboBox->insertItem(pos, s);
    setObjects(pos, o);
    return pos;
}

void TComboBoxStrings::Insert(int32_t i, const QString& s)
{
    FComboBox->insertItem(i, s);
}

// Replaces the whole list; going through Add means a sorted box places each text in order, and
// every object starts as null.
void TComboBoxStrings::setTexts(const QStringList& textos)
{
    Clear();
    for (const QString& t : textos)
        Add(t);
}

// ---- TDiagnosisCustomCombo

TDiagnosisCustomCombo::TDiagnosisCustomCombo(QWidget* AOwner) : QComboBox(AOwner), FItems(this)
{
    setEditable(false);
    auto* estilo = new TEstiloCombo;
    // setStyle doesn't take ownership, so the box is made the parent and deletes the style with
    // itself.
    estilo->setParent(this);
    setStyle(estilo);
    setFocusPolicy(Qt::StrongFocus);
    setMaxVisibleItems(8);
    resize(145, 25);
    // Only a choice made by the user raises the events; setting ItemIndex raises none.
    connect(this, &QComboBox::activated, this, [this](int) {
        Click();
        Select();
    });
}

TDiagnosisCustomCombo::~TDiagnosisCustomCombo() = default;

void TDiagnosisCustomCombo::setItemHeight(int32_t h)
{
    FItemHeight = h;
    // The delegate's size hint returns this height, so the list must lay out its rows again to
    // pick it up.
    if (view())
        view()->doItemsLayout();
    update();
}

bool TDiagnosisCustomCombo::DroppedDown() const
{
    return view() && view()->isVisible();
}

void TDiagnosisCustomCombo::setDroppedDown(bool v)
{
    if (v && !DroppedDown())
        showPopup();
    else if (!v && DroppedDown())
        hidePopup();
}

void TDiagnosisCustomCombo::showPopup()
{
    // Raised before the list opens, so a handler can still fill or change the items that are about
    // to be shown.
    DropDown();
    QComboBox::showPopup();
}

void TDiagnosisCustomCombo::hidePopup()
{
    // Read before the base call closes the list; afterwards it would be false. A call on a list
    // that is already closed thus raises no CloseUp.
    const bool abierta = DroppedDown();
    QComboBox::hidePopup();
    if (abierta)
        CloseUp();
}

void TDiagnosisCustomCombo::Change()
{
    if (OnChange)
        OnChange(this);
}

void TDiagnosisCustomCombo::Select()
{
    // As the platform: OnSelect when assigned, else the change event.
    if (OnSelect)
        OnSelect(this);
    else
        Change();
}

void TDiagnosisCustomCombo::Click()
{
    if (OnClick)
        OnClick(this);
}

void TDiagnosisCustomCombo::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TDiagnosisCustomCombo::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

// ---- TCustomComboBoxDiagnosis

TCustomComboBoxDiagnosis::TCustomComboBoxDiagnosis(QWidget* AOwner) : TDiagnosisCustomCombo(AOwner)
{
    setItemDelegate(new TDelegadoCombo(this));
}

// Turning sorting on rebuilds the list at once; turning it off leaves the present order. Texts
// differing only in case keep their relative order: "b", "A", "a" becomes "A", "a", "b".
void TCustomComboBoxDiagnosis::setSorted(bool v)
{
    FSorted = v;
    if (!v)
        return;
    const int32_t actual = currentIndex();
    const QString texto = actual >= 0 ? itemText(actual) : QString();
    std::vector<std::pair<QString, TObject*>> items;
    for (int32_t i = 0; i < count(); ++i)
        items.emplace_back(itemText(i), FItems.Objects(i));
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    // Clearing and refilling move the current index several times; the blocker keeps the box from
    // signalling these as changes.
    const QSignalBlocker bloqueo(this);
    clear();
    for (const auto& [t, o] : items) {
        addItem(t);
        FItems.setObjects(count() - 1, o);
    }
    // Positions have moved, so the current item is found again by its text. The -1 matters as
    // well: adding to an empty box can make the first item current, which would turn no choice
    // into a choice.
    setCurrentIndex(actual >= 0 ? findText(texto) : -1);
}

void TCustomComboBoxDiagnosis::pintarItem(QPainter& p, int32_t Index, const QRect& Rect, TOwnerDrawState State)
{
    TLienzo lienzo(p);
    lienzo.setFont(font());
    lienzo.setBrushColor(FColor);
    lienzo.setFontColor(FFontColor);
    if (Index >= 0 && (State & odSelected)) {
        lienzo.setBrushColor(FFocusColor);
        lienzo.setFontColor(FFocusFontColor);
    }
    // Checked after the selection colours, so grey text wins over the focus font colour while the
    // focus background stays.
    if (!activo(this))
        lienzo.setFontColor(clGrayText);
    // The canvas lives only for this call. DrawItem paints through FCanvas, so the pointer is set
    // around it and then put back, leaving no pointer to a destroyed local.
    TLienzo* anterior = FCanvas;
    FCanvas = &lienzo;
    if (Index >= 0)
        DrawItem(Index, Rect, State);
    else
        lienzo.fillRect(Rect);
    FCanvas = anterior;
    if (State & odFocused) {
        // The system focus rectangle: a dotted outline.
        QPen pen(qcolor(clBlack));
        pen.setStyle(Qt::DotLine);
        p.save();
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline extends one pixel past the rectangle's width and height, so both
        // shrink by one: for a width of 100, drawing 99 covers exactly 100 pixels.
        p.drawRect(Rect.adjusted(0, 0, -1, -1));
        p.restore();
    }
}

void TCustomComboBoxDiagnosis::DrawItem(int32_t Index, QRect Rect, TOwnerDrawState State)
{
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    FCanvas->fillRect(Rect);
    FCanvas->textRect(Rect, Rect.left() + 2, Rect.top(), itemText(Index));
}

void TCustomComboBoxDiagnosis::MeasureItem(int32_t Index, int32_t& Height)
{
    if (OnMeasureItem)
        OnMeasureItem(this, Index, Height);
}

void TCustomComboBoxDiagnosis::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox o;
    initStyleOption(&o);
    // Text and icon are emptied so that the style draws just the frame and arrow; pintarItem then
    // fills the field, or merely its background when the index is -1.
    o.currentText.clear();
    o.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, o);
    // The closed box shows the current item, selected and focused while the control has the focus.
    const QRect campo = style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
    // This flag lets a draw handler tell the closed field from a row of the list.
    TOwnerDrawState estado = odComboBoxEdit;
    if (hasFocus())
        estado |= odSelected | odFocused;
    if (!activo(this))
        estado |= odDisabled;
    pintarItem(p, currentIndex(), campo, estado);
}

void TCustomComboBoxDiagnosis::keyPressEvent(QKeyEvent* e)
{
    // Arrows and function keys carry no text, and Enter or Escape no printable character, so these
    // don't open the list here. The key still goes on to the base class.
    if (FAutoDropDown && !DroppedDown() && !e->text().isEmpty() && e->text().at(0).isPrint())
        showPopup();
    TDiagnosisCustomCombo::keyPressEvent(e);
}

void TCustomComboBoxDiagnosis::changeEvent(QEvent* e)
{
    TDiagnosisCustomCombo::changeEvent(e);
    if (e->type() == QEvent::FontChange && view())
        view()->doItemsLayout();
}

} // namespace korvex
