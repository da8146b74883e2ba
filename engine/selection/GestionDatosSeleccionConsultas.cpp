// The selection data facade's forwards to the query objects of the runtime road.
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "engine/queries/Unit_AccionDataComDAO.h"
#include "engine/queries/Unit_DiagnosisManualDataComDao.h"
#include "engine/queries/Unit_ErrorDataComDAO.h"
#include "engine/queries/Unit_InfoAdicionalDataComDao.h"
#include "engine/queries/Unit_JuegoDatosDataComDao.h"
#include "engine/queries/Unit_MedidaDataComDAO.h"
#include "engine/queries/Unit_PasoDataComDAO.h"
#include "engine/queries/Unit_SystemDisplayDataComDAO.h"
#include "engine/queries/Unit_VarianteDataComDAO.h"

namespace korvex {

using G = TGestionDatosSeleccionDATA_COM;

// Some forwards take the system reference from the caller; others, like this one, read the member
// refSistema. For the second kind the facade must already hold the chosen system, because
// inicializarGestionSeleccion leaves the reference at 0.
TPasoPtr G::obtenerPaso(int32_t idAccion, int32_t codPaso) const
{
    return TPasoDataComDAO::getPaso(refSistema, idAccion, codPaso);
}

// Uses the caller's `ref` and not the member, so the measures of a step can be read for a system
// other than the selected one.
TListaPtr G::obtenerMedidasPaso(int32_t ref, int32_t idAccion, int32_t codPaso) const
{
    return TPasoDataComDAO::getMedidasPaso(ref, idAccion, codPaso);
}

TListaPtr G::obtenerNuevasMedidasPaso(const std::vector<int32_t>& ids) const
{
    return TPasoDataComDAO::getNuevasMedidasPaso(refSistema, ids);
}

// Runs the same query as obtenerNuevasMedidasPaso; the sole difference is that the system comes
// from the caller.
TListaPtr G::obtenerNuevasMedidasPasoHerencia(int32_t ref, const std::vector<int32_t>& ids) const
{
    return TPasoDataComDAO::getNuevasMedidasPaso(ref, ids);
}

// A collection is looked up by its own id with no system involved, so refSistema need not be set
// for this call.
TListaPtr G::obtenerElementosColecciones(int32_t idColeccion, const QStringList& codigosNecesarios) const
{
    return TPasoDataComDAO::getElementosColecciones(idColeccion, codigosNecesarios);
}

QString G::getValorColeccion(int32_t idColeccion, const QString& codigo) const
{
    return TPasoDataComDAO::getValorColeccion(idColeccion, codigo);
}

// Fixes the relevance flag to false, whereas obtenerMedidasPadre lets the caller choose it. Both
// end in the same query.
TListaPtr G::obtenerMedidas2(int32_t idAccion, const std::vector<int32_t>& ids) const
{
    return TMedidaDataComDAO::getMedidasAccion(refSistema, idAccion, false, ids);
}

TListaPtr G::obtenerMedidasPadre(int32_t refSistemaPadre, int32_t idAccion, bool relevante,
                                 const std::vector<int32_t>& ids) const
{
    return TMedidaDataComDAO::getMedidasAccion(refSistemaPadre, idAccion, relevante, ids);
}

// medidasPresentesEcu goes to the query as it stands at the time of the call, so it has to be
// filled beforehand.
TListaPtr G::obtenerDatosECU(int32_t idAccion, bool relevante) const
{
    return TMedidaDataComDAO::getDatosECU(refSistema, idAccion, relevante, medidasPresentesEcu);
}

// Switches to the parent's reference but passes the same medidasPresentesEcu as obtenerDatosECU,
// so both calls work from one set of present measures.
TListaPtr G::obtenerDatosECUPadre(int32_t refSistemaPadre, int32_t idAccion, bool relevante) const
{
    return TMedidaDataComDAO::getDatosECU(refSistemaPadre, idAccion, relevante, medidasPresentesEcu);
}

TListaPtr G::obtenerMagnitudesMedidas(const TListaPtr& lista) const
{
    return TMedidaDataComDAO::getMagnitudesMedidas(lista);
}

// The query takes an error code in its third and fifth places, and both get `codigoError`.
// `multiplesTextos` is a writable reference, so the query can fill the caller's list besides
// returning a text.
QString G::obtenerTextoError(int32_t ref, const QString& codigoAlernativo, const QString& codigoError,
                             const QString& tipoComponente, QStringList& multiplesTextos) const
{
    return TPasoDataComDAO::getTextoError(ref, codigoAlernativo, codigoError, tipoComponente, codigoError,
                                          multiplesTextos);
}

// The variants come before the component type here, but the query wants them last, after
// `multiplesTextos`. All three share one type, so a swap among them would still compile.
QString G::obtenerTextoErrorVariantes(int32_t ref, const QString& codigoAlternativo,
                                      const QString& codigoError, const TVarianteDataComPtr& varianteCont,
                                      const TVarianteDataComPtr& varianteFW,
                                      const TVarianteDataComPtr& varianteEdicion,
                                      const QString& tipoComponente, QStringList& multiplesTextos) const
{
    return TPasoDataComDAO::getTextoErrorVariantes(ref, codigoAlternativo, codigoError, tipoComponente,
                                                   codigoError, multiplesTextos, varianteCont, varianteFW,
                                                   varianteEdicion);
}

QString G::obtenerTextoErrorFmi(int32_t ref, const QString& codigoError) const
{
    return TPasoDataComDAO::getTextoErrorFmi(ref, codigoError);
}

// The variants travel as content, FW, edition; keep that order, since the compiler cannot tell
// them apart.
QString G::obtenerTextoErrorFmiVariantes(int32_t ref, const QString& codigoError,
                                         const TVarianteDataComPtr& varianteCont,
                                         const TVarianteDataComPtr& varianteFW,
                                         const TVarianteDataComPtr& varianteEdicion) const
{
    return TPasoDataComDAO::getTextoErrorFmiVariantes(ref, codigoError, varianteCont, varianteFW,
                                                      varianteEdicion);
}

QString G::obtenerCodigoVisible(int32_t ref, const QString& codigoError, const QString& tipoComponente,
                                QStringList& multiplesCodigos) const
{
    return TPasoDataComDAO::getCodigoVisible(ref, codigoError, tipoComponente, multiplesCodigos);
}

// Unlike the text query with variants, this one takes them right after the error code, so the
// arguments pass in the order in which they arrive.
QString G::obtenerCodigoVisibleVariantes(int32_t ref, const QString& codigoError,
                                         const TVarianteDataComPtr& varianteCont,
                                         const TVarianteDataComPtr& varianteFW,
                                         const TVarianteDataComPtr& varianteEdicion,
                                         const QString& tipoComponente, QStringList& multiplesCodigos) const
{
    return TPasoDataComDAO::getCodigoVisibleVariantes(ref, codigoError, varianteCont, varianteFW,
                                                      varianteEdicion, tipoComponente, multiplesCodigos);
}

bool G::obtenerLargaDuracion(int32_t id, int32_t ntipoComponente, const QString& tipoComponente) const
{
    return TPasoDataComDAO::getLargaDuracion(id, ntipoComponente, tipoComponente);
}

// The three variants are the whole input: neither refSistema nor a reference from the caller takes
// part.
bool G::existeRelacionVarianteErrorSistema(const TVarianteDataComPtr& varianteCont,
                                           const TVarianteDataComPtr& varianteFW,
                                           const TVarianteDataComPtr& varianteEdicion) const
{
    return TPasoDataComDAO::existeRelacionVarianteErrorSistema(varianteCont, varianteFW, varianteEdicion);
}

// `codFMI` and `NTipoComponente` change places on the way, because the query wants the component
// type before the FMI code.
TListaPtr G::searchErrorDiagnosis(int32_t idDen, const QString& codDiagnosisManual, const QString& codFMI,
                                  int32_t NTipoComponente) const
{
    return TDiagnosisManualDataComDao::searchErrorDiagnosis(idDen, codDiagnosisManual, NTipoComponente,
                                                            codFMI);
}

QString G::obtenerNombreErrorRP1210ByCodigo(int32_t codigoSubError) const
{
    return TErrorDataComDAO::getNombreErrorRP1210ByCodigo(codigoSubError);
}

// The answer steers obtenerErroresModoDemo: true leads to the assigned errors, false to the single
// made-up one.
bool G::tieneAsignadosErroresModoDemo(int32_t sistema) const
{
    return TErrorDataComDAO::tieneAsignadosErroresModoDemo(sistema);
}

TListaPtr G::obtenerErroresAsignadosModoDemo() const
{
    return TErrorDataComDAO::getErroresAsignadosModoDemo(idSistema);
}

TInfoAdicionalDataComPtr G::obtenerInfoAdicional(const QString& codigo, int32_t id) const
{
    return TInfoAdicionalDataComDao::getInfoAdicional(codigo, id);
}

// A null result is a normal answer: obtenerErroresModoDemo leaves out a code for which it gets
// one.
TInfoAdicionalDataComPtr G::obtenerInfoAdicionalModoDemo(const QString& codigo) const
{
    return TInfoAdicionalDataComDao::getInfoAdicionalModoDemo(codigo);
}

QString G::obtenerValorEstadoInfoAdicional(const QString& codigo, int32_t tipo) const
{
    return TInfoAdicionalDataComDao::getValorEstadoInfoAdicional(codigo, tipo);
}

bool G::esValorEstadoInfoAdicional(const QString& codigo) const
{
    return TInfoAdicionalDataComDao::esValorEstadoInfoAdicional(codigo);
}

// Reads for refSistema, as obtenerValorJuegoDatos does, so the two answers belong together as long
// as that member does not change between the calls.
bool G::tieneJuegoDatos() const
{
    return TJuegoDatosDataComDao::tieneJuegoDatos(refSistema);
}

QString G::obtenerValorJuegoDatos(const QString& tabla, const QString& registro) const
{
    return TJuegoDatosDataComDao::getValorJuegoDatos(refSistema, tabla, registro);
}

// This parent and the one for measures come from separate queries, so a caller has to pick the one
// that fits and not assume that they agree.
int32_t G::obtenerReferenciaSistemaPadre(int32_t ref) const
{
    return TPasoDataComDAO::getReferenciaSistemaPadre(ref);
}

int32_t G::obtenerReferenciaSistemaPadreMedidas(int32_t ref) const
{
    return TPasoDataComDAO::getReferenciaSistemaPadreMedidas(ref);
}

// Goes from a system's reference to its id. The facade keeps both numbers, refSistema and
// idSistema, and one cannot stand in for the other in a query.
int32_t G::obtenerIdSistemaByReferencia(int32_t ref) const
{
    return TPasoDataComDAO::getIdSistemaByReferencia(ref);
}

QString G::obtenerNombreDllBySistema(int32_t ref) const
{
    return TPasoDataComDAO::getNombreDllBySistema(ref);
}

QString G::obtenerCadenaConexion(int32_t referencia) const
{
    return TAccionDataComDAO::getCadenaConexion(referencia);
}

// The action is looked up for the selected system, while the parent reference for measures has to
// come from the caller; it is not worked out here.
TSystemDisplayPtr G::obtenerSystemDisplay(int32_t idAccion, int32_t padreMedidas) const
{
    return TSystemDisplayDataComDAO::getSystemDisplay(refSistema, idAccion, padreMedidas);
}

TListaPtr G::obtenerVariantesByRefSistema(int32_t referenciaSistema) const
{
    return TVarianteDataComDAO::getVariantesByRefSistema(referenciaSistema);
}

TListaPtr G::obtenerVariantesDenComercial(int32_t idDen, int32_t ref) const
{
    return TVarianteDataComDAO::getVariantesDenComercial(idDen, ref);
}

// The system is added from refSistema, so the same value and type can give another variant once
// the selected system changes.
TVarianteDataComPtr G::obtenerVarianteByValorSistema(const QString& valor, int32_t tipo) const
{
    return TVarianteDataComDAO::getVarianteByValorSistema(valor, tipo, refSistema);
}

// Takes the same input as the lookup by value but asks the range query, again for the selected
// system.
TVarianteDataComPtr G::obtenerVarianteByRangoSistema(const QString& valor, int32_t tipo) const
{
    return TVarianteDataComDAO::getVarianteByRangoSistema(valor, tipo, refSistema);
}

// Filters by idDenComercial in place of refSistema, so that member has to be set first;
// inicializarGestionSeleccion leaves it at 0.
TVarianteDataComPtr G::obtenerVarianteByValorDenComercial(const QString& valor, int32_t tipo) const
{
    return TVarianteDataComDAO::getVarianteByValorDenComercial(valor, tipo, idDenComercial);
}

TVarianteDataComPtr G::obtenerVarianteByRangoDenComercial(const QString& valor, int32_t tipo) const
{
    return TVarianteDataComDAO::getVarianteByRangoDenComercial(valor, tipo, idDenComercial);
}

// Takes the reference from the caller, whereas obtenerVarianteBase reads refSistema. To test
// before fetching, pass refSistema here so that both look at the same system.
bool G::tieneVarianteBase(int32_t ref) const
{
    return TVarianteDataComDAO::tieneVarianteBase(ref);
}

TVarianteDataComPtr G::obtenerVarianteBase() const
{
    return TVarianteDataComDAO::getVarianteBase(refSistema);
}

bool G::tieneVariantesFW(int32_t referenciaSistema) const
{
    return TVarianteDataComDAO::tieneVariantesFW(referenciaSistema);
}

TIntArray G::obtenerIdsConfiguracionEsquema(int32_t id) const
{
    return TVarianteDataComDAO::getIdsConfiguracionEsquema(id);
}

// Serves a single variant; the session's queries switch to the Tipo4 and Tipo8 forms when they are
// given two or three ids.
TIntArray G::obtenerAccionesDeVariantes(int32_t ref, int32_t idVariante) const
{
    return TVarianteDataComDAO::getAccionesDeVariantes(ref, idVariante);
}

// obtenerDeteccionMedidasAmericano intersects this list with the detected measures, so a measure
// absent here drops out of its final list.
TIntArray G::obtenerMedidasDeVariantes(int32_t ref, int32_t idVariante) const
{
    return TVarianteDataComDAO::getMedidasDeVariantes(ref, idVariante);
}

TIntArray G::obtenerAccionesDeVariantesTipo4(int32_t ref, int32_t idVarianteFW, int32_t idVarianteCont) const
{
    return TVarianteDataComDAO::getAccionesDeVariantesTipo4(ref, idVarianteFW, idVarianteCont);
}

// The parameter names describe one use: obtenerDeteccionMedidasAmericano also passes edition and
// content ids, or edition and FW ids, in these two places.
TIntArray G::obtenerMedidasDeVariantesTipo4(int32_t ref, int32_t idVarianteFW, int32_t idVarianteCont) const
{
    return TVarianteDataComDAO::getMedidasDeVariantesTipo4(ref, idVarianteFW, idVarianteCont);
}

// The order is FW, content, edition. ranurasVariantes puts content first, so its slots do not fit
// these parameters one for one.
TIntArray G::obtenerAccionesDeVariantesTipo8(int32_t ref, int32_t idVarianteFW, int32_t idVarianteCont,
                                             int32_t idVarianteEdicion) const
{
    return TVarianteDataComDAO::getAccionesDeVariantesTipo8(ref, idVarianteFW, idVarianteCont,
                                                            idVarianteEdicion);
}

// Takes the ids in the same order as the action form above; a swapped pair of plain integers would
// compile without notice.
TIntArray G::obtenerMedidasDeVariantesTipo8(int32_t ref, int32_t idVarianteFW, int32_t idVarianteCont,
                                            int32_t idVarianteEdicion) const
{
    return TVarianteDataComDAO::getMedidasDeVariantesTipo8(ref, idVarianteFW, idVarianteCont,
                                                           idVarianteEdicion);
}

} // namespace korvex
