// The adapter's print forwarders: each adds the current selection (the trade name, and the model where
// the document names one) and hands over to the builder; the service forwarders load the service plan of
// the engine first, the component forwarders read the components again for the trade name's model so
// that the builder consumes lists of its own. TAdaptadorActiveX forwards its members of these names here.
#pragma once

#include "catalogue/selection/Seleccion.h"
#include "host/print/Unit_GestionImpresion.h"

#include <functional>

namespace korvex {

class TReenvioImpresion {
public:
    // `seleccion` gives the current selection record; unset, the selection manager's.
    TReenvioImpresion(TGestionImpresionPtr gestion, IInformacionTecnicaImpresionPtr info,
                      std::function<TSeleccion()> seleccion = {});

    QString infoPrintTechnicalDataTypeEngineType(const TMotorizacionPtr& motorizacion,
                                                 const TObjectPtr& tipoDatoTecnico);
    QString infoPrintTechnicalDataTypeSystem(const TObjectPtr& tipoDatoTecnico);
    QString infoPrintIntervalEngineType(const TMotorizacionPtr& motorizacion, const TTipoServicioPtr& tipoServicio);
    QString infoPrintIntervalListEngineType(const TMotorizacionPtr& motorizacion, const TListaPtr& listaTiposServicio);

    QString infoPrintWiringDiagram(const TConfiguracionSistemaPtr& configuracionSistema,
                                   const TEsquemaElectricoPtr& esquemaElectrico);
    QString infoPrintWiringdiagramComponents(const TConfiguracionSistemaPtr& configuracionSistema,
                                             const TEsquemaElectricoPtr& esquemaElectrico,
                                             const TListaPtr& listaComponentes);
    QString infoPrintComponents(const TListaPtr& listaComponentes);
    QString infoPrintTechnicalDocuments(int32_t notaTecnica, bool comunicadoModelo);
    QString infoPrintTechnicalDocumentsTroubleShooting();
    QString infoPrintComponent(const TConfiguracionSistemaPtr& configuracionSistema, const TComponentePtr& componente);
    QString infoPrintComponentComunicado(const TComponenteComunicadoPtr& componente);

    // Replaces the service sections of every interval of the type, and the services of every section, by
    // those the technical information gives for the engine's engine-of-model id.
    static void cargarPlanServicios(IInformacionTecnicaImpresion& info, const TMotorizacionPtr& motorizacion,
                                    const TTipoServicioPtr& tipoServicio);

private:
    TSeleccion seleccion() const;
    // A new list with every component of `lista` read again for the trade name's model.
    TListaPtr releerComponentes(const TListaPtr& lista) const;
    IInformacionTecnicaImpresion& info() const;

    TGestionImpresionPtr gestion_;
    IInformacionTecnicaImpresionPtr info_;
    std::function<TSeleccion()> seleccion_;
};

} // namespace korvex
