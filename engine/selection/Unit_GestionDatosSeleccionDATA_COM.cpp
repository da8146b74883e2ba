/*
 * Works out answers that need more than a plain query: which fixed diagnosis or error-erasing
 * action fits a combination of variants, how lists of ids and measures are merged or filtered, and
 * how an action is taken out of a tree. Action lookups go through one accessor that throws EKorvex
 * until the catalogue is started. Variants are first turned into slots, with -1 for a missing one,
 * and the number of slots picks the query. A pointer set from outside gives other code access to
 * the facade.
 */
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/types/EKorvex.h"

#include <algorithm>

namespace korvex {

namespace {

// The action code of the runtime's fault-reading action, whose presence and occurrence flags the
// catalogue keeps per system.
constexpr int32_t kAccionDiagnosisDatosSeleccionDATACOM = 1;

TAccionDAO& acciones()
{
    TAccionDAO* dao = accionDAO();
    if (!dao)
        throw EKorvex("The action catalogue is not started");
    return *dao;
}

int32_t idDe(const TVarianteDataComPtr& v)
{
    return v ? v->getId() : -1;
}

// Three slots choose the Tipo8 query; otherwise entries 0 and 1 are read, so `ranuras` needs at
// least two. ranurasVariantes gives two or three.
TAccionPtr accionFija(bool borrado, int32_t ref, const std::vector<int32_t>& ranuras)
{
    const TAccionDAO& dao = acciones();
    if (ranuras.size() == 3)
        return borrado ? dao.searchAccionBorradoErroresTipo8(ref, ranuras[0], ranuras[1], ranuras[2])
                       : dao.searchAccionDiagnosisTipo8(ref, ranuras[0], ranuras[1], ranuras[2]);
    return borrado ? dao.searchAccionBorradoErrores(ref, ranuras[0], ranuras[1])
                   : dao.searchAccionDiagnosis(ref, ranuras[0], ranuras[1]);
}

TListaPtr filtrarMedidas(const TListaPtr& listaMedidas, bool estado)
{
    auto resultado = std::make_shared<TLista>();
    if (!listaMedidas)
        return resultado;
    for (int32_t i = 0; i < listaMedidas->numElementos(); ++i) {
        const auto m = listaMedidas->getElemento<TMedidaDataCom>(i);
        if (!m)
            continue;
        const bool sinUnidad = !m->getUnidad() || m->getUnidad()->getNombre().isEmpty();
        // The unit counts only in the second filter. A measure that is not a state but has a named
        // unit therefore falls in neither list.
        if (estado ? m->getEsEstado() : !m->getEsEstado() && sinUnidad)
            resultado->setElemento(m);
    }
    return resultado;
}

// 0 stands for no label, which makes unlabelled measures equal to each other in
// unionListadoMedidasPadre.
int32_t idEtiqueta(const TMedidaDataCom& m)
{
    return m.getEtiquetaDesarrollo() ? m.getEtiquetaDesarrollo()->getId() : 0;
}

} // namespace

// After this call, queries that read refSistema or idDenComercial run with 0 until new values are
// set.
void TGestionDatosSeleccionDATA_COM::inicializarGestionSeleccion()
{
    idSistema = 0;
    refSistema = 0;
    idDenComercial = 0;
    tieneAccionBorrado = false;
}

// Gives three slots when all variants are present and two otherwise. With content 7, FW 9 and
// edition 4: all give {7, 9, 4}, content alone {7, -1}, FW alone {-1, 9}, FW with edition {9, 4},
// edition alone {-1, 4}.
std::vector<int32_t>
TGestionDatosSeleccionDATA_COM::ranurasVariantes(const TVarianteDataComPtr& varianteCont,
                                                 const TVarianteDataComPtr& varianteFW,
                                                 const TVarianteDataComPtr& varianteEdicion)
{
    const int32_t c = idDe(varianteCont);
    const int32_t f = idDe(varianteFW);
    const int32_t e = idDe(varianteEdicion);
    if (varianteCont && varianteFW && varianteEdicion)
        return {c, f, e};
    if (varianteEdicion) // the edition variant takes the second slot; the first is the other one given
        return {varianteCont ? c : (varianteFW ? f : -1), e};
    return {varianteCont ? c : -1, varianteFW ? f : -1};
}

TAccionPtr
TGestionDatosSeleccionDATA_COM::checkExisteDiagnosis(const TVarianteDataComPtr& varianteCont,
                                                     const TVarianteDataComPtr& varianteFW,
                                                     const TVarianteDataComPtr& varianteEdicion) const
{
    return accionFija(false, refSistema, ranurasVariantes(varianteCont, varianteFW, varianteEdicion));
}

TAccionPtr
TGestionDatosSeleccionDATA_COM::checkExisteBorradoErrores(const TVarianteDataComPtr& varianteCont,
                                                          const TVarianteDataComPtr& varianteFW,
                                                          const TVarianteDataComPtr& varianteEdicion) const
{
    return accionFija(true, refSistema, ranurasVariantes(varianteCont, varianteFW, varianteEdicion));
}

// Keeps the order and the repeats of the array that is walked: {1, 2} with {2, 2} walks the second
// and gives {2, 2}, while {1, 2, 3} with {2, 2} walks the first and gives {2}.
TIntArray TGestionDatosSeleccionDATA_COM::comprobarExistenciaAcciones(const TIntArray& a, const TIntArray& b)
{
    // The longer array is walked (b when both are as long); each element found in the other is taken.
    const TIntArray& recorrido = a.size() > b.size() ? a : b;
    const TIntArray& otro = a.size() > b.size() ? b : a;
    TIntArray resultado;
    for (int32_t v : recorrido)
        if (std::find(otro.begin(), otro.end(), v) != otro.end())
            resultado.push_back(v);
    return resultado;
}

// Repeats inside b stay, while a value of a is added once. With b = {5, 0, 7} and a = {7, 9, 0},
// the 7 is held, 9 goes to index 3, the 0 is held, and the result is {5, 7, 9}.
TIntArray TGestionDatosSeleccionDATA_COM::unionVectoresEnteros(const TIntArray& a, const TIntArray& b)
{
    // A zero-filled work array: b at its start, then each element of a that it does not hold yet. The
    // zeros of the unfilled slots count as held, so a 0 of a is never appended; zeros are dropped at the end.
    TIntArray trabajo(a.size() + b.size(), 0);
    std::copy(b.begin(), b.end(), trabajo.begin());
    size_t lleno = b.size();
    for (int32_t v : a)
        if (std::find(trabajo.begin(), trabajo.end(), v) == trabajo.end())
            trabajo[lleno++] = v;
    trabajo.erase(std::remove(trabajo.begin(), trabajo.end(), 0), trabajo.end());
    return trabajo;
}

// lista2 has priority: it is copied whole, null entries and repeated labels included, and lista1
// adds just the labels not seen yet. Labels 3, 4 in lista2 and 4, 6, 6 in lista1 give 3, 4, 6. The
// result is a new list, empty when both inputs are null.
TListaPtr TGestionDatosSeleccionDATA_COM::unionListadoMedidasPadre(const TListaPtr& lista1,
                                                                   const TListaPtr& lista2)
{
    auto resultado = std::make_shared<TLista>();
    std::vector<int32_t> etiquetas;
    if (lista2) {
        for (int32_t i = 0; i < lista2->numElementos(); ++i) {
            const auto m = lista2->getElemento<TMedidaDataCom>(i);
            resultado->setElemento(m);
            if (m)
                etiquetas.push_back(idEtiqueta(*m));
        }
    }
    if (lista1) {
        for (int32_t i = 0; i < lista1->numElementos(); ++i) {
            const auto m = lista1->getElemento<TMedidaDataCom>(i);
            if (!m || std::find(etiquetas.begin(), etiquetas.end(), idEtiqueta(*m)) != etiquetas.end())
                continue;
            resultado->setElemento(m);
            etiquetas.push_back(idEtiqueta(*m));
        }
    }
    return resultado;
}

TListaPtr TGestionDatosSeleccionDATA_COM::obtenerMedidasEstado(const TListaPtr& listaMedidas)
{
    return filtrarMedidas(listaMedidas, true);
}

TListaPtr TGestionDatosSeleccionDATA_COM::obtenerOtrasMedidas(const TListaPtr& listaMedidas)
{
    return filtrarMedidas(listaMedidas, false);
}

// Searches depth first below `nodo`; the action of `nodo` itself is not compared. The cast skips
// nodes that hold something other than an action, but their children are still searched.
bool TGestionDatosSeleccionDATA_COM::buscarAccion(const TNodoPtr& nodo, int32_t codAccion)
{
    if (!nodo)
        return false;
    for (int32_t i = 0; i < nodo->countChild(); ++i) {
        const TNodoPtr hijo = nodo->getChild(i);
        if (!hijo)
            continue;
        const auto accion = std::dynamic_pointer_cast<TAccion>(hijo->getValue());
        if (accion && accion->getCodigo() == codAccion)
            return true;
        if (buscarAccion(hijo, codAccion))
            return true;
    }
    return false;
}

// Returns true when the caller must delete `nodo`, which cannot remove itself. That is so when it
// holds the action, whatever children remain, or when this call removed its last child; a node
// that was childless from the start stays.
bool TGestionDatosSeleccionDATA_COM::eliminarAccionNodo(int32_t codAccion, const TNodoPtr& nodo)
{
    if (!nodo)
        return false;
    bool quitado = false;
    // Walks backwards so that a deletion does not shift the indexes still to be visited.
    for (int32_t i = nodo->countChild() - 1; i >= 0; --i) {
        if (eliminarAccionNodo(codAccion, nodo->getChild(i))) {
            nodo->deleteChild(i);
            quitado = true;
        }
    }
    const auto accion = std::dynamic_pointer_cast<TAccion>(nodo->getValue());
    if (accion && accion->getCodigo() == codAccion)
        return true;
    return quitado && nodo->countChild() == 0;
}

// Edits the given tree in place and returns the same pointer. First-level nodes are not compared
// with the code; they go when null or without children, even if they had none before. The root
// stays.
TArbolPtr TGestionDatosSeleccionDATA_COM::eliminarAccionArbol(int32_t codAccion, const TArbolPtr& arbol)
{
    if (!arbol || !arbol->getRoot())
        return arbol;
    const TNodoPtr raiz = arbol->getRoot();
    for (int32_t i = raiz->countChild() - 1; i >= 0; --i) {
        const TNodoPtr nivel = raiz->getChild(i);
        if (!nivel) {
            raiz->deleteChild(i);
            continue;
        }
        for (int32_t j = nivel->countChild() - 1; j >= 0; --j)
            if (eliminarAccionNodo(codAccion, nivel->getChild(j)))
                nivel->deleteChild(j);
        if (nivel->countChild() == 0)
            raiz->deleteChild(i);
    }
    return arbol;
}

QString TGestionDatosSeleccionDATA_COM::obtenerSistemaPresente(const QString& midSa,
                                                               const QString& protocolo) const
{
    // Empty input is answered before the catalogue is touched, so this case works even when it is
    // not started.
    if (midSa.isEmpty() || protocolo.isEmpty())
        return QStringLiteral("0");
    return acciones().getSistemaPresente(midSa, protocolo);
}

// The parameter `refSistema` hides the member of the same name, so the lookup uses the caller's
// system and not the selected one.
TAccionPtr TGestionDatosSeleccionDATA_COM::obtenerAccion(int32_t codAccion, int32_t refSistema) const
{
    return acciones().getAccionByRefSistemaAndIdAccion(codAccion, refSistema);
}

// Here refSistema is the member, so the selected system must be set.
bool TGestionDatosSeleccionDATA_COM::esAccionModoExperto(int32_t idAccion) const
{
    return acciones().getAccionModoExperto(refSistema, idAccion);
}

bool TGestionDatosSeleccionDATA_COM::existePresencia(int32_t referencia) const
{
    return acciones().existePresencia(referencia, kAccionDiagnosisDatosSeleccionDATACOM);
}

bool TGestionDatosSeleccionDATA_COM::existeOcurrencia(int32_t referencia) const
{
    return acciones().existeOcurrencia(referencia, kAccionDiagnosisDatosSeleccionDATACOM);
}

} // namespace korvex

namespace korvex {

namespace {
// Not owned: nothing here deletes it, and it is null until a facade is registered.
TGestionDatosSeleccionDATA_COM* g_seleccion = nullptr;
}

TGestionDatosSeleccionDATA_COM* gestionDatosSeleccionDATA_COM()
{
    return g_seleccion;
}

// Replaces the earlier pointer without destroying its object. Pass null before the registered
// facade goes away, or later callers would get a dangling pointer.
void establecerGestionDatosSeleccionDATA_COM(TGestionDatosSeleccionDATA_COM* gestion)
{
    g_seleccion = gestion;
}

} // namespace korvex
