/*
 * Fills the same kind of grid row as the variant that receives a display text, but derives the
 * value text from the measurement itself through textoMedida_DATA_COM.
 */
#include "screens/overview/displaylib/FilaMedidaDataCom.h"

#include "screens/overview/displaylib/TextoValor.h"
#include "screens/overview/displaylib/Unit_PanelesValores.h"

#include "controls/grids/Unit_AdvListGrid.h"

#include <exception>

namespace korvex::displaylib {

namespace {

void poner(TAdvObjetoGrid& fila, int32_t columna, const QString& texto)
{
    if (fila.tieneTexto(columna))
        fila.setValor(columna, texto);
}

} // namespace

void actualizarFilaMedida_DATA_COM(TAdvObjetoGrid& fila, const TMedidaDataCom& medida)
{
    poner(fila, 0, medida.getNombre());
    try {
        // All the value texts are obtained before the first write, so when this call throws,
        // columns 5 and 6 are left untouched and column 2 alone gets the placeholder.
        const TTextoMedida t = textoMedida_DATA_COM(medida);
        poner(fila, 2, t.texto);
        poner(fila, 5, t.valor);
        // Equal texts mean that no unit was appended to the value, so column 6 is written only
        // when they differ.
        if (t.texto != t.valor)
            poner(fila, 6, t.unidad);
    } catch (const std::exception&) {
        poner(fila, 2, QString::fromLatin1(kSinValor));
    }
    poner(fila, 3, textoLimite(medida.getRangoVisInicial(), medida.getRangoVisFinal(), medida.getEsEstado(),
                               medida.getUnidad(), false));
    poner(fila, 4, textoLimite(medida.getRangoVisInicial(), medida.getRangoVisFinal(), medida.getEsEstado(),
                               medida.getUnidad(), true));
}

} // namespace korvex::displaylib
