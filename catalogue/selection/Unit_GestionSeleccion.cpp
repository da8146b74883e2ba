/*
 * Holds the user's step-by-step choice of vehicle, system and connection in seleccion_ and keeps
 * what derives from it in agreement: the route texts, the lists of models, trade names and
 * functions, and the connection codes. The main steps store their object, rewrite their route
 * level with setRuta and drop the later choices with limpiarDesde, so they are meant to run from
 * the grouping downwards. Catalogue data comes from the DAO classes; actions, personal data and
 * configuration are reached through the function table fuentes_. One shared manager is installed
 * and read under a mutex.
 */
#include "catalogue/selection/Unit_GestionSeleccion.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/queries/FamiliaVCI.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "catalogue/selection/SistemaPresente.h"
#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/queries/Unit_ConectorDAO.h"
#include "catalogue/queries/Unit_ConexionDAO.h"
#include "catalogue/queries/Unit_ConexionDirectaSystemOverviewDAO.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/queries/Unit_FamiliaModeloDAO.h"
#include "catalogue/selection/Unit_FavoritoDAO.h"
#include "catalogue/queries/Unit_FuncionDiagnosisDAO.h"
#include "catalogue/queries/Unit_GrupoModeloDAO.h"
#include "catalogue/queries/Unit_MarcaDAO.h"
#include "catalogue/queries/Unit_ModeloDAO.h"
#include "catalogue/queries/Unit_MotorizacionDAO.h"
#include "catalogue/queries/Unit_ProtocoloSistemaDAO.h"
#include "catalogue/queries/Unit_SistemaDAO.h"
#include "catalogue/queries/Unit_TipoAccionDAO.h"
#include "catalogue/queries/Unit_TipoSistemaDAO.h"
#include "catalogue/queries/Unit_TipoVehiculoDAO.h"
#include "catalogue/queries/Unit_VarianteDAO.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <QRegularExpression>
#include <mutex>

namespace korvex {

namespace {

const QString kPrefijoRuta = QStringLiteral("\\ ");
// Left out when the trade names of a model are read. seleccionarPorTipoSistema checks the same
// list, since a type excluded here cannot be assumed absent from the catalogue just because the
// loaded list lacks it.
const QList<int32_t> kTiposExcluidos{TGestionSeleccion::kTipoSistemaGenerico};
// The order matters: seleccionarModeloGeneric takes the lists of the first id whole and compares
// those of the next two with what is already there.
const QList<int32_t> kModelosGenericos{690, 689, 709};

// Gives a new list on each call, because callers add entries to it or keep it as a member.
TListaPtr listaVacia()
{
    return std::make_shared<TLista>();
}

void ordenarPorNombre(const TListaPtr& lista)
{
    if (lista)
        lista->ordenarOpcionesPorNombre();
}

// Appends the ids not yet in `ids`.
void agregarUnico(QList<int32_t>& ids, int32_t id)
{
    if (!ids.contains(id))
        ids << id;
}

// The system types of the systems of a trade-name list, each once, in list order.
QList<int32_t> idsTiposSistema(const TListaPtr& denComerciales)
{
    QList<int32_t> ids;
    if (denComerciales)
        for (const auto& e : denComerciales->entradas()) {
            auto dc = TLista::comoClase<TDenominacionComercial>(e.objeto);
            if (dc && dc->getSistema())
                agregarUnico(ids, dc->getSistema()->getIdTipoSistema());
        }
    return ids;
}

// Appends to r the system types of a trade-name list, sorted by name, through the reader of system types
// by id list: a list without trade names (no system found) gives every system type.
void agregarTiposSistemaDe(const TListaPtr& denComerciales, const TListaPtr& r)
{
    const QList<int32_t> ids = idsTiposSistema(denComerciales);
    if (auto tipos = TTipoSistemaDAO::getTiposSistemas(ids)) {
        tipos->ordenarOpcionesPorNombre();
        // The entries are sorted before they are appended, so what r already holds, such as the
        // system scan type, stays in front.
        for (const auto& e : tipos->entradas())
            r->setElemento(e.objeto);
    }
}

// The lines of a text as a string list takes them: CR, LF or CR LF end a line; a final line break adds
// no empty line.
QStringList lineas(const QString& texto)
{
    if (texto.isEmpty())
        return {};
    // The CR LF pair comes first in the pattern so that it counts as one break; with CR first, it
    // would produce an extra empty line between two codes.
    QStringList r = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Removes a single trailing empty piece. A, LF, B, LF gives A and B, while an empty line in
    // the middle of the text is kept.
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

} // namespace

// Gives the protocol id used by the catalogue queries. The final return also covers a value that
// no case lists, so the result is 0 whenever no protocol applies.
int32_t idProtocoloDeteccion(TProtocoloDeteccion protocolo)
{
    switch (protocolo) {
    case TProtocoloDeteccion::pdJ1708:
        return 2;
    case TProtocoloDeteccion::pdJ1939:
        return 3;
    case TProtocoloDeteccion::pdUDS:
        return 28;
    case TProtocoloDeteccion::pdNONE:
        break;
    }
    return 0;
}

// Builds the default set of look-up functions. The constructor of TGestionSeleccion creates this
// table before it installs the action reader, which works because the action functions ask for the
// reader when they are called, not here.
TFuentesSeleccion TFuentesSeleccion::delCatalogo()
{
    TFuentesSeleccion f;
    // The action reader is the one the selection manager publishes, reached at each call.
    f.accionByCodigo = [](int32_t codigo) {
        TAccionDAO* dao = accionDAO();
        return dao ? dao->getAccionByCodigo(codigo) : nullptr;
    };
    f.accionByIdAccionSistema = [](int32_t id) {
        TAccionDAO* dao = accionDAO();
        return dao ? dao->getAccionByIdAccionSistema(id) : nullptr;
    };
    f.searchAccion = [](int32_t referencia, int32_t idTipoAccion, int32_t idVC, int32_t idVFW) {
        TAccionDAO* dao = accionDAO();
        return dao ? dao->searchAccion(referencia, idTipoAccion, idVC, idVFW) : nullptr;
    };
    f.searchSubAccion = [](int32_t idSistemaAccion, int32_t codigo, int32_t idVC, int32_t idVFW) {
        TAccionDAO* dao = accionDAO();
        return dao ? dao->searchSubAccion(idSistemaAccion, codigo, idVC, idVFW) : nullptr;
    };
    f.tiposAccionSistema = [](int32_t referencia) {
        return TTipoAccionDAO::getTiposAccionSistema(referencia);
    };
    f.tiposAccionByIds = [](const QList<int32_t>& ids) { return TTipoAccionDAO::getTiposAccionByIds(ids); };
    f.describirVIN = [](const QString& VIN, QString& descripcion) {
        TConfiguracion* hub = TConfiguracion::instancia();
        if (!hub)
            return false;
        // Selects the describing function from the two VIN settings; there may be none. When false
        // is returned descripcion is not written, and establecerNuevoVIN then sets no new name.
        auto describir = descripcionVIN(hub->obtenerInforAplicacion().VIN, hub->getVINEU());
        if (!describir)
            return false;
        descripcion = describir(VIN);
        return true;
    };
    f.conexionesDenComercial = [](int32_t id) { return TConexionDAO::getConexionesDenComercial(id); };
    f.conectorById = [](int32_t id) { return TConectorDAO::getConectorById(id); };
    using G = TGestionPersonalizados;
    f.marcasPersonales = [](int32_t idTipoVehiculo) { return G::obtenerMarcasPersonales(idTipoVehiculo); };
    f.marcaPersonal = [](int32_t id) -> TMarcaPtr { return G::getMarcaPersonal(id, true); };
    f.modelosPersonales = [](int32_t idMarca) { return G::obtenerModelosPersonales(idMarca); };
    f.modeloPersonal = [](int32_t id) -> TModeloPtr { return G::obtenerModeloPersonal(id, false); };
    f.marcaDeModeloPersonal = [](int32_t idModelo) { return G::obtenerMarcaDeModeloPersonal(idModelo); };
    f.denComercialesModeloPersonal = [](int32_t idModelo) {
        return G::obtenerDenComercialesModeloPersonal(idModelo);
    };
    f.puertaTrasera = [] {
        TConfiguracion* hub = TConfiguracion::instancia();
        return hub && hub->getPuertaTrasera();
    };
    f.mensaje = [](const QString& clave) {
        // Without a configuration the text is empty, so the entry for all families or all types
        // still appears in its list, only without a caption.
        TConfiguracion* hub = TConfiguracion::instancia();
        return hub ? hub->obtenerMensaje(clave) : QString();
    };
    return f;
}

// ---- Creation -------------------------------------------------------------------------------------

TGestionSeleccion::TGestionSeleccion(int32_t proyectoSetupReal)
    : proyectoSetup_(proyectoSetupReal), fuentes_(TFuentesSeleccion::delCatalogo())
{
    // The one action reader of the control, shared with the communication roads.
    establecerAccionDAO(std::make_shared<TAccionDAO>(proyectoSetupReal));
    // Has to exist from the start, because the methods below dereference it without a test. Later
    // steps clear or overwrite the contents and leave the pointer in place.
    seleccion_.paramConexion = std::make_shared<QStringList>();
    seleccion_.IdFabricante = -1;
    tieneConexiones_ = false;
}

TGestionSeleccion::~TGestionSeleccion() = default;

// ---- Helpers --------------------------------------------------------------------------------------

void TGestionSeleccion::olvidarAccion()
{
    // The current action lives in the communication object, not in seleccion_. It is dropped on
    // each change that could leave it belonging to an earlier system or connection; with no
    // communication object there is nothing to drop.
    if (const TFComunicacionPtr com = fComunicacion())
        com->setAccion(nullptr);
}

QString TGestionSeleccion::textoRuta(const QString& nombre)
{
    return kPrefijoRuta + nombre;
}

// Level 0 is the root, 1 the grouping, 2 the vehicle type, 3 the make or VIN, 4 the model and 5
// the trade name. Writing a level empties those after it: a new text at 3 clears 4 and 5. The
// level is not checked against the size of ruta_.
void TGestionSeleccion::setRuta(int nivel, const QString& texto)
{
    ruta_[static_cast<size_t>(nivel)] = texto;
    for (size_t i = static_cast<size_t>(nivel) + 1; i < ruta_.size(); ++i)
        ruta_[i].clear();
}

// Drops the choices that depend on the level just chosen. Callers store their own object first, so
// that level must survive: Marca keeps the make, Modelo keeps the model, and VIN keeps the VIN
// while dropping make and model. Everything from the model connector on is cleared for each level.
void TGestionSeleccion::limpiarDesde(Nivel nivel)
{
    TSeleccion& s = seleccion_;
    switch (nivel) {
    case Nivel::Agrupacion:
        // The vehicle type is reset only when the grouping changes; the case then falls through to
        // share the clearing of VIN and model.
        s.TipoVehiculoSel.reset();
        [[fallthrough]];
    case Nivel::TipoVehiculo:
        [[fallthrough]];
    case Nivel::Marca:
        s.VINSel.reset();
        s.ModeloSel.reset();
        break;
    case Nivel::VIN:
        s.MarcaSel.reset();
        s.ModeloSel.reset();
        break;
    case Nivel::Modelo:
        break;
    }
    // Kept outside the switch because the grouping and vehicle type cases fall into the code for
    // Marca, which must not lose the make it was just given.
    if (nivel == Nivel::Agrupacion || nivel == Nivel::TipoVehiculo)
        s.MarcaSel.reset();
    s.ConectorModelo.reset();
    s.DenComercialSel.reset();
    s.IdFabricante = -1;
    s.SistemaSel.reset();
    s.funcDiagnosisSel.reset();
    s.Conexiones.reset();
    s.ConectorConexion.reset();
    s.paramConexion->clear();
    // A newly chosen VIN keeps the state of the present systems; each other level ends it, and the
    // system lists then come from the model again.
    if (nivel != Nivel::VIN)
        solicitudSistemasPresentes_ = 0;
    olvidarAccion();
}

// Personal makes are told apart by their class, not by an id range. A null pointer gives false.
bool TGestionSeleccion::esMarcaPersonal(const TMarcaPtr& m) const
{
    return std::dynamic_pointer_cast<TMarcaPersonal>(m) != nullptr;
}

// Also false for null, which lets obtenerTiposSistemas call it before it has tested whether a
// model is chosen.
bool TGestionSeleccion::esModeloPersonal(const TModeloPtr& m) const
{
    return std::dynamic_pointer_cast<TModeloPersonal>(m) != nullptr;
}

QString TGestionSeleccion::mensaje(const QString& clave) const
{
    return fuentes_.mensaje ? fuentes_.mensaje(clave) : QString();
}

// ---- Selection steps ------------------------------------------------------------------------------

void TGestionSeleccion::seleccionarAgrupacion(int32_t idTipoVehiculo)
{
    seleccionarAgrupacion(TTipoVehiculoDAO::getTipoVehiculoById(idTipoVehiculo));
}

// Null is accepted: it clears the grouping, its route text and all the choices that follow.
void TGestionSeleccion::seleccionarAgrupacion(const TTipoVehiculoPtr& tipoVehiculo)
{
    seleccion_.AgrupacionSel = tipoVehiculo;
    setRuta(1, tipoVehiculo ? textoRuta(tipoVehiculo->getNombre()) : QString());
    limpiarDesde(Nivel::Agrupacion);
}

int32_t TGestionSeleccion::seleccionarTipoVehiculo(int32_t idTipoVehiculo)
{
    return seleccionarTipoVehiculo(TTipoVehiculoDAO::getTipoVehiculoById(idTipoVehiculo));
}

// The result says whether a type was given. With null, -1 is returned, but the selection has
// changed all the same: the type and the steps after it are cleared.
int32_t TGestionSeleccion::seleccionarTipoVehiculo(const TTipoVehiculoPtr& tipoVehiculo)
{
    seleccion_.TipoVehiculoSel = tipoVehiculo;
    setRuta(2, tipoVehiculo ? textoRuta(tipoVehiculo->getNombre()) : QString());
    limpiarDesde(Nivel::TipoVehiculo);
    return tipoVehiculo ? 1 : -1;
}

int32_t TGestionSeleccion::seleccionarMarca(int32_t idMarca)
{
    return seleccionarMarca(getMarca(idMarca));
}

int32_t TGestionSeleccion::seleccionarMarca(const TMarcaPtr& marca)
{
    seleccion_.MarcaSel = marca;
    setRuta(3, marca ? textoRuta(marca->getNombre()) : QString());
    // The models are read once here and kept in modelos_, which obtenerModelos filters by family
    // without another query. A personal make takes them from the user's data; no make gives an
    // empty list.
    if (!marca)
        modelos_ = listaVacia();
    else if (esMarcaPersonal(marca))
        modelos_ = fuentes_.modelosPersonales ? fuentes_.modelosPersonales(marca->getId()) : listaVacia();
    else
        modelos_ = TModeloDAO::getModelos(marca->getId(), marca->getOrdenarModelos());
    limpiarDesde(Nivel::Marca);
    return marca ? 1 : -1;
}

// A VIN can come before a model, where it takes the place of the make step, or after one, where it
// only complements the selection. Null clears the stored VIN and changes nothing else.
void TGestionSeleccion::seleccionarVIN(const TVINPtr& VIN)
{
    seleccion_.VINSel = VIN;
    if (!VIN)
        return;
    const QString texto = VIN->getVIN();
    // The first three characters of a full 17-character VIN are the world manufacturer identifier;
    // a text of another length gets no make.
    VIN->setMarca(texto.size() == 17 ? TMarcaDAO::getMarcaByWMI(texto.left(3)) : nullptr);
    const bool conModelo = seleccion_.ModeloSel != nullptr;
    const QString nombre = VIN->getNombre();
    // Without a model, level 3 shows the VIN and its name, or the VIN alone when it has no name.
    // With a model, level 4 shows the VIN followed by the model's full name. A VIN without a name
    // leaves the route unchanged when a model is chosen.
    if (!nombre.isEmpty() && !conModelo)
        setRuta(3, textoRuta((texto + QStringLiteral(" - ") + nombre).trimmed()));
    else if (!nombre.isEmpty() && conModelo)
        setRuta(
            4,
            textoRuta((texto + QStringLiteral(" - ") + seleccion_.ModeloSel->getNombreCompleto()).trimmed()));
    else if (!conModelo)
        setRuta(3, textoRuta(texto.trimmed()));
    // Clearing at this level drops the model, so it must not happen when the VIN was added to a
    // model already chosen.
    if (!conModelo)
        limpiarDesde(Nivel::VIN);
}

// Changes the text of the VIN object already selected, with its name, make and route; when none is
// selected the call has no effect. The other selected objects are kept.
void TGestionSeleccion::establecerNuevoVIN(const QString& VIN)
{
    TVINPtr v = seleccion_.VINSel;
    if (!v)
        return;
    v->setVIN(VIN);
    QString descripcion;
    // The name is replaced only when a description could be obtained; otherwise the route below
    // uses the name the VIN object already has.
    if (fuentes_.describirVIN && fuentes_.describirVIN(VIN, descripcion))
        v->setNombre(descripcion);
    v->setMarca(VIN.size() == 17 ? TMarcaDAO::getMarcaByWMI(VIN.left(3)) : nullptr);
    const QString nombre = v->getNombre();
    setRuta(3,
            textoRuta(nombre.isEmpty() ? VIN.trimmed() : (VIN + QStringLiteral(" - ") + nombre).trimmed()));
}

TListaPtr TGestionSeleccion::denComercialesDeModelo(int32_t idModelo) const
{
    return TDenominacionComercialDAO::getDenComercialesSinTiposSistema(idModelo, kTiposExcluidos);
}

TListaPtr TGestionSeleccion::funcionesDeModelo(int32_t idModelo) const
{
    return TFuncionDiagnosisDAO::getFuncionesDiagnosisModelo(idModelo);
}

int32_t TGestionSeleccion::seleccionarModelo(int32_t idModelo)
{
    return seleccionarModelo(getModelo(idModelo));
}

// Reads the trade names of the model at once but leaves its diagnosis functions pending in
// idModeloFunciones_ for obtenerFuncionesDiagnosis. The lists are dropped first, so choosing the
// same model again reloads them. A null model leaves empty lists and returns -1.
int32_t TGestionSeleccion::seleccionarModelo(const TModeloPtr& modelo)
{
    denComerciales_.reset();
    denComercialesLeidas_.reset();
    denComercialesPresentes_.reset();
    funcDiagnosis_.reset();
    idModeloFunciones_ = -1;
    // The argument can be a reference to seleccion_.ModeloSel itself, as in seleccionarVSS, so
    // that member must not be reset before this assignment.
    seleccion_.ModeloSel = modelo;
    int32_t resultado = -1;
    if (modelo) {
        setRuta(4, textoRuta(modelo->getNombreCompleto()));
        // For a catalogue model both members point to the same list. seleccionarPorTipoSistema
        // compares the pointers to learn that the list is the model's own full reading; for a
        // personal model denComercialesLeidas_ stays null.
        if (esModeloPersonal(modelo))
            denComerciales_ = fuentes_.denComercialesModeloPersonal
                                  ? fuentes_.denComercialesModeloPersonal(modelo->getId())
                                  : listaVacia();
        else
            denComerciales_ = denComercialesLeidas_ = denComercialesDeModelo(modelo->getId());
        ordenarPorNombre(denComerciales_);
        const auto& tipo = seleccion_.TipoVehiculoSel;
        // For the powertrain vehicle type the functions are an empty list and no id is left
        // pending, so no later query fills them.
        if (tipo && tipo->getId() == kTipoVehiculoPowertrain) {
            funcDiagnosis_ = listaVacia();
        } else {
            idModeloFunciones_ = modelo->getId();
        }
        resultado = 1;
    } else {
        setRuta(4, QString());
        denComerciales_ = listaVacia();
        funcDiagnosis_ = listaVacia();
    }
    // At this level the model itself is kept, while the trade name, system, codes and
    // present-systems state of the previous model go.
    limpiarDesde(Nivel::Modelo);
    return resultado;
}

// The result tells whether the model id was found, but the combined lists are filled in both
// cases. The functions are read at once here, so idModeloFunciones_ stays at -1 and no later read
// replaces them.
int32_t TGestionSeleccion::seleccionarModeloGeneric(int32_t idModelo)
{
    denComerciales_.reset();
    denComercialesLeidas_.reset();
    denComercialesPresentes_.reset();
    funcDiagnosis_.reset();
    idModeloFunciones_ = -1;
    TModeloPtr modelo = TModeloDAO::getModeloById(idModelo);
    seleccion_.ModeloSel = modelo;
    int32_t resultado = -1;
    if (modelo) {
        setRuta(4, textoRuta(modelo->getNombreCompleto()));
        resultado = 1;
    } else {
        setRuta(4, QString());
    }
    // The generic selection is the same whichever pseudo-model was chosen: the lists of model 690 whole,
    // then what models 689 and 709 add that is not there yet.
    denComerciales_ = listaVacia();
    funcDiagnosis_ = listaVacia();
    for (int32_t id : kModelosGenericos) {
        // Model 690's own lists are compared with nothing.
        const bool propio = id == kModelosGenericos[0];
        // Gives the pass for the first model an empty range to compare with, so entries of model
        // 690 that share a system are all kept.
        static const std::vector<TLista::Entrada> sinEntradas;
        if (auto dcs = denComercialesDeModelo(id)) {
            for (const auto& e : dcs->entradas()) {
                auto dc = TLista::comoClase<TDenominacionComercial>(e.objeto);
                bool repetido = false;
                // Trade names count as repeated when their systems have the same id, whatever
                // their names. One without a system matches nothing and is added. For 689 and 709
                // the comparison also covers entries added earlier in the same pass.
                for (const auto& y : propio ? sinEntradas : denComerciales_->entradas()) {
                    auto otro = TLista::comoClase<TDenominacionComercial>(y.objeto);
                    if (otro->getSistema() && dc->getSistema() &&
                        otro->getSistema()->getId() == dc->getSistema()->getId()) {
                        repetido = true;
                        break;
                    }
                }
                if (!repetido)
                    denComerciales_->setElemento(dc);
            }
        }
        if (auto fs = funcionesDeModelo(id)) {
            for (const auto& e : fs->entradas()) {
                auto f = TLista::comoClase<TFuncionDiagnosis>(e.objeto);
                bool repetido = false;
                // Functions are compared by their own id, not by system: if 690 and 689 both list
                // function 7, it appears once.
                for (const auto& y : propio ? sinEntradas : funcDiagnosis_->entradas())
                    if (TLista::comoClase<TFuncionDiagnosis>(y.objeto)->getId() == f->getId()) {
                        repetido = true;
                        break;
                    }
                if (!repetido)
                    funcDiagnosis_->setElemento(f);
            }
        }
    }
    ordenarPorNombre(denComerciales_);
    ordenarPorNombre(funcDiagnosis_);
    limpiarDesde(Nivel::Modelo);
    return resultado;
}

void TGestionSeleccion::seleccionarConectorModelo(const TConectorPtr& conector)
{
    seleccion_.ConectorModelo = conector;
}

// The id whose connections the selected trade name uses, which can differ from its own id. Callers
// read 0 as nothing selected.
int32_t TGestionSeleccion::connexionIdSel() const
{
    return seleccion_.DenComercialSel ? seleccion_.DenComercialSel->getIdDenParaConexiones() : 0;
}

// Searches the loaded list first, then the trade names nested in its detection systems, and asks
// the catalogue only when neither holds the id. The id -1 deselects.
void TGestionSeleccion::seleccionarDenComercial(int32_t idDenComercial, int32_t idFabricante)
{
    // Must be read before the reset below, since it describes the trade name about to be replaced.
    const int32_t anterior = connexionIdSel();
    seleccion_.DenComercialSel.reset();
    if (idDenComercial != -1) {
        TDenominacionComercialPtr hallada;
        if (denComerciales_) {
            for (const auto& e : denComerciales_->entradas()) {
                auto dc = TLista::comoClase<TDenominacionComercial>(e.objeto);
                if (!dc)
                    continue;
                if (dc->getId() == idDenComercial) {
                    hallada = dc;
                    break;
                }
                // A detection system lists the real systems as its own trade names; a later match wins.
                if (dc->getSistema() && dc->getSistema()->getTipoSistemaAListar() != 0 &&
                    dc->getDenComerciales()) {
                    for (const auto& s : dc->getDenComerciales()->entradas()) {
                        auto sub = TLista::comoClase<TDenominacionComercial>(s.objeto);
                        if (sub && sub->getId() == idDenComercial) {
                            hallada = sub;
                            break;
                        }
                    }
                }
            }
        }
        if (!hallada)
            hallada = TDenominacionComercialDAO::getDenComercialById(idDenComercial);
        seleccion_.DenComercialSel = hallada;
    }
    const int32_t nuevo = connexionIdSel();
    // The codes survive when both trade names use the same connections. From 12 to 12 gives false
    // and from 12 to 15 gives true; from 0 to 0 gives true as well, because 0 means that there was
    // no selection whose codes could be kept.
    const bool reset = !(nuevo == anterior && anterior != 0);
    aplicarDenComercial(idFabricante, reset);
}

// Here the caller can keep the codes by passing false. Passing true still does not reset them when
// the old and the new trade name use the same connections.
void TGestionSeleccion::seleccionarDenComercial(const TDenominacionComercialPtr& denComercial,
                                                int32_t idFabricante, bool resetearParamConexion)
{
    const int32_t anterior = connexionIdSel();
    seleccion_.DenComercialSel = denComercial;
    const int32_t nuevo = connexionIdSel();
    const bool reset = resetearParamConexion && !(nuevo == anterior && anterior != 0);
    aplicarDenComercial(idFabricante, reset);
}

void TGestionSeleccion::aplicarDenComercial(int32_t idFabricante, bool reset)
{
    const auto& dc = seleccion_.DenComercialSel;
    if (dc) {
        setRuta(5, textoRuta(dc->getNombre()));
        // Set before seleccionarSistema, which reads it to decide whether codes and function are
        // cleared.
        seleccion_.IdFabricante = idFabricante;
        seleccionarSistema(dc->getSistema(), reset);
    } else {
        // With no trade name there is no system to hand to seleccionarSistema, so the dependent
        // fields are cleared here. The codes go only if a reset was asked for.
        setRuta(5, QString());
        seleccion_.SistemaSel.reset();
        if (reset)
            seleccion_.paramConexion->clear();
        seleccion_.funcDiagnosisSel.reset();
        seleccion_.Conexiones.reset();
        olvidarAccion();
        seleccion_.IdFabricante = -1;
    }
}

// Stores the system and loads the connections of the trade name in DenComercialSel, which
// therefore has to be set before the call. When exactly one connection exists and no model
// connector was chosen, it is selected without asking.
void TGestionSeleccion::seleccionarSistema(const TSistemaPtr& sistema, bool resetearParamConexion)
{
    TSeleccion& s = seleccion_;
    s.SistemaSel = sistema;
    // A manufacturer chosen with the trade name protects codes and function even when a reset is
    // requested: IdFabricante 1 keeps them, -1 lets them be cleared.
    if (s.IdFabricante == -1 && resetearParamConexion) {
        s.paramConexion->clear();
        s.funcDiagnosisSel.reset();
    }
    olvidarAccion();
    s.Conexiones = (s.DenComercialSel && fuentes_.conexionesDenComercial)
                       ? fuentes_.conexionesDenComercial(s.DenComercialSel->getIdDenParaConexiones())
                       : nullptr;
    s.ConectorConexion.reset();
    if (s.Conexiones && s.Conexiones->numElementos() > 0) {
        tieneConexiones_ = true;
        // When a model connector is chosen no code is fixed here; obtenerCodMux later picks the
        // connections that sit on that connector.
        if (s.Conexiones->numElementos() == 1 && !s.ConectorModelo) {
            auto c = s.Conexiones->getElemento<TConexion>(0);
            auto directa = c ? c->getConexionDirecta() : nullptr;
            // A direct connection with codes of its own is preferred and means no multi-pin cable.
            // Otherwise the general codes of the connection are used and esMP records that the
            // cable is needed.
            if (directa && !directa->getCodMux().isEmpty()) {
                s.esMP = false;
                seleccionarConexion(directa->getCodMux());
                s.ConectorConexion = directa->getConector();
            } else if (c) {
                s.esMP = true;
                seleccionarConexion(c->getCodMux());
            }
        }
    } else {
        tieneConexiones_ = false;
        s.esMP = false;
    }
}

// Selects the first trade name whose system has the given type, from the loaded list or else from
// the catalogue. DenComercialSel is reset at the start, so a failed search leaves no trade name
// selected and an empty route level 5.
bool TGestionSeleccion::seleccionarPorTipoSistema(int32_t tipoSistema)
{
    seleccion_.DenComercialSel.reset();
    TDenominacionComercialPtr hallada;
    if (denComerciales_) {
        for (const auto& e : denComerciales_->entradas()) {
            auto dc = TLista::comoClase<TDenominacionComercial>(e.objeto);
            if (dc && dc->getSistema() && dc->getSistema()->getIdTipoSistema() == tipoSistema) {
                hallada = dc;
                break;
            }
        }
    }
    // The model's trade names read whole hold every one of the type already.
    const bool leidas = denComerciales_ && denComerciales_ == denComercialesLeidas_ &&
                        !kTiposExcluidos.contains(tipoSistema);
    // The query is spared when the loaded list already answers with no. It does run for a personal
    // model or after establecerSystemOverview, since denComerciales_ is then not the catalogue
    // reading of the model.
    if (!hallada && seleccion_.ModeloSel && !leidas) {
        const int32_t idModelo = seleccion_.ModeloSel->getId();
        // Types other than the system scan go to the vehicle system scan query, which suffices
        // because the two callers pass just these two types.
        hallada = tipoSistema == kTipoSistemaSystemScan
                      ? TDenominacionComercialDAO::getDenComercialSystemScan(idModelo)
                      : TDenominacionComercialDAO::getDenComercialVehicleSystemScan(idModelo);
    }
    if (!hallada) {
        setRuta(5, QString());
        return false;
    }
    seleccion_.DenComercialSel = hallada;
    setRuta(5, textoRuta(hallada->getNombre()));
    seleccionarSistema(hallada->getSistema(), true);
    return true;
}

bool TGestionSeleccion::seleccionarSystemScan()
{
    return seleccionarPorTipoSistema(kTipoSistemaSystemScan);
}

bool TGestionSeleccion::seleccionarVehicleSystemScan()
{
    return seleccionarPorTipoSistema(kTipoSistemaVehicleSystemScan);
}

// Selects the current model again, which reloads its trade names and clears the later steps, then
// looks for the vehicle system scan in that list. Unlike seleccionarVehicleSystemScan it makes no
// separate query when the list lacks one.
bool TGestionSeleccion::seleccionarVSS()
{
    seleccionarModelo(seleccion_.ModeloSel);
    if (!denComerciales_)
        return false;
    for (const auto& e : denComerciales_->entradas()) {
        auto dc = TLista::comoClase<TDenominacionComercial>(e.objeto);
        if (dc && dc->getSistema() && dc->getSistema()->getIdTipoSistema() == kTipoSistemaVehicleSystemScan) {
            seleccion_.DenComercialSel = dc;
            setRuta(5, textoRuta(dc->getNombre()));
            // No reset is needed here, because seleccionarModelo has just emptied the codes and
            // the diagnosis function.
            seleccionarSistema(dc->getSistema(), false);
            return true;
        }
    }
    return false;
}

// Completes the function with its trade name and action when they are missing, so a second choice
// of the same object needs no new look-up, and then selects its trade name as a normal step. Null
// is ignored.
void TGestionSeleccion::seleccionarFuncDiagnosis(const TFuncionDiagnosisPtr& funcDiagnosis)
{
    if (!funcDiagnosis)
        return;
    if (!funcDiagnosis->getDenComercial()) {
        auto dc = TDenominacionComercialDAO::getDenComercialById(funcDiagnosis->getIdDenComercial());
        // The trade name read for the function takes the function's name, which is what
        // aplicarDenComercial then writes to the route.
        if (dc)
            dc->setNombre(funcDiagnosis->getNombre());
        funcDiagnosis->setDenComercial(dc);
    }
    if (!funcDiagnosis->getAccion() && fuentes_.accionByIdAccionSistema)
        funcDiagnosis->setAccion(fuentes_.accionByIdAccionSistema(funcDiagnosis->getId()));
    seleccion_.DenComercialSel = funcDiagnosis->getDenComercial();
    aplicarDenComercial(-1, true);
    // Stored after aplicarDenComercial, because that call, with manufacturer -1 and a reset, can
    // clear the chosen function.
    seleccion_.funcDiagnosisSel = funcDiagnosis;
    olvidarAccion();
}

// Replaces the selected system with the generic one found for it. A system with neither MID nor SA
// gives nothing to search by and is refused. Each failure returns false before the selection has
// been changed.
bool TGestionSeleccion::seleccionarSistemaGenerico()
{
    const auto& sistema = seleccion_.SistemaSel;
    if (!sistema || (sistema->getMID().isEmpty() && sistema->getSA().isEmpty()))
        return false;
    TSistemaPtr generico;
    try {
        generico = TSistemaDAO::getSistemaGenerico(*sistema);
    } catch (...) {
        return false;
    }
    if (!generico)
        return false;
    // The trade name gets the same system, so that DenComercialSel and SistemaSel do not name
    // different ones.
    if (seleccion_.DenComercialSel)
        seleccion_.DenComercialSel->setSistema(generico);
    seleccion_.SistemaSel = generico;
    return true;
}

// Takes the codes as one text with a code per line and replaces the earlier ones. Unlike
// seleccionarConexiones it leaves tieneConexiones_ alone, so the user may still pick another
// connection.
void TGestionSeleccion::seleccionarConexion(const QString& paramConexion)
{
    *seleccion_.paramConexion = lineas(paramConexion);
    olvidarAccion();
}

void TGestionSeleccion::seleccionarConexiones(const QStringList& paramsConexion)
{
    *seleccion_.paramConexion = paramsConexion;
    // Codes given as a list count as settled: permitirConexiones turns false, while
    // permitirConectar is met as soon as the list has an entry.
    tieneConexiones_ = false;
    olvidarAccion();
}

void TGestionSeleccion::seleccionarConectorConexion(const TConectorPtr& conector)
{
    seleccion_.ConectorConexion = conector;
}

void TGestionSeleccion::seleccionarMultipuntas(bool esMP)
{
    seleccion_.esMP = esMP;
}

// An unknown code gives a null action, and that null is handed on too, so no earlier action stays
// current. The parent code is written before the action reaches the communication object.
void TGestionSeleccion::seleccionarAccion(int32_t codAccion, int32_t codAccionPadre)
{
    TAccionPtr accion = fuentes_.accionByCodigo ? fuentes_.accionByCodigo(codAccion) : nullptr;
    if (accion)
        accion->setCodAccionPadre(codAccionPadre);
    if (const TFComunicacionPtr com = fComunicacion())
        com->setAccion(accion);
}

TAccionPtr TGestionSeleccion::getAccionById(int32_t id) const
{
    TAccionDAO* dao = accionDAO();
    return dao ? dao->getAccionById(id) : nullptr;
}

TAccionPtr TGestionSeleccion::getAccionByIdSistemaAccion(int32_t id) const
{
    return fuentes_.accionByIdAccionSistema ? fuentes_.accionByIdAccionSistema(id) : nullptr;
}

QString TGestionSeleccion::obtenerNombreAccionEsp(int32_t idAccion) const
{
    TAccionDAO* dao = accionDAO();
    return dao ? dao->getNombreAccionEsp(idAccion) : QString();
}

// ---- Route ----------------------------------------------------------------------------------------

QString TGestionSeleccion::getRuta() const
{
    QString r = ruta_[0];
    // Empty levels are skipped with their separator. With only root and make set, the result is
    // the root, one separator and the make.
    for (size_t i = 1; i <= 5; ++i)
        if (!ruta_[i].isEmpty())
            r += separador_ + ruta_[i];
    return r;
}

void TGestionSeleccion::getRuta(QString& Agrupacion, QString& TipoVehiculo, QString& Marca, QString& Modelo,
                                QString& Sistema) const
{
    Agrupacion = ruta_[1];
    TipoVehiculo = ruta_[2];
    Marca = ruta_[3];
    Modelo = ruta_[4];
    Sistema = ruta_[5];
}

QString TGestionSeleccion::getRutaDesdeMarca() const
{
    QString r;
    // Starts at the make and has no root in front, so a text that is not empty begins with the
    // separator.
    for (size_t i = 3; i <= 5; ++i)
        if (!ruta_[i].isEmpty())
            r += separador_ + ruta_[i];
    return r;
}

QString TGestionSeleccion::getRutaHastaModelo() const
{
    QString r = ruta_[0];
    // Covers levels 1 to 3, that is up to the make or VIN; the model text at level 4 is not
    // included.
    for (size_t i = 1; i <= 3; ++i)
        if (!ruta_[i].isEmpty())
            r += separador_ + ruta_[i];
    return r;
}

// ---- Lists ----------------------------------------------------------------------------------------

TListaPtr TGestionSeleccion::obtenerTiposVehiculos() const
{
    return TTipoVehiculoDAO::getTiposVehiculos();
}

TListaPtr TGestionSeleccion::obtenerTiposVehiculosAgrupacionSel() const
{
    // Without a grouping the result is an empty list, not null.
    return seleccion_.AgrupacionSel
               ? TTipoVehiculoDAO::getTiposVehiculosAgrupacion(seleccion_.AgrupacionSel->getId())
               : listaVacia();
}

// Null means that no vehicle type is chosen. Otherwise the catalogue makes, and on request the
// personal ones, are put together before sorting, so both kinds appear mixed by name.
TListaPtr TGestionSeleccion::obtenerMarcas(bool personales) const
{
    if (!seleccion_.TipoVehiculoSel)
        return nullptr;
    const int32_t tipo = seleccion_.TipoVehiculoSel->getId();
    TListaPtr r = TMarcaDAO::getMarcas(tipo);
    if (!r)
        r = listaVacia();
    if (personales && fuentes_.marcasPersonales)
        if (auto p = fuentes_.marcasPersonales(tipo))
            for (const auto& e : p->entradas())
                r->setElemento(e.objeto);
    r->ordenarOpcionesPorNombre();
    return r;
}

TListaPtr TGestionSeleccion::obtenerMarcas(int32_t idTipoVehiculo) const
{
    TListaPtr r = TMarcaDAO::getMarcas(idTipoVehiculo);
    if (!r)
        r = listaVacia();
    if (fuentes_.marcasPersonales)
        if (auto p = fuentes_.marcasPersonales(idTipoVehiculo))
            for (const auto& e : p->entradas())
                r->setElemento(e.objeto);
    r->ordenarOpcionesPorNombre();
    return r;
}

TListaPtr TGestionSeleccion::obtenerFamiliaModelos() const
{
    auto r = listaVacia();
    // The id -1 is the choice of all families, which obtenerModelos reads as no filter. It stays
    // first because the families are sorted in their own list before being appended.
    r->setElemento(std::make_shared<TFamiliaModelo>(-1, mensaje(QStringLiteral("Mensaje_Todos"))));
    if (seleccion_.MarcaSel) {
        if (auto familias = TFamiliaModeloDAO::getFamiliasModelos(seleccion_.MarcaSel->getId())) {
            familias->ordenarOpcionesPorNombre();
            for (const auto& e : familias->entradas())
                r->setElemento(e.objeto);
        }
    }
    return r;
}

TListaPtr TGestionSeleccion::obtenerModelos(int32_t idFamiliaModelo) const
{
    // This returns the stored list itself, so a caller must not change it. A family id gives a new
    // list with the matching models.
    if (idFamiliaModelo == -1)
        return modelos_;
    auto r = listaVacia();
    if (modelos_)
        for (const auto& e : modelos_->entradas()) {
            auto m = TLista::comoClase<TModelo>(e.objeto);
            if (m && m->getIdFamiliaModelo() == idFamiliaModelo)
                r->setElemento(m);
        }
    return r;
}

TListaPtr TGestionSeleccion::tiposConTodos() const
{
    auto r = listaVacia();
    r->setElemento(std::make_shared<TTipoSistema>(-1, mensaje(QStringLiteral("Mensaje_Todos"))));
    return r;
}

// After a scan the choice is the system scan type followed by the types of the systems found, with
// no entry for all. Otherwise it is the entry for all, then the types of the model by name, and
// without filtro the generic type at the end.
TListaPtr TGestionSeleccion::obtenerTiposSistemas(bool filtro) const
{
    if (solicitudSistemasPresentes_ != 0) {
        auto r = listaVacia();
        if (auto scan = TTipoSistemaDAO::getTipoSistemaById(kTipoSistemaSystemScan))
            r->setElemento(scan);
        agregarTiposSistemaDe(denComercialesPresentes_, r);
        return r;
    }
    auto r = tiposConTodos();
    TListaPtr tipos;
    if (esModeloPersonal(seleccion_.ModeloSel)) {
        // A personal model has no type list in the catalogue, so its types come from its trade
        // names. The test for an empty id list matters: the reader would answer it with every
        // system type.
        const QList<int32_t> ids = idsTiposSistema(denComerciales_);
        if (!ids.isEmpty())
            tipos = TTipoSistemaDAO::getTiposSistemas(ids);
    } else if (seleccion_.ModeloSel) {
        tipos = TTipoSistemaDAO::getTiposSistemasModelo(seleccion_.ModeloSel->getId());
    }
    if (tipos) {
        tipos->ordenarOpcionesPorNombre();
        for (const auto& e : tipos->entradas()) {
            auto t = TLista::comoClase<TTipoSistema>(e.objeto);
            if (t && t->getId() == kTipoSistemaGenerico)
                continue; // appended at the end when unfiltered
            r->setElemento(t);
        }
    }
    if (!filtro)
        if (auto generico = TTipoSistemaDAO::getTipoSistemaById(kTipoSistemaGenerico))
            r->setElemento(generico);
    return r;
}

TListaPtr TGestionSeleccion::obtenerTiposSistemasGeneric() const
{
    if (solicitudSistemasPresentes_ != 0) {
        auto r = listaVacia();
        if (auto scan = TTipoSistemaDAO::getTipoSistemaById(kTipoSistemaSystemScan))
            r->setElemento(scan);
        agregarTiposSistemaDe(denComerciales_, r);
        return r;
    }
    auto r = tiposConTodos();
    auto uni = listaVacia();
    // The three generic models can share system types. Remembering the ids keeps one entry per
    // type, and the joined list is sorted before it goes behind the entry for all.
    QList<int32_t> vistos;
    for (int32_t id : kModelosGenericos)
        if (auto tipos = TTipoSistemaDAO::getTiposSistemasModelo(id))
            for (const auto& e : tipos->entradas()) {
                auto t = TLista::comoClase<TTipoSistema>(e.objeto);
                if (t && t->getId() != kTipoSistemaGenerico && !vistos.contains(t->getId())) {
                    vistos << t->getId();
                    uni->setElemento(t);
                }
            }
    uni->ordenarOpcionesPorNombre();
    for (const auto& e : uni->entradas())
        r->setElemento(e.objeto);
    return r;
}

TListaPtr TGestionSeleccion::obtenerDenominacionesComerciales(int32_t idTipoSistema) const
{
    // While present systems are being shown, the system scan type means the whole list, just as -1
    // does. Both cases return the stored list itself, not a new one.
    if (idTipoSistema == -1 || (idTipoSistema == kTipoSistemaSystemScan && solicitudSistemasPresentes_ > 0))
        return denComerciales_;
    auto r = listaVacia();
    if (denComerciales_)
        for (const auto& e : denComerciales_->entradas()) {
            auto dc = TLista::comoClase<TDenominacionComercial>(e.objeto);
            if (dc && dc->getSistema() && dc->getSistema()->getIdTipoSistema() == idTipoSistema)
                r->setElemento(dc);
        }
    return r;
}

TListaPtr TGestionSeleccion::obtenerDenominacionesComercialesPresentes(int32_t idTipoSistema) const
{
    if (idTipoSistema == -1 || idTipoSistema == kTipoSistemaSystemScan)
        return denComercialesPresentes_;
    auto r = listaVacia();
    if (denComercialesPresentes_)
        for (const auto& e : denComercialesPresentes_->entradas()) {
            auto dc = TLista::comoClase<TDenominacionComercial>(e.objeto);
            if (!dc)
                continue;
            bool coincide = dc->getSistema() && dc->getSistema()->getIdTipoSistema() == idTipoSistema;
            // A present entry whose own system has another type, or which has no system, can still
            // list trade names. The type of the first of them then decides whether the entry
            // belongs to the requested type.
            if (!coincide && dc->getDenComerciales() && !dc->getDenComerciales()->vacia()) {
                auto primera = dc->getDenComerciales()->getElemento<TDenominacionComercial>(0);
                coincide = primera && primera->getSistema() &&
                           primera->getSistema()->getIdTipoSistema() == idTipoSistema;
            }
            if (coincide)
                r->setElemento(dc);
        }
    return r;
}

// Does the read that seleccionarModelo left pending. The id is taken and set to -1 before the
// query, so later calls return the stored list without reading again, even when the result was
// null.
TListaPtr TGestionSeleccion::obtenerFuncionesDiagnosis() const
{
    if (idModeloFunciones_ != -1) {
        const int32_t idModelo = idModeloFunciones_;
        idModeloFunciones_ = -1;
        funcDiagnosis_ = funcionesDeModelo(idModelo);
        ordenarPorNombre(funcDiagnosis_);
    }
    return funcDiagnosis_;
}

void TGestionSeleccion::establecerFuncionesDiagnosis(const TLista& listaDenComerciales)
{
    // Cancels a pending read; otherwise the next obtenerFuncionesDiagnosis would replace this list
    // with the functions of the model.
    idModeloFunciones_ = -1;
    funcDiagnosis_ = TFuncionDiagnosisDAO::getFuncionesDiagnosisDenComerciales(listaDenComerciales);
}

TListaPtr TGestionSeleccion::obtenerConexiones() const
{
    return seleccion_.DenComercialSel ? seleccion_.Conexiones : nullptr;
}

// Codes already chosen are returned as they are, and so is the empty list when no model connector
// is set. Otherwise the codes are gathered from those connections of the trade name that sit on
// the chosen connector, one text per connection.
QStringList TGestionSeleccion::obtenerCodMux() const
{
    const TSeleccion& s = seleccion_;
    if (!s.ConectorModelo || !s.paramConexion->isEmpty())
        return *s.paramConexion;
    QStringList r;
    if (auto conexiones = obtenerConexiones())
        for (const auto& e : conexiones->entradas()) {
            auto c = TLista::comoClase<TConexion>(e.objeto);
            auto d = c ? c->getConexionDirecta() : nullptr;
            // A direct connection without codes of its own uses the general codes of its
            // connection.
            if (d && d->getConector() && d->getConector()->getId() == s.ConectorModelo->getId())
                r << (d->getCodMux().isEmpty() ? c->getCodMux() : d->getCodMux());
        }
    return r;
}

// Reduces the content and firmware variants to the id of their parent when they have one. A
// variant 40 with parent 12 gives 12, and with parent 0 it gives 40. A missing variant or
// communication object gives -1.
void TGestionSeleccion::obtenerIdentificadoresVariantes(int32_t& idVC, int32_t& idVFW) const
{
    auto id = [](const TVariantePtr& v) {
        if (!v)
            return -1;
        return v->getIdVariantePadre() >= 1 ? v->getIdVariantePadre() : v->getId();
    };
    const TFComunicacionPtr com = fComunicacion();
    idVC = com ? id(com->getVarianteContenido()) : -1;
    idVFW = com ? id(com->getVarianteFirmware()) : -1;
}

TListaPtr TGestionSeleccion::obtenerVariantesFirmware() const
{
    return seleccion_.SistemaSel ? TVarianteDAO::getVariantesFirmware(seleccion_.SistemaSel->getId())
                                 : nullptr;
}

bool TGestionSeleccion::existenVariantesFW() const
{
    return seleccion_.SistemaSel && TVarianteDAO::existenVariantesFirmware(seleccion_.SistemaSel->getId());
}

int32_t TGestionSeleccion::getIdParrafoVarianteEdicionDenominacionComercial(int32_t idSistema,
                                                                            int32_t idModelo) const
{
    return TDenominacionComercialDAO::getIdParrafoVarianteEdicion(idSistema, idModelo);
}

// ---- Look-ups -------------------------------------------------------------------------------------

TTipoVehiculoPtr TGestionSeleccion::getTipoVehiculo(int32_t id) const
{
    return TTipoVehiculoDAO::getTipoVehiculoById(id);
}

// The catalogue is asked first and the personal data only when it has no such make.
// seleccionarMarca can thus take an id of either kind; getModelo does the same for models.
TMarcaPtr TGestionSeleccion::getMarca(int32_t id) const
{
    if (auto m = TMarcaDAO::getMarcaById(id))
        return m;
    return fuentes_.marcaPersonal ? fuentes_.marcaPersonal(id) : nullptr;
}

TModeloPtr TGestionSeleccion::getModelo(int32_t id) const
{
    if (auto m = TModeloDAO::getModeloById(id))
        return m;
    return fuentes_.modeloPersonal ? fuentes_.modeloPersonal(id) : nullptr;
}

TFamiliaModeloPtr TGestionSeleccion::getFamiliaModelo(int32_t id) const
{
    return TFamiliaModeloDAO::getFamiliaModeloById(id);
}

bool TGestionSeleccion::existenMarcas(int32_t idTipoVehiculo) const
{
    return TMarcaDAO::existenMarcasTipoVehiculo(idTipoVehiculo);
}

// The answer -1 from the catalogue means that the model is not there, and only then is it looked
// up among the personal models. obtenerMarcaDeModelo follows the same order.
int32_t TGestionSeleccion::obtenerTipoVehiculoDeModelo(int32_t idModelo) const
{
    const int32_t r = TTipoVehiculoDAO::getIdTipoVehiculoDeModelo(idModelo);
    return r != -1 ? r : TTipoVehiculoDAO::getIdTipoVehiculoDeModeloPersonal(idModelo);
}

int32_t TGestionSeleccion::obtenerMarcaDeModelo(int32_t idModelo) const
{
    const int32_t r = TMarcaDAO::getIdMarcaDeModelo(idModelo);
    if (r != -1)
        return r;
    return fuentes_.marcaDeModeloPersonal ? fuentes_.marcaDeModeloPersonal(idModelo) : -1;
}

int32_t TGestionSeleccion::obtenerMarcaDeDenComercial(const QString& referencia) const
{
    return TMarcaDAO::getIdMarcaByReferenciaDenComercial(referencia);
}

int32_t TGestionSeleccion::obtenerModeloDeDenComercial(const QString& referencia) const
{
    return TModeloDAO::getIdModeloByReferenciaDenComercial(referencia);
}

TDenominacionComercialPtr TGestionSeleccion::obtenerDenComercialById(int32_t id) const
{
    return TDenominacionComercialDAO::getDenComercialById(id);
}

TDenominacionComercialPtr TGestionSeleccion::obtenerDenComercialByReferencia(const QString& referencia) const
{
    return TDenominacionComercialDAO::getDenComercialById(
        TDenominacionComercialDAO::getIdDenComercialByReferencia(referencia));
}

QString TGestionSeleccion::obtenerRefDenComByRefSistema(int32_t refSistema) const
{
    if (!seleccion_.ModeloSel)
        return QString();
    return TDenominacionComercialDAO::getReferenciaDenComercialDeModelo(seleccion_.ModeloSel->getId(),
                                                                        refSistema);
}

TDenominacionComercialPtr TGestionSeleccion::obtenerDenComercialByRefSistema(int32_t refSistema) const
{
    return obtenerDenComercialByReferencia(obtenerRefDenComByRefSistema(refSistema));
}

// Each line is expected as name=reference and the part after the first equals sign is read as a
// number: ABS=1042 gives 1042. Lines such as ABS, ABS= or ABS=x are skipped because the conversion
// fails, and so are references without a trade name in the selected model. The result can be
// shorter than the input and does not line up with it.
QStringList TGestionSeleccion::obtenerListaReferenciasDC(const QStringList& refSistemas) const
{
    QStringList r;
    for (const QString& linea : refSistemas) {
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        bool ok = false;
        const int32_t ref = (igual >= 0 ? linea.mid(igual + 1) : QString()).trimmed().toInt(&ok);
        if (!ok)
            continue;
        const QString referencia = obtenerRefDenComByRefSistema(ref);
        if (!referencia.isEmpty())
            r << referencia;
    }
    return r;
}

TListaPtr TGestionSeleccion::obtenerTiposSistemaListar(int32_t idModelo,
                                                       const QList<int32_t>& tipoSistemasExcluidos) const
{
    return TDenominacionComercialDAO::getDenComercialesTiposSistema(idModelo, tipoSistemasExcluidos);
}

TListaPtr TGestionSeleccion::getProtocolosDllIndividual(int32_t idSistema) const
{
    return TProtocoloSistemaDAO::getProtocolosSistema(idSistema);
}

TImagenInfoPtr TGestionSeleccion::obtenerImagenInfoDenominacionComercial(int32_t idImagenInfo) const
{
    try {
        return TDenominacionComercialDAO::getImagenInfoDenComercial(idImagenInfo);
    } catch (...) {
        return nullptr;
    }
}

// ---- Permissions ----------------------------------------------------------------------------------

bool TGestionSeleccion::permitirConexiones() const
{
    // The system must be tested as well, because limpiarDesde clears SistemaSel but does not reset
    // tieneConexiones_.
    return seleccion_.SistemaSel && tieneConexiones_;
}

// Answers whether obtenerCodMux has something to work with: codes already chosen, or a connection
// on the chosen model connector. The connector test is the same in both methods, so a change to
// one has to be made in the other.
bool TGestionSeleccion::permitirConectar() const
{
    const TSeleccion& s = seleccion_;
    if (!s.paramConexion->isEmpty())
        return true;
    if (!s.ConectorModelo)
        return false;
    auto conexiones = obtenerConexiones();
    if (!conexiones)
        return false;
    for (const auto& e : conexiones->entradas()) {
        auto c = TLista::comoClase<TConexion>(e.objeto);
        auto d = c ? c->getConexionDirecta() : nullptr;
        if (d && d->getConector() && d->getConector()->getId() == s.ConectorModelo->getId())
            return true;
    }
    return false;
}

bool TGestionSeleccion::permitirDiagnosis() const
{
    const auto& s = seleccion_.SistemaSel;
    return s && (s->getSoft() || s->getEsSistemaFantasma());
}

// Excludes what permitirDiagnosis accepts, so the two are not true for the same system; a system
// with info alone ends up here.
bool TGestionSeleccion::permitirDiagnosisManual() const
{
    const auto& s = seleccion_.SistemaSel;
    return s && !s->getSoft() && !s->getEsSistemaFantasma() && s->getInfo();
}

bool TGestionSeleccion::permitirInfo() const
{
    const auto& s = seleccion_.SistemaSel;
    return s && s->getInfo();
}

bool TGestionSeleccion::esSistemaDeDeteccion() const
{
    const auto& s = seleccion_.SistemaSel;
    return s && s->getTipoSistemaAListar() >= 1;
}

TListaPtr TGestionSeleccion::getMotorizacionesModelo(int32_t idModelo) const
{
    return TMotorizacionDAO::getMotorizacionesModelo(idModelo);
}

// ---- System overview, favourites and model groups -------------------------------------------------

TListaPtr TGestionSeleccion::obtenerConexionesDirectasSystemOverview(const TLista& denComerciales) const
{
    return TConexionDirectaSystemOverviewDAO::getConexionesDirectasSystemOverview(
        denComerciales, TFamiliaVCI::actual(), fuentes_.conectorById);
}

QString TGestionSeleccion::getInstruccionesConexionDirecta(int32_t idInstrucciones) const
{
    return TConexionDirectaSystemOverviewDAO::getInstruccionesConexion(idInstrucciones);
}

QString TGestionSeleccion::obtenerImagenModuladoresFrenos(int32_t id) const
{
    return TConexionDirectaSystemOverviewDAO::getImagenModuladoresFrenos(id);
}

// Gathers the direct codes of a trade name, each once and in connection order. It reads the
// connections by id and not from seleccion_.Conexiones, because establecerSistemaConcreto calls it
// after changing the trade name without reloading that member.
QStringList TGestionSeleccion::obtenerCodMuxConexionesDirectas(int32_t idDenComercial) const
{
    QStringList r;
    TListaPtr conexiones =
        fuentes_.conexionesDenComercial ? fuentes_.conexionesDenComercial(idDenComercial) : nullptr;
    if (!conexiones)
        return r;
    for (const auto& e : conexiones->entradas()) {
        auto c = TLista::comoClase<TConexion>(e.objeto);
        auto d = c ? c->getConexionDirecta() : nullptr;
        if (d && !r.contains(d->getCodMux()))
            r << d->getCodMux();
    }
    return r;
}

// Null means that the read threw an exception; when there are no codes the caller still gets a
// list, an empty one.
std::shared_ptr<QStringList> TGestionSeleccion::obtenerCodMuxSystemOverview(int32_t idModelo,
                                                                            int32_t idDenComercial,
                                                                            int32_t idConector) const
{
    try {
        return std::make_shared<QStringList>(
            TConexionDAO::getCodMuxSystemOverview(idModelo, idDenComercial, idConector));
    } catch (...) {
        return nullptr;
    }
}

std::shared_ptr<QStringList>
TGestionSeleccion::obtenerCodMultiplexorDenominacionComercial(int32_t idDenComercial) const
{
    try {
        return std::make_shared<QStringList>(TConexionDAO::getCodMuxDenComercial(idDenComercial));
    } catch (...) {
        return nullptr;
    }
}

bool TGestionSeleccion::existeConectoresSystemOverview(int32_t idModelo) const
{
    // The id -1 asks for the selected model, so without one the answer is false.
    // obtenerConectoresSystemOverview treats -1 alike and returns null.
    if (idModelo == -1) {
        if (!seleccion_.ModeloSel)
            return false;
        idModelo = seleccion_.ModeloSel->getId();
    }
    return TConectorDAO::existenConectoresModelo(idModelo);
}

TListaPtr TGestionSeleccion::obtenerConectoresSystemOverview(int32_t idModelo) const
{
    if (idModelo == -1) {
        if (!seleccion_.ModeloSel)
            return nullptr;
        idModelo = seleccion_.ModeloSel->getId();
    }
    return TConectorDAO::getConectoresModelo(idModelo);
}

TListaPtr TGestionSeleccion::obtenerImagenesConectorSystemOverview(int32_t idModelo, int32_t idConector) const
{
    return TConexionDAO::getImagenesConectorModelo(idModelo, idConector);
}

// A favourite needs vehicle type, make and model; otherwise nothing is stored. A missing trade
// name is saved as -1, and since removal compares all four ids, eliminarFavorito has to receive
// that -1 as well.
void TGestionSeleccion::insertarSeleccionFavorito()
{
    const TSeleccion& s = seleccion_;
    if (!s.ModeloSel || !s.TipoVehiculoSel || !s.MarcaSel)
        return;
    TFavoritoDAO::insertarFavorito(s.TipoVehiculoSel->getId(), s.MarcaSel->getId(), s.ModeloSel->getId(),
                                   s.DenComercialSel ? s.DenComercialSel->getId() : -1);
}

TListaPtr TGestionSeleccion::obtenerFavoritos() const
{
    return TFavoritoDAO::getFavoritos();
}

void TGestionSeleccion::eliminarFavorito(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                         int32_t idDenComercial)
{
    TFavoritoDAO::eliminarFavorito(idTipoVehiculo, idMarca, idModelo, idDenComercial);
}

TGrupoModeloPtr TGestionSeleccion::getGrupoModeloById(int32_t idGrupoModelo) const
{
    return TGrupoModeloDAO::getGrupoModelo(idGrupoModelo);
}

QString TGestionSeleccion::getRutaImagenGrupoModeloById(int32_t idimagen) const
{
    return TGrupoModeloDAO::getRutaImagenGrupoModelo(idimagen);
}

int32_t TGestionSeleccion::searchIdGrupoModelo(int32_t idModelo) const
{
    return TGrupoModeloDAO::getIdGrupoModelo(idModelo);
}

// ---- The one instance -----------------------------------------------------------------------------

namespace {

// The mutex and the instance are local statics, built on first use, so code that runs during the
// start-up of other source files can already call the functions below.
std::mutex& cerrojoInstancia()
{
    static std::mutex m;
    return m;
}

TGestionSeleccionPtr& instanciaGestion()
{
    static TGestionSeleccionPtr i;
    return i;
}

} // namespace

// Null until a manager is installed. The pointer is borrowed: the lock covers reading it, not
// using it, so it must not be kept once another manager may have been installed.
TGestionSeleccion* gestionSeleccion()
{
    std::lock_guard<std::mutex> g(cerrojoInstancia());
    return instanciaGestion().get();
}

void establecerGestionSeleccion(TGestionSeleccionPtr gestion)
{
    std::lock_guard<std::mutex> g(cerrojoInstancia());
    // The previous manager can be destroyed here while the lock is held. Its destruction must not
    // call gestionSeleccion(), because std::mutex cannot be locked twice by the same thread.
    instanciaGestion() = std::move(gestion);
}

TGestionSeleccion* iniciarGestionSeleccion(int32_t proyectoSetup)
{
    auto gestion = std::make_shared<TGestionSeleccion>(proyectoSetup);
    // Taken before the move, which leaves gestion empty. The installed instance owns the object
    // that the returned pointer refers to.
    TGestionSeleccion* r = gestion.get();
    establecerGestionSeleccion(std::move(gestion));
    return r;
}

} // namespace korvex
