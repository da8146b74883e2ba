/*
 * Exercises the two steps that put a text on a control: resolving a dotted component path from a
 * form, then assigning the text according to a kind code. The first test builds a small widget
 * tree and looks up paths in it; the second passes components directly, so object names play no
 * part there. Both steps report failure by their result, nullptr or false.
 */
#include "foundation/widgets/TextoControl.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

using namespace korvex;

namespace {

// The parent owns the new widget, so the stack-allocated form destroys the whole tree. A parent
// that is not a QWidget casts to null and would leave the widget unowned.
template <class W> W* hijo(QObject* padre, const char* nombre)
{
    auto* w = new W(qobject_cast<QWidget*>(padre));
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// One of the system's own controls, as subsystem 6 will build them.
class FakeRoundButton : public QWidget, public ITextoControl {
public:
    using QWidget::QWidget;
    // The reported kind must equal the requested one: ttcRoundButton sets the caption below, while
    // ttcHeaderPanel is refused.
    int32_t tipoTextoControl() const override { return ttcRoundButton; }
    void setCaption(const QString& c) override { caption_ = c; }
    QString getCaption() const override { return caption_; }

private:
    QString caption_;
};

} // namespace

TEST(TextoControl, PathsFollowOwnedComponentsCaseInsensitively)
{
    QWidget form;
    form.setObjectName("FormA");
    auto* panel = hijo<QWidget>(&form, "PanelBotones");
    auto* boton = hijo<QPushButton>(panel, "BtnAceptar");
    auto* frame = hijo<QWidget>(&form, "FrameLista");
    // Must come before the lookups: it makes the frame, not the form, the owner of LblTitulo.
    // PanelBotones stays unmarked, so its button is also found directly from the form.
    marcarPropietario(frame);
    auto* dentro = hijo<QLabel>(frame, "LblTitulo");

    EXPECT_EQ(resolverRutaComponente(&form, "PanelBotones.BtnAceptar", ttcBitBtn), boton);
    EXPECT_EQ(resolverRutaComponente(&form, "panelbotones.btnaceptar", ttcBitBtn), boton);
    // The form owns what lies on its panels...
    EXPECT_EQ(resolverRutaComponente(&form, "BtnAceptar", ttcBitBtn), boton);
    // ...but not what a frame owns: that is reached through the frame's name.
    EXPECT_EQ(resolverRutaComponente(&form, "LblTitulo", ttcLabel), nullptr);
    EXPECT_EQ(resolverRutaComponente(&form, "FrameLista.LblTitulo", ttcLabel), dentro);
    // Kind 0 with an empty path is the start itself; other kinds need a last segment.
    EXPECT_EQ(resolverRutaComponente(&form, "", ttcFormulario), &form);
    EXPECT_EQ(resolverRutaComponente(&form, "", ttcLabel), nullptr);
    // The trailing dot leaves an empty last segment, which names no component.
    EXPECT_EQ(resolverRutaComponente(&form, "PanelBotones.", ttcBitBtn), nullptr);
    // An unknown first segment fails the whole path, although BtnAceptar alone would be found.
    EXPECT_EQ(resolverRutaComponente(&form, "Nada.BtnAceptar", ttcBitBtn), nullptr);
}

TEST(TextoControl, AppliesByKindAndSkipsTheWrongClass)
{
    QWidget form;
    auto* boton = hijo<QPushButton>(&form, "b");
    auto* label = hijo<QLabel>(&form, "l");
    auto* check = hijo<QCheckBox>(&form, "c");
    auto* grupo = hijo<QGroupBox>(&form, "g");
    auto* edit = hijo<QTextEdit>(&form, "e");
    auto* propio = new FakeRoundButton(&form);
    auto* accion = new QAction(&form);

    EXPECT_TRUE(asignarTextoComponente(ttcFormulario, "Title", &form));
    EXPECT_EQ(form.windowTitle(), "Title");
    // Qt reads a single & in a button text as a shortcut marker, so it is doubled to show one
    // literal ampersand.
    EXPECT_TRUE(asignarTextoComponente(ttcBitBtn, "A & B", boton));
    EXPECT_EQ(boton->text(), "A && B");
    EXPECT_TRUE(asignarTextoComponente(ttcLabel, "<b>x</b>", label));
    EXPECT_EQ(label->text(), "<b>x</b>");
    // Plain format keeps QLabel from detecting the tags as rich text and rendering x in bold.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(asignarTextoComponente(ttcCheckBox, "chk", check));
    EXPECT_EQ(check->text(), "chk");
    EXPECT_TRUE(asignarTextoComponente(ttcGroupBox, "grp", grupo));
    EXPECT_EQ(grupo->title(), "grp");
    EXPECT_TRUE(asignarTextoComponente(ttcRichEdit, "line1\nline2", edit));
    EXPECT_EQ(edit->toPlainText(), "line1\nline2");
    EXPECT_TRUE(asignarTextoComponente(ttcMenuItem, "menu", accion));
    EXPECT_EQ(accion->text(), "menu");
    EXPECT_TRUE(asignarTextoComponente(ttcHint, "tip", boton));
    EXPECT_FALSE(boton->toolTip().isEmpty());
    EXPECT_TRUE(asignarTextoComponente(ttcRoundButton, "round", propio));
    EXPECT_EQ(propio->getCaption(), "round");

    // Wrong class for the kind: nothing changes.
    EXPECT_FALSE(asignarTextoComponente(ttcLabel, "no", boton));
    EXPECT_EQ(boton->text(), "A && B");
    EXPECT_FALSE(asignarTextoComponente(ttcHeaderPanel, "no", propio));
    EXPECT_EQ(propio->getCaption(), "round");
    // A plain QPushButton does not implement ITextoControl, so it cannot take this kind.
    EXPECT_FALSE(asignarTextoComponente(ttcRoundButton, "no", boton));
    // Kinds that set nothing, and a missing component.
    EXPECT_FALSE(asignarTextoComponente(ttcAyudaIcono, "no", label));
    EXPECT_FALSE(asignarTextoComponente(3, "no", label));
    EXPECT_FALSE(asignarTextoComponente(ttcLabel, "no", nullptr));
    // Still the text set by the first ttcLabel call, so the refused kinds left it alone.
    EXPECT_EQ(label->text(), "<b>x</b>");
}
