/*
 * Derives the display name of a live value from its label, at construction and again whenever
 * setEtiqueta replaces the label.
 */
#include "foundation/types/MedidaDinamica.h"

#include <QLocale>

namespace korvex {

TMedidaDinamica::TMedidaDinamica(TEtiquetaPtr etiqueta, int32_t ordenComunicacion)
    : etiqueta_(std::move(etiqueta)), ordenComunicacion_(ordenComunicacion)
{
    nombre_ = nombreDeEtiqueta(etiqueta_.get());
}

void TMedidaDinamica::setEtiqueta(TEtiquetaPtr etiqueta)
{
    etiqueta_ = std::move(etiqueta);
    nombre_ = nombreDeEtiqueta(etiqueta_.get());
}

QString TMedidaDinamica::nombreDeEtiqueta(const TEtiqueta* etiqueta)
{
    if (!etiqueta)
        return QString();
    const QString texto = etiqueta->getNombre();
    qsizetype fin = 0;
    while (fin < texto.size() && texto.at(fin) != QLatin1Char(':') && texto.at(fin) != QLatin1Char('|'))
        ++fin;
    QString r = texto.left(fin);
    // Only one final dot goes, and inner dots stay: "Temp. mot.: x" is cut to "Temp. mot." and
    // ends as "TEMP. MOT".
    if (r.endsWith(QLatin1Char('.')))
        r.chop(1);
    // Upper-cases by the rules of the default locale, so the same label can give different text
    // under another one.
    return QLocale().toUpper(r);
}

} // namespace korvex
