// The technical documents of the reference database: single documents, existence checks, the bulletin
// trees by make, model family, model and trade name, and the bulletins of troubleshooting steps. The
// communication side and the session engine know only getComunicadoTecnicoById, the one virtual member,
// so they link nothing of the technical information; crear gives the reading instance.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Nodo.h"
#include "techinfo/data/Documento.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TDocumentoDAO {
public:
    virtual ~TDocumentoDAO() = default;
    // The technical bulletin of an id, a new document; null when there is none.
    virtual TDocumentoPtr getComunicadoTecnicoById(int32_t idComunicado) = 0;

    // The instance that reads the reference database.
    static std::shared_ptr<TDocumentoDAO> crear();

    // Whether the make, family and model trees also collect dosing-system entries.
    bool getSistemaKelva() const { return sistemaKelva; }
    void setSistemaKelva(bool valor) { sistemaKelva = valor; }

    // Single documents (new, or null; only the first row counts).
    TDocumentoPtr searchDocumentoAyudaDiagnosisManual(int32_t idDenComercial);
    TDocumentoPtr searchDocumentoAyudaDiagnosisManualKorvex(int32_t idDenComercial);
    TDocumentoPtr getNotaTecnicaById(int32_t idNotaTecnica);
    // The fault's generic document, titled in any language.
    TDocumentoPtr searchDocumentoErrorDiagnosis(int32_t idSistema, int32_t ntipoComponente,
                                                const QString& tipoComponente);
    TDocumentoPtr searchDocumentoTroubleShootingGenerico(int32_t idSistema, int32_t ntipoComponente,
                                                         const QString& tipoComponente);
    TDocumentoPtr searchDocumentoTroubleShootingEspecifico(int32_t idSistema, int32_t ntipoComponente,
                                                           const QString& tipoComponente, int32_t idModelo);

    // Existence checks; false on failure.
    bool existeDocumentoAyudaDiagnosisManual(int32_t idDenComercial);
    // Looks in the same link table as its read, so the check and the read agree.
    bool existeDocumentoAyudaDiagnosisManualKorvex(int32_t idDenComercial);
    bool existenComunicadoTecnicoSistema(int32_t idDenComercial);
    bool existeDocumentoErrorDiagnosis(int32_t idSistema, int32_t ntipoComponente, const QString& tipoComponente);
    // Bulletins of the vehicle's make, family or model, or a dosing-system trade name of the model; sets
    // the dosing-system flag.
    bool existenComunicadoTecnicoKorvex(int32_t idMarca, int32_t idFamiliaModelo, int32_t idModelo);
    // Bulletins at the first level whose id is 0 or more (make, family, model), else at the trade name;
    // with the flag, also a dosing-system trade name of the make. Sets the flag to the argument.
    bool existenComunicadoTecnico(int32_t idMarca, int32_t idFamiliaModelo, int32_t idModelo, int32_t idDenComercial,
                                  bool sistemaKelvaNuevo);
    // 1 a model-specific document exists, 2 a generic one, 0 none.
    int32_t existeDocumentoTroubleShooting(int32_t idSistema, int32_t ntipoComponente, const QString& tipoComponente,
                                           int32_t idModelo);

    // Bulletin trees: 1 when done, -1 after a failure. A level's own documents come first, sorted by title;
    // a sub-level node left without children by a read that is not lazy is removed; the node handed in is
    // never removed.
    int32_t searchComunicadoTecnicoMarca(const TNodoPtr& nodo, int32_t idMarca, bool lazy);
    int32_t searchComunicadoTecnicoFamiliaModelo(const TNodoPtr& nodo, int32_t idFamiliaModelo, bool lazy);
    int32_t searchComunicadoTecnicoModelo(const TNodoPtr& nodo, int32_t idModelo, bool lazy);
    int32_t searchComunicadoTecnicoDenComercial(const TNodoPtr& nodo, int32_t idDenComercial);
    int32_t searchComunicadoTecnicoModeloKorvex(const TNodoPtr& nodo, int32_t idMarca, int32_t idFamiliaModelo,
                                                int32_t idModelo);
    int32_t searchComunicadoTecnicoDenComercialKorvex(const TNodoPtr& nodo, int32_t idDenComercial);

    // The bulletins of the ids above 0 titled in the language, by id; null when no id is above 0.
    TListaPtr searchComunicadoTecnicoPasoSintomatologia(const QList<int32_t>& idsComunicados);

    // Whether a system reference is one of the dosing system's, and its document entry (null otherwise).
    static bool esReferenciaKelva(int32_t referencia);
    static TDocumentoPtr documentoKelva(int32_t referencia);

protected:
    TDocumentoDAO() = default;

    // The bulletin of an id titled in the language; null when there is none or on failure.
    TDocumentoPtr leerComunicadoTecnicoById(int32_t idComunicado);

private:
    int32_t rellenarMarca(const TNodoPtr& nodo, int32_t idMarca, bool lazy);
    int32_t rellenarFamilia(const TNodoPtr& nodo, int32_t idFamiliaModelo, bool lazy);
    int32_t rellenarModelo(const TNodoPtr& nodo, int32_t idModelo);

    bool sistemaKelva = false;
};

using TDocumentoDAOPtr = std::shared_ptr<TDocumentoDAO>;

} // namespace korvex
