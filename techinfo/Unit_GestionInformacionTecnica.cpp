/*
 * Answers questions about engines, technical data, wiring diagrams, components, documents,
 * symptoms, repair times and services by forwarding them to the data readers. Some methods decide
 * something first: which id stands for the model, whether to turn from the catalogue to personal
 * vehicles, or whether to ask the makers of a shared SAE system instead of the trade name itself.
 * The document methods and the symptom steps share one document reader made with the object. When
 * the library loads, a static initializer fills the creation hook; calling that hook makes a
 * manager and installs it behind six accessors, and the retire function later clears the five
 * service ones.
 */
#include "techinfo/Unit_GestionInformacionTecnica.h"

#include "catalogue/queries/FabricanteSAE.h"
#include "catalogue/queries/Unit_MarcaDAO.h"
#include "catalogue/queries/Unit_ModeloDAO.h"
#include "catalogue/queries/Unit_MotorizacionDAO.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "catalogue/userdata/Unit_MotorizacionPersonalDAO.h"
#include "techinfo/data/Unit_ComponenteDAO.h"
#include "techinfo/data/Unit_DatoTecnicoDAO.h"
#include "techinfo/data/Unit_ErrorDiagnosisDAO.h"
#include "techinfo/data/Unit_EsquemaElectricoDAO.h"
#include "techinfo/data/Unit_ServicioDAO.h"
#include "techinfo/data/Unit_SintomatologiaDAO.h"

#include <functional>

namespace korvex::infotecnica {

namespace {

// The id a read takes in the model's place: the maker's when one is given.
int32_t modeloOFabricante(int32_t idModelo, int32_t idFabricante)
{
    // -1 is the mark for "no maker", so any other value wins, 0 included. With model 7 and maker
    // -1 the read gets 7; with model 7 and maker 42 it gets 42. The readers below therefore
    // receive one id that may belong to either.
    return idFabricante != -1 ? idFabricante : idModelo;
}

// A null list and an empty one count as the same answer, so callers can test a reader's result
// without a null check of their own.
bool sinElementos(const TListaPtr& lista)
{
    return !lista || lista->vacia();
}

// The shared-system walk: the trade names of the makers of an SAE system, in list order, until one of
// them answers true. Answers whether the walk applied and, through `resultado`, what it found.
bool recorrerFabricantes(const TDenominacionComercialPtr& den,
                         const std::function<bool(const TFabricanteSAE&, const TDenominacionComercial&)>& consulta,
                         bool& resultado)
{
    // `den` is dereferenced without a check: the callers turn a null trade name away before they
    // start the walk.
    const TSistemaPtr sistema = den->getSistema();
    const TListaPtr fabricantes = den->getFabricantes();
    // Without a system, with a system that is not SAE, or with no makers, the walk does not apply.
    // `resultado` is left as it was and the caller must answer from the trade name itself.
    if (!sistema || !sistema->getEsSAE() || sinElementos(fabricantes))
        return false;
    // From here on the walk's answer is final, even if every maker turns out null or without trade
    // names. The caller then gets true with `resultado` false and does not go on to try the
    // original trade name.
    resultado = false;
    for (int32_t i = 0; i < fabricantes->numElementos(); ++i) {
        const auto fabricante = fabricantes->getElemento<TFabricanteSAE>(i);
        if (!fabricante)
            continue;
        const TListaPtr dens = fabricante->getDenComerciales();
        if (!dens)
            continue;
        // The trade names of one maker are tried before the next maker's. With makers A (two
        // names) and B (one name) the order is A1, A2, B1; if A2 answers true, B1 is not asked,
        // which saves its database reads.
        for (int32_t j = 0; j < dens->numElementos(); ++j) {
            const auto d = dens->getElemento<TDenominacionComercial>(j);
            if (d && consulta(*fabricante, *d)) {
                // One hit settles the question, because the callers ask only whether something
                // exists, not where or how often.
                resultado = true;
                return true;
            }
        }
    }
    // No trade name matched. The true returned here means "the walk applied", not "something was
    // found"; the finding is the false left in `resultado`.
    return true;
}

// The system of a trade name when it has technical information; null otherwise.
TSistemaPtr sistemaConInfo(const TDenominacionComercial& den)
{
    // Joins two conditions in one pointer: a system must be present and getInfo() must hold.
    // Callers can then test the pointer and go straight to getIdSistemaInfo().
    const TSistemaPtr s = den.getSistema();
    return s && s->getInfo() ? s : nullptr;
}

} // namespace

// The document reader is created once per manager and lives as long as it does. The document
// methods below dereference it without a check, so they rely on crear() having given an object.
TGestionInformacionTecnica::TGestionInformacionTecnica() : documentoDAO_(TDocumentoDAO::crear()) {}

// --- Engines, vehicle types and the repair-time catalogue lists.

TListaPtr TGestionInformacionTecnica::obtenerMotorizacionesMarcaConDatoTecnico(int32_t idMarca)
{
    // The catalogue is asked first. Its list is returned as it is when it has at least one engine,
    // so personal engines are never mixed into a catalogue answer.
    TListaPtr lista = TMotorizacionDAO::getMotorizacionesMarcaConDatoTecnico(idMarca);
    if (!sinElementos(lista))
        return lista;
    // Reached when the catalogue gave null or an empty list. What this second read gives is passed
    // on unchanged, so the caller gets its empty answer too.
    return TMotorizacionPersonalDAO::getMotorizacionesPersonalesMarcaConDatoTecnico(idMarca);
}

TListaPtr TGestionInformacionTecnica::obtenerMotorizacionesFamiliaModeloConDatoTecnico(int32_t idFamilia)
{
    return TMotorizacionDAO::getMotorizacionesFamiliaModeloConDatoTecnico(idFamilia);
}

// Replaces the host interface's default, which answers an empty list for managers without engine
// technical data. Code that holds only the host interface pointer reaches these two reads through
// the virtual call.
TListaPtr TGestionInformacionTecnica::obtenerMotorizacionesConDatoTecnico(int32_t idModelo)
{
    TListaPtr lista = TMotorizacionDAO::getMotorizacionesModeloConDatoTecnico(idModelo);
    if (!sinElementos(lista))
        return lista;
    return TMotorizacionPersonalDAO::getMotorizacionesModeloPersonal(idModelo);
}

TListaPtr TGestionInformacionTecnica::obtenerMotorizacionesConDatoTecnicoDenComercial(int32_t idDenComercial)
{
    return TMotorizacionDAO::getMotorizacionesDenComercialConDatoTecnico(idDenComercial);
}

bool TGestionInformacionTecnica::existenMotorizacionesMarcasConDatoTecnico(int32_t idMarca)
{
    if (TMotorizacionDAO::getIdMotorizacionesMarcaConDatoTecnico(idMarca))
        return true;
    // Personal makes have ids from kPrimeraMarcaPersonal upwards. For a lower id the comparison
    // already gives false and the personal read is skipped, so an ordinary make without data costs
    // one query, not two.
    return idMarca >= kPrimeraMarcaPersonal &&
           TMotorizacionPersonalDAO::existenMotorizacionesPersonalesMarcaConDatoTecnico(idMarca);
}

bool TGestionInformacionTecnica::existenMotorizacionesFamiliaModeloConDatoTecnico(int32_t idFamilia)
{
    return TMotorizacionDAO::getIdMotorizacionesFamiliaModeloConDatoTecnico(idFamilia);
}

bool TGestionInformacionTecnica::existenMotorizacionesConDatoTecnico(int32_t idModelo)
{
    if (TMotorizacionDAO::contarDatosTecnicosMotorizacionesModelo(idModelo))
        return true;
    // The same bound as for makes, here with the first personal model id: the personal read runs
    // only when the catalogue had nothing and the id lies in the personal range.
    return idModelo >= kPrimerModeloPersonal &&
           TMotorizacionPersonalDAO::existenMotorizacionesPersonalesModeloConDatoTecnico(idModelo);
}

bool TGestionInformacionTecnica::existenDatosTecnicosMotorizaciones(int32_t idMotorizacion)
{
    return TMotorizacionDAO::existenDatosTecnicosMotorizacion(idMotorizacion);
}

bool TGestionInformacionTecnica::existenDatosTecnicosMotorizacionesDenComercial(
    const TDenominacionComercialPtr& denComercial)
{
    // A null trade name answers false before its id is read; the order of the two operands
    // matters.
    return denComercial && TMotorizacionDAO::contarDatosTecnicosMotorizacionesDenComercial(denComercial->getId());
}

bool TGestionInformacionTecnica::existeTipoDatoTecnicoRelevanteMotorizacion(int32_t idMotorizacion)
{
    return TMotorizacionDAO::existeTipoDatoTecnicoRelevanteMotorizacion(idMotorizacion);
}

bool TGestionInformacionTecnica::existeSoloTipoDatoTecnicoRelevanteMotorizacion(int32_t idMotorizacion)
{
    return TMotorizacionDAO::contarTiposDatoTecnicoMotorizacion(idMotorizacion);
}

TListaPtr TGestionInformacionTecnica::obtenerTipoVehiculoDeMotorizacion(int32_t idMotorizacion)
{
    return TMotorizacionDAO::getTiposVehiculoMotorizacion(idMotorizacion);
}

bool TGestionInformacionTecnica::existenMotorizacionesConServicio(int32_t idModelo)
{
    return TMotorizacionDAO::contarServiciosMotorizacionesModelo(idModelo);
}

TListaPtr TGestionInformacionTecnica::obtenerMotorizacionesConServicio(int32_t idModelo)
{
    return TMotorizacionDAO::getMotorizacionesModeloConServicio(idModelo);
}

// Goes from the engine-of-model id back to the plain engine id. The two are different keys: the
// maintenance-service methods further down take the engine-of-model id, while the technical-data
// methods take the engine id.
int32_t TGestionInformacionTecnica::getIdMotorizacion(int32_t idMotorizacionModelo)
{
    return TMotorizacionDAO::getIdMotorizacionDeMotorizacionModelo(idMotorizacionModelo);
}

// The opposite direction to getIdMotorizacion: a model and an engine together give the
// engine-of-model id. The host interface promises -1 when the model has no such engine, so callers
// should test for it before using the id in another read.
int32_t TGestionInformacionTecnica::obtenerIdMotorizacionModelo(int32_t idModelo, int32_t idMotorizacion)
{
    return TMotorizacionDAO::getIdMotorizacionModelo(idModelo, idMotorizacion);
}

TMotorizacionPtr TGestionInformacionTecnica::obtenerMotorizacion(int32_t idMotorizacion)
{
    return TMotorizacionDAO::getMotorizacionById(idMotorizacion);
}

TListaPtr TGestionInformacionTecnica::obtenerMotorizacionesModelo(int32_t idModelo)
{
    // The id range alone chooses the source. The first personal id itself already belongs to the
    // personal side, and unlike the lists with technical data there is no second attempt if the
    // chosen source has nothing.
    if (idModelo >= kPrimerModeloPersonal)
        return TGestionPersonalizados::obtenerMotorizacionesModeloPersonal(idModelo);
    return TMotorizacionDAO::getMotorizacionesModelo(idModelo);
}

int32_t TGestionInformacionTecnica::obtenerIdNotaTecnicaByMotorizacionModelo(int32_t idMotorizacionModelo)
{
    return TMotorizacionDAO::getIdNotaTecnicaMotorizacionModelo(idMotorizacionModelo);
}

TListaPtr TGestionInformacionTecnica::obtenerMotorizacionesConServiciosTiemposReparacion(int32_t idModelo)
{
    return TMotorizacionDAO::getMotorizacionesConTiemposReparacion(idModelo);
}

TListaPtr TGestionInformacionTecnica::obtenerMarcasConTiemposReparacion(int32_t idTipoVehiculo)
{
    return TMarcaDAO::getMarcasConTiemposReparacion(idTipoVehiculo);
}

TListaPtr TGestionInformacionTecnica::obtenerModelosConTiemposReparacion(int32_t idMarca)
{
    return TModeloDAO::getModelosConTiemposReparacion(idMarca);
}

// --- Technical data.

TListaPtr TGestionInformacionTecnica::obtenerDatosTecnicosMotorizacion(int32_t idMotorizacion, bool ordenar)
{
    // Reads the technical data of the engine without a class filter; the overload with a class
    // string below picks single classes instead.
    return TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoMotorizacion(idMotorizacion, ordenar);
}

TListaPtr TGestionInformacionTecnica::obtenerDatosTecnicosRelevantesMotorizacion(int32_t idMotorizacion, bool ordenar)
{
    return TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoRelevantesMotorizacion(idMotorizacion, ordenar);
}

TListaPtr TGestionInformacionTecnica::obtenerDatosTecnicosMotorizacion(int32_t idMotorizacion,
                                                                      const QString& tiposDatosTecnicos, bool lazy,
                                                                      int32_t& res)
{
    // The list is made up front, so the caller gets a list object, possibly empty, and never null.
    // An empty class string gives an empty list and `res` 1.
    auto lista = std::make_shared<TLista>();
    res = 1;
    // The string is a mask by position: a '0' at position p asks for class p + 1, and any other
    // character skips that class. For example "0100" asks for classes 1, 3 and 4, and leaves out
    // class 2.
    for (qsizetype p = 0; p < tiposDatosTecnicos.size(); ++p) {
        if (tiposDatosTecnicos.at(p) != QLatin1Char('0'))
            continue;
        // Positions count from 0 but classes from 1, hence the + 1. `lazy` is handed on to the
        // read untouched.
        const TTipoDatoTecnicoPtr tipo = TTipoDatoTecnicoDAO::obtenerTipoDatoTecnicoMotorizacionPorClase(
            idMotorizacion, static_cast<int32_t>(p + 1), lazy);
        if (tipo)
            lista->setElemento(tipo);
        else
            res = -3;
    }
    return lista;
}

bool TGestionInformacionTecnica::existenDatosTecnicos(int32_t idSistemaInfo)
{
    // The yes-or-no read on one technical-information system id; the trade-name and three-argument
    // overloads both end here.
    return TTipoDatoTecnicoDAO::existenTiposDatoTecnicoSistema(idSistemaInfo);
}

bool TGestionInformacionTecnica::existenDatosTecnicos(const TDenominacionComercialPtr& denComercial)
{
    // Nothing can be asked of a null trade name, and recorrerFabricantes needs a valid one, so
    // this test has to come first.
    if (!denComercial)
        return false;
    bool r = false;
    // For a shared SAE system the makers' trade names decide, and the answer in `r` is returned
    // even when it is false. The lines after the call serve only trade names to which the walk
    // does not apply.
    if (recorrerFabricantes(
            denComercial,
            [this](const TFabricanteSAE&, const TDenominacionComercial& d) {
                const TSistemaPtr s = sistemaConInfo(d);
                // A maker's trade name without technical information counts as "no", and the walk
                // moves on to the next one.
                return s && existenDatosTecnicos(s->getIdSistemaInfo());
            },
            r))
        return r;
    const TSistemaPtr s = sistemaConInfo(*denComercial);
    return s && existenDatosTecnicos(s->getIdSistemaInfo());
}

bool TGestionInformacionTecnica::existenDatosTecnicos(int32_t idSistemaInfo, int32_t, int32_t)
{
    // The last two arguments play no part: technical data is looked up by system alone, so any
    // values there give the same answer. The overload lets callers use the same three ids as for
    // diagrams and components.
    return existenDatosTecnicos(idSistemaInfo);
}

TListaPtr TGestionInformacionTecnica::obtenerDatosTecnicosSistema(int32_t idSistemaInfo, bool ordenar, bool lazy)
{
    return TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSistema(idSistemaInfo, ordenar, lazy);
}

TListaPtr TGestionInformacionTecnica::obtenerTiposDatosTecnicosSecciones(const QList<int32_t>& secciones)
{
    return TTipoDatoTecnicoDAO::obtenerTiposDatoTecnicoSecciones(secciones);
}

// --- Wiring diagrams and configurations.

bool TGestionInformacionTecnica::existenEsquemasElectricosModelo(int32_t idModelo)
{
    return TConfiguracionSistemaDAO::existenEsquemasElectricosModelo(idModelo);
}

TListaPtr TGestionInformacionTecnica::obtenerConfiguracionModelo(int32_t idModelo)
{
    return TConfiguracionSistemaDAO::obtenerConfiguracionModelo(idModelo);
}

TListaPtr TGestionInformacionTecnica::obtenerConfiguracionSistema(int32_t idSistemaInfo, int32_t idModelo,
                                                                 int32_t idFabricante)
{
    // The reader has one parameter for model or maker, so the choice is made here; a maker id
    // other than -1 hides the model id completely.
    return TConfiguracionSistemaDAO::obtenerConfiguracionSistema(idSistemaInfo,
                                                                 modeloOFabricante(idModelo, idFabricante));
}

bool TGestionInformacionTecnica::existenEsquemasElectricos(int32_t idSistemaInfo, int32_t idModelo,
                                                          int32_t idFabricante)
{
    return TConfiguracionSistemaDAO::existenEsquemasElectricos(idSistemaInfo, modeloOFabricante(idModelo, idFabricante));
}

bool TGestionInformacionTecnica::existenEsquemasElectricos(const TDenominacionComercialPtr& denComercial)
{
    // Must stay ahead of the walk, which dereferences the trade name at once.
    if (!denComercial)
        return false;
    bool r = false;
    if (recorrerFabricantes(
            denComercial,
            [this](const TFabricanteSAE& f, const TDenominacionComercial& d) {
                // The maker's id goes in the model's place. The -1 that follows means "no separate
                // maker", so modeloOFabricante passes f.getId() through unchanged.
                if (const TSistemaPtr s = sistemaConInfo(d))
                    return existenEsquemasElectricos(s->getIdSistemaInfo(), f.getId(), -1);
                // Unlike technical data and components, a trade name without system information is
                // not a plain "no" here: the diagrams recorded for the maker as a whole are tried,
                // again with the maker's id as the model.
                return existenEsquemasElectricosModelo(f.getId());
            },
            r))
        return r;
    // Outside a shared SAE system the same two steps are taken with the trade name's own model: by
    // system when it has information, otherwise by model alone.
    if (const TSistemaPtr s = sistemaConInfo(*denComercial))
        return existenEsquemasElectricos(s->getIdSistemaInfo(), denComercial->getModelo(), -1);
    return existenEsquemasElectricosModelo(denComercial->getModelo());
}

TEsquemaElectricoPtr TGestionInformacionTecnica::obtenerEsquemaElectricoModelo(int32_t idEsquema, int32_t idModelo,
                                                                              int32_t idFabricante)
{
    return TEsquemaElectricoDAO::obtenerEsquemaElectricoModelo(idEsquema, modeloOFabricante(idModelo, idFabricante));
}

TEsquemaElectricoPtr TGestionInformacionTecnica::obtenerEsquemaElectrico(int32_t idSistemaInfo, int32_t idEsquema,
                                                                        int32_t idModelo, int32_t idFabricante)
{
    // The read takes the diagram first, then the system.
    return TEsquemaElectricoDAO::obtenerEsquemaElectrico(idEsquema, idSistemaInfo,
                                                         modeloOFabricante(idModelo, idFabricante));
}

TConfiguracionSistemaPtr TGestionInformacionTecnica::obtenerConfiguracionSistemaById(int32_t idSistema,
                                                                                    int32_t idConfig, int32_t idModelo,
                                                                                    int32_t idFabricante)
{
    // System and configuration go first and the model or maker last, in the order of this method's
    // own parameters.
    return TConfiguracionSistemaDAO::obtenerConfiguracionSistemaById(idSistema, idConfig,
                                                                     modeloOFabricante(idModelo, idFabricante));
}

TListaPtr TGestionInformacionTecnica::obtenerConfiguracionesComponente(int32_t idSistema, int32_t idModelo,
                                                                      int32_t idComponente, int32_t idFabricante)
{
    // The reader wants the component last, while this method takes it before the maker. All four
    // are int32_t, so the compiler would not notice a swap.
    return TConfiguracionSistemaDAO::obtenerConfiguracionesComponente(idSistema, modeloOFabricante(idModelo, idFabricante),
                                                                      idComponente);
}

// --- Components.

TComponentePtr TGestionInformacionTecnica::obtenerComponente(int32_t idComponente, int32_t idModelo,
                                                            int32_t idFabricante)
{
    return TComponenteDAO::obtenerComponente(idComponente, modeloOFabricante(idModelo, idFabricante));
}

TListaPtr TGestionInformacionTecnica::obtenerComponentes(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante)
{
    // One of two overloads with this name. This one lists the components of a system; the longer
    // one further down narrows them by a fault's component type and FMI.
    return TComponenteDAO::obtenerComponentes(idSistemaInfo, modeloOFabricante(idModelo, idFabricante));
}

bool TGestionInformacionTecnica::existenComponentes(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante)
{
    return TComponenteDAO::existenComponentes(idSistemaInfo, modeloOFabricante(idModelo, idFabricante));
}

bool TGestionInformacionTecnica::existenComponentes(const TDenominacionComercialPtr& denComercial)
{
    // The null test protects the walk below, as in the technical-data and diagram checks.
    if (!denComercial)
        return false;
    bool r = false;
    if (recorrerFabricantes(
            denComercial,
            [this](const TFabricanteSAE& f, const TDenominacionComercial& d) {
                const TSistemaPtr s = sistemaConInfo(d);
                // A system with information is required here; there is no fallback to the model as
                // there is for diagrams. The maker's id again travels as the model, with -1 for
                // the maker.
                return s && existenComponentes(s->getIdSistemaInfo(), f.getId(), -1);
            },
            r))
        return r;
    // Reached only when the walk did not apply, so the trade name's own system and model are used.
    const TSistemaPtr s = sistemaConInfo(*denComercial);
    return s && existenComponentes(s->getIdSistemaInfo(), denComercial->getModelo(), -1);
}

TListaPtr TGestionInformacionTecnica::obtenerComponentesPrincipales(int32_t idSistema, int32_t idModelo,
                                                                   int32_t idFabricante)
{
    return TComponenteDAO::obtenerComponentesPrincipales(idSistema, modeloOFabricante(idModelo, idFabricante));
}

TListaPtr TGestionInformacionTecnica::obtenerComponentes(int32_t idSistema, int32_t nTipoComponente,
                                                        const QString& tipoComponente, const QString& fmi,
                                                        int32_t idModelo, int32_t idFabricante, int32_t idVarianteCont,
                                                        int32_t idVarianteFW, int32_t idVarianteEdicion)
{
    // The component type travels in two forms, a number and a text, together with the FMI and
    // three variant ids. All are passed on as received; only the model or maker id is chosen here.
    return TComponenteDAO::obtenerComponentesError(idSistema, nTipoComponente, tipoComponente, fmi,
                                                   modeloOFabricante(idModelo, idFabricante), idVarianteCont,
                                                   idVarianteFW, idVarianteEdicion);
}

TListaPtr TGestionInformacionTecnica::obtenerComponentesEsquemaElectrico(int32_t idEsquemaElectrico, int32_t idModelo,
                                                                        int32_t idFabricante)
{
    return TComponenteDAO::obtenerComponentesEsquemaElectrico(idEsquemaElectrico,
                                                              modeloOFabricante(idModelo, idFabricante));
}

TListaPtr TGestionInformacionTecnica::obtenerRelesEsquemaElectrico(int32_t idEsquemaElectrico, int32_t idModelo)
{
    // Takes the model id as it is: this method has no maker parameter, so a caller that works by
    // maker has to pass that id as the model itself.
    return TComponenteDAO::obtenerRelesEsquemaElectrico(idEsquemaElectrico, idModelo);
}

TListaPtr TGestionInformacionTecnica::obtenerComponentesEsquemaElectricoAImprimir(int32_t idEsquemaElectrico,
                                                                                 int32_t idModelo,
                                                                                 int32_t idFabricante)
{
    return TComponenteDAO::obtenerComponentesEsquemaElectricoAImprimir(idEsquemaElectrico,
                                                                       modeloOFabricante(idModelo, idFabricante));
}

bool TGestionInformacionTecnica::tieneSeccionesComponente(int32_t idComponente)
{
    return TComponenteDAO::tieneSeccionesComponente(idComponente);
}

// --- Technical documents.

bool TGestionInformacionTecnica::existenComunicadosTecnicos(int32_t idMarca, int32_t idFamiliaModelo, int32_t idModelo,
                                                           int32_t idDenComercial, bool sistemaKelva)
{
    // The four ids are handed over together, so here the document reader decides how they combine.
    // obtenerComunicadosTecnicos below instead picks one of them itself.
    return documentoDAO_->existenComunicadoTecnico(idMarca, idFamiliaModelo, idModelo, idDenComercial, sistemaKelva);
}

bool TGestionInformacionTecnica::existenComunicadosTecnicosKorvex(int32_t idMarca, int32_t idFamiliaModelo,
                                                                 int32_t idModelo)
{
    return documentoDAO_->existenComunicadoTecnicoKorvex(idMarca, idFamiliaModelo, idModelo);
}

bool TGestionInformacionTecnica::existenComunicadosTecnicosSistema(int32_t idDenComercial)
{
    return documentoDAO_->existenComunicadoTecnicoSistema(idDenComercial);
}

int32_t TGestionInformacionTecnica::obtenerComunicadosTecnicos(const TNodoPtr& nodo, int32_t idMarca,
                                                              int32_t idFamiliaModelo, int32_t idModelo,
                                                              int32_t idDenComercial)
{
    // -1 means "not given", and the first id that is given wins in the order make, model family,
    // model, trade name. With make -1, family 12 and model 340, only family 12 is searched and the
    // model is ignored. A caller that wants the bulletins of a model must therefore leave make and
    // family at -1.
    if (idMarca != -1)
        documentoDAO_->searchComunicadoTecnicoMarca(nodo, idMarca, false);
    else if (idFamiliaModelo != -1)
        documentoDAO_->searchComunicadoTecnicoFamiliaModelo(nodo, idFamiliaModelo, false);
    else if (idModelo != -1)
        documentoDAO_->searchComunicadoTecnicoModelo(nodo, idModelo, false);
    else if (idDenComercial != -1)
        documentoDAO_->searchComunicadoTecnicoDenComercial(nodo, idDenComercial);
    // The result is 1 whatever happened, even when all four ids were -1 and nothing was searched.
    // It does not tell the caller whether bulletins were found.
    return 1;
}

int32_t TGestionInformacionTecnica::obtenerComunicadosTecnicosModeloKorvex(const TNodoPtr& nodo, int32_t idMarca,
                                                                          int32_t idFamiliaModelo, int32_t idModelo)
{
    documentoDAO_->searchComunicadoTecnicoModeloKorvex(nodo, idMarca, idFamiliaModelo, idModelo);
    // A fixed 1, as in obtenerComunicadosTecnicos; it carries no count and no sign of an empty
    // search.
    return 1;
}

int32_t TGestionInformacionTecnica::obtenerComunicadosTecnicosDenComercialKorvex(const TNodoPtr& nodo,
                                                                                int32_t idDenComercial)
{
    documentoDAO_->searchComunicadoTecnicoDenComercialKorvex(nodo, idDenComercial);
    return 1;
}

bool TGestionInformacionTecnica::existeAyudaDiagnosisManual(int32_t idDenComercial)
{
    // Takes the same trade-name id as obtenerAyudaDiagnosisManual, so a caller can ask here first
    // and fetch the document afterwards.
    return documentoDAO_->existeDocumentoAyudaDiagnosisManual(idDenComercial);
}

TDocumentoPtr TGestionInformacionTecnica::obtenerAyudaDiagnosisManual(int32_t idDenComercial)
{
    return documentoDAO_->searchDocumentoAyudaDiagnosisManual(idDenComercial);
}

bool TGestionInformacionTecnica::existeAyudaDiagnosisManualKorvex(int32_t idDenComercial)
{
    return documentoDAO_->existeDocumentoAyudaDiagnosisManualKorvex(idDenComercial);
}

TDocumentoPtr TGestionInformacionTecnica::obtenerAyudaDiagnosisManualKorvex(int32_t idDenComercial)
{
    return documentoDAO_->searchDocumentoAyudaDiagnosisManualKorvex(idDenComercial);
}

bool TGestionInformacionTecnica::existeComunicadoTecnicoAsociadoError(int32_t idSistema, int32_t ntipoComponente,
                                                                     const QString& tipoComponente)
{
    // Uses the same three keys as the search method that follows: system, numeric component type
    // and its text form. Keep the two in step, or the check may announce a document the search
    // does not look for.
    return documentoDAO_->existeDocumentoErrorDiagnosis(idSistema, ntipoComponente, tipoComponente);
}

TDocumentoPtr TGestionInformacionTecnica::obtenerComunicadoTecnicoAsociadoError(int32_t idSistema,
                                                                               int32_t ntipoComponente,
                                                                               const QString& tipoComponente)
{
    return documentoDAO_->searchDocumentoErrorDiagnosis(idSistema, ntipoComponente, tipoComponente);
}

int32_t TGestionInformacionTecnica::existeTroubleShooting(int32_t idSistema, int32_t ntipoComponente,
                                                         const QString& tipoComponente, int32_t idModelo)
{
    // The reader's number is passed on as int32_t, not reduced to a bool, so callers can see more
    // than yes or no. Two search methods follow it: the generic one takes no model, the specific
    // one does.
    return documentoDAO_->existeDocumentoTroubleShooting(idSistema, ntipoComponente, tipoComponente, idModelo);
}

TDocumentoPtr TGestionInformacionTecnica::obtenerTroubleShootingGenerico(int32_t idSistema, int32_t ntipoComponente,
                                                                        const QString& tipoComponente)
{
    return documentoDAO_->searchDocumentoTroubleShootingGenerico(idSistema, ntipoComponente, tipoComponente);
}

TDocumentoPtr TGestionInformacionTecnica::obtenerTroubleShootingEspecifico(int32_t idSistema, int32_t ntipoComponente,
                                                                          const QString& tipoComponente,
                                                                          int32_t idModelo)
{
    return documentoDAO_->searchDocumentoTroubleShootingEspecifico(idSistema, ntipoComponente, tipoComponente,
                                                                   idModelo);
}

TDocumentoPtr TGestionInformacionTecnica::obtenerNotaTecnica(int32_t idNotaTecnica)
{
    // The id can come from obtenerIdNotaTecnicaByMotorizacionModelo or from
    // obtenerNotaTecnicaServiciosMotorizacion, which answer ids of technical notes and not the
    // documents.
    return documentoDAO_->getNotaTecnicaById(idNotaTecnica);
}

// --- Manual-diagnosis fault codes.

bool TGestionInformacionTecnica::existeErroresDiagnosis(int32_t idDenComercial)
{
    return TErrorDiagnosisDAO::existeErroresDiagnosis(idDenComercial);
}

bool TGestionInformacionTecnica::existeErroresDiagnosis(const TDenominacionComercialPtr& denComercial)
{
    // The trade name already carries its manual-diagnosis value. A value below 1, so 0 or
    // negative, answers false without a query; from 1 upwards the fault codes are looked up. The
    // null test has to stand first, since the second operand dereferences the pointer.
    if (!denComercial || denComercial->getDiagnosisManual() < 1)
        return false;
    return existeErroresDiagnosis(denComercial->getId());
}

TListaPtr TGestionInformacionTecnica::obtenerErroresDiagnosis(int32_t idDenComercial, const QString& codDiagnosisManual,
                                                             const QString& codFMI, int32_t nTipoComponente)
{
    // The search narrows the trade name's fault codes by code, FMI and component type; all are
    // passed on unchanged, so the reader decides what an empty code matches.
    return TErrorDiagnosisDAO::obtenerErroresDiagnosis(idDenComercial, codDiagnosisManual, codFMI, nTipoComponente);
}

// --- Symptoms, troubleshooting steps and repair times.

int32_t TGestionInformacionTecnica::obtenerSintomatologiaModelo(const TNodoPtr& nodo, int32_t idModelo)
{
    // The three symptom reads differ in how far they narrow the model: not at all, by system type
    // or by system. Each is given the caller's node and passes the reader's own result back,
    // unlike the bulletin methods with their fixed 1.
    return TSintomatologiaDAO::obtenerSintomatologiaModelo(nodo, idModelo);
}

int32_t TGestionInformacionTecnica::obtenerSintomatologiaTipoSistema(const TNodoPtr& nodo, int32_t idModelo,
                                                                    int32_t idTipoSistema)
{
    return TSintomatologiaDAO::obtenerSintomatologiaTipoSistema(nodo, idModelo, idTipoSistema);
}

int32_t TGestionInformacionTecnica::obtenerSintomatologiaSistema(const TNodoPtr& nodo, int32_t idModelo,
                                                                int32_t idSistema)
{
    return TSintomatologiaDAO::obtenerSintomatologiaSistema(nodo, idModelo, idSistema);
}

TListaPtr TGestionInformacionTecnica::obtenerPasosSintomatologia(int32_t idSintomatologia, int32_t idModelo)
{
    // The hyperlinks must be read before the steps, because the steps read takes them as an
    // argument. They are fetched once per symptom, not once per step.
    const TListaPtr hipervinculos = TPasoSintomatologiaDAO::obtenerHipervinculosSintomatologia(idSintomatologia);
    // The document reader goes along by reference, so the steps read works with the manager's own
    // reader. The pointer is dereferenced here and must not be null.
    return TPasoSintomatologiaDAO::obtenerPasosSintomatologia(idSintomatologia, idModelo, hipervinculos,
                                                              *documentoDAO_);
}

TListaPtr TGestionInformacionTecnica::obtenerPasosSintomatologia(int32_t idSintomatologia, int32_t idModelo,
                                                                bool /*mostrarMensajeAviso*/)
{
    // The flag is ignored: true and false give the same list, and no message is shown from here.
    return obtenerPasosSintomatologia(idSintomatologia, idModelo);
}

bool TGestionInformacionTecnica::existeSintomatologiaModelo(int32_t idModelo)
{
    return TSintomatologiaDAO::existeSintomatologiaModelo(idModelo);
}

bool TGestionInformacionTecnica::existeSintomatologiaTipoSistema(int32_t idModelo, int32_t idTipoSistema)
{
    return TSintomatologiaDAO::existeSintomatologiaTipoSistema(idModelo, idTipoSistema);
}

bool TGestionInformacionTecnica::existeSintomatologiaSistema(int32_t idModelo, int32_t idSistema)
{
    return TSintomatologiaDAO::existeSintomatologiaSistema(idModelo, idSistema);
}

bool TGestionInformacionTecnica::existeSintomatologiaError(int32_t idSistema, const QString& codigoError)
{
    return TSintomatologiaDAO::existeSintomatologiaError(idSistema, codigoError);
}

int32_t TGestionInformacionTecnica::obtenerIdSintomatologiaError(int32_t idSistema, const QString& codigoError)
{
    // Takes the same system and fault code as existeSintomatologiaError and gives the symptom's
    // id, which obtenerPasosSintomatologia can then take to read its steps.
    return TSintomatologiaDAO::obtenerIdSintomatologiaError(idSistema, codigoError);
}

bool TGestionInformacionTecnica::existenTiemposReparacionParaModelo(int32_t idModelo)
{
    return TTiempoReparacionDAO::existenTiemposReparacionParaModelo(idModelo);
}

bool TGestionInformacionTecnica::existenTiemposReparacionParaModelosByMarca(int32_t idMarca)
{
    return TTiempoReparacionDAO::existenTiemposReparacionParaModelosByMarca(idMarca);
}

bool TGestionInformacionTecnica::existenTiempoReparacionSinMotorizacion(int32_t idModelo)
{
    // Asks about the model without naming an engine; existenTiemposReparacionMotorizacion next to
    // it asks by engine alone, and obtenerTiemposReparacion takes both ids.
    return TTiempoReparacionDAO::existenTiempoReparacionSinMotorizacion(idModelo);
}

bool TGestionInformacionTecnica::existenTiemposReparacionMotorizacion(int32_t idMotorizacion)
{
    return TTiempoReparacionDAO::existenTiemposReparacionMotorizacion(idMotorizacion);
}

TListaPtr TGestionInformacionTecnica::obtenerTiemposReparacion(int32_t idModelo, int32_t idMotorizacion)
{
    return TTiempoReparacionDAO::obtenerTiemposReparacion(idModelo, idMotorizacion);
}

// --- Maintenance services.

TTipoServicioPtr TGestionInformacionTecnica::obtenerTipoServicioMotorizacion(int32_t idTipoServicio)
{
    // Looks the service type up by its own id, with no engine involved; the next two methods start
    // from an engine of a model instead.
    return tipoServicioDAO().obtenerTipoServicio(idTipoServicio);
}

TListaPtr TGestionInformacionTecnica::obtenerTipoServiciosMotorizaciones(int32_t idMotorizacionModelo)
{
    // First step of a descent: the engine of a model gives service types, a type gives intervals,
    // an interval gives sections, and a section gives services. Each read below takes the ids
    // chosen at the levels before it.
    return tipoServicioDAO().obtenerTiposServicioMotorizacion(idMotorizacionModelo);
}

bool TGestionInformacionTecnica::existenTipoServiciosMotorizaciones(int32_t idMotorizacionModelo)
{
    return tipoServicioDAO().existenTiposServicioMotorizacion(idMotorizacionModelo);
}

TListaPtr TGestionInformacionTecnica::obtenerIntervalosMotorizaciones(int32_t idMotorizacionModelo,
                                                                     int32_t idTipoServicio)
{
    return intervaloDAO().obtenerIntervalosMotorizacion(idMotorizacionModelo, idTipoServicio);
}

TListaPtr TGestionInformacionTecnica::obtenerSeccionServiciosMotorizaciones(int32_t idMotorizacionModelo,
                                                                           int32_t idTipoServicio, int32_t idIntervalo)
{
    // Needs the type and the interval together with the engine of the model, so a section list
    // belongs to that one combination and should be read again when any of the three changes.
    return seccionServiciosDAO().obtenerSeccionesServiciosMotorizacion(idMotorizacionModelo, idTipoServicio,
                                                                       idIntervalo);
}

TListaPtr TGestionInformacionTecnica::obtenerServiciosMotorizaciones(int32_t idMotorizacionModelo,
                                                                    int32_t idTipoServicio, int32_t idIntervalo,
                                                                    int32_t idSeccionServicios)
{
    return servicioDAO().obtenerServiciosMotorizacion(idMotorizacionModelo, idTipoServicio, idIntervalo,
                                                      idSeccionServicios);
}

int32_t TGestionInformacionTecnica::obtenerNotaTecnicaServiciosMotorizacion(int32_t idMotorizacionModelo,
                                                                          int32_t idTipoServicio, int32_t idIntervalo,
                                                                          int32_t idSeccionServicios,
                                                                          int32_t idServicio)
{
    // The deepest level: five ids name one service of one section. The answer is the id of a
    // technical note, not the note; obtenerNotaTecnica turns such an id into a document.
    return servicioDAO().obtenerNotaTecnicaServicio(idMotorizacionModelo, idTipoServicio, idIntervalo,
                                                    idSeccionServicios, idServicio);
}

// --- Installation.

TGestionInformacionTecnicaPtr instalarGestionInformacionTecnica()
{
    // Each call makes a new manager. A second call puts its object in the place of the first in
    // all six slots, and the first lives on only while someone still holds it.
    auto gestion = std::make_shared<TGestionInformacionTecnica>();
    // This locks the mutex of the host interface. crearGestionInformacionTecnica copies the hook
    // and releases that mutex before calling it; if the hook ran under the lock, this line would
    // lock a non-recursive mutex twice.
    establecerGestionInformacionTecnica(gestion);
    // The same object goes behind five service interfaces, so screens, selection, printing and
    // fault handling all share one manager. An interface added here also needs its own test in
    // retirarServiciosInformacionTecnica, or it would stay installed after the manager is retired.
    establecerExistenciaInformacionTecnica(gestion);
    establecerInfoTecnicaSeleccion(gestion);
    establecerInformacionTecnicaImpresion(gestion);
    establecerLecturasInformacionTecnicaVentana(gestion);
    establecerInformacionTecnicaErrores(gestion);
    return gestion;
}

void retirarServiciosInformacionTecnica(const korvex::TGestionInformacionTecnicaPtr& gestion)
{
    // The hook hands over the host interface pointer, which may be null or hold another
    // implementation. The cast gives null in both cases, and then there is nothing of this library
    // to take away.
    const auto propia = std::dynamic_pointer_cast<TGestionInformacionTecnica>(gestion);
    if (!propia)
        return;
    // Each slot is cleared only while it still holds this manager. If manager B was installed
    // after A, retiring A finds B's pointer in the slot and leaves it there. The cast to the
    // interface makes both sides addresses of the same base part, which can differ from the
    // address of the whole object. The slot behind gestionInformacionTecnica() is not touched in
    // this function.
    if (existenciaInformacionTecnica().get() == static_cast<IExistenciaInformacionTecnica*>(propia.get()))
        establecerExistenciaInformacionTecnica(nullptr);
    if (infoTecnicaSeleccion().get() == static_cast<IInfoTecnicaSeleccion*>(propia.get()))
        establecerInfoTecnicaSeleccion(nullptr);
    if (informacionTecnicaImpresion().get() == static_cast<IInformacionTecnicaImpresion*>(propia.get()))
        establecerInformacionTecnicaImpresion(nullptr);
    if (lecturasInformacionTecnicaVentana().get() == static_cast<ILecturasInformacionTecnicaVentana*>(propia.get()))
        establecerLecturasInformacionTecnicaVentana(nullptr);
    // The slots are tested one by one, not as a group, so a manager replaced in one of them is
    // still removed from the others.
    if (informacionTecnicaErrores().get() == static_cast<IInformacionTecnicaErrores*>(propia.get()))
        establecerInformacionTecnicaErrores(nullptr);
}

namespace {

// The start-up's creation hook, filled when this library is loaded. The link step of every program that
// links the library asks for this symbol, so the hook is filled in static programs too.
const bool kCreacionRegistrada = [] {
    // Runs during static initialization. The mutex and the hook are function-local statics in the
    // header, built on first use, so it does not matter which source file is initialized first.
    // The lambdas capture nothing and only forward; no manager is made until the hook is called.
    establecerCreacionInformacionTecnica({[] { return korvex::TGestionInformacionTecnicaPtr(
                                                    instalarGestionInformacionTecnica()); },
                                          [](const korvex::TGestionInformacionTecnicaPtr& g) {
                                              // Counterpart of the creation function.
                                              // retirarGestionInformacionTecnica calls it only
                                              // with a non-null manager, after it has released the
                                              // header's mutex.
                                              retirarServiciosInformacionTecnica(g);
                                          }});
    // The value itself has no meaning; it gives the lambda something to initialize the constant
    // with, so that the registration runs as a side effect.
    return true;
}();

} // namespace

} // namespace korvex::infotecnica

// Asked for by the link step (techinfo/CMakeLists.txt) so that the hook above is always linked.
extern "C" {
// A const object at namespace scope has internal linkage by default. This earlier extern
// declaration makes the symbol visible to the linker, and extern "C" keeps its name unmangled so
// that the link step can ask for it by plain name.
extern const bool korvex_creacion_informacion_tecnica;
// Defined in the same source file as kCreacionRegistrada and after it, so the registration has
// already run when the value is copied. Asking for this symbol pulls the whole object file out of
// a static library, and the initializer comes with it.
const bool korvex_creacion_informacion_tecnica = korvex::infotecnica::kCreacionRegistrada;
}
