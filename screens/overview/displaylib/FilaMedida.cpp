#include "screens/overview/displaylib/FilaMedida.h"

#include "screens/overview/displaylib/TextoValor.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "foundation/units/GestionConversion.h"

#include <exception>

namespace korvex::displaylib {

bool valorConUnidad(const QString& texto, bool tieneExcepciones)
{
    if (texto == QLatin1String("---") || leerNumero(texto, separadorDecimal()).has_value())
        return true;
    return !tieneExcepciones && (texto.contains(QLatin1Char(':')) || texto.contains(QLatin1Char('/')));
}

void actualizarFilaMedida_DATA_COM(TAdvObjetoGrid& fila, const TMedidaDataCom* medida,
                                   const QString& textoVisualizacion)
{
    const QString sinValor = QString::fromLatin1(kSinValor);
    if (!medida) {
        fila.setValor(0, sinValor);
        fila.setValor(2, sinValor);
        fila.setValor(3, QStringLiteral("n/a"));
        fila.setValor(4, QStringLiteral("n/a"));
        return;
    }
    fila.setValor(0, medida->getNombre());
    try {
        const TUnidadPtr unidad = medida->getUnidad();
        TUnidadPtr visible = unidad;
        if (TGestionConversionPtr g = gestionConversion())
            g->conversion(unidad, visible);
        const QString nombreUnidad = visible ? visible->getNombre() : (unidad ? unidad->getNombre() : QString());
        if (!medida->getEsEstado() && valorConUnidad(textoVisualizacion, medida->getTieneExcepciones())) {
            fila.setValor(2, textoVisualizacion + QLatin1Char(' ') + nombreUnidad);
            fila.setValor(6, nombreUnidad);
        } else {
            fila.setValor(2, textoVisualizacion);
        }
        fila.setValor(5, textoVisualizacion);
    } catch (const std::exception&) {
        fila.setValor(2, sinValor);
    }
    for (const bool maximo : {false, true}) {
        QString limite = QStringLiteral("n/a");
        try {
            limite = textoLimite(medida->getRangoVisInicial(), medida->getRangoVisFinal(), medida->getEsEstado(),
                                 medida->getUnidad(), maximo);
        } catch (const std::exception&) {
        }
        fila.setValor(maximo ? 4 : 3, limite);
    }
}

} // namespace korvex::displaylib
