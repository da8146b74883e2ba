/*
 * Fills one grid row from a runtime measurement and a display text that the caller has already
 * formatted. The name goes in first, then the value with its display unit, then the two range
 * bounds. The value and the bounds are built under separate exception guards, so a failure in one
 * leaves a placeholder there and the rest of the row is still written.
 */
#include "screens/overview/displaylib/FilaMedida.h"

#include "screens/overview/displaylib/TextoValor.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "foundation/units/GestionConversion.h"

#include <exception>

namespace korvex::displaylib {

namespace {

// A row of a grid without the column keeps its texts as they are (the graph pages' measured-values grid
// has no unit column).
void poner(TAdvObjetoGrid& fila, int32_t columna, const QString& texto)
{
    if (fila.tieneTexto(columna))
        fila.setValor(columna, texto);
}

} // namespace

bool valorConUnidad(const QString& texto, bool tieneExcepciones)
{
    // The number test uses the locale's decimal separator, so "12.5" counts as a number under a
    // point locale but not under a comma locale. A text such as "1:14" fails it because of the
    // colon and falls through to the second rule.
    if (texto == QLatin1String("---") || leerNumero(texto, separadorDecimal()).has_value())
        return true;
    return !tieneExcepciones && (texto.contains(QLatin1Char(':')) || texto.contains(QLatin1Char('/')));
}

void actualizarFilaMedida_DATA_COM(TAdvObjetoGrid& fila, const TMedidaDataCom* medida,
                                   const QString& textoVisualizacion)
{
    const QString sinValor = QString::fromLatin1(kSinValor);
    if (!medida) {
        poner(fila, 0, sinValor);
        poner(fila, 2, sinValor);
        poner(fila, 3, QStringLiteral("n/a"));
        poner(fila, 4, QStringLiteral("n/a"));
        return;
    }
    poner(fila, 0, medida->getNombre());
    try {
        const TUnidadPtr unidad = medida->getUnidad();
        // Starts as the measurement's own unit, so the name shown is that unit's when there is no
        // conversion manager.
        TUnidadPtr visible = unidad;
        if (TGestionConversionPtr g = gestionConversion())
            g->conversion(unidad, visible);
        const QString nombreUnidad = visible ? visible->getNombre() : (unidad ? unidad->getNombre() : QString());
        if (!medida->getEsEstado() && valorConUnidad(textoVisualizacion, medida->getTieneExcepciones())) {
            // A measurement without a unit shows its value alone, with no blank after it.
            poner(fila, 2, nombreUnidad.isEmpty() ? textoVisualizacion : textoVisualizacion + QLatin1Char(' ') + nombreUnidad);
            poner(fila, 6, nombreUnidad);
        } else {
            poner(fila, 2, textoVisualizacion);
        }
        poner(fila, 5, textoVisualizacion);
    } catch (const std::exception&) {
        poner(fila, 2, sinValor);
    }
    // The first pass writes the lower bound to column 3, the second the upper bound to column 4.
    // The text restarts as "n/a" in each pass, so an exception on one bound does not affect the
    // other.
    for (const bool maximo : {false, true}) {
        QString limite = QStringLiteral("n/a");
        try {
            limite = textoLimite(medida->getRangoVisInicial(), medida->getRangoVisFinal(), medida->getEsEstado(),
                                 medida->getUnidad(), maximo);
        } catch (const std::exception&) {
        }
        poner(fila, maximo ? 4 : 3, limite);
    }
}

} // namespace korvex::displaylib
