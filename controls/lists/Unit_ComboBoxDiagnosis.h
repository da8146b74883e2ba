// The system's combo box: always an owner-drawn drop-down list without text entry, items painted at
// ItemHeight, the selected item (in the list, and in the closed box while it has the focus) in two focus
// colours of its own. Built on Qt's combo box, which keeps the items, the keyboard selection with
// incremental search and the drop-down list.
#pragma once

#include "controls/grids/Lienzo.h"
#include "controls/vcl/ControlesVcl.h"
#include "foundation/types/Object.h"

#include <QComboBox>
#include <QString>

#include <cstdint>
#include <functional>

namespace korvex {

class TDiagnosisCustomCombo;

// Owner-draw item state.
enum TOwnerDrawStateFlag { odSelected = 1, odDisabled = 2, odFocused = 4, odComboBoxEdit = 8 };
using TOwnerDrawState = int32_t;

using TDrawItemEvent = std::function<void(QObject* Control, int32_t Index, QRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(QObject* Control, int32_t Index, int32_t& Height)>;

// The items of a combo box: every operation goes to the combo's own item store.
class TCustomComboBoxStrings {
public:
    explicit TCustomComboBoxStrings(TDiagnosisCustomCombo* combo) : FComboBox(combo) {}
    int32_t Count() const;
    QString Strings(int32_t i) const;
    TObject* Objects(int32_t i) const;
    void setObjects(int32_t i, TObject* o);
    void Delete(int32_t i);
    void Clear();
    int32_t IndexOf(const QString& s) const;
    QStringList lista() const;

protected:
    TDiagnosisCustomCombo* FComboBox;
};

class TComboBoxStrings : public TCustomComboBoxStrings {
public:
    using TCustomComboBoxStrings::TCustomComboBoxStrings;
    // Appends (or, when the combo is sorted, inserts in order); answers the position.
    int32_t Add(const QString& s);
    int32_t AddObject(const QString& s, TObject* o);
    void Insert(int32_t i, const QString& s);
    void setTexts(const QStringList& textos);
};

class TDiagnosisCustomCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TDiagnosisCustomCombo(QWidget* AOwner = nullptr);
    ~TDiagnosisCustomCombo() override;

    TComboBoxStrings& Items() { return FItems; }
    int32_t ItemIndex() const { return currentIndex(); }
    // Selects without raising OnChange or OnSelect, as the platform's property.
    void setItemIndex(int32_t i) { setCurrentIndex(i); }
    QString Text() const { return currentIndex() >= 0 ? itemText(currentIndex()) : QString(); }
    void AddItem(const QString& s, TObject* o) { FItems.AddObject(s, o); }
    void Clear() { FItems.Clear(); }
    int32_t DropDownCount() const { return maxVisibleItems(); }
    void setDropDownCount(int32_t n) { setMaxVisibleItems(n); }
    int32_t ItemHeight() const { return FItemHeight; }
    void setItemHeight(int32_t h);
    int32_t MaxLength() const { return FMaxLength; }
    void setMaxLength(int32_t v) { FMaxLength = v; }
    bool DroppedDown() const;
    void setDroppedDown(bool v);
    TColor Color() const { return FColor; }
    void setColor(TColor v) { FColor = v; update(); }
    // The font's colour (a platform font carries its colour).
    TColor FontColor() const { return FFontColor; }
    void setFontColor(TColor v) { FFontColor = v; update(); }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnClick;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    // Qt's list opening and closing lead to DropDown and CloseUp.
    void showPopup() override;
    void hidePopup() override;

protected:
    virtual void Change();
    virtual void Select();
    virtual void Click();
    virtual void DropDown();
    virtual void CloseUp();

    TComboBoxStrings FItems;
    int32_t FItemHeight = 16;
    int32_t FMaxLength = 0;
    TColor FColor = vcl::clWindow;
    TColor FFontColor = TColor(0xFF000008); // clWindowText
};

class TCustomComboBoxDiagnosis : public TDiagnosisCustomCombo {
    Q_OBJECT
public:
    explicit TCustomComboBoxDiagnosis(QWidget* AOwner = nullptr);

    TColor FocusColor() const { return FFocusColor; }
    void setFocusColor(TColor v) { FFocusColor = v; update(); }
    TColor FocusFontColor() const { return FFocusFontColor; }
    void setFocusFontColor(TColor v) { FFocusFontColor = v; update(); }
    bool AutoComplete() const { return FAutoComplete; }
    void setAutoComplete(bool v) { FAutoComplete = v; }
    bool AutoDropDown() const { return FAutoDropDown; }
    void setAutoDropDown(bool v) { FAutoDropDown = v; }
    bool AutoCloseUp() const { return FAutoCloseUp; }
    void setAutoCloseUp(bool v) { FAutoCloseUp = v; }
    bool Sorted() const { return FSorted; }
    void setSorted(bool v);

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // The canvas of the item being painted (valid inside DrawItem and OnDrawItem).
    TLienzo* Canvas() { return FCanvas; }

    // The owner-draw notification: one item (or -1 for none) in the rectangle with its state.
    void pintarItem(QPainter& p, int32_t Index, const QRect& Rect, TOwnerDrawState State);

protected:
    virtual void DrawItem(int32_t Index, QRect Rect, TOwnerDrawState State);
    virtual void MeasureItem(int32_t Index, int32_t& Height);
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

    TColor FFocusColor = vcl::clHighlight;
    TColor FFocusFontColor = vcl::clHighlightText;
    bool FAutoComplete = true;
    bool FAutoDropDown = false;
    bool FAutoCloseUp = false;
    bool FSorted = false;
    TLienzo* FCanvas = nullptr;

    friend class TComboBoxStrings;
};

class TComboBoxDiagnosis : public TCustomComboBoxDiagnosis {
    Q_OBJECT
public:
    using TCustomComboBoxDiagnosis::TCustomComboBoxDiagnosis;
};

} // namespace korvex
