// The selection data facade's own work for demo mode, measurement detection, regrouping by action type
// and long id lists in the session trace.
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"

#include "catalogue/queries/Unit_TipoAccion.h"
#include "catalogue/queries/Unit_TipoAccionDAO.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"

namespace korvex {

namespace {

// Codes are taken from the start of this list, so an error that asks for 2 pairs gets "01" and
// "02".
const char* const kCodigosInfoDemo[] = {"01", "02", "03", "04", "05"};
// Must not exceed the length of the array above, because it bounds the index used to read it.
constexpr int32_t kNumCodigosInfoDemo = 5;

// Gives an empty string when there is no configuration instance; the demo error is then still
// built, without its message.
QString mensajeDemoAgrupaciones(const char* clave)
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->obtenerMensaje(QString::fromLatin1(clave)) : QString();
}

// Without a log the text is dropped. The conversion is to Latin-1, which cannot hold characters
// outside that set.
void trazaMedidaDemoAgrupaciones(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirMedida(texto.toLatin1());
}

// Long lists in pieces: the first (prefixed) at most 230 characters, the next at most 250, each cut after
// the last "," among the eleven positions up to the limit; nothing at all without such a ",".
void trazarEnTrozos(QString texto, bool primeraVez, const QString& prefijo)
{
    for (;;) {
        // The first limit is 230 even for a shorter text, while later limits shrink to the text
        // that is left.
        const qsizetype limite = primeraVez ? 230 : std::min<qsizetype>(texto.size(), 250);
        qsizetype corte = -1;
        // `pos` counts characters from 1, so a cut there keeps the comma at the end of the piece.
        // With a limit of 230, positions 230 down to 220 are tried; the size test protects the
        // read when the text is shorter than that.
        for (qsizetype pos = limite; pos >= limite - 10 && pos >= 1; --pos)
            if (pos <= texto.size() && texto[pos - 1] == QLatin1Char(',')) {
                corte = pos;
                break;
            }
        if (corte < 0)
            return;
        trazaMedidaDemoAgrupaciones((primeraVez ? prefijo : QString()) + texto.left(corte));
        const QString resto = texto.mid(corte);
        // A rest under 250 characters goes out whole, with no search for a comma. For example, 600
        // characters with a comma at 228, and in the remaining 372 one at 247, give pieces of 228,
        // 247 and 125.
        if (resto.size() < 250) {
            trazaMedidaDemoAgrupaciones(resto);
            return;
        }
        // A cut is at least 1, so the text shrinks on each pass and the loop ends.
        texto = resto;
        primeraVez = false;
    }
}

} // namespace

// Uses the errors assigned in the database when there are some, editing them in place, and
// otherwise builds a single made-up error. In the first case a null list from the query is
// returned as it is.
TListaPtr TGestionDatosSeleccionDATA_COM::obtenerErroresModoDemo(int32_t idSistemaDemo) const
{
    // Takes the first `pares` codes, capped at five; zero or a negative number gives an empty
    // list.
    const auto infoDemo = [this](int32_t pares) {
        auto info = std::make_shared<TLista>();
        for (int32_t j = 0; j < std::min(pares, kNumCodigosInfoDemo); ++j)
            // A demo code without its information row in the database is left out.
            if (const TInfoAdicionalDataComPtr item =
                    obtenerInfoAdicionalModoDemo(QString::fromLatin1(kCodigosInfoDemo[j]))) {
                item->setValue(QStringLiteral("DEMO"));
                info->setElemento(item);
            }
        return info;
    };
    if (tieneAsignadosErroresModoDemo(idSistemaDemo)) {
        TListaPtr lista = obtenerErroresAsignadosModoDemo();
        for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
            if (const auto e = lista->getElemento<TErrorDiagnosis_DataCom>(i)) {
                const TListaPtr info = infoDemo(e->getParesInformacion());
                e->setInfoAdicional(info);
                // The count is set again from the list, because codes without a row were skipped:
                // 3 pairs asked for with "02" absent leave 2, and count and list have to agree.
                e->setParesInformacion(info->numElementos());
            }
        return lista;
    }
    auto e = std::make_shared<TErrorDiagnosis_DataCom>();
    e->setCodComponente(QStringLiteral("1563278"));
    e->setTextoComponente(mensajeDemoAgrupaciones("Mensaje_ErrorDemo1") + QLatin1Char(' ') + mensajeDemoAgrupaciones("Mensaje_ErrorDemo2"));
    e->setPresencia(1);
    e->setNumError(1);
    e->setOcurrencia(1);
    e->setCodFMI(QStringLiteral("9"));
    e->setNTipoDeComponente(1);
    // -1 stands for no variant, the same number that the facade's variant slots use.
    e->setIdVarianteContenido(-1);
    e->setIdVarianteFW(-1);
    e->setIdVarianteEdicion(-1);
    e->setDemo(true);
    const TListaPtr info = infoDemo(kNumCodigosInfoDemo);
    e->setInfoAdicional(info);
    e->setParesInformacion(info->numElementos());
    auto lista = std::make_shared<TLista>();
    lista->setElemento(e);
    return lista;
}

// Narrows the detected measures to those listed for a combination of variants. `tipoSistema` picks
// the variants, their measures are read for the member refSistema, and the intersection lands in
// medidasPresentesFinal. With {10, 20, 30} detected and {20, 30, 40} listed, the final list is
// {20, 30}.
void TGestionDatosSeleccionDATA_COM::obtenerDeteccionMedidasAmericano(int32_t, const TIntArray& medidas,
                                                                      int32_t tipoSistema,
                                                                      const TVarianteDataComPtr& varianteFW,
                                                                      const TVarianteDataComPtr& varianteCont,
                                                                      const TVarianteDataComPtr& varianteEdicion)
{
    try {
        medidasPresentesLinkN = medidas;
        // Turns a missing variant into an exception before the query runs, so the catch at the end
        // leaves medidasPresentesVariante and medidasPresentesFinal with their former values.
        const auto id = [](const TVarianteDataComPtr& v) {
            if (!v)
                throw EKorvex("A variant of the combination is not set");
            return v->getId();
        };
        bool interseccion = true;
        switch (tipoSistema) {
        case 1:
            // No variant takes part, so the detected list is already final and there is nothing to
            // intersect.
            medidasPresentesFinal = medidas;
            interseccion = false;
            break;
        case 2:
            medidasPresentesVariante = obtenerMedidasDeVariantes(refSistema, id(varianteFW));
            break;
        case 3:
            medidasPresentesVariante = obtenerMedidasDeVariantes(refSistema, id(varianteCont));
            break;
        case 4:
            medidasPresentesVariante = obtenerMedidasDeVariantesTipo4(refSistema, id(varianteFW), id(varianteCont));
            break;
        case 5:
            medidasPresentesVariante = obtenerMedidasDeVariantes(refSistema, id(varianteEdicion));
            break;
        case 6:
            // When an edition variant is part of a pair, its id takes the first slot and the other
            // variant the second.
            medidasPresentesVariante =
                obtenerMedidasDeVariantesTipo4(refSistema, id(varianteEdicion), id(varianteCont));
            break;
        case 7:
            medidasPresentesVariante =
                obtenerMedidasDeVariantesTipo4(refSistema, id(varianteEdicion), id(varianteFW));
            break;
        case 8:
            medidasPresentesVariante = obtenerMedidasDeVariantesTipo8(refSistema, id(varianteFW), id(varianteCont),
                                                                      id(varianteEdicion));
            break;
        // Other types update medidasPresentesLinkN alone; the final list stays as it was.
        default:
            interseccion = false;
            break;
        }
        if (interseccion)
            medidasPresentesFinal = comprobarExistenciaAcciones(medidas, medidasPresentesVariante);
    } catch (...) {
        // The arrays stay as far as they were set.
    }
}

// Puts a level of parent types above a flat tree of action types. Children with parent ids 5, 7
// and 5 give a group 5 with the first and third child and a group 7 with the second, in the order
// in which the query returns the types. An absent or childless tree gives a new tree without
// groups.
TArbolPtr TGestionDatosSeleccionDATA_COM::obtenerAgrupaciones(const TArbolPtr& arbol) const
{
    auto nuevo = std::make_shared<TArbol>();
    const TNodoPtr raiz = arbol ? arbol->getRoot() : nullptr;
    if (!raiz || raiz->countChild() == 0)
        return nuevo;
    const auto padreDe = [](const TNodoPtr& n) {
        const auto t = n ? n->getValue<TTipoAccion>() : nullptr;
        return t ? t->getIdTipoAccionPadre() : 0;
    };
    QList<int32_t> ids;
    // Repeated parents are passed on as they come. One group is made per returned type, so the
    // grouping relies on the query giving each type once.
    for (int32_t i = 0; i < raiz->countChild(); ++i)
        ids << padreDe(raiz->getChild(i));
    const TListaPtr tipos = TTipoAccionDAO::getTiposAccionByIds(ids);
    for (int32_t k = 0; tipos && k < tipos->numElementos(); ++k) {
        const auto tipo = tipos->getElemento<TTipoAccion>(k);
        if (!tipo)
            continue;
        auto grupo = std::make_shared<TNodo>(tipo);
        // Children keep their order inside the group; one whose parent type was not returned does
        // not reach the new tree.
        for (int32_t i = 0; i < raiz->countChild(); ++i)
            if (raiz->getChild(i) && padreDe(raiz->getChild(i)) == tipo->getId())
                grupo->addChild(raiz->getChild(i));
        nuevo->getRoot()->addChild(grupo);
    }
    return nuevo;
}

// `grupo` changes just the prefix, which is written only when `primeraVez` is true.
void TGestionDatosSeleccionDATA_COM::tratarDatosECURTComDATA_COM(const QString& medidas, bool primeraVez,
                                                                 bool grupo) const
{
    trazarEnTrozos(medidas, primeraVez,
                   grupo ? QStringLiteral("GRUPO DATOS ECU -> ") : QStringLiteral("DATOS ECU -> "));
}

void TGestionDatosSeleccionDATA_COM::tratarMedidasRTComDATA_COM(const QString& medidas, bool primeraVez) const
{
    trazarEnTrozos(medidas, primeraVez, QStringLiteral("MEDIDAS DISPONIBLES -> "));
}

} // namespace korvex
