/*
 * Gathers a step's summary data: a copy of each measurement with its readings, and text lists for
 * the rows.
 */
#include "screens/overview/displaylib/resumen/PasoResumen.h"

namespace korvex {

TMedidaGrafica::TMedidaGrafica(const TMedidaDataComPtr& medida)
{
    setMedida(medida);
}

void TMedidaGrafica::setMedida(const TMedidaDataComPtr& medida)
{
    medida_ = medida;
    if (!medida)
        return;
    // A separate const object, so later changes to the live measurement don't reach it. A null
    // measurement returns earlier and leaves the previous copy and fields.
    copia_ = std::make_shared<const TMedidaDataCom>(*medida);
    nombre_ = medida->getNombre();
    unidad_ = medida->getUnidad();
    id_ = medida->getId();
    idAyuda_ = medida->getIdAyuda();
    idTipoMedida_ = medida->getIdTipoMedida();
    idRepresentacion_ = medida->getIdRepresentacion();
}

void TGraficaResumen::obtenerValoresMedidas()
{
    for (const TMedidaGraficaPtr& m : medidas_) {
        const TMedidaDataComPtr medida = m ? m->medida() : nullptr;
        if (!medida)
            continue;
        // A line graph gathers history, other kinds keep the latest reading: after 5 and 7 the
        // list holds both, or just 7.
        QStringList& valores = m->valores();
        if (tipoGrafica_ == TTipoGraficaMedida::tgmGRAFICALINEAL)
            valores.append(medida->getValor());
        else if (valores.isEmpty())
            valores.append(medida->getValor());
        else
            valores[0] = medida->getValor();
    }
}

void TPasoResumen::addMedida(const QString& nombre, const QString& valor, const QString& valor2,
                             const QString& valor3)
{
    // The four lists grow together, so one index addresses one row.
    medidas_.append(nombre);
    valores_.append(valor);
    valores2_.append(valor2);
    valores3_.append(valor3);
}

} // namespace korvex
