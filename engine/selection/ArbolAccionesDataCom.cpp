// The action tree of a connected system: the full tree from the diagnostic database (action types, their
// top-level actions, sub-actions to any depth), pruned to the actions and measurements the control unit
// reports, filtered by its variants.
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "catalogue/queries/Unit_TipoAccionDAO.h"
#include "foundation/log/GestionLog.h"

#include <algorithm>

namespace korvex {

namespace {

// Fault erasing, and the system-display group whose presence brings the system-display actions.
constexpr int32_t kAccionBorrado = 1600;
constexpr int32_t kAccionSystemDisplay = 2605;
// Compared with the length in characters of the text that texto() builds, not with a number of
// measurements.
constexpr int kLimiteRegistroMedidas = 230;

QList<int32_t> listaArbolAcciones(const TIntArray& v)
{
    return QList<int32_t>(v.begin(), v.end());
}

bool contiene(const TIntArray& v, int32_t x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

// The separator also follows the last number: 5 and 12 give "5, 12, ". It counts towards
// kLimiteRegistroMedidas.
QString texto(const TIntArray& v)
{
    QString t;
    for (int32_t x : v)
        t += QString::number(x) + QStringLiteral(", ");
    return t;
}

QString codigo(const TVarianteDataComPtr& v)
{
    return v ? QString::fromLatin1(v->getCodigo()) : QString();
}

// A nil variant becomes -1 instead of being left out, so the id list keeps its length and each id
// its place.
int32_t id(const TVarianteDataComPtr& v)
{
    return v ? v->getId() : -1;
}

} // namespace

// Adds the sub-actions of the node's action and then does the same for each child, until a lookup
// brings none. Expects a node without children, because a second call would append the same
// sub-actions again. A failed lookup leaves the node as a leaf and does not disturb the rest of
// the tree.
void TGestionDatosSeleccionDATA_COM::expandirNodo(const TNodoPtr& nodo) const
{
    const auto accion = nodo ? std::dynamic_pointer_cast<TAccion>(nodo->getValue()) : nullptr;
    TAccionDAO* dao = accionDAO();
    if (!accion || !dao)
        return;
    TListaPtr subacciones;
    try {
        subacciones = dao->searchSubAccion(accion->getIdSistemaAccion(), accion->getCodigo(), -1, -1);
    } catch (...) {
        subacciones = nullptr;
    }
    if (!subacciones)
        return;
    for (int32_t i = 0; i < subacciones->numElementos(); ++i)
        nodo->addChild(std::make_shared<TNodo>(subacciones->getElemento(i)));
    for (int32_t i = 0; i < nodo->countChild(); ++i)
        expandirNodo(nodo->getChild(i));
}

// Builds three layers: a node per action type under the root, the type's top-level actions under
// it, and their sub-actions through expandirNodo. A type whose actions cannot be read stays as a
// node without children. The query for the types has no catch here, so an exception from it
// reaches the caller.
TArbolPtr TGestionDatosSeleccionDATA_COM::obtenerArbol(int32_t ref) const
{
    auto arbol = std::make_shared<TArbol>();
    const TListaPtr tipos = TTipoAccionDAO::getTiposAccionSistema(ref);
    TAccionDAO* dao = accionDAO();
    for (int32_t i = 0; tipos && i < tipos->numElementos(); ++i) {
        const auto tipo = tipos->getElemento<TTipoAccion>(i);
        if (!tipo)
            continue;
        auto nodoTipo = std::make_shared<TNodo>(tipo);
        TListaPtr accionesTipo;
        try {
            accionesTipo = dao ? dao->searchAccion(ref, tipo->getId(), -1, -1) : nullptr;
        } catch (...) {
            accionesTipo = nullptr;
        }
        for (int32_t k = 0; accionesTipo && k < accionesTipo->numElementos(); ++k) {
            auto nodoAccion = std::make_shared<TNodo>(accionesTipo->getElemento(k));
            expandirNodo(nodoAccion);
            nodoTipo->addChild(nodoAccion);
        }
        arbol->getRoot()->addChild(nodoTipo);
    }
    return arbol;
}

// An empty answer, also after a failure, makes podarArbol treat no group action as absent, so none
// is removed on that ground.
TIntArray TGestionDatosSeleccionDATA_COM::obtenerAccionesHojaGrupo(int32_t ref) const
{
    try {
        TAccionDAO* dao = accionDAO();
        return dao ? dao->getIdAccionesHojaGrupo(ref) : TIntArray();
    } catch (...) {
        return {};
    }
}

TIntArray TGestionDatosSeleccionDATA_COM::obtenerListaAccionesGrupoPresentesPadre(int32_t ref,
                                                                                  const TIntArray& medidasPresentes,
                                                                                  const TIntArray& accionesDadas)
{
    // Stored before the empty test, so the member is replaced even when the answer is empty.
    // podarArbol overwrites it again for kinds 1 to 8.
    medidasPresentesFinal = medidasPresentes;
    if (medidasPresentesFinal.empty())
        return {};
    try {
        TAccionDAO* dao = accionDAO();
        return dao ? dao->searchIdAccionesGrupoPresentesPadre(ref, listaArbolAcciones(medidasPresentesFinal), listaArbolAcciones(accionesDadas))
                   : TIntArray();
    } catch (...) {
        return {};
    }
}

// Full build: besides returning the tree, it stores the group actions present, which
// obtenerArbolFinalDinamico later compares with.
TArbolPtr TGestionDatosSeleccionDATA_COM::obtenerArbolFinal(
    IConsultasSesion_DATA_COM* consultas, int32_t ref, const TIntArray& accionesPresentes,
    const TIntArray& medidasPresentes, int32_t tipoSistema, const TVarianteDataComPtr& varianteFW,
    const TVarianteDataComPtr& varianteContenido, const TVarianteDataComPtr& varianteEdicion,
    const TIntArray& accionesPadre)
{
    return podarArbol(consultas, ref, accionesPresentes, medidasPresentes, tipoSistema, varianteFW,
                      varianteContenido, varianteEdicion, accionesPadre, false);
}

// Nil has two meanings here: the group actions present are the same as those stored by the last
// full build, or the build failed.
TArbolPtr TGestionDatosSeleccionDATA_COM::obtenerArbolFinalDinamico(
    IConsultasSesion_DATA_COM* consultas, int32_t ref, const TIntArray& accionesPresentes,
    const TIntArray& medidasPresentes, int32_t tipoSistema, const TVarianteDataComPtr& varianteFW,
    const TVarianteDataComPtr& varianteContenido, const TVarianteDataComPtr& varianteEdicion,
    const TIntArray& accionesPadre)
{
    return podarArbol(consultas, ref, accionesPresentes, medidasPresentes, tipoSistema, varianteFW,
                      varianteContenido, varianteEdicion, accionesPadre, true);
}

// Settles which actions and measurements count as present, builds the full tree and removes the
// leaf actions that are absent. The exceptions thrown inside end in its own catch and become nil,
// but members already assigned by then keep their new values.
TArbolPtr TGestionDatosSeleccionDATA_COM::podarArbol(
    IConsultasSesion_DATA_COM* consultas, int32_t ref, const TIntArray& accionesPresentes,
    const TIntArray& medidasPresentes, int32_t tipoSistema, const TVarianteDataComPtr& varianteFW,
    const TVarianteDataComPtr& varianteContenido, const TVarianteDataComPtr& varianteEdicion,
    const TIntArray& accionesPadre, bool dinamico)
{
    try {
        TAccionDAO* dao = accionDAO();
        if (!dao)
            throw EKorvex("The action catalogue is not started");
        const TGestionLogPtr log = gestionLog();

        // 1. Variant filtering.
        struct TFila {
            int32_t tipo;
            const char* etiqueta;
        };
        // Rows are picked by position, tipoSistema - 2, so they must stay in order and without
        // gaps: kind 4 takes index 2, firmware and content.
        static const TFila etiquetas[] = {
            {2, "CONEXIÓN POR VARIANTE FIRMWARE: "},
            {3, "CONEXIÓN POR VARIANTE CONTENIDO: "},
            {4, "CONEXIÓN POR VARIANTE FIRMWARE Y POR VARIANTE CONTENIDO: "},
            {5, "CONEXIÓN POR VARIANTE EDICIÓN: "},
            {6, "CONEXIÓN POR VARIANTE EDICIÓN Y POR VARIANTE CONTENIDO: "},
            {7, "CONEXIÓN POR VARIANTE EDICIÓN Y POR VARIANTE FIRMWARE: "},
            {8, "CONEXIÓN POR VARIANTE EDICIÓN, POR VARIANTE CONTENIDO Y POR VARIANTE FIRMWARE: "}};
        if (tipoSistema == 1) {
            accionesPresentesFinal = accionesPresentes;
            medidasPresentesFinal = medidasPresentes;
        } else if (tipoSistema >= 2 && tipoSistema <= 8) {
            if (!consultas)
                throw EKorvex("The session has no variant queries");
            // The variants of each combination, in the order the queries take them, and in the order the
            // trace names their codes.
            std::vector<TVarianteDataComPtr> consulta;
            std::vector<TVarianteDataComPtr> traza;
            // The order in consulta matters because the ids are passed on without saying which
            // variant each belongs to. For kind 8 it is firmware, content, edition, the parameter
            // order of getAccionesDeVariantesTipo8, while traza follows the wording of the label:
            // edition, content, firmware.
            switch (tipoSistema) {
            case 2: consulta = traza = {varianteFW}; break;
            case 3: consulta = traza = {varianteContenido}; break;
            case 4: consulta = traza = {varianteFW, varianteContenido}; break;
            case 5: consulta = traza = {varianteEdicion}; break;
            case 6: consulta = traza = {varianteEdicion, varianteContenido}; break;
            case 7: consulta = traza = {varianteEdicion, varianteFW}; break;
            default:
                consulta = {varianteFW, varianteContenido, varianteEdicion};
                traza = {varianteEdicion, varianteContenido, varianteFW};
                break;
            }
            std::vector<int32_t> ids;
            for (const auto& v : consulta)
                ids.push_back(id(v));
            accionesPresentesVariante = consultas->obtenerAccionesDeVariantes(ref, ids);
            medidasPresentesVariante = consultas->obtenerMedidasDeVariantes(ref, ids);
            accionesPresentesFinal = comprobarExistenciaAcciones(accionesPresentes, accionesPresentesVariante);
            medidasPresentesFinal = comprobarExistenciaAcciones(medidasPresentes, medidasPresentesVariante);
            QStringList codigos;
            for (const auto& v : traza)
                codigos << codigo(v);
            if (log)
                log->escribirInfoConexion(QString::fromUtf8(etiquetas[tipoSistema - 2].etiqueta),
                                          codigos.join(QLatin1Char(',')), 2);
        }
        // 2. to 5.
        medidasPresentesLinkN = medidasPresentes;
        if (contiene(accionesPresentesFinal, kAccionBorrado))
            tieneAccionBorrado = true;
        if (log) {
            log->escribirInfoConexion(QStringLiteral("A-> "), texto(accionesPresentesFinal), 3);
            const QString medidas = texto(medidasPresentesFinal);
            // A long text goes to the session instead of the log. With three-digit ids each entry
            // takes 5 characters, so 46 measurements make 230 and are still logged, while 47 are
            // handed over. Without a session the log takes any length.
            if (medidas.size() > kLimiteRegistroMedidas && consultas)
                consultas->tratarMedidasRTCom(medidas);
            else
                log->escribirMedida(medidas.toLatin1());
        }
        medidasPresentesEcu = medidasPresentesFinal;

        // 6. to 8.
        TArbolPtr arbol = obtenerArbol(ref);
        TIntArray hojasNoGrupoAusentes;
        TIntArray hojasNoGrupo;
        // A failure here is contained: with an empty list no non-group action counts as absent,
        // and the tree is still built.
        try {
            hojasNoGrupo = dao->getIdAccionesHojasNoGrupo(ref);
        } catch (...) {
            hojasNoGrupo.clear();
        }
        for (int32_t a : hojasNoGrupo)
            if (!contiene(accionesPresentesFinal, a))
                hojasNoGrupoAusentes.push_back(a);
        const TIntArray hojasGrupo = obtenerAccionesHojaGrupo(ref);

        // 9. Group actions present.
        TIntArray grupoPresentes;
        // Group actions are derived from the measurements present, so without measurements only
        // accionesPadre can contribute any.
        if (!medidasPresentesFinal.empty()) {
            try {
                grupoPresentes = dao->searchIdAccionesGrupoPresentes(ref, listaArbolAcciones(medidasPresentesFinal));
            } catch (...) {
                grupoPresentes.clear();
            }
            bool conSystemDisplay = false;
            const TNodoPtr raiz = arbol->getRoot();
            // The system-display query runs only if that action is somewhere under the root; the
            // search stops at the first type that has it.
            for (int32_t i = 0; raiz && i < raiz->countChild() && !conSystemDisplay; ++i)
                conSystemDisplay = buscarAccion(raiz->getChild(i), kAccionSystemDisplay);
            if (conSystemDisplay) {
                TIntArray sd;
                try {
                    sd = dao->searchIdAccionesSystemDisplayPresentes(ref, listaArbolAcciones(medidasPresentesFinal));
                } catch (...) {
                    sd.clear();
                }
                if (!sd.empty())
                    grupoPresentes = unionVectoresEnteros(grupoPresentes, sd);
            }
        }
        // Joined before the variant step below, so for kinds other than 1 the parent actions go
        // through it too.
        if (!accionesPadre.empty())
            grupoPresentes = unionVectoresEnteros(grupoPresentes, accionesPadre);
        if (tipoSistema != 1)
            grupoPresentes = comprobarExistenciaAcciones(grupoPresentes, accionesPresentesVariante);

        if (dinamico) {
            // Same size and each element found means equal whatever the order: 3, 8 matches 8, 3.
            // The comparison must come after the variant step, because the stored list was also
            // taken at that point.
            const bool iguales =
                grupoPresentes.size() == listaAccionesGrupoPresentes.size() &&
                std::all_of(grupoPresentes.begin(), grupoPresentes.end(),
                            [this](int32_t a) { return contiene(listaAccionesGrupoPresentes, a); });
            if (iguales)
                return nullptr;
        } else {
            listaAccionesGrupoPresentes = grupoPresentes;
        }

        // 10. to 12.
        TIntArray grupoAusentes;
        // Example: group leaves 10, 11, 12 with 11 present leave 10 and 12 absent. If the absent
        // non-group leaves are 12 and 20, quitar becomes 20, 10, 12, so 12 is not removed twice.
        for (int32_t a : hojasGrupo)
            if (!contiene(grupoPresentes, a))
                grupoAusentes.push_back(a);
        TIntArray quitar;
        for (int32_t a : hojasNoGrupoAusentes)
            if (!contiene(grupoAusentes, a))
                quitar.push_back(a);
        quitar.insert(quitar.end(), grupoAusentes.begin(), grupoAusentes.end());
        for (int32_t a : quitar)
            arbol = eliminarAccionArbol(a, arbol);
        return arbol;
    } catch (...) {
        return nullptr;
    }
}

} // namespace korvex
