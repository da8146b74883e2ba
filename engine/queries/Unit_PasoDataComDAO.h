// The step reader of the runtime road and its companions: a complete TPaso (label texts, buttons, menu,
// measurements with ranges, states and exceptions, collections, table collections and title, bulletin),
// the measurements of a step and the system measurements a step asks for by label id; the collections of a
// step and their elements; the fault texts, visible codes, FMI texts and long-duration flags, also
// restricted to the faults of given variants; and the system lookups (parents, id, runtime module name).
//
// Stateless: every operation is static. Every reader catches its failures and answers nil, 0, false or
// the empty text; nothing is logged. Search values are bound in their enciphered form, IN lists get one
// placeholder per value, and walks up a chain of parent systems stop at a reference already visited.
#pragma once

#include "engine/entities/Coleccion.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/Paso.h"
#include "engine/entities/VarianteDataCom.h"

#include "foundation/types/Lista.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

class TDocumentoDAO;

class TPasoDataComDAO {
public:
    // --- Steps and their measurements. `idAccion` is the action id the session engine holds
    // (TDB14.FLD03), `codPaso` the step code the runtime reports.

    // The assembled step; nil when the step has no row in the current language or on failure. A nested
    // read that fails leaves its field nil or empty without failing the step.
    static TPasoPtr getPaso(int32_t refSistema, int32_t idAccion, int32_t codPaso);
    // The step's measurements in display order; states and exceptions are read from the first system of
    // the measurement-parent chain whose action 1308 defines the label. Empty when none; nil on failure.
    static TListaPtr getMedidasPaso(int32_t refSistema, int32_t idAccion, int32_t codPaso);
    // The measurements of actions 1308 and 1595 of the system, only those labels when the list is not empty.
    static TListaPtr getNuevasMedidasPaso(int32_t refSistema, const std::vector<int32_t>& idsEtiqueta);
    // The measurements of the list of kind 0 (the same objects).
    static TListaPtr getMedidasPasoTabla(const TListaPtr& medidasPaso);
    // refSistema when its action 1308 has an item of the label; 0 when not or on failure.
    static int32_t getReferenciaDefineMedida(int32_t refSistema, int32_t idEtiqueta);

    // --- Collections of a step.
    static TListaPtr getColeccionesPaso(int32_t refSistema, int32_t idAccion, int32_t codPaso);
    static QString getNombreColeccion(int32_t idColeccion, int32_t refSistema);
    static TColeccionPtr getColeccionIndependiente(int32_t refSistema, int32_t idAccion, int32_t codPaso);
    static TColeccionPtr getColeccionDependiente(int32_t refSistema, int32_t idAccion, int32_t codPaso);
    static QString getTituloTabla(int32_t refSistema, int32_t idAccion, int32_t codPaso,
                                  int32_t idIndependiente, int32_t idDependiente);
    // The elements of a collection (TDB179.FLD01), sorted by code character by character.
    static TListaPtr getElementosColeccion(int32_t idColeccion);
    // The elements of the collection of code `codigoColeccion` (TDB179.FLD02) that have the needed codes,
    // sorted, then a placeholder (id 0, name and code the code) per needed code not found. The first
    // statement carries at most kCodigosPrimeraConsulta codes, one second statement all the rest. An empty
    // list of codes is answered nil without a query.
    static TListaPtr getElementosColecciones(int32_t codigoColeccion, const QStringList& codigosNecesarios);
    // The text of one element; the code itself when it has none, the empty text on failure.
    static QString getValorColeccion(int32_t idColeccion, const QString& codigo);
    static constexpr int32_t kCodigosPrimeraConsulta = 125;

    // --- Fault texts and codes. `tipoComponente` is the component type as text.
    static QString getTextoError(int32_t refSistema, const QString& codigoAlternativo, const QString& codigo,
                                 const QString& tipoComponente, const QString& codigoMostrado,
                                 QStringList& multiplesTextos);
    static QString getTextoErrorVariantes(int32_t refSistema, const QString& codigoAlternativo,
                                          const QString& codigo, const QString& tipoComponente,
                                          const QString& codigoMostrado, QStringList& multiplesTextos,
                                          const TVarianteDataComPtr& varianteCont,
                                          const TVarianteDataComPtr& varianteFW,
                                          const TVarianteDataComPtr& varianteEdicion);
    static QString getTextoErrorFmi(int32_t refSistema, const QString& codigo);
    static QString getTextoErrorFmiVariantes(int32_t refSistema, const QString& codigo,
                                             const TVarianteDataComPtr& varianteCont,
                                             const TVarianteDataComPtr& varianteFW,
                                             const TVarianteDataComPtr& varianteEdicion);
    static QString getCodigoVisible(int32_t refSistema, const QString& codigo, const QString& tipoComponente,
                                    QStringList& multiplesCodigos);
    static QString getCodigoVisibleVariantes(int32_t refSistema, const QString& codigo,
                                             const TVarianteDataComPtr& varianteCont,
                                             const TVarianteDataComPtr& varianteFW,
                                             const TVarianteDataComPtr& varianteEdicion,
                                             const QString& tipoComponente, QStringList& multiplesCodigos);
    static bool getLargaDuracion(int32_t idSistema, int32_t ntipoComponente, const QString& codigo);
    static bool existeRelacionVarianteErrorSistema(const TVarianteDataComPtr& varianteCont,
                                                   const TVarianteDataComPtr& varianteFW,
                                                   const TVarianteDataComPtr& varianteEdicion);

    // --- Systems.
    static int32_t getReferenciaSistemaPadre(int32_t refSistema);
    static int32_t getReferenciaSistemaPadreMedidas(int32_t refSistema);
    static int32_t getIdSistemaByReferencia(int32_t refSistema);
    static QString getNombreDllBySistema(int32_t refSistema);

    // The reader of technical bulletins that bulletin steps carry (the technical information hands it
    // over at start-up; none until then, and a bulletin step then carries no bulletin).
    static void setLectorDocumentos(std::shared_ptr<TDocumentoDAO> lector);
};

} // namespace korvex
