// The technical-information manager: the one entry through which the screens, the selection screens and
// the print data reach technical information. Almost every operation forwards to one read of the
// reference database (or of the catalogue) and returns its result unchanged; its own decisions are the
// user's engines as fall-back, the maker's id in place of the model id, the walk over the makers of a
// shared system, the bulletin level, the engine types by class text and the manual-diagnosis value of a
// trade name. It catches nothing: every failure value is the read's.
#pragma once

#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Nodo.h"
#include "foundation/types/TipoServicio.h"
#include "techinfo/GestionInformacionTecnica.h"
#include "techinfo/data/Componente.h"
#include "techinfo/data/Documento.h"
#include "techinfo/data/DocumentoDAO.h"
#include "techinfo/data/EsquemaElectrico.h"
#include "techinfo/data/TipoDatoTecnico.h"
#include "techinfo/services/ExistenciaInformacionTecnica.h"
#include "techinfo/services/InfoTecnicaSeleccion.h"
#include "techinfo/services/InformacionTecnicaErrores.h"
#include "techinfo/services/InformacionTecnicaImpresion.h"
#include "techinfo/services/LecturasInformacionTecnicaVentana.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace korvex::infotecnica {

// Make ids from this one up are the user's own makes; model ids from kPrimerModeloPersonal up his models.
inline constexpr int32_t kPrimeraMarcaPersonal = 999999;
inline constexpr int32_t kPrimerModeloPersonal = 9999999;

class TGestionInformacionTecnica : public korvex::TGestionInformacionTecnica,
                                   public IExistenciaInformacionTecnica,
                                   public IInfoTecnicaSeleccion,
                                   public IInformacionTecnicaImpresion,
                                   public ILecturasInformacionTecnicaVentana,
                                   public IInformacionTecnicaErrores {
public:
    TGestionInformacionTecnica();

    TDocumentoDAOPtr getDocumentoDAO() const override { return documentoDAO_; }

    // --- Engines, vehicle types and the repair-time catalogue lists.
    TListaPtr obtenerMotorizacionesMarcaConDatoTecnico(int32_t idMarca);
    TListaPtr obtenerMotorizacionesFamiliaModeloConDatoTecnico(int32_t idFamilia);
    TListaPtr obtenerMotorizacionesConDatoTecnico(int32_t idModelo) override;
    TListaPtr obtenerMotorizacionesConDatoTecnicoDenComercial(int32_t idDenComercial);
    bool existenMotorizacionesMarcasConDatoTecnico(int32_t idMarca);
    bool existenMotorizacionesFamiliaModeloConDatoTecnico(int32_t idFamilia);
    bool existenMotorizacionesConDatoTecnico(int32_t idModelo);
    bool existenDatosTecnicosMotorizaciones(int32_t idMotorizacion) override;
    bool existenDatosTecnicosMotorizacionesDenComercial(const TDenominacionComercialPtr& denComercial);
    bool existeTipoDatoTecnicoRelevanteMotorizacion(int32_t idMotorizacion);
    bool existeSoloTipoDatoTecnicoRelevanteMotorizacion(int32_t idMotorizacion);
    TListaPtr obtenerTipoVehiculoDeMotorizacion(int32_t idMotorizacion);
    bool existenMotorizacionesConServicio(int32_t idModelo);
    TListaPtr obtenerMotorizacionesConServicio(int32_t idModelo);
    int32_t getIdMotorizacion(int32_t idMotorizacionModelo);
    int32_t obtenerIdMotorizacionModelo(int32_t idModelo, int32_t idMotorizacion) override;
    TMotorizacionPtr obtenerMotorizacion(int32_t idMotorizacion) override;
    TListaPtr obtenerMotorizacionesModelo(int32_t idModelo);
    int32_t obtenerIdNotaTecnicaByMotorizacionModelo(int32_t idMotorizacionModelo);
    TListaPtr obtenerMotorizacionesConServiciosTiemposReparacion(int32_t idModelo);
    TListaPtr obtenerMarcasConTiemposReparacion(int32_t idTipoVehiculo);
    TListaPtr obtenerModelosConTiemposReparacion(int32_t idMarca);

    // --- Technical data.
    TListaPtr obtenerDatosTecnicosMotorizacion(int32_t idMotorizacion, bool ordenar);
    TListaPtr obtenerDatosTecnicosRelevantesMotorizacion(int32_t idMotorizacion, bool ordenar);
    // The engine's first type of each class n whose position n (from 1) of the text holds the digit "0";
    // res 1, or -3 when a class has no type (the types found are still returned).
    TListaPtr obtenerDatosTecnicosMotorizacion(int32_t idMotorizacion, const QString& tiposDatosTecnicos, bool lazy,
                                               int32_t& res);
    bool existenDatosTecnicos(int32_t idSistemaInfo);
    bool existenDatosTecnicos(const TDenominacionComercialPtr& denComercial) override;
    // Technical data belong to the system alone: model and maker are not looked at.
    bool existenDatosTecnicos(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante) override;
    TListaPtr obtenerDatosTecnicosSistema(int32_t idSistemaInfo, bool ordenar, bool lazy);
    TListaPtr obtenerTiposDatosTecnicosSecciones(const QList<int32_t>& secciones) override;

    // --- Wiring diagrams and configurations (idFabricante other than -1 is read in the model's place).
    bool existenEsquemasElectricosModelo(int32_t idModelo);
    TListaPtr obtenerConfiguracionModelo(int32_t idModelo);
    TListaPtr obtenerConfiguracionSistema(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante);
    bool existenEsquemasElectricos(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante) override;
    bool existenEsquemasElectricos(const TDenominacionComercialPtr& denComercial) override;
    TEsquemaElectricoPtr obtenerEsquemaElectricoModelo(int32_t idEsquema, int32_t idModelo, int32_t idFabricante);
    TEsquemaElectricoPtr obtenerEsquemaElectrico(int32_t idSistemaInfo, int32_t idEsquema, int32_t idModelo,
                                                 int32_t idFabricante);
    TConfiguracionSistemaPtr obtenerConfiguracionSistemaById(int32_t idSistema, int32_t idConfig, int32_t idModelo,
                                                             int32_t idFabricante) override;
    TListaPtr obtenerConfiguracionesComponente(int32_t idSistema, int32_t idModelo, int32_t idComponente,
                                               int32_t idFabricante);

    // --- Components.
    TComponentePtr obtenerComponente(int32_t idComponente, int32_t idModelo, int32_t idFabricante) override;
    TListaPtr obtenerComponentes(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante);
    bool existenComponentes(int32_t idSistemaInfo, int32_t idModelo, int32_t idFabricante) override;
    bool existenComponentes(const TDenominacionComercialPtr& denComercial) override;
    TListaPtr obtenerComponentesPrincipales(int32_t idSistema, int32_t idModelo, int32_t idFabricante) override;
    // The components of a fault code, filtered by the three variant ids (-1: not looked at).
    TListaPtr obtenerComponentes(int32_t idSistema, int32_t nTipoComponente, const QString& tipoComponente,
                                 const QString& fmi, int32_t idModelo, int32_t idFabricante, int32_t idVarianteCont,
                                 int32_t idVarianteFW, int32_t idVarianteEdicion) override;
    TListaPtr obtenerComponentesEsquemaElectrico(int32_t idEsquemaElectrico, int32_t idModelo, int32_t idFabricante);
    TListaPtr obtenerRelesEsquemaElectrico(int32_t idEsquemaElectrico, int32_t idModelo);
    TListaPtr obtenerComponentesEsquemaElectricoAImprimir(int32_t idEsquemaElectrico, int32_t idModelo,
                                                          int32_t idFabricante);
    bool tieneSeccionesComponente(int32_t idComponente) override;

    // --- Technical documents.
    bool existenComunicadosTecnicos(int32_t idMarca, int32_t idFamiliaModelo, int32_t idModelo, int32_t idDenComercial,
                                    bool sistemaKelva);
    bool existenComunicadosTecnicosKorvex(int32_t idMarca, int32_t idFamiliaModelo, int32_t idModelo) override;
    bool existenComunicadosTecnicosSistema(int32_t idDenComercial) override;
    // The bulletins of the first level whose id is not -1 (make, family, model: the whole tree; trade
    // name) into the node; 1 whatever the read answers.
    int32_t obtenerComunicadosTecnicos(const TNodoPtr& nodo, int32_t idMarca, int32_t idFamiliaModelo, int32_t idModelo,
                                       int32_t idDenComercial);
    int32_t obtenerComunicadosTecnicosModeloKorvex(const TNodoPtr& nodo, int32_t idMarca, int32_t idFamiliaModelo,
                                                   int32_t idModelo);
    int32_t obtenerComunicadosTecnicosDenComercialKorvex(const TNodoPtr& nodo, int32_t idDenComercial);
    bool existeAyudaDiagnosisManual(int32_t idDenComercial);
    TDocumentoPtr obtenerAyudaDiagnosisManual(int32_t idDenComercial);
    bool existeAyudaDiagnosisManualKorvex(int32_t idDenComercial);
    TDocumentoPtr obtenerAyudaDiagnosisManualKorvex(int32_t idDenComercial) override;
    bool existeComunicadoTecnicoAsociadoError(int32_t idSistema, int32_t ntipoComponente, const QString& tipoComponente);
    TDocumentoPtr obtenerComunicadoTecnicoAsociadoError(int32_t idSistema, int32_t ntipoComponente,
                                                        const QString& tipoComponente);
    int32_t existeTroubleShooting(int32_t idSistema, int32_t ntipoComponente, const QString& tipoComponente,
                                  int32_t idModelo) override;
    TDocumentoPtr obtenerTroubleShootingGenerico(int32_t idSistema, int32_t ntipoComponente,
                                                 const QString& tipoComponente);
    TDocumentoPtr obtenerTroubleShootingEspecifico(int32_t idSistema, int32_t ntipoComponente,
                                                   const QString& tipoComponente, int32_t idModelo);
    TDocumentoPtr obtenerNotaTecnica(int32_t idNotaTecnica);

    // --- Manual-diagnosis fault codes.
    bool existeErroresDiagnosis(int32_t idDenComercial) override;
    // False without a query for no trade name or a manual-diagnosis value below 1.
    bool existeErroresDiagnosis(const TDenominacionComercialPtr& denComercial) override;
    TListaPtr obtenerErroresDiagnosis(int32_t idDenComercial, const QString& codDiagnosisManual, const QString& codFMI,
                                      int32_t nTipoComponente) override;

    // --- Symptoms, troubleshooting steps and repair times.
    int32_t obtenerSintomatologiaModelo(const TNodoPtr& nodo, int32_t idModelo) override;
    int32_t obtenerSintomatologiaTipoSistema(const TNodoPtr& nodo, int32_t idModelo, int32_t idTipoSistema);
    int32_t obtenerSintomatologiaSistema(const TNodoPtr& nodo, int32_t idModelo, int32_t idSistema) override;
    // The symptom's links first, then its steps for the model with those links.
    TListaPtr obtenerPasosSintomatologia(int32_t idSintomatologia, int32_t idModelo);
    // The form the screens call; the warning flag changes nothing of the read.
    TListaPtr obtenerPasosSintomatologia(int32_t idSintomatologia, int32_t idModelo, bool mostrarMensajeAviso) override;
    bool existeSintomatologiaModelo(int32_t idModelo) override;
    bool existeSintomatologiaTipoSistema(int32_t idModelo, int32_t idTipoSistema);
    bool existeSintomatologiaSistema(int32_t idModelo, int32_t idSistema) override;
    bool existeSintomatologiaError(int32_t idSistema, const QString& codigoError);
    int32_t obtenerIdSintomatologiaError(int32_t idSistema, const QString& codigoError) override;
    bool existenTiemposReparacionParaModelo(int32_t idModelo);
    bool existenTiemposReparacionParaModelosByMarca(int32_t idMarca);
    bool existenTiempoReparacionSinMotorizacion(int32_t idModelo);
    bool existenTiemposReparacionMotorizacion(int32_t idMotorizacion);
    TListaPtr obtenerTiemposReparacion(int32_t idModelo, int32_t idMotorizacion);

    // --- Maintenance services.
    TTipoServicioPtr obtenerTipoServicioMotorizacion(int32_t idTipoServicio);
    TListaPtr obtenerTipoServiciosMotorizaciones(int32_t idMotorizacionModelo);
    bool existenTipoServiciosMotorizaciones(int32_t idMotorizacionModelo) override;
    TListaPtr obtenerIntervalosMotorizaciones(int32_t idMotorizacionModelo, int32_t idTipoServicio);
    TListaPtr obtenerSeccionServiciosMotorizaciones(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                                    int32_t idIntervalo) override;
    TListaPtr obtenerServiciosMotorizaciones(int32_t idMotorizacionModelo, int32_t idTipoServicio, int32_t idIntervalo,
                                             int32_t idSeccionServicios) override;
    int32_t obtenerNotaTecnicaServiciosMotorizacion(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                                    int32_t idIntervalo, int32_t idSeccionServicios,
                                                    int32_t idServicio);

private:
    TDocumentoDAOPtr documentoDAO_;
};

using TGestionInformacionTecnicaPtr = std::shared_ptr<TGestionInformacionTecnica>;

// Makes the manager and installs it with every face (the host's, the main window's checks, the system
// selection's checks, the print data's reads); what the creation hook of the start-up calls.
TGestionInformacionTecnicaPtr instalarGestionInformacionTecnica();
// Removes the faces still held by that manager.
void retirarServiciosInformacionTecnica(const korvex::TGestionInformacionTecnicaPtr& gestion);

} // namespace korvex::infotecnica
