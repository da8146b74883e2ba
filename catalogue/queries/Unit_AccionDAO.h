// The action catalogue of the reference database: actions by id or code, the menu entries of a system
// (filtered by the variants known for the connected control unit), and the set and flag questions the
// session engine asks while it builds and prunes a system's action tree.
#pragma once

#include "foundation/types/Accion.h"
#include "foundation/types/Lista.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

// A set of action codes, owned by the caller.
using TIntArray = std::vector<int32_t>;

class TAccionDAO {
public:
    explicit TAccionDAO(int32_t proyectoSetup);

    int32_t getProyectoSetup() const { return proyectoSetup_; }

    // The base-language name of an action, deciphered, not converted; empty when there is none.
    // Errors reach the caller.
    QString getNombreAccionEsp(int32_t idAccion) const;

    // Single actions and lists of system actions; nil (nullptr) on any failure. A variant id of -1
    // means that no variant of that kind is known.
    TAccionPtr getAccionById(int32_t id) const;
    TAccionPtr getAccionByCodigo(int32_t codigo) const;
    TAccionPtr getAccionByCodigo(int32_t codigo, int32_t idSistemaAccionPadre, int32_t codAccionPadre,
                                 int32_t idVarianteCont, int32_t idVarianteFW) const;
    TAccionPtr getAccionByIdAccionSistema(int32_t idAccionSistema) const;
    TListaPtr searchAccion(int32_t referenciaQuorvin, int32_t idTipoAccion, int32_t idVarianteCont,
                           int32_t idVarianteFW) const;
    TListaPtr searchSubAccion(int32_t idSistemaAccionPadre, int32_t codAccionPadre, int32_t idVarianteCont,
                              int32_t idVarianteFW) const;
    TAccionPtr searchAccionDiagnosis(int32_t referenciaQuorvin, int32_t idVarianteCont,
                                     int32_t idVarianteFW) const;
    TAccionPtr searchAccionDiagnosisTipo8(int32_t referenciaQuorvin, int32_t idVarianteCont,
                                          int32_t idVarianteFW, int32_t idVarianteEdicion) const;
    TAccionPtr searchAccionBorradoErrores(int32_t referenciaQuorvin, int32_t idVarianteCont,
                                          int32_t idVarianteFW) const;
    TAccionPtr searchAccionBorradoErroresTipo8(int32_t referenciaQuorvin, int32_t idVarianteCont,
                                               int32_t idVarianteFW, int32_t idVarianteEdicion) const;
    // Matches the action code, not the action id.
    TAccionPtr getAccionByRefSistemaAndIdAccion(int32_t codigo, int32_t refSistema) const;

    // Code sets of a system's leaf actions; empty on any failure (an empty id list included).
    TIntArray getIdAccionesHojasNoGrupo(int32_t refSistema) const;
    TIntArray getIdAccionesHojaGrupo(int32_t refSistema) const;
    TIntArray getCodigoAccionesHojasGrupo(int32_t refSistema) const;
    TIntArray searchIdAccionesGrupoPresentes(int32_t refSistema, const QList<int32_t>& presentes) const;
    TIntArray searchIdAccionesSystemDisplayPresentes(int32_t refSistema,
                                                     const QList<int32_t>& presentes) const;
    TIntArray searchIdAccionesGrupoPresentesPadre(int32_t refSistema, const QList<int32_t>& presentes,
                                                  const QList<int32_t>& codigos) const;
    // One code per id given, in row order; ids without a row leave trailing zeros.
    TIntArray getCodigoAccionesById(const QList<int32_t>& ids) const;

    // Flags of the system action (refSistema, action id); False without a row. Errors reach the caller.
    bool getAccionModoExperto(int32_t refSistema, int32_t idAccion) const;
    bool existePresencia(int32_t refSistema, int32_t accionDiagnosis) const;
    bool existeOcurrencia(int32_t refSistema, int32_t accionDiagnosis) const;

    // The reference of the generic SAE system at a J1708 MID or J1939 source address, or "0". Errors
    // reach the caller.
    QString getSistemaPresente(const QString& midSa, const QString& protocolo) const;

    // Fixed action codes.
    static constexpr int32_t kCodigoLecturaErrores = 3;
    static constexpr int32_t kCodigoBorradoErrores = 1600;

private:
    int32_t proyectoSetup_;
};

using TAccionDAOPtr = std::shared_ptr<TAccionDAO>;

// The one instance of the running control (created with the selection manager); null until then.
TAccionDAO* accionDAO();
void establecerAccionDAO(TAccionDAOPtr instancia);

} // namespace korvex
