/*
 * Finds a component in a QObject tree by a dotted path and writes a text on it according to its
 * kind. resolverRutaComponente splits the path and runs buscarComponente for each step, a search
 * that does not enter owners. asignarTextoComponente then casts the component to the class its
 * kind needs and changes nothing when the cast fails. The owner mark is a dynamic property kept on
 * the object itself.
 */
#include "foundation/widgets/TextoControl.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace korvex {

namespace {

const char* const kPropiedadPropietario = "korvexPropietario";

// Texts from data are shown as they are: "&" is no mnemonic.
QString sinMnemonico(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('&'), QLatin1String("&&"));
    return t;
}

// Searches depth first in child order: an owner can match by name but is not entered. A name
// nested inside the first child is found before the same name on the second child.
QObject* buscarEn(QObject* contenedor, const QString& nombre)
{
    for (QObject* hijo : contenedor->children()) {
        if (hijo->objectName().compare(nombre, Qt::CaseInsensitive) == 0)
            return hijo;
        if (esPropietario(hijo))
            continue;
        if (QObject* encontrado = buscarEn(hijo, nombre))
            return encontrado;
    }
    return nullptr;
}

} // namespace

void marcarPropietario(QObject* componente, bool propietario)
{
    if (componente)
        componente->setProperty(kPropiedadPropietario, propietario);
}

bool esPropietario(const QObject* componente)
{
    if (!componente)
        return false;
    if (componente->property(kPropiedadPropietario).toBool())
        return true;
    const auto* w = qobject_cast<const QWidget*>(componente);
    // A dialog parented to a form is therefore a namespace of its own, even without the mark.
    return w && w->isWindow();
}

QObject* buscarComponente(QObject* contenedor, const QString& nombre)
{
    if (!contenedor || nombre.isEmpty())
        return nullptr;
    return buscarEn(contenedor, nombre);
}

QObject* resolverRutaComponente(QObject* inicio, const QString& ruta, int32_t tipo)
{
    QObject* contenedor = inicio;
    QObject* objetivo = nullptr;
    QString nombre = ruta;
    // For "panel.button" the first pass moves contenedor to the panel and leaves "button"; the
    // second sets objetivo and empties nombre, which ends the loop. A step that finds nothing
    // makes contenedor null and ends it too.
    while (!nombre.isEmpty() && contenedor) {
        const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
        if (punto < 0) {
            objetivo = buscarComponente(contenedor, nombre);
            nombre.clear();
        } else {
            contenedor = buscarComponente(contenedor, nombre.left(punto));
            nombre = nombre.mid(punto + 1);
        }
    }
    // For kind 0, "panel.x" gives the panel whether or not x exists, and a path without a point
    // gives inicio itself.
    return tipo == ttcFormulario ? contenedor : objetivo;
}

bool asignarTextoComponente(int32_t tipo, const QString& texto, QObject* componente)
{
    if (!componente)
        return false;
    switch (tipo) {
    case ttcFormulario:
        if (auto* w = qobject_cast<QWidget*>(componente)) {
            w->setWindowTitle(texto);
            return true;
        }
        return false;
    case ttcBitBtn:
        if (auto* b = qobject_cast<QPushButton*>(componente)) {
            b->setText(sinMnemonico(texto));
            return true;
        }
        return false;
    case ttcSpeedButton:
        if (auto* b = qobject_cast<QToolButton*>(componente)) {
            b->setText(sinMnemonico(texto));
            return true;
        }
        return false;
    case ttcRadioButton:
        if (auto* b = qobject_cast<QRadioButton*>(componente)) {
            b->setText(sinMnemonico(texto));
            return true;
        }
        return false;
    case ttcCheckBox:
        if (auto* b = qobject_cast<QCheckBox*>(componente)) {
            b->setText(sinMnemonico(texto));
            return true;
        }
        return false;
    case ttcLabel:
    case ttcStaticText:
        if (auto* l = qobject_cast<QLabel*>(componente)) {
            // Without this the label would guess the format and could render text that looks like
            // markup.
            l->setTextFormat(Qt::PlainText);
            l->setText(texto);
            return true;
        }
        return false;
    case ttcGroupBox:
        if (auto* g = qobject_cast<QGroupBox*>(componente)) {
            g->setTitle(sinMnemonico(texto));
            return true;
        }
        return false;
    case ttcMenuItem:
        if (auto* a = qobject_cast<QAction*>(componente)) {
            a->setText(sinMnemonico(texto));
            return true;
        }
        return false;
    case ttcHint:
        if (auto* w = qobject_cast<QWidget*>(componente)) {
            // Tool tips also guess whether a text is rich, so it is escaped to HTML first; an
            // empty text stays empty and clears the tool tip.
            w->setToolTip(texto.isEmpty() ? QString()
                                          : Qt::convertFromPlainText(texto, Qt::WhiteSpaceNormal));
            return true;
        }
        return false;
    case ttcRichEdit:
        if (auto* e = qobject_cast<QTextEdit*>(componente)) {
            e->setPlainText(texto);
            return true;
        }
        // QPlainTextEdit does not derive from QTextEdit, so it needs a cast of its own.
        if (auto* e = qobject_cast<QPlainTextEdit*>(componente)) {
            e->setPlainText(texto);
            return true;
        }
        return false;
    case ttcColorButton:
    case ttcTabSheetDiagnosis:
    case ttcHeaderPanel:
    case ttcRoundButton:
    case ttcRoundPanel:
    case ttcImageButton:
    case ttcBitBtnFunction:
        // ITextoControl is not a QObject, so dynamic_cast crosses over to it. The kind must match
        // as well: a text of kind 18 leaves a control that answers 20 unchanged.
        if (auto* propio = dynamic_cast<ITextoControl*>(componente);
            propio && propio->tipoTextoControl() == tipo) {
            propio->setCaption(texto);
            return true;
        }
        return false;
    // ttcAyudaIcono and unknown kinds end here and set nothing.
    default:
        return false;
    }
}

} // namespace korvex
