// The selection manager: holds what the user has chosen on the way from a vehicle type down to one
// system of one model, the lists it loaded for the screens of the next level, and the route text shown
// above the screens. Screens read the selection through obtenerSeleccion (a copy of the record).
// Exactly one instance exists; the start-up creates it. Used from the user-interface thread only.
#pragma once

#include "catalogue/selection/Seleccion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Arbol.h"
#include "foundation/types/Conexion.h"
#include "foundation/types/FamiliaModelo.h"
#include "foundation/types/Favorito.h"
#include "foundation/types/GrupoModelo.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Lista.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace korvex {

// Which bus a present-system scan used.
enum class TProtocoloDeteccion : uint8_t { pdNONE = 0, pdJ1708 = 1, pdJ1939 = 2, pdUDS = 3 };
// The protocol id of the queries for a scan's bus: 0, 2, 3 or 28.
int32_t idProtocoloDeteccion(TProtocoloDeteccion protocolo);

// Readers of other parts of the catalogue that the manager calls. Each starts pointed at the catalogue's
// own reader; tests may replace any of them. An empty function answers nil, an empty list or -1.
struct TFuentesSeleccion {
    // Connections (TConexion) of a trade name's connection id; null on failure.
    std::function<TListaPtr(int32_t idDenComercial)> conexionesDenComercial;
    // The connector of an id with its picture; null when none.
    std::function<TConectorPtr(int32_t idConector)> conectorById;
    // User-defined makes and models.
    std::function<TListaPtr(int32_t idTipoVehiculo)> marcasPersonales;
    std::function<TMarcaPtr(int32_t idMarca)> marcaPersonal;
    std::function<TListaPtr(int32_t idMarca)> modelosPersonales;
    std::function<TModeloPtr(int32_t idModelo)> modeloPersonal;
    std::function<int32_t(int32_t idModelo)> marcaDeModeloPersonal;
    std::function<TListaPtr(int32_t idModelo)> denComercialesModeloPersonal;
    // Actions (TAccion) and action types (TTipoAccion).
    std::function<TAccionPtr(int32_t codigo)> accionByCodigo;
    std::function<TAccionPtr(int32_t idAccionSistema)> accionByIdAccionSistema;
    std::function<TListaPtr(int32_t referencia, int32_t idTipoAccion, int32_t idVC, int32_t idVFW)>
        searchAccion;
    std::function<TListaPtr(int32_t idSistemaAccion, int32_t codigo, int32_t idVC, int32_t idVFW)>
        searchSubAccion;
    std::function<TListaPtr(int32_t referencia)> tiposAccionSistema;
    std::function<TListaPtr(const QList<int32_t>& ids)> tiposAccionByIds;
    // The decoded description of a VIN text; false (description unchanged) when no decoder applies.
    std::function<bool(const QString& VIN, QString& descripcion)> describirVIN;
    // Advanced mode of the settings hub.
    std::function<bool()> puertaTrasera;
    // A message text of the current language.
    std::function<QString(const QString& clave)> mensaje;

    static TFuentesSeleccion delCatalogo();
};

class TGestionSeleccion {
public:
    explicit TGestionSeleccion(int32_t proyectoSetupReal);
    ~TGestionSeleccion();
    TGestionSeleccion(const TGestionSeleccion&) = delete;
    TGestionSeleccion& operator=(const TGestionSeleccion&) = delete;

    int32_t getProyectoSetup() const { return proyectoSetup_; }
    TFuentesSeleccion& fuentes() { return fuentes_; }

    // A copy of the record; the objects it reaches are the manager's own.
    TSeleccion obtenerSeleccion() const { return seleccion_; }

    // --- Selection steps.
    void seleccionarAgrupacion(int32_t idTipoVehiculo);
    void seleccionarAgrupacion(const TTipoVehiculoPtr& tipoVehiculo);
    int32_t seleccionarTipoVehiculo(int32_t idTipoVehiculo);
    int32_t seleccionarTipoVehiculo(const TTipoVehiculoPtr& tipoVehiculo);
    int32_t seleccionarMarca(int32_t idMarca);
    int32_t seleccionarMarca(const TMarcaPtr& marca);
    void seleccionarVIN(const TVINPtr& VIN);
    void establecerNuevoVIN(const QString& VIN);
    int32_t seleccionarModelo(int32_t idModelo);
    int32_t seleccionarModelo(const TModeloPtr& modelo);
    int32_t seleccionarModeloGeneric(int32_t idModelo);
    void seleccionarConectorModelo(const TConectorPtr& conector);
    void seleccionarDenComercial(int32_t idDenComercial, int32_t idFabricante);
    void seleccionarDenComercial(const TDenominacionComercialPtr& denComercial, int32_t idFabricante,
                                 bool resetearParamConexion);
    void seleccionarSistema(const TSistemaPtr& sistema, bool resetearParamConexion);
    bool seleccionarSystemScan();
    bool seleccionarVehicleSystemScan();
    bool seleccionarVSS();
    // `funcDiagnosis` must not be null.
    void seleccionarFuncDiagnosis(const TFuncionDiagnosisPtr& funcDiagnosis);
    bool seleccionarSistemaGenerico();
    void seleccionarConexion(const QString& paramConexion);
    void seleccionarConexiones(const QStringList& paramsConexion);
    void seleccionarConectorConexion(const TConectorPtr& conector);
    void seleccionarMultipuntas(bool esMP);
    void seleccionarAccion(int32_t codAccion, int32_t codAccionPadre);
    TAccionPtr getAccionById(int32_t id) const;
    TAccionPtr getAccionByIdSistemaAccion(int32_t id) const;
    QString obtenerNombreAccionEsp(int32_t idAccion) const;

    // --- Route.
    void cargarInfRuta(const QString& separador) { separador_ = separador; }
    QString getRuta() const;
    void getRuta(QString& Agrupacion, QString& TipoVehiculo, QString& Marca, QString& Modelo,
                 QString& Sistema) const;
    QString getRutaDesdeMarca() const;
    QString getRutaHastaModelo() const;

    // --- Lists for the screens. "Own" lists belong to the manager and live until the next step that
    // reloads them; the others are new lists of the caller.
    TListaPtr obtenerTiposVehiculos() const;
    TListaPtr obtenerTiposVehiculosAgrupacionSel() const;
    TListaPtr obtenerMarcas(bool personales) const;
    TListaPtr obtenerMarcas(int32_t idTipoVehiculo) const;
    TListaPtr obtenerFamiliaModelos() const;
    TListaPtr obtenerModelos(int32_t idFamiliaModelo) const;
    TListaPtr obtenerTiposSistemas(bool filtro) const;
    TListaPtr obtenerTiposSistemasGeneric() const;
    TListaPtr obtenerDenominacionesComerciales(int32_t idTipoSistema) const;
    TListaPtr obtenerDenominacionesComercialesPresentes(int32_t idTipoSistema) const;
    // The engines of a model (TMotorizacion entries, a new list of the caller, in the catalogue's order);
    // null when the read fails.
    TListaPtr getMotorizacionesModelo(int32_t idModelo) const;
    // The chosen model's diagnosis functions, read from the reference database the first time they are
    // asked for (choosing a model does not need them).
    TListaPtr obtenerFuncionesDiagnosis() const;
    void establecerFuncionesDiagnosis(const TLista& listaDenComerciales);
    TListaPtr obtenerConexiones() const;
    TConectorPtr obtenerConectorModelo() const { return seleccion_.ConectorModelo; }
    TConectorPtr obtenerConectorConexion() const { return seleccion_.ConectorConexion; }
    QStringList obtenerCodMux() const;
    void obtenerIdentificadoresVariantes(int32_t& idVC, int32_t& idVFW) const;
    TListaPtr obtenerVariantesFirmware() const;
    bool existenVariantesFW() const;
    int32_t getIdParrafoVarianteEdicionDenominacionComercial(int32_t idSistema, int32_t idModelo) const;

    // --- Look-ups passed on to the catalogue queries.
    TTipoVehiculoPtr getTipoVehiculo(int32_t id) const;
    TTipoVehiculoPtr obtenerTipoVehiculo(int32_t id) const { return getTipoVehiculo(id); }
    TMarcaPtr getMarca(int32_t id) const;
    TModeloPtr getModelo(int32_t id) const;
    TFamiliaModeloPtr getFamiliaModelo(int32_t id) const;
    bool existenMarcas(int32_t idTipoVehiculo) const;
    int32_t obtenerTipoVehiculoDeModelo(int32_t idModelo) const;
    int32_t obtenerMarcaDeModelo(int32_t idModelo) const;
    int32_t obtenerMarcaDeDenComercial(const QString& referencia) const;
    int32_t obtenerModeloDeDenComercial(const QString& referencia) const;
    TDenominacionComercialPtr obtenerDenComercialById(int32_t id) const;
    TDenominacionComercialPtr obtenerDenComercialByReferencia(const QString& referencia) const;
    QString obtenerRefDenComByRefSistema(int32_t refSistema) const;
    TDenominacionComercialPtr obtenerDenComercialByRefSistema(int32_t refSistema) const;
    QStringList obtenerListaReferenciasDC(const QStringList& refSistemas) const;
    TListaPtr obtenerTiposSistemaListar(int32_t idModelo, const QList<int32_t>& tipoSistemasExcluidos) const;
    TListaPtr getProtocolosDllIndividual(int32_t idSistema) const;
    TImagenInfoPtr obtenerImagenInfoDenominacionComercial(int32_t idImagenInfo) const;
    void setModuloInfoSel(const QString& modulo) { moduloInfoSel_ = modulo; }
    QString getModuloInfoSel() const { return moduloInfoSel_; }
    void setSolicitudSistemasPresentes(int32_t valor) { solicitudSistemasPresentes_ = valor; }
    int32_t getSolicitudSistemasPresentes() const { return solicitudSistemasPresentes_; }
    bool getTieneConexiones() const { return tieneConexiones_; }

    // --- History of last vehicles (failures are swallowed).
    void insertarSeleccionHistorialKorvex(int32_t numeroRegistros);
    void insertarSeleccionHistorialKorvex(const QString& VIN, int32_t numeroRegistros);
    void insertarSeleccionHistorial(int32_t numeroRegistros);
    void eliminarHistorial();
    void eliminarHistorialKorvex(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo,
                                 int32_t idFamiliModelo, int32_t idDenComercial);
    TListaPtr obtenerHistorial(int32_t numeroRegistros) const;
    // Drops from the read entries of the vehicle types those whose make is gone and, with `actualizar`,
    // rewrites the others' vehicle type and make; True when entries remain.
    bool actualizarHistorialAgrupacionesTV(const QString& idsAgrupaciones, bool actualizar);

    // --- Permissions of the current selection.
    bool permitirConexiones() const;
    bool permitirConectar() const;
    bool permitirDiagnosis() const;
    bool permitirDiagnosisManual() const;
    bool permitirInfo() const;
    bool esSistemaDeDeteccion() const;

    // --- Present systems and identification.
    void establecerSistemasPresentesMID(const QStringList& mids, const QStringList& numErrores, bool agrupar,
                                        bool clear, TProtocoloDeteccion protocoloDeteccion);
    void establecerSistemaPresenteSAE(const QString& sistemasPresente, const QString& numErrores,
                                      const QString& fabricantes, const QString& modeloSistema,
                                      const QString& VIN, TDenominacionComercialPtr& denComercial);
    uint8_t identificarDenComercialByVIN(TDenominacionComercialPtr& denComercial, const QString& VIN);
    int32_t establecerSistemaConcreto(const QString& parametroIdentificacion);
    int32_t establecerSistemaConcreto(TDenominacionComercialPtr& denComercialPrincipal,
                                      const QString& parametroIdentificacion);
    void resetearDenComercialesPresentes() { denComercialesPresentes_.reset(); }
    void establecerSystemOverview();
    // Copies the catalogue trade name `c` into the scanned trade name `s` (s keeps its system object).
    static void adoptarDenComercial(TDenominacionComercial& s, const TDenominacionComercial& c);
    // Answer of establecerSistemaConcreto when the selected system is a scanned North-American one.
    static constexpr int32_t kSinCambioSistemaAmericano = 0;

    // --- System overview, favourites and model groups.
    TListaPtr obtenerConexionesDirectasSystemOverview(const TLista& denComerciales) const;
    QString getInstruccionesConexionDirecta(int32_t idInstrucciones) const;
    QString obtenerImagenModuladoresFrenos(int32_t id) const;
    QStringList obtenerCodMuxConexionesDirectas(int32_t idDenComercial) const;
    // Null when anything fails.
    std::shared_ptr<QStringList> obtenerCodMuxSystemOverview(int32_t idModelo, int32_t idDenComercial,
                                                             int32_t idConector) const;
    std::shared_ptr<QStringList> obtenerCodMultiplexorDenominacionComercial(int32_t idDenComercial) const;
    // -1 means the selected model.
    bool existeConectoresSystemOverview(int32_t idModelo) const;
    TListaPtr obtenerConectoresSystemOverview(int32_t idModelo) const;
    TListaPtr obtenerImagenesConectorSystemOverview(int32_t idModelo, int32_t idConector) const;
    void insertarSeleccionFavorito();
    TListaPtr obtenerFavoritos() const;
    void eliminarFavorito(int32_t idTipoVehiculo, int32_t idMarca, int32_t idModelo, int32_t idDenComercial);
    TGrupoModeloPtr getGrupoModeloById(int32_t idGrupoModelo) const;
    QString getRutaImagenGrupoModeloById(int32_t idimagen) const;
    int32_t searchIdGrupoModelo(int32_t idModelo) const;

    // --- Action tree of the selected system (nil when asking the control unit failed).
    TArbolPtr obtenerAcciones();
    TArbolPtr obtenerAccionesAgrupadas();

    // Fixed catalogue values.
    static constexpr int32_t kTipoVehiculoPowertrain = 7;
    static constexpr int32_t kTipoSistemaSystemScan = 25;
    static constexpr int32_t kTipoSistemaGenerico = 26;
    static constexpr int32_t kTipoSistemaVehicleSystemScan = 27;
    static constexpr int32_t kMarcaSAE = 157;
    static constexpr int32_t kPrimeraMarcaPersonal = 999999;
    static constexpr int32_t kPrimerModeloPersonal = 9999999;

private:
    enum class Nivel { Agrupacion, TipoVehiculo, Marca, VIN, Modelo };
    void limpiarDesde(Nivel nivel);
    void olvidarAccion();
    void setRuta(int nivel, const QString& texto);
    static QString textoRuta(const QString& nombre);
    bool esModeloPersonal(const TModeloPtr& m) const;
    bool esMarcaPersonal(const TMarcaPtr& m) const;
    int32_t connexionIdSel() const;
    void aplicarDenComercial(int32_t idFabricante, bool reset);
    bool seleccionarPorTipoSistema(int32_t tipoSistema);
    TListaPtr denComercialesDeModelo(int32_t idModelo) const;
    TListaPtr funcionesDeModelo(int32_t idModelo) const;
    void resolverSistemaSAE(const TDenominacionComercialPtr& dc, const QString& VIN);
    TListaPtr tiposConTodos() const;
    QString mensaje(const QString& clave) const;
    // Action tree.
    int32_t expandirNodo(TNodoPtr& nodo, int32_t idVC, int32_t idVFW);
    static bool todosNulos(const TNodo& nodo);
    static void anularTratamiento6(TNodo& nodo);

    int32_t proyectoSetup_;
    TFuentesSeleccion fuentes_;
    std::array<QString, 6> ruta_;
    QString separador_;
    TSeleccion seleccion_;
    TListaPtr modelos_;
    TListaPtr denComerciales_;
    // The list of denComerciales_ when it holds every trade name the reference database has for the model
    // chosen (only the generic type left out): a type missing from it is missing from the database too.
    TListaPtr denComercialesLeidas_;
    TListaPtr denComercialesPresentes_;
    mutable TListaPtr funcDiagnosis_;
    // The model whose functions are still to be read into funcDiagnosis_ (-1: none pending).
    mutable int32_t idModeloFunciones_ = -1;
    bool tieneConexiones_ = false;
    int32_t solicitudSistemasPresentes_ = 0;
    QString moduloInfoSel_;
};

using TGestionSeleccionPtr = std::shared_ptr<TGestionSeleccion>;

// The selection manager of the running control; null until the start-up (or a test) installs one.
TGestionSeleccion* gestionSeleccion();
void establecerGestionSeleccion(TGestionSeleccionPtr gestion);
// The start-up's step, after the settings hub has read the application template: creates the manager
// with the template's setup project (which also publishes the one action reader) and installs it.
TGestionSeleccion* iniciarGestionSeleccion(int32_t proyectoSetup);

} // namespace korvex
