/*
 * Builds the widgets and texts that the fault screens have in common. The widget builders take a
 * parent and hand back a child that the parent owns, so callers keep plain pointers and do not
 * delete them. The text functions read a classic fault's component and type options, both of which
 * may be null, and esErrorAyudaFija compares a fault with the constants of TErrorAyudaFija.
 */
#include "screens/diagnosis/inferror/TextosError.h"

#include "screens/diagnosis/diagnosis/Frame_Diagnosis.h"
#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"

#include "controls/panels/HeaderPanel.h"
#include "foundation/types/OpcionError.h"
#include "platform/forms/FormasVcl.h"

#include <QLineEdit>
#include <QTextEdit>

namespace korvex::diagnosis {

THeaderPanel* nuevaCabecera(QWidget* padre, const char* nombre, uint32_t colorCabecera, uint32_t colorBorde)
{
    auto* h = new THeaderPanel(padre);
    h->setObjectName(QLatin1String(nombre));
    h->setHeaderColor(colorCabecera);
    h->setBorderColor(colorBorde);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    f.setBold(true);
    h->setHeaderFont(f);
    return h;
}

// The text takes no focus at all, so the line edit exists to receive it instead; being ClickFocus
// it stays out of the Tab order. focoAuxiliar may be null when the caller does not need that edit.
QTextEdit* nuevoTextoLectura(QWidget* padre, const char* nombre, QLineEdit** focoAuxiliar)
{
    auto* aux = new QLineEdit(padre);
    aux->setObjectName(QStringLiteral("Edit_Aux"));
    aux->setGeometry(8, 32, 121, 27);
    aux->setFocusPolicy(Qt::ClickFocus);
    if (focoAuxiliar)
        *focoAuxiliar = aux;
    auto* e = new QTextEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(true);
    e->setAcceptRichText(false);
    e->setFrameShape(QFrame::NoFrame);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setFocusPolicy(Qt::NoFocus);
    e->document()->setDocumentMargin(10);
    QFont texto(QStringLiteral("Arial"));
    texto.setPointSize(13);
    e->setFont(texto);
    e->document()->setDefaultFont(texto);
    e->setGeometry(0, 0, padre->width(), padre->height());
    forms::setAlign(e, forms::alClient);
    return e;
}

QWidget* interiorCabecera(THeaderPanel* cabecera, uint32_t color)
{
    auto* p = new forms::TPanel(cabecera);
    p->setObjectName(cabecera->objectName() + QStringLiteral("_Interior"));
    p->setColor(color);
    const int32_t arriba = cabecera->HeaderSize() + 1;
    // Leaves the one-pixel border free on each side: a panel of 300 x 200 with a header of 24
    // gives arriba = 25 and an interior of 298 x 174 at (1, 25). The max keeps the size from going
    // negative while the header panel is still very small.
    p->setGeometry(1, arriba, std::max(0, cabecera->width() - 2), std::max(0, cabecera->height() - arriba - 1));
    forms::setAnchors(p, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    forms::gestionarDisposicion(cabecera);
    return p;
}

QString descripcionErrorClasico(const TErrorDiagnosis& error, bool conTipo)
{
    QString d;
    if (const TOpcionErrorPtr c = error.getComponente())
        for (const QString& et : c->getEtiquetas())
            d += QLatin1Char(' ') + et;
    if (!conTipo)
        return d;
    // The break depends on both options existing, not on their having labels. Component "Pump" and
    // type "Short" give " Pump\r\n Short"; without a component the text is just " Short".
    if (error.getComponente() && error.getTipo())
        d += QStringLiteral("\r\n");
    if (const TOpcionErrorPtr t = error.getTipo())
        for (const QString& et : t->getEtiquetas())
            d += QLatin1Char(' ') + et;
    return d;
}

QString marcaLargaDuracion()
{
    return QStringLiteral(" [") + mensaje(QStringLiteral("Mensaje_LargaDuracion")) + QStringLiteral("]");
}

bool esErrorAyudaFija(const TErrorDiagnosis& e)
{
    // The null tests stand before the getId calls and guard them through short-circuiting, so keep
    // this order. A fault that lacks either option does not match.
    return e.getNumError() == TErrorAyudaFija::kNumError && e.getComponente() &&
           e.getComponente()->getId() == TErrorAyudaFija::kIdComponente && e.getTipo() &&
           e.getTipo()->getId() == TErrorAyudaFija::kIdTipo &&
           e.getNTipoDeComponente() == TErrorAyudaFija::kNTipoDeComponente &&
           e.getTipoDeComponente() == QLatin1String(TErrorAyudaFija::kTipoDeComponente) &&
           e.getFMI() == QLatin1String(TErrorAyudaFija::kFMI);
}

} // namespace korvex::diagnosis
