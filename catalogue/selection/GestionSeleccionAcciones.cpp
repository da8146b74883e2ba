// The action tree of the selected system: action types at the top, their actions below, filtered by the
// variants the communication side detected; selection requests are asked of the control unit.
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/queries/Unit_TipoAccion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/utils/GestionEspera.h"

namespace korvex {

namespace {

// Actions with this treatment are dropped when one of their siblings has been dropped.
constexpr int32_t kTratamientoHermano = 6;
constexpr int32_t kTratamientoBorrado = 4;
constexpr int32_t kTipoPadreBorrado = 22;

TAccionPtr accionDe(const TNodoPtr& nodo)
{
    return nodo ? std::dynamic_pointer_cast<TAccion>(nodo->getValue()) : nullptr;
}

// Ends the wait shown during the build on every way out.
struct FinEspera {
    ~FinEspera() { gestionEspera().terminarEspera(); }
};

} // namespace

// A node without children is not "all null": 0 of 0 gives false, 3 of 3 gives true. Callers handle
// the childless case separately.
bool TGestionSeleccion::todosNulos(const TNodo& nodo)
{
    return nodo.countChild() > 0 && nodo.countNilChild() == nodo.countChild();
}

// Puts null in place of the matching children instead of removing them, so the indexes hold during
// the loop: [null, treatment 6, treatment 2] becomes [null, null, treatment 2]. The caller has to
// clear the nulls afterwards.
void TGestionSeleccion::anularTratamiento6(TNodo& nodo)
{
    TLista& hijos = nodo.getChildList();
    for (int32_t i = 0; i < hijos.numElementos(); ++i) {
        auto hijo = std::dynamic_pointer_cast<TNodo>(hijos.getElemento(i));
        auto accion = accionDe(hijo);
        if (accion && accion->getIdTratamiento() == kTratamientoHermano)
            hijos.setObjeto(i, nullptr);
    }
}

// Fills in the children of an action node depth first and prunes what is not to be shown. A result
// of 1 means success, and then an empty `nodo` means that the node was dropped; any other result
// is a failure and the tree must not be used. A node whose value is not an action is left alone
// and counts as success.
int32_t TGestionSeleccion::expandirNodo(TNodoPtr& nodo, int32_t idVC, int32_t idVFW)
{
    TAccionPtr accion = accionDe(nodo);
    if (!accion)
        return 1;
    int32_t resultado = 1;
    // The children of a selection request come from the control unit, so without a communication
    // object the expansion fails. For other actions they come from the catalogue source, filtered
    // by the two variant ids.
    if (accion->getEsPeticionASeleccion()) {
        const TFComunicacionPtr com = fComunicacion();
        if (!com)
            return -1;
        com->setAccion(accion);
        resultado = com->peticionAccionesPresentes(accion, nodo);
    } else if (fuentes_.searchSubAccion) {
        if (auto subs =
                fuentes_.searchSubAccion(accion->getIdSistemaAccion(), accion->getCodigo(), idVC, idVFW))
            for (const auto& e : subs->entradas())
                nodo->addChild(std::make_shared<TNodo>(e.objeto));
    }
    // The request receives `nodo` itself and may leave it empty, so it is tested before its
    // children are touched.
    if (resultado != 1 || !nodo)
        return resultado;

    TLista& hijos = nodo->getChildList();
    for (int32_t i = 0; i < hijos.numElementos(); ++i) {
        auto hijo = std::dynamic_pointer_cast<TNodo>(hijos.getElemento(i));
        if (!hijo)
            continue;
        if (expandirNodo(hijo, idVC, idVFW) != 1) {
            resultado = -1;
            break;
        }
        // `hijo` is a local pointer, so a child dropped by the recursion vanishes from this node
        // only when the empty pointer is written back. The null also records that a sibling is
        // missing, which the code below needs.
        hijos.setObjeto(i, hijo);
    }
    if (resultado != 1)
        return resultado;

    const bool nombreVacio = accion->getNombre().trimmed().isEmpty();
    // Kept as a lambda because it is asked twice: anularTratamiento6 can null further children and
    // change the answer.
    auto sobra = [&] {
        return (accion->getEsPeticionASeleccion() && nodo->countChild() == 0) || todosNulos(*nodo);
    };
    if (nombreVacio || sobra()) {
        nodo.reset();
        return 1;
    }
    // With one null child and one of treatment 6, the second is nulled too, so all are null and
    // this node is dropped as well. If something else remains, only the nulls are removed.
    if (nodo->countNilChild() > 0) {
        anularTratamiento6(*nodo);
        if (sobra()) {
            nodo.reset();
            return 1;
        }
        nodo->clearNilChild();
    }
    return 1;
}

// Builds one node per action type, expands its actions through expandirNodo and leaves out types
// with nothing to show. No selected system or no type list gives an empty tree, while a failed
// expansion gives nullptr, so callers can tell the two apart.
TArbolPtr TGestionSeleccion::obtenerAcciones()
{
    FinEspera fin;
    auto arbol = std::make_shared<TArbol>();
    const TSistemaPtr sistema = seleccion_.SistemaSel;
    if (!sistema)
        return arbol;
    // Both ids stay at -1 unless obtenerIdentificadoresVariantes changes them, and are passed on
    // to every action and subaction search.
    int32_t idVC = -1;
    int32_t idVFW = -1;
    obtenerIdentificadoresVariantes(idVC, idVFW);
    const int32_t referencia = sistema->getReferencia();
    TListaPtr tipos = fuentes_.tiposAccionSistema ? fuentes_.tiposAccionSistema(referencia) : nullptr;
    if (!tipos)
        return arbol;
    const TFComunicacionPtr com = fComunicacion();
    const bool desconocida = com && com->esECUDesconocida();
    const bool avanzado = fuentes_.puertaTrasera && fuentes_.puertaTrasera();
    for (const auto& e : tipos->entradas()) {
        auto tipo = std::dynamic_pointer_cast<TTipoAccion>(e.objeto);
        if (!tipo)
            continue;
        // An unrecognised control unit only offers fault reading and erasing outside advanced mode.
        if (desconocida && !avanzado && tipo->getId() != 2 && tipo->getId() != 4)
            continue;
        auto nodoTipo = std::make_shared<TNodo>(tipo);
        TListaPtr acciones =
            fuentes_.searchAccion ? fuentes_.searchAccion(referencia, tipo->getId(), idVC, idVFW) : nullptr;
        if (acciones)
            for (const auto& a : acciones->entradas()) {
                auto accion = std::dynamic_pointer_cast<TAccion>(a.objeto);
                if (!accion)
                    continue;
                auto nodo = std::make_shared<TNodo>(accion);
                // One failed action abandons the whole tree, including the types already built.
                if (expandirNodo(nodo, idVC, idVFW) != 1)
                    return nullptr;
                if (nodo && accion->getEsPeticionASeleccion() && nodo->countChild() == 0)
                    nodo.reset();
                // A dropped action is added as a null child on purpose: the null count below is
                // what triggers the removal of its treatment 6 siblings.
                nodoTipo->addChild(nodo);
            }
        if (nodoTipo->countChild() == 0)
            continue;
        if (nodoTipo->countNilChild() > 0) {
            // The sibling rule runs before the nulls are cleared, since clearing them would erase
            // the sign that an action was dropped.
            anularTratamiento6(*nodoTipo);
            if (todosNulos(*nodoTipo))
                continue;
            nodoTipo->clearNilChild();
        }
        if (nodoTipo->countChild() > 0)
            arbol->getRoot()->addChild(nodoTipo);
    }
    return arbol;
}

// Takes the tree of obtenerAcciones and hangs its type nodes under their parent types. A nullptr
// from there is passed on; when the parent types cannot be read, the result is an empty tree.
TArbolPtr TGestionSeleccion::obtenerAccionesAgrupadas()
{
    TArbolPtr arbol = obtenerAcciones();
    if (!arbol)
        return nullptr;
    TNodoPtr raiz = arbol->getRoot();
    QList<int32_t> ids;
    bool hayBorrado = false;
    for (int32_t i = 0; i < raiz->countChild(); ++i) {
        TNodoPtr nodoTipo = raiz->getChild(i);
        // The value can be used without a null test because obtenerAcciones gives the root only
        // nodes made from a TTipoAccion.
        auto tipo = nodoTipo->getValue<TTipoAccion>();
        ids << tipo->getIdTipoAccionPadre();
        for (int32_t k = 0; k < nodoTipo->countChild(); ++k) {
            auto accion = accionDe(nodoTipo->getChild(k));
            // Only actions directly under a type are examined, not their subactions, and both the
            // treatment and the erase flag must match.
            if (accion && accion->getIdTratamiento() == kTratamientoBorrado && accion->getBorrado())
                hayBorrado = true;
        }
    }
    if (hayBorrado) {
        const QString texto = mensaje(QStringLiteral("Cabecera_BorradoErrores")).toUpper();
        // This action and its type are made here instead of being read from the catalogue, and
        // share one upper-case text. They go into the tree before the grouping loop so that they
        // are grouped like the others.
        auto accion = std::make_shared<TAccion>(-6, texto);
        accion->setCodigo(6);
        auto tipo = std::make_shared<TTipoAccion>(-1, texto);
        tipo->setFinal(true);
        tipo->setIdTipoAccionPadre(kTipoPadreBorrado);
        auto nodoBorrado = std::make_shared<TNodo>(tipo);
        nodoBorrado->addChild(std::make_shared<TNodo>(accion));
        raiz->insertChild(nodoBorrado);
        raiz->moveChild(0, 1);
        // No type read so far may have this parent. Without its id in the lookup, the new node
        // would find no parent and be missing from the result.
        ids << kTipoPadreBorrado;
    }
    auto agrupado = std::make_shared<TArbol>();
    TListaPtr padres = fuentes_.tiposAccionByIds ? fuentes_.tiposAccionByIds(ids) : nullptr;
    if (!padres)
        return agrupado;
    for (const auto& e : padres->entradas()) {
        auto padre = std::dynamic_pointer_cast<TTipoAccion>(e.objeto);
        if (!padre)
            continue;
        auto nodoPadre = std::make_shared<TNodo>(padre);
        // Parents follow the order of the lookup and types keep their order under the root. A type
        // whose parent id was not found, such as 0 when no such type exists, does not appear in
        // the grouped tree.
        for (int32_t i = 0; i < raiz->countChild(); ++i) {
            TNodoPtr nodoTipo = raiz->getChild(i);
            if (nodoTipo->getValue<TTipoAccion>()->getIdTipoAccionPadre() == padre->getId())
                nodoPadre->addChild(nodoTipo);
        }
        agrupado->getRoot()->addChild(nodoPadre);
    }
    return agrupado;
}

} // namespace korvex
