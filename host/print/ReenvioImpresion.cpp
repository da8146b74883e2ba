/*
 * Completes a print request with the context it lacks and passes it to the print builder, whose
 * text is returned unchanged. Where a trade name or model is needed, the selection is resolved
 * when the request arrives and is not kept between calls. Service prints first fill the plan into
 * the caller's own service-type objects, where the builder then finds it. Component-list prints
 * first build a fresh list, because the builder empties the one it receives. Only these two paths
 * ask for the technical information, so the other prints work without it.
 */
#include "host/print/ReenvioImpresion.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "foundation/types/EKorvex.h"

namespace korvex {

TReenvioImpresion::TReenvioImpresion(TGestionImpresionPtr gestion, IInformacionTecnicaImpresionPtr info,
                                     std::function<TSeleccion()> seleccion)
    : gestion_(std::move(gestion)), info_(std::move(info)), seleccion_(std::move(seleccion))
{
    // Tests the member, since the parameter has already been moved from. The forwarders use the
    // builder without checking it again, whereas a null `info` is accepted here and reported by
    // info() on first use.
    if (!gestion_)
        throw EKorvex(QStringLiteral("print forwarders without a builder"));
}

// Returns the record by value, so a forwarder works on one snapshot even if the selection changes
// later.
TSeleccion TReenvioImpresion::seleccion() const
{
    if (seleccion_)
        return seleccion_();
    // The selection manager is looked up on each call, so it may be installed after this object is
    // built.
    if (TGestionSeleccion* g = gestionSeleccion())
        return g->obtenerSeleccion();
    throw EKorvex(QStringLiteral("no selection manager"));
}

IInformacionTecnicaImpresion& TReenvioImpresion::info() const
{
    if (!info_)
        throw EKorvex(QStringLiteral("the technical information is not available"));
    return *info_;
}

// Works in place: the sections are stored in the interval objects of `tipoServicio`, and the
// builder's tipoServicio() reads them from there. It must therefore run before the builder is
// called.
void TReenvioImpresion::cargarPlanServicios(IInformacionTecnicaImpresion& info, const TMotorizacionPtr& motorizacion,
                                            const TTipoServicioPtr& tipoServicio)
{
    if (!motorizacion || !tipoServicio)
        throw EKorvex(QStringLiteral("service plan without an engine or a service type"));
    // The plan is looked up by this id, not by the getId() that the builder prints as the engine's
    // id.
    const int32_t idMotorizacionModelo = motorizacion->getIdMotorizacionModelo();
    const TListaPtr intervalos = tipoServicio->getIntervalos();
    if (!intervalos)
        return;
    for (int32_t i = 0; i < intervalos->numElementos(); ++i) {
        const auto intervalo = intervalos->getElemento<TIntervalo>(i);
        const TListaPtr secciones = info.obtenerSeccionServiciosMotorizaciones(idMotorizacionModelo,
                                                                               tipoServicio->getId(), intervalo->getId());
        // Stored even when null, so sections from an earlier load do not remain on the interval.
        intervalo->setSeccionesServicio(secciones);
        if (!secciones)
            continue;
        for (int32_t j = 0; j < secciones->numElementos(); ++j) {
            const auto seccion = secciones->getElemento<TSeccionServicios>(j);
            seccion->setListaServicios(info.obtenerServiciosMotorizaciones(
                idMotorizacionModelo, tipoServicio->getId(), intervalo->getId(), seccion->getId()));
        }
    }
}

QString TReenvioImpresion::infoPrintTechnicalDataTypeEngineType(const TMotorizacionPtr& motorizacion,
                                                                const TObjectPtr& tipoDatoTecnico)
{
    return gestion_->infoPrintTechnicalDataType(motorizacion, tipoDatoTecnico);
}

QString TReenvioImpresion::infoPrintTechnicalDataTypeSystem(const TObjectPtr& tipoDatoTecnico)
{
    return gestion_->infoPrintTechnicalDataType(seleccion().DenComercialSel, tipoDatoTecnico);
}

QString TReenvioImpresion::infoPrintIntervalEngineType(const TMotorizacionPtr& motorizacion,
                                                       const TTipoServicioPtr& tipoServicio)
{
    // The plan must be complete before the next line, as the builder loads nothing itself and
    // prints the sections it finds.
    cargarPlanServicios(info(), motorizacion, tipoServicio);
    return gestion_->infoPrintServiceType(motorizacion, tipoServicio);
}

QString TReenvioImpresion::infoPrintIntervalListEngineType(const TMotorizacionPtr& motorizacion,
                                                           const TListaPtr& listaTiposServicio)
{
    // A null list is passed on and prints no types, but a null entry makes cargarPlanServicios
    // throw before the builder is reached.
    if (listaTiposServicio)
        for (int32_t i = 0; i < listaTiposServicio->numElementos(); ++i)
            cargarPlanServicios(info(), motorizacion, listaTiposServicio->getElemento<TTipoServicio>(i));
    return gestion_->infoPrintListServiceType(motorizacion, listaTiposServicio);
}

QString TReenvioImpresion::infoPrintWiringDiagram(const TConfiguracionSistemaPtr& configuracionSistema,
                                                  const TEsquemaElectricoPtr& esquemaElectrico)
{
    return gestion_->infoPrintWiringDiagram(seleccion().DenComercialSel, configuracionSistema, esquemaElectrico);
}

TListaPtr TReenvioImpresion::releerComponentes(const TListaPtr& lista) const
{
    // Checked before the loop, so a missing trade name is an error even when the list is empty or
    // null.
    const TDenominacionComercialPtr den = seleccion().DenComercialSel;
    if (!den)
        throw EKorvex(QStringLiteral("print data without a trade name"));
    auto nueva = std::make_shared<TLista>();
    if (lista)
        for (int32_t i = 0; i < lista->numElementos(); ++i) {
            const auto c = lista->getElemento<TComponente>(i);
            // The position in this message counts from 0.
            if (!c)
                throw EKorvex(QStringLiteral("component %1 of the list is missing").arg(i));
            const TComponentePtr leido = info().obtenerComponente(c->getId(), den->getModelo(), -1);
            if (!leido)
                throw EKorvex(QStringLiteral("component %1 cannot be read").arg(c->getId()));
            nueva->setElemento(leido);
        }
    // A null `lista` gives an empty list, not null.
    return nueva;
}

QString TReenvioImpresion::infoPrintWiringdiagramComponents(const TConfiguracionSistemaPtr& configuracionSistema,
                                                            const TEsquemaElectricoPtr& esquemaElectrico,
                                                            const TListaPtr& listaComponentes)
{
    // The builder removes each component from its list once written; the reread copy keeps the
    // caller's list whole.
    return gestion_->infoPrintWiringDiagramComponents(seleccion().DenComercialSel, configuracionSistema,
                                                      esquemaElectrico, releerComponentes(listaComponentes));
}

QString TReenvioImpresion::infoPrintComponents(const TListaPtr& listaComponentes)
{
    return gestion_->infoPrintComponents(seleccion().DenComercialSel, releerComponentes(listaComponentes));
}

QString TReenvioImpresion::infoPrintTechnicalDocuments(int32_t notaTecnica, bool comunicadoModelo)
{
    // One snapshot supplies both values, so the trade name and the model come from the same
    // selection.
    const TSeleccion s = seleccion();
    return gestion_->infoPrintTechnicalDocuments(s.DenComercialSel, s.ModeloSel, notaTecnica, comunicadoModelo);
}

QString TReenvioImpresion::infoPrintTechnicalDocumentsTroubleShooting()
{
    const TSeleccion s = seleccion();
    return gestion_->infoPrintTechnicalDocumentsTroubleShooting(s.DenComercialSel, s.ModeloSel);
}

QString TReenvioImpresion::infoPrintComponent(const TConfiguracionSistemaPtr& configuracionSistema,
                                              const TComponentePtr& componente)
{
    // A single component goes through as given, without being read again, since the builder takes
    // no list here.
    return gestion_->infoPrintComponent(seleccion().DenComercialSel, configuracionSistema, componente);
}

QString TReenvioImpresion::infoPrintComponentComunicado(const TComponenteComunicadoPtr& componente)
{
    const TSeleccion s = seleccion();
    return gestion_->infoPrintComponentComunicado(s.DenComercialSel, s.ModeloSel, componente);
}

} // namespace korvex
