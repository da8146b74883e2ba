// The one door through which a runtime session reaches the diagnostic content of the reference database:
// it remembers the connected system and trade name, forwards the questions about them to the query
// objects, and keeps the actions and measurements the connected control unit really offers. Its own
// algorithms are small set operations on id lists and on action trees.
#pragma once

#include "engine/core/ConsultasSesionDataCom.h"
#include "engine/entities/InfoAdicionalDataCom.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/Paso.h"
#include "engine/entities/SystemDisplay.h"
#include "engine/entities/VarianteDataCom.h"

#include "catalogue/queries/Unit_AccionDAO.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Nodo.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

class TGestionDatosSeleccionDATA_COM {
public:
    TGestionDatosSeleccionDATA_COM() = default;

    // Forgets the connected system and the erase flag; the present-id arrays stay.
    void inicializarGestionSeleccion();

    // The fault-reading (and fault-erasing) action of the current system for the variants given (each
    // may be absent); a new action, or none.
    TAccionPtr checkExisteDiagnosis(const TVarianteDataComPtr& varianteCont,
                                    const TVarianteDataComPtr& varianteFW,
                                    const TVarianteDataComPtr& varianteEdicion) const;
    TAccionPtr checkExisteBorradoErrores(const TVarianteDataComPtr& varianteCont,
                                         const TVarianteDataComPtr& varianteFW,
                                         const TVarianteDataComPtr& varianteEdicion) const;
    // The variant slots those searches are asked with: two ids for the two-slot form, three when all
    // three variants are given.
    static std::vector<int32_t> ranurasVariantes(const TVarianteDataComPtr& varianteCont,
                                                 const TVarianteDataComPtr& varianteFW,
                                                 const TVarianteDataComPtr& varianteEdicion);

    // Set operations on id arrays and measurement lists.
    static TIntArray comprobarExistenciaAcciones(const TIntArray& a, const TIntArray& b);
    static TIntArray unionVectoresEnteros(const TIntArray& a, const TIntArray& b);
    static TListaPtr unionListadoMedidasPadre(const TListaPtr& lista1, const TListaPtr& lista2);
    static TListaPtr obtenerMedidasEstado(const TListaPtr& listaMedidas);
    static TListaPtr obtenerOtrasMedidas(const TListaPtr& listaMedidas);

    // Action trees: whether a code sits below a node, and the tree without every node of a code.
    static bool buscarAccion(const TNodoPtr& nodo, int32_t codAccion);
    static TArbolPtr eliminarAccionArbol(int32_t codAccion, const TArbolPtr& arbol);

    // The action tree of a system: the full tree of the database, and the tree pruned to what the
    // connected unit offers, filtered by its variants (none when the build fails; the dynamic form also
    // none when the present group actions did not change). `consultas` answers the variant lists.
    TArbolPtr obtenerArbol(int32_t ref) const;
    TArbolPtr obtenerArbolFinal(IConsultasSesion_DATA_COM* consultas, int32_t ref,
                                const TIntArray& accionesPresentes, const TIntArray& medidasPresentes,
                                int32_t tipoSistema, const TVarianteDataComPtr& varianteFW,
                                const TVarianteDataComPtr& varianteContenido,
                                const TVarianteDataComPtr& varianteEdicion, const TIntArray& accionesPadre);
    TArbolPtr obtenerArbolFinalDinamico(IConsultasSesion_DATA_COM* consultas, int32_t ref,
                                        const TIntArray& accionesPresentes, const TIntArray& medidasPresentes,
                                        int32_t tipoSistema, const TVarianteDataComPtr& varianteFW,
                                        const TVarianteDataComPtr& varianteContenido,
                                        const TVarianteDataComPtr& varianteEdicion,
                                        const TIntArray& accionesPadre);
    TIntArray obtenerAccionesHojaGrupo(int32_t ref) const;
    TIntArray obtenerListaAccionesGrupoPresentesPadre(int32_t ref, const TIntArray& medidasPresentes,
                                                      const TIntArray& accionesDadas);

    // The reference of the present system at a MID or source address of the scan, "0" when none.
    QString obtenerSistemaPresente(const QString& midSa, const QString& protocolo) const;

    // Actions of the catalogue.
    TAccionPtr obtenerAccion(int32_t codAccion, int32_t refSistema) const;
    bool esAccionModoExperto(int32_t idAccion) const;
    bool existePresencia(int32_t referencia) const;
    bool existeOcurrencia(int32_t referencia) const;

    // --- Forwards to the query objects of the runtime road; the current system is refSistema (idSistema,
    // idDenComercial where said). Every result belongs to the caller.
    TPasoPtr obtenerPaso(int32_t idAccion, int32_t codPaso) const;
    TListaPtr obtenerMedidasPaso(int32_t refSistema, int32_t idAccion, int32_t codPaso) const;
    TListaPtr obtenerNuevasMedidasPaso(const std::vector<int32_t>& ids) const;
    TListaPtr obtenerNuevasMedidasPasoHerencia(int32_t refSistema, const std::vector<int32_t>& ids) const;
    // idColeccion: the collection code.
    TListaPtr obtenerElementosColecciones(int32_t idColeccion, const QStringList& codigosNecesarios) const;
    QString getValorColeccion(int32_t idColeccion, const QString& codigo) const;
    TListaPtr obtenerMedidas2(int32_t idAccion, const std::vector<int32_t>& ids) const;
    TListaPtr obtenerMedidasPadre(int32_t refSistemaPadre, int32_t idAccion, bool relevante,
                                  const std::vector<int32_t>& ids) const;
    TListaPtr obtenerDatosECU(int32_t idAccion, bool relevante) const;
    TListaPtr obtenerDatosECUPadre(int32_t refSistemaPadre, int32_t idAccion, bool relevante) const;
    TListaPtr obtenerMagnitudesMedidas(const TListaPtr& lista) const;
    QString obtenerTextoError(int32_t refSistema, const QString& codigoAlernativo, const QString& codigoError,
                              const QString& tipoComponente, QStringList& multiplesTextos) const;
    QString obtenerTextoErrorVariantes(int32_t refSistema, const QString& codigoAlternativo,
                                       const QString& codigoError, const TVarianteDataComPtr& varianteCont,
                                       const TVarianteDataComPtr& varianteFW,
                                       const TVarianteDataComPtr& varianteEdicion,
                                       const QString& tipoComponente, QStringList& multiplesTextos) const;
    QString obtenerTextoErrorFmi(int32_t refSistema, const QString& codigoError) const;
    QString obtenerTextoErrorFmiVariantes(int32_t refSistema, const QString& codigoError,
                                          const TVarianteDataComPtr& varianteCont,
                                          const TVarianteDataComPtr& varianteFW,
                                          const TVarianteDataComPtr& varianteEdicion) const;
    QString obtenerCodigoVisible(int32_t refSistema, const QString& codigoError,
                                 const QString& tipoComponente, QStringList& multiplesCodigos) const;
    QString obtenerCodigoVisibleVariantes(int32_t refSistema, const QString& codigoError,
                                          const TVarianteDataComPtr& varianteCont,
                                          const TVarianteDataComPtr& varianteFW,
                                          const TVarianteDataComPtr& varianteEdicion,
                                          const QString& tipoComponente, QStringList& multiplesCodigos) const;
    // tipoComponente: the fault code.
    bool obtenerLargaDuracion(int32_t idSistema, int32_t ntipoComponente,
                              const QString& tipoComponente) const;
    bool existeRelacionVarianteErrorSistema(const TVarianteDataComPtr& varianteCont,
                                            const TVarianteDataComPtr& varianteFW,
                                            const TVarianteDataComPtr& varianteEdicion) const;
    TListaPtr searchErrorDiagnosis(int32_t idDenComercial, const QString& codDiagnosisManual,
                                   const QString& codFMI, int32_t NTipoComponente) const;
    QString obtenerNombreErrorRP1210ByCodigo(int32_t codigoSubError) const;
    bool tieneAsignadosErroresModoDemo(int32_t sistema) const;
    TListaPtr obtenerErroresAsignadosModoDemo() const;
    TInfoAdicionalDataComPtr obtenerInfoAdicional(const QString& codigo, int32_t idSistema) const;
    TInfoAdicionalDataComPtr obtenerInfoAdicionalModoDemo(const QString& codigo) const;
    QString obtenerValorEstadoInfoAdicional(const QString& codigo, int32_t tipo) const;
    bool esValorEstadoInfoAdicional(const QString& codigo) const;
    bool tieneJuegoDatos() const;
    // "---" when there is none.
    QString obtenerValorJuegoDatos(const QString& tabla, const QString& registro) const;
    int32_t obtenerReferenciaSistemaPadre(int32_t refSistema) const;
    int32_t obtenerReferenciaSistemaPadreMedidas(int32_t refSistema) const;
    int32_t obtenerIdSistemaByReferencia(int32_t refSistema) const;
    QString obtenerNombreDllBySistema(int32_t ref) const;
    QString obtenerCadenaConexion(int32_t referencia) const;
    TSystemDisplayPtr obtenerSystemDisplay(int32_t idAccion, int32_t padreMedidas) const;
    TListaPtr obtenerVariantesByRefSistema(int32_t referenciaSistema) const;
    TListaPtr obtenerVariantesDenComercial(int32_t idDenComercial, int32_t refSistema) const;
    TVarianteDataComPtr obtenerVarianteByValorSistema(const QString& valor, int32_t tipo) const;
    TVarianteDataComPtr obtenerVarianteByRangoSistema(const QString& valor, int32_t tipo) const;
    TVarianteDataComPtr obtenerVarianteByValorDenComercial(const QString& valor, int32_t tipo) const;
    TVarianteDataComPtr obtenerVarianteByRangoDenComercial(const QString& valor, int32_t tipo) const;
    bool tieneVarianteBase(int32_t refSistema) const;
    TVarianteDataComPtr obtenerVarianteBase() const;
    bool tieneVariantesFW(int32_t referenciaSistema) const;
    TIntArray obtenerIdsConfiguracionEsquema(int32_t id) const;
    TIntArray obtenerAccionesDeVariantes(int32_t refSistema, int32_t idVariante) const;
    TIntArray obtenerMedidasDeVariantes(int32_t refSistema, int32_t idVariante) const;
    TIntArray obtenerAccionesDeVariantesTipo4(int32_t refSistema, int32_t idVarianteFW,
                                              int32_t idVarianteCont) const;
    TIntArray obtenerMedidasDeVariantesTipo4(int32_t refSistema, int32_t idVarianteFW,
                                             int32_t idVarianteCont) const;
    TIntArray obtenerAccionesDeVariantesTipo8(int32_t refSistema, int32_t idVarianteFW,
                                              int32_t idVarianteCont, int32_t idVarianteEdicion) const;
    TIntArray obtenerMedidasDeVariantesTipo8(int32_t refSistema, int32_t idVarianteFW, int32_t idVarianteCont,
                                             int32_t idVarianteEdicion) const;

    // The fault list of demo mode: the system's demo-marked faults, or the built-in demo fault; each with
    // the demo additional information valued "DEMO".
    TListaPtr obtenerErroresModoDemo(int32_t idSistemaDemo) const;
    // Fixes which measurements the unit offers from those the runtime reported and the variants in use.
    void obtenerDeteccionMedidasAmericano(int32_t refSistemaNoUsada, const TIntArray& medidas, int32_t tipoSistema,
                                          const TVarianteDataComPtr& varianteFW,
                                          const TVarianteDataComPtr& varianteCont,
                                          const TVarianteDataComPtr& varianteEdicion);
    // A tree whose root's children are action types, regrouped under their parent action types.
    TArbolPtr obtenerAgrupaciones(const TArbolPtr& arbol) const;
    // Id lists too long for one trace record, written in pieces cut at a ",".
    void tratarDatosECURTComDATA_COM(const QString& medidas, bool primeraVez, bool grupo) const;
    void tratarMedidasRTComDATA_COM(const QString& medidas, bool primeraVez) const;

    bool getEncontradoCodigoTipoMixto() const { return encontradoMixto; }
    void setEncontradoCodigoTipoMixto(bool encon) { encontradoMixto = encon; }
    const TIntArray& getAccionesPresentesFinal() const { return accionesPresentesFinal; }
    const TIntArray& getMedidasPresentesFinal() const { return medidasPresentesFinal; }
    const TIntArray& getMedidasPresentesLink() const { return medidasPresentesLinkN; }
    // Keeps a copy of the ids of the ECU data the control unit reported.
    void setMedidasPresentes(const std::vector<int32_t>& ids) { medidasPresentesEcu = ids; }

    // The connected system: written by the session engine when it connects one.
    int32_t idSistema = 0;
    int32_t refSistema = 0;
    int32_t idDenComercial = 0;
    // The connected system offers the fault-erasing action.
    bool tieneAccionBorrado = false;
    // A fault code of the mixed component kind (7) was found.
    bool encontradoMixto = false;
    std::vector<int32_t> medidasPresentesEcu;
    TIntArray accionesPresentesFinal;
    TIntArray medidasPresentesFinal;
    TIntArray accionesPresentesVariante;
    TIntArray medidasPresentesVariante;
    TIntArray medidasPresentesLinkN;
    TIntArray listaAccionesGrupoPresentes;

private:
    TArbolPtr podarArbol(IConsultasSesion_DATA_COM* consultas, int32_t ref, const TIntArray& accionesPresentes,
                         const TIntArray& medidasPresentes, int32_t tipoSistema,
                         const TVarianteDataComPtr& varianteFW, const TVarianteDataComPtr& varianteContenido,
                         const TVarianteDataComPtr& varianteEdicion, const TIntArray& accionesPadre,
                         bool dinamico);
    void expandirNodo(const TNodoPtr& nodo) const;
    static bool eliminarAccionNodo(int32_t codAccion, const TNodoPtr& nodo);
};

using TGestionDatosSeleccionDATA_COMPtr = std::shared_ptr<TGestionDatosSeleccionDATA_COM>;

} // namespace korvex

namespace korvex {

// The selection data facade of the running control (not owned: the session facade owns it); null until
// it exists.
TGestionDatosSeleccionDATA_COM* gestionDatosSeleccionDATA_COM();
void establecerGestionDatosSeleccionDATA_COM(TGestionDatosSeleccionDATA_COM* gestion);

} // namespace korvex
