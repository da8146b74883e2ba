// The selection manager's present systems: the trade names found on the vehicle by a bus scan, the
// North-American systems reported by a scan, and the concrete system behind a selected trade name.
#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/queries/Unit_ProtocoloSistemaDAO.h"

namespace korvex {

namespace {

// Counts a null list as empty, so the methods below can compare candidate counts without testing
// the pointer first.
int32_t numElementos(const TListaPtr& l)
{
    return l ? l->numElementos() : 0;
}

// The single trade name of a candidate list that holds exactly one manufacturer with exactly one trade
// name; null otherwise.
TDenominacionComercialPtr unicaCandidata(const TListaPtr& fabricantes)
{
    // Null covers both no match and an ambiguous one, so callers follow up with numElementos to
    // tell them apart: no manufacturer, two manufacturers, or one manufacturer with three trade
    // names all give null.
    if (numElementos(fabricantes) != 1)
        return nullptr;
    auto f = fabricantes->getElemento<TFabricanteSAE>(0);
    if (!f || numElementos(f->getDenComerciales()) != 1)
        return nullptr;
    return f->getDenComerciales()->getElemento<TDenominacionComercial>(0);
}

// 2 and 3 are the ids that idProtocoloDeteccion gives for J1708 and J1939; a system of another
// protocol gets no prefix.
QString prefijoModelo(int32_t idProtocolo)
{
    if (idProtocolo == 2)
        return QStringLiteral("Model:");
    if (idProtocolo == 3)
        return QStringLiteral("Hardware:");
    return QString();
}

} // namespace

// Overwrites s in place with the catalogue data of c, so whoever already holds s sees the concrete
// trade name. The system of s stays the same object and is filled field by field, which keeps its
// dynamic type and the scan data not copied here, such as the fault count of a TSistemaPresente or
// the protocol and model text of a TSistemaAmericano.
void TGestionSeleccion::adoptarDenComercial(TDenominacionComercial& s, const TDenominacionComercial& c)
{
    s.setId(c.getId());
    s.setNombre(c.getNombre());
    s.setReferencia(c.getReferencia());
    s.setDenComerciales(c.getDenComerciales());
    s.setFabricantes(c.getFabricantes());
    s.setDiagnosisManual(c.getDiagnosisManual());
    s.setModelo(c.getModelo());
    TSistemaPtr ss = s.getSistema();
    TSistemaPtr cs = c.getSistema();
    // With a system missing on either side, the trade name's own fields are already copied and the
    // system of s stays as it was.
    if (!ss || !cs)
        return;
    TSistema& d = *ss;
    const TSistema& o = *cs;
    d.setId(o.getId());
    d.setNombre(o.getNombre());
    d.setTipoSistemaNuevo(o.getTipoSistemaNuevo());
    d.setEsSAE(o.getEsSAE());
    d.setConexionVieja(o.getConexionVieja());
    d.setIdInstrucciones(o.getIdInstrucciones());
    d.setTipoSistemaAListar(o.getTipoSistemaAListar());
    d.setSoft(o.getSoft());
    d.setInfo(o.getInfo());
    d.setIdTipoSistema(o.getIdTipoSistema());
    d.setOrdenarAcciones(o.getOrdenarAcciones());
    d.setIdAyudaVariantes(o.getIdAyudaVariantes());
    d.setReferenciaQuorvin(o.getReferenciaQuorvin());
    // The source here is getReferenciaReal, not the getter that shares the setter's name; keep
    // that difference when changing this list of fields.
    d.setReferencia(o.getReferenciaReal());
    d.setSystemScan(o.getSystemScan());
    d.setIdSistemaInfo(o.getIdSistemaInfo());
    d.setDllIndividual(o.getDllIndividual());
    d.setMID(o.getMID());
    d.setSA(o.getSA());
    d.setTReset(o.getTReset());
    d.setTDiag(o.getTDiag());
    d.setDesconexion82(o.getDesconexion82());
    d.setPulsoBajo(o.getPulsoBajo());
    d.setTipoConexion(o.getTipoConexion());
    d.setTipoHerencia(o.getTipoHerencia());
    d.setTipoVisualizacion(o.getTipoVisualizacion());
    d.setIdParrafoVarianteEdicion(o.getIdParrafoVarianteEdicion());
    d.setCadenaConexion(o.getCadenaConexion());
    d.setidTipoSistemaAutodeteccion(o.getIdTipoSistemaAutodeteccion());
    d.setOrdenarAccionesKorvex(o.getOrdenarAccionesKorvex());
    d.setTituloVarianteEdicionDC(o.getTituloVarianteEdicionDC());
}

// Fills the present list from a bus scan. With clear the new result replaces the old list, even
// when it is null; without it the entries are appended behind those of earlier scans, and no
// comparison between the two is made here.
void TGestionSeleccion::establecerSistemasPresentesMID(const QStringList& mids, const QStringList& numErrores,
                                                       bool agrupar, bool clear,
                                                       TProtocoloDeteccion protocoloDeteccion)
{
    const int32_t idProtocolo = idProtocoloDeteccion(protocoloDeteccion);
    // A value other than 0 makes obtenerTiposSistemas offer the systems found instead of those of
    // the model. 1 is set here, 2 by the SAE report and 3 by establecerSistemaConcreto when it
    // attaches candidates; choosing a model sets it back to 0.
    solicitudSistemasPresentes_ = 1;
    const int32_t idModelo = seleccion_.ModeloSel ? seleccion_.ModeloSel->getId() : -1;
    TListaPtr resultado = TDenominacionComercialDAO::getDenComercialesPresentes(mids, numErrores, agrupar,
                                                                                idProtocolo, idModelo);
    if (clear) {
        denComercialesPresentes_ = resultado;
    } else {
        if (!denComercialesPresentes_)
            denComercialesPresentes_ = std::make_shared<TLista>();
        if (resultado)
            for (const auto& e : resultado->entradas())
                denComercialesPresentes_->setElemento(e.objeto);
    }
    // Sorted after either branch, so that appended entries mix by name with the earlier ones.
    if (denComercialesPresentes_)
        denComercialesPresentes_->ordenarOpcionesPorNombre();
}

// Builds one trade name from the reported texts, hands it back through denComercial, puts it in
// the present list and then tries to identify it. A system reported again replaces its earlier
// entry instead of appearing twice.
void TGestionSeleccion::establecerSistemaPresenteSAE(const QString& sistemasPresente,
                                                     const QString& numErrores, const QString& fabricantes,
                                                     const QString& modeloSistema, const QString& VIN,
                                                     TDenominacionComercialPtr& denComercial)
{
    solicitudSistemasPresentes_ = 2;
    // Provisional ids are negative and count down with the list: with nothing listed the id is -1,
    // with two entries listed it is -3. The test for an id below 0 further down relies on this.
    const int32_t provisional = denComercialesPresentes_ ? -1 - denComercialesPresentes_->numElementos() : -1;
    const int32_t idSel = seleccion_.DenComercialSel ? seleccion_.DenComercialSel->getId() : -1;
    denComercial = TDenominacionComercialDAO::crearDenComercialSistemaSAE(
        provisional, sistemasPresente, numErrores, fabricantes, modeloSistema, kMarcaSAE, idSel);
    if (!denComercial)
        return; // a reference that the catalogue does not know: nothing to list
    if (!denComercialesPresentes_) {
        denComercialesPresentes_ = std::make_shared<TLista>();
    } else if (auto nuevo = denComercial->getSistema()) {
        for (int32_t i = 0; i < denComercialesPresentes_->numElementos(); ++i) {
            auto previo = denComercialesPresentes_->getElemento<TDenominacionComercial>(i);
            auto sp = previo ? previo->getSistema() : nullptr;
            // Equal SA and equal MID together mean that the same system was reported before; one
            // of them alone is not enough.
            if (sp && sp->getSA() == nuevo->getSA() && sp->getMID() == nuevo->getMID()) {
                denComercialesPresentes_->eliminar(i);
                // The replacement takes over the old id because the list does not grow. With -1
                // and -2 listed, a repeat of the first starts as -3; if it kept that, the list
                // would still hold two entries and the next new system would get -3 as well.
                if (denComercial->getId() < 0)
                    denComercial->setId(previo->getId());
                break;
            }
        }
    }
    denComercialesPresentes_->setElemento(denComercial);
    // Identification edits the denComercial object in place and does not replace it, so it can run
    // after the entry has been listed.
    resolverSistemaSAE(denComercial, VIN);
}

// Tries the VIN first and, when that answers 0, the model text reported by the system.
// Identification 1 marks a single concrete match whose data was adopted, 2 a list of candidates
// left in the manufacturers of dc.
void TGestionSeleccion::resolverSistemaSAE(const TDenominacionComercialPtr& dc, const QString& VIN)
{
    // The call below takes a non-const pointer reference while dc is const, hence this second
    // pointer. Both refer to the same object, so what the call changes is seen through dc.
    TDenominacionComercialPtr objetivo = dc;
    if (identificarDenComercialByVIN(objetivo, VIN) != 0)
        return;
    auto sa = std::dynamic_pointer_cast<TSistemaAmericano>(dc->getSistema());
    if (!sa || sa->getModeloSistema().isEmpty())
        return;
    // Without a manufacturer id the catalogue search is skipped, but the model text still receives
    // its prefix below.
    if (sa->getIdFabricante() != -1) {
        const int32_t idSel = seleccion_.DenComercialSel ? seleccion_.DenComercialSel->getId() : -1;
        TListaPtr candidatos = TDenominacionComercialDAO::getFabricantesSAEByModeloSistema(
            sa->getModeloSistema(), sa->getIdFabricante(), kMarcaSAE, sa->getIdProtocolo(), sa->getMID(),
            sa->getSA(), idSel);
        if (auto unica = unicaCandidata(candidatos)) {
            adoptarDenComercial(*dc, *unica);
            dc->setIdentificacion(1);
        } else if (numElementos(candidatos) > 0) {
            // While the match is ambiguous the system stops counting as a system scan, and its own
            // reference, kept in refTemp, goes back into referenciaQuorvin in place of the scan
            // counterpart's.
            sa->setSystemScan(false);
            sa->setReferenciaQuorvin(sa->getRefTemp());
            dc->setFabricantes(candidatos);
            dc->setIdentificacion(2);
        }
    }
    // Comes last because the search above needs the bare text. For protocol 2 a model text X1
    // becomes Model:X1.
    sa->setModeloSistema(prefijoModelo(sa->getIdProtocolo()) + sa->getModeloSistema());
}

// Searches by VIN and applies the answer to denComercial: 1 adopts the trade name found, 2
// attaches candidates, and another value changes nothing. The query's answer is returned as it
// came, and resolverSistemaSAE goes on to the model text when it is 0.
uint8_t TGestionSeleccion::identificarDenComercialByVIN(TDenominacionComercialPtr& denComercial,
                                                        const QString& VIN)
{
    if (!denComercial || !denComercial->getSistema())
        return 0;
    TSistemaPtr sistema = denComercial->getSistema();
    auto sa = std::dynamic_pointer_cast<TSistemaAmericano>(sistema);
    // While systemScan is set, a TSistemaAmericano keeps its own reference in refTemp, so the
    // search must take it from there.
    const int32_t referencia = (sa && sa->getSystemScan()) ? sa->getRefTemp() : sistema->getReferencia();
    TDenominacionComercialPtr hallada;
    TFabricanteSAEPtr fabricante;
    const int32_t respuesta = TDenominacionComercialDAO::buscarDenComercialesPorVIN(
        hallada, fabricante, referencia, VIN, kMarcaSAE);
    if (respuesta == 1 && hallada) {
        adoptarDenComercial(*denComercial, *hallada);
        // Must follow adoptarDenComercial, which also writes this field: the system type of the
        // trade name found replaces the autodetection type just copied. The pointer sistema is
        // still current because the adoption edits that object in place.
        if (hallada->getSistema())
            sistema->setidTipoSistemaAutodeteccion(hallada->getSistema()->getIdTipoSistema());
        if (fabricante && sa)
            sa->setFabricante(fabricante->getNombre());
        denComercial->setIdentificacion(1);
    } else if (respuesta == 2 && hallada) {
        sistema->setSystemScan(false);
        TListaPtr candidatos = hallada->getFabricantes();
        if (!candidatos && fabricante) {
            // One catalogue trade name from the fallback rule: its manufacturer is the one candidate.
            fabricante->setDenComerciales(std::make_shared<TLista>());
            fabricante->getDenComerciales()->setElemento(hallada);
            candidatos = std::make_shared<TLista>();
            candidatos->setElemento(fabricante);
        }
        denComercial->setFabricantes(candidatos);
        denComercial->setIdentificacion(2);
    }
    return static_cast<uint8_t>(respuesta);
}

// Looks for the concrete trade name behind the selected one by an identification text. Returns 3
// when exactly one was found and selected, 4 when candidates were attached for a choice, 5 when
// there is no selected system or no candidate, and kSinCambioSistemaAmericano when the system is a
// TSistemaAmericano, which is left alone.
int32_t TGestionSeleccion::establecerSistemaConcreto(const QString& parametroIdentificacion)
{
    TDenominacionComercialPtr dc = seleccion_.DenComercialSel;
    TSistemaPtr sistema = dc ? dc->getSistema() : nullptr;
    if (!dc || !sistema)
        return 5;
    if (std::dynamic_pointer_cast<TSistemaAmericano>(sistema))
        return kSinCambioSistemaAmericano;
    const int32_t idProtocolo = TProtocoloSistemaDAO::getIdProtocoloSistema(sistema->getId());
    TListaPtr candidatos = TDenominacionComercialDAO::getFabricantesSAEByModeloSistema(
        parametroIdentificacion, sistema->getIdFabricante(), kMarcaSAE, idProtocolo, sistema->getMID(),
        sistema->getSA(), dc->getId());
    if (auto f = unicaCandidata(candidatos)) {
        // Read before the selection changes, because these codes are carried over to the concrete
        // trade name below.
        const QStringList anteriores = obtenerCodMux();
        // The concrete trade name goes on using the connections of the one it replaces, so
        // connection look-ups after the change still start from the earlier id.
        f->setIdDenParaConexiones(dc->getId());
        // Assigned directly: seleccionarDenComercial would also reload the connections and could
        // clear the codes and the chosen diagnosis function.
        seleccion_.DenComercialSel = f;
        seleccion_.SistemaSel = f->getSistema();
        setRuta(5, textoRuta(f->getNombre()));
        seleccion_.IdFabricante = 1;
        QStringList nuevos;
        // Through a multi-pin cable the earlier codes stand unchanged. Otherwise the direct codes
        // lead and the earlier ones not among them follow: direct A and B with earlier B and C
        // give A, B, C. When there is no direct code the list stays empty.
        if (seleccion_.esMP) {
            nuevos = anteriores;
        } else {
            nuevos = obtenerCodMuxConexionesDirectas(f->getIdDenParaConexiones());
            if (!nuevos.isEmpty())
                for (const QString& c : anteriores)
                    if (!nuevos.contains(c))
                        nuevos << c;
        }
        // This also sets tieneConexiones_ to false, so permitirConexiones no longer offers a
        // choice of connection.
        seleccionarConexiones(nuevos);
        return 3;
    }
    // Nothing matched the identification text, so the search is repeated without it, on
    // manufacturer, protocol, MID and SA.
    if (numElementos(candidatos) == 0)
        candidatos = TDenominacionComercialDAO::getFabricantesSAEByProtocolo(
            sistema->getIdFabricante(), kMarcaSAE, idProtocolo, sistema->getMID(), sistema->getSA(),
            dc->getId());
    if (numElementos(candidatos) > 0) {
        solicitudSistemasPresentes_ = 3;
        dc->setFabricantes(candidatos);
        // Only the trade names of the first manufacturer are sorted here; the others keep the
        // order of the query.
        auto primero = candidatos->getElemento<TFabricanteSAE>(0);
        if (primero && primero->getDenComerciales())
            primero->getDenComerciales()->ordenarOpcionesPorNombre();
        return 4;
    }
    return 5;
}

// Works on the trade name passed in and leaves seleccion_ untouched. The return value is 1 on
// every path, so the outcome has to be read from the identification mark and the manufacturers of
// the object: 1 is a single match, 2 several, 3 none for the identification text.
int32_t TGestionSeleccion::establecerSistemaConcreto(TDenominacionComercialPtr& denComercialPrincipal,
                                                     const QString& parametroIdentificacion)
{
    TDenominacionComercialPtr dc = denComercialPrincipal;
    TSistemaPtr sistema = dc ? dc->getSistema() : nullptr;
    if (!dc || !sistema)
        return 1;
    auto sa = std::dynamic_pointer_cast<TSistemaAmericano>(sistema);
    try {
        if (!sa) {
            const int32_t idProtocolo = TProtocoloSistemaDAO::getIdProtocoloSistema(sistema->getId());
            TListaPtr candidatos = TDenominacionComercialDAO::getFabricantesSAEByModeloSistema(
                parametroIdentificacion, sistema->getIdFabricante(), kMarcaSAE, idProtocolo,
                sistema->getMID(), sistema->getSA(), dc->getId());
            // Even a single match is only attached as a candidate here; in the branch for
            // TSistemaAmericano below, the same result is adopted into dc itself.
            if (unicaCandidata(candidatos)) {
                dc->setFabricantes(candidatos);
                dc->setIdentificacion(1);
            } else if (numElementos(candidatos) > 0) {
                dc->setFabricantes(candidatos);
                dc->setIdentificacion(2);
            } else {
                TDenominacionComercialDAO::establecerFabricantesSAE(dc, kMarcaSAE, -1);
                dc->setIdentificacion(3);
            }
            return 1;
        }
        // Here the last argument is -1, where the branch above passes the id of the trade name.
        TListaPtr candidatos = TDenominacionComercialDAO::getFabricantesSAEByModeloSistema(
            parametroIdentificacion, sa->getIdFabricante(), kMarcaSAE, sa->getIdProtocolo(), sa->getMID(),
            sa->getSA(), -1);
        if (auto unica = unicaCandidata(candidatos)) {
            adoptarDenComercial(*dc, *unica);
            dc->setIdentificacion(1);
        } else if (numElementos(candidatos) > 0) {
            sa->setSystemScan(false);
            sa->setReferenciaQuorvin(sa->getRefTemp());
            dc->setFabricantes(candidatos);
            dc->setIdentificacion(2);
        } else {
            // As with several candidates, the system leaves its scan state and gets its own
            // reference back before the general candidates are attached.
            sa->setSystemScan(false);
            sa->setReferenciaQuorvin(sa->getRefTemp());
            TDenominacionComercialDAO::establecerFabricantesSAE(dc, kMarcaSAE, -1);
            TDenominacionComercialDAO::agregarFabricanteGenerico(dc);
            dc->setIdentificacion(3);
        }
    } catch (...) {
        // The generic candidates could not be read: the trade name stays as it was found.
    }
    return 1;
}

// Puts the overview's trade names in denComerciales_ but leaves denComercialesLeidas_ as it is.
// The two pointers then differ, which tells seleccionarPorTipoSistema that the list is not the
// model's full reading and that it may have to query.
void TGestionSeleccion::establecerSystemOverview()
{
    denComerciales_ =
        seleccion_.ModeloSel
            ? TDenominacionComercialDAO::getDenComercialesSystemOverview(seleccion_.ModeloSel->getId())
            : nullptr;
    if (denComerciales_)
        denComerciales_->ordenarOpcionesPorNombre();
}

} // namespace korvex
