#include "screens/diagnosis/inferror/TextosError.h"

#include "screens/diagnosis/diagnosis/Frame_Diagnosis.h"
#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"

#include "controls/panels/HeaderPanel.h"
#include "foundation/types/OpcionError.h"
#include "platform/forms/FormasVcl.h"

namespace korvex::diagnosis {

QWidget* interiorCabecera(THeaderPanel* cabecera, uint32_t color)
{
    auto* p = new forms::TPanel(cabecera);
    p->setObjectName(cabecera->objectName() + QStringLiteral("_Interior"));
    p->setColor(color);
    const int32_t arriba = cabecera->HeaderSize() + 1;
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
    return e.getNumError() == TErrorAyudaFija::kNumError && e.getComponente() &&
           e.getComponente()->getId() == TErrorAyudaFija::kIdComponente && e.getTipo() &&
           e.getTipo()->getId() == TErrorAyudaFija::kIdTipo &&
           e.getNTipoDeComponente() == TErrorAyudaFija::kNTipoDeComponente &&
           e.getTipoDeComponente() == QLatin1String(TErrorAyudaFija::kTipoDeComponente) &&
           e.getFMI() == QLatin1String(TErrorAyudaFija::kFMI);
}

} // namespace korvex::diagnosis
