// The settings hub: the one object through which the rest of the system reaches the installation
// folder, the language and its texts, the application template, the connection channel, the VCI device
// record and the user preferences of the settings file. It forwards to its collaborators (settings file,
// template, database module, cipher front end) and decides the start-time choice of the reference
// database, the order in which settings are loaded and which values are held in memory.
#pragma once

#include "foundation/settings/CarteraClientes.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/template/InforAplicacion.h"
#include "foundation/types/Lista.h"
#include "foundation/template/PlantillaXML.h"
#include "foundation/records/FicheroParametros.h"
#include "foundation/template/Picture.h"

#include <QByteArray>
#include <QChar>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QObject;

namespace korvex {

class TDataModule_BD;
class TGestionCFG;
class TgXML;
class TDatosEmpresa;
class TUsuario;
class TTareaReparacion;
using TDatosEmpresaPtr = std::shared_ptr<TDatosEmpresa>;
using TUsuarioPtr = std::shared_ptr<TUsuario>;
using TTareaReparacionPtr = std::shared_ptr<TTareaReparacion>;

class TConfiguracion {
public:
    // Runtime folder of the diagnosis runtime below the installation folder.
    static constexpr const char* kCarpetaRuntime = "SYS_SGL";

    explicit TConfiguracion(const QString& pathAplicacion);
    ~TConfiguracion();
    TConfiguracion(const TConfiguracion&) = delete;
    TConfiguracion& operator=(const TConfiguracion&) = delete;

    // The one hub of the running control (not owned); the start-up installs it, tests install their own.
    static TConfiguracion* instancia();
    static void setInstancia(TConfiguracion* configuracion);

    // Collaborators, handed in by the start-up (not owned; they outlive the hub's use of them).
    void setGestionCFG(TGestionCFG* cfg) { cfg_ = cfg; }
    void setGXML(TgXML* xml) { xml_ = xml; }
    void setDataModule(TDataModule_BD* bd) { bd_ = bd; }
    TGestionCFG* getGestionCFG() const { return cfg_; }
    TgXML* getGXML() const { return xml_; }

    // --- Construction and start
    // The diagnosis runtime is loaded by absolute path from the runtime folder, so the process search
    // path is left alone: this remembers the runtime folder (path + "SYS_SGL/").
    void setVariableEntorno(const QString& path);
    QString getCarpetaRuntime() const { return carpetaRuntime_; }
    // Chooses, opens and keeps open the reference-database file path + name + N. 1 when a file holding
    // the wanted language was found, -1 otherwise (file 1 is then connected when it exists).
    int32_t buscarBaseDeDatosConfiguracion(const QString& path, const QString& name, int32_t languageSel);
    // Loads everything the hub holds, in the fixed order. Failures of the steps that are not guarded
    // throw.
    void cargarConfiguracion();
    QString getPath() const { return path_; }

    // --- Held values
    QByteArray getPuerto() const { return puerto_; }
    void setPuerto(const QByteArray& puerto) { puerto_ = puerto; }
    int32_t getPuertoToshiba() const { return puertoToshiba_; }
    void setPuertoToshiba(int32_t puertoToshiba);
    QString getVersionSoft() const { return versionSoft_; }
    void setVersionSoft(const QString& versionSoft) { versionSoft_ = versionSoft; }
    int32_t obtenerVersionProducto() const { return versionProducto_; }
    void guardarVersionProducto();
    int32_t getDisGrafico() const { return disGrafico_; }
    void setDisGrafico(int32_t disGrafico) { disGrafico_ = disGrafico; }
    uint8_t getCanalCOM() const { return static_cast<uint8_t>(canalCOM_ & 0xFF); }
    void setCanalCOM(int32_t canalCOM) { canalCOM_ = canalCOM & 0xFF; }
    int32_t getOrdenacion() const { return ordenacion_; }
    void setOrdenacion(int32_t v) { ordenacion_ = v; }
    int32_t getVisualizacionAcciones() const { return visualizacionAcciones_; }
    void setVisualizacionAcciones(int32_t v) { visualizacionAcciones_ = v; }
    QString getVisualizacionGrafica() const { return visualizacionGrafica_; }
    void setVisualizacionGrafica(const QString& v) { visualizacionGrafica_ = v; }
    bool getGeneracionInformes() const { return generacionInformes_; }
    void setGeneracionInformes(bool v) { generacionInformes_ = v; }
    int32_t getIncluirCliente() const { return incluirCliente_; }
    void setIncluirCliente(int32_t v) { incluirCliente_ = v; }
    int32_t getIncluirClienteMant() const { return incluirClienteMant_; }
    void setIncluirClienteMant(int32_t v) { incluirClienteMant_ = v; }
    int32_t getIncluirClienteTReparacion() const { return incluirClienteTReparacion_; }
    void setIncluirClienteTReparacion(int32_t v) { incluirClienteTReparacion_ = v; }
    int32_t getIncluirCoste() const { return incluirCoste_; }
    void setIncluirCoste(int32_t v) { incluirCoste_ = v; }
    int32_t getIncluirCosteOrdenRep() const { return incluirCosteOrdenRep_; }
    void setIncluirCosteOrdenRep(int32_t v) { incluirCosteOrdenRep_ = v; }
    int32_t getTiempoAuto() const { return tiempoAuto_; }
    void setTiempoAuto(int32_t v) { tiempoAuto_ = v; }
    int32_t getTasaAuto() const { return tasaAuto_; }
    void setTasaAuto(int32_t v) { tasaAuto_ = v; }
    int32_t getTasaAutoOrdenRep() const { return tasaAutoOrdenRep_; }
    void setTasaAutoOrdenRep(int32_t v) { tasaAutoOrdenRep_ = v; }
    int32_t getAsignClienteFicheroParametros() const { return asignClienteParam_; }
    void setAsignClienteFicheroParametros(int32_t v) { asignClienteParam_ = v; }
    int32_t getExisteNuevaVersion() const { return existeNuevaVersion_; }
    void setExisteNuevaVersion(int32_t v) { existeNuevaVersion_ = v; }
    bool getVINEU() const { return VINEU_; }
    void setVINEU(bool v) { VINEU_ = v; }
    TDispositivoPtr getDispositivo() const { return dispositivo_; }
    void setDispositivo(TDispositivoPtr dispositivo) { dispositivo_ = std::move(dispositivo); }
    int32_t getIdioma() const { return idIdioma_; }
    void setIdioma(int32_t idioma) { idIdioma_ = idioma; }
    int32_t getIdBBDD() const { return idBBBDD_; }
    void setIdBBDD(int32_t id) { idBBBDD_ = id; }
    void setControlador(uintptr_t controlador) { Controlador_ = controlador; }
    uintptr_t getControlador() const { return Controlador_; }
    bool getPuertaTrasera() const { return puertaTrasera_; }
    void setPuertaTrasera(bool v) { puertaTrasera_ = v; }
    // Expert and master mode of this session, and the expert-mode key the runtime is handed with them
    // (never written to a trace or a log). Set by the expert-mode entry; off and empty at the start.
    bool modoExpertoActivado = false;
    bool modoMaestroActivado = false;
    QByteArray claveCorrecta;
    bool getInstrumentosVirtuales() const { return instrumentosVirtuales_; }
    void setInstrumentosVirtuales(bool v) { instrumentosVirtuales_ = v; }
    bool getFicheroRTCOM() const { return ficheroRTCOM_; }
    void setFicheroRTCOM(bool v) { ficheroRTCOM_ = v; }
    bool getFicheroRTComKorvex() const { return ficheroRTComKorvex_; }
    void setFicheroRTComKorvex(bool v) { ficheroRTComKorvex_ = v; }
    int32_t getIdModeloSeleccionadoVariantesEdicion() const { return idModeloSeleccionadoVariantesEdicion_; }
    void setIdModeloSeleccionadoVariantesEdicion(int32_t v) { idModeloSeleccionadoVariantesEdicion_ = v; }
    QString getValorSeleccionadoVariantesEdicion() const { return valorSeleccionadoVariantesEdicion_; }
    void setValorSeleccionadoVariantesEdicion(const QString& v) { valorSeleccionadoVariantesEdicion_ = v; }
    bool getMensajeImpresionPrevia() const { return mensajeImpresionPrevia_; }
    void setMensajeImpresionPrevia(bool v) { mensajeImpresionPrevia_ = v; }
    int32_t getIdRedActual() const { return idRedActual_; }
    // Store the id in the user database first; the field changes only when that answered 1.
    int32_t setIdRedActual(int32_t id);
    int32_t setIdRedActualTemp(int32_t id);
    bool getGCU() const { return GCU_; }
    void guardarGCU(bool activar);
    TUsuarioPtr getUsuario() const { return usuario_; }
    void guardarUsuario(TUsuarioPtr usuario) { usuario_ = std::move(usuario); }
    TTareaReparacionPtr getTareaRepActual() const { return tareaActual_; }
    void guardarTareaRepActual(TTareaReparacionPtr tarea) { tareaActual_ = std::move(tarea); }
    QString getVersionDescarga() const { return versionDescarga_; }
    void setVersionDescarga(const QString& v) { versionDescarga_ = v; }
    // Download state and downloaded version, kept in the installation's download-state file
    // (kFicheroDescarga, created empty on first use; same sections, keys and cipher as the settings file).
    static constexpr const char* kFicheroDescarga = "cfgdownload";
    int32_t getEstadoDescarga();
    void guardar_EstadoDescarga(int32_t estado);
    void guardarVersionDescarga();
    // existeNuevaVersion from the settings file, versionDescarga from the download-state file.
    void cargarComprobacionNuevaVersion();
    bool esAdministrador() const;
    bool esNoIdentificado() const;

    // --- Pass-through accessors of the settings file
    void guardarPuerto(const QByteArray& puerto);
    void guardarCanalCOM(int32_t canalCOM);
    void guardarMAC_Dispositivo(const QString& MAC);
    void guardarOrdenacion(int32_t orden);
    void guardarVisualizacionAcciones(int32_t v);
    void guardarVisualizacionGrafica(const QString& v);
    void guardarGeneracionInformes(bool v);
    void guardarIncluirCliente(int32_t v);
    void guardarIncluirCoste(int32_t v);
    void guardarIncluirCosteOrdenRep(int32_t v);
    void guardarTiempoAuto(int32_t v);
    void guardarTasaAuto(int32_t v);
    void guardarTasaAutoOrdenRep(int32_t v);
    void guardarVINEU(bool v);
    void guardarIncluirClienteMant();
    void guardarIncluirClienteTReparacion();
    void guardarAsignClienteFicheroParam();
    void guardarExisteNuevaVersion();
    void guardarMostrarMensaje_GrupoMedidas(const QString& mostrar);
    QString obtenerMostrarMensaje_GrupoMedidas();
    void guardarMostrarMensaje_VehicleConfiguration(const QString& mostrar);
    QString obtenerMostrarMensaje_VehicleConfiguration();
    void guardarHZTSynchro(bool v);
    bool obtenerHZTSynchro();
    void guardarMantenerModoDemo(int32_t v);
    int32_t getMantenerModoDemo();
    void guardarMensajeModoExpertoModf(int32_t v);
    int32_t obtenerMensajeModoExpertoModf();
    void guardarMensajeModExpUsuario(bool v);
    bool obtenerMensajeModExpUsuario();
    void guardarCheckQuorvinFeedback(int32_t v);
    int32_t obtenerCheckQuorvinFeedback();
    void guardarMostrarMensajeBluetooth(const QString& v);
    QString obtenerMostrarMensajeBluetooth();
    void guardarMostrarMensaje_ModulosInfoOnline(bool v);
    bool obtenerMostrarMensaje_ModulosInfoOnline();
    void guardarSistemaUnidadesMedidas(int32_t v);
    int32_t getSistemaUnidadesMedidas();
    void guardarMostrarOpcionesDatosTecnicos(int32_t v);
    int32_t getMostrarOpcionesDatosTecnicos();
    void guardarMostrarOpcVSS(bool v);
    bool getMostrarOpcVSS();
    void guardarOpcVSS(int32_t v);
    int32_t getOpcVSS();
    void guardarMostrarOpcOBD2(bool v);
    bool getMostrarOpcOBD2();
    void guardarOpcOBD2(int32_t v);
    int32_t getOpcOBD2();
    void guardarOBD2_TipoDeteccion(int32_t v);
    int32_t getOBD2_TipoDeteccion();
    void guardarMostrarOBD2_TipoDeteccion(bool v);
    bool getMostrarOBD2_TipoDeteccion();
    void guardarDeshabilitarGCU(bool v);
    bool getDeshabilitarGCU();
    void guardarMostrarEnlaceSinIdentif(bool v);
    bool getMostrarEnlaceSinIdentif();
    void setNombreContactoFeedback(const QString& v);
    QString getNombreContactoFeedback();
    void setEmailContactoFeedback(const QString& v);
    QString getEmailContactoFeedback();
    void setTlfnContactoFeedback(const QString& v);
    QString getTlfnContactoFeedback();
    void setEnvioPersonalizado(bool v);
    bool getEnvioPersonalizado();
    void setCuentasPara(const QString& v);
    QString getCuentasPara();
    void setCuentasCC(const QString& v);
    QString getCuentasCC();
    void guardarModoDemo(int32_t estado);
    int32_t obtenerModoDemo();
    int32_t obtenerIdioma();
    uint8_t getCanalComunicacion_CFG();
    QByteArray getDireccionMAC_CFG();
    // A new company record from the settings file's company data (owned by the caller).
    TDatosEmpresaPtr obtenerDatosEmpresaCFG();

    // --- Template
    TPlantillaXMLPtr getPlantillaXML() const;
    TInforAplicacion obtenerInforAplicacion() const;
    void establecerProyectoSetup(int32_t n);
    // Display name of the channel.
    QString obtenerNombreModoComunicacion(bool informacionAmpliada) const;
    // Builds the VCI device record from the settings file, the template and the reference database.
    void cargarDispositivo();

    // --- Languages
    void cargarIdioma();
    int32_t leerIdiomaInstalacion();
    void guardarIdioma(int32_t idioma);
    void cambiarIdioma(int32_t idioma);
    bool validezIdioma(int32_t idioma);
    QString obtenerIdiomaPorId();
    QString obtenerCodigoIdiomaPorId(int32_t idIdioma);
    TListaPtr obtenerListaIdiomas() const { return listaIdiomas_; }
    QString obtenerSufijoImagenSubIdioma();

    // --- Messages and terms
    // The text of a message key in the current language (terms applied); empty when there is none.
    QString obtenerMensaje(const QString& nombreMensaje);
    TListaPtr obtenerTerminos() const;
    QString reemplazarTerminosSubIdioma(const QString& cadena) const;
    // The replacement itself over a list of (term, translation) pairs.
    static QString reemplazarTerminos(const QString& cadena,
                                      const std::vector<std::pair<QString, QString>>& terminos);

    // --- Control texts. Applying them to widgets is the widget library's part of the hub
    // (foundation/widgets/Unit_ConfiguracionControles.cpp); the start applies the main form's texts
    // through interfazWidgets() (foundation/utils/InterfazWidgets.h).
    void cargarControlesEspecificos();
    TListaPtr getControlesEspecificos() const { return controlesEspecificos_; }
    void cargarTextosFormularioPrincipal();
    // Applies the entries whose owner is the form's component name.
    void cargarTextoControl(QObject* formulario);
    // Applies the entries of a frame placed on a form: owner padreFrame, path "<frame name>.<path>".
    void cargarTextoControlFrame(const QString& padreFrame, QObject* frame);
    // One entry onto one component by kind; nothing when the component is missing or of another class.
    bool asignarTextoControl(const TAppControl& entrada, QObject* componente);
    TListaPtr obtenerControlesAyudaIcono();

    // --- Customer portfolio and user-database transfer (TCarteraClientes, Unit_ConfiguracionCartera.cpp)
    // 1 done; -2 access refused; -1 any other failure (also when the file to export does not exist).
    int32_t exportarBDMantKorvex(const QString& rutaExport, const QString& nameExportFile,
                                 const QString& nombreBDAExportar);
    // 1 done; 0 no such file; -2 written by another program version; -3 cannot be opened; -1 failure.
    int32_t importarModelosPersonalizados(const QString& pathBDImportar, const QString& pathBDTemp,
                                          const QString& nombreBD);
    int32_t importarGruposMedidasPersonalizados(const QString& pathBDImportar, const QString& pathBDTemp,
                                                const QString& nombreBD);
    void establecerVersionBDMantAux(const QString& version);
    QString getVersionBDMant();
    // 1 done, -2 the dated folder cannot be created.
    int32_t exportarCarteraClientes(bool exportInformes, const QString& rutaExport);
    int32_t realizarBackUpCarteraClientes(const QString& rutaExport);
    // True when the portfolio database replaced the user database; importarCartera tells why not.
    bool importarCarteraClientes(const QString& rutaBackUp);
    TResultadoCartera importarCartera(const QString& rutaBackUp);
    int32_t adaptarImportacionHZT(const QString& path, const QString& nombreBD);
    void vaciarCarpetaTemp();

    // --- Hub services (Unit_ConfiguracionServicios.cpp)
    // Template images by exact name: null image / icon / picture when the name is unknown. The state
    // variants of a button image are names of their own (the base name followed by "Down", "Dis",
    // "Sel" or "Over").
    QImage obtenerBitmap(const QString& nombreImg) const;
    QIcon obtenerIcono(const QString& nombreImg) const;
    QImage obtenerPNG(const QString& nombreImg) const;
    TPicturePtr obtenerPicture(const QString& nombreImg) const;
    TAppControlPtr obtenerAppControl(const QString& control) const;
    // A new list of four TPropertyXML keyed "Top", "Left", "Width", "Height".
    static TListaPtr obtenerPropiedadesControl(int32_t top, int32_t left, int32_t width, int32_t height);
    // The template's skin list, sorted by name.
    TListaPtr obtenerSkins() const;
    TListaIconosTiposSistemaPtr obtenerIconosTiposSistema() const;
    // Sets the application's name to the template's title.
    void cambiarTituloAplicacion() const;
    // Links of the current language, else of the template's default document language, else of the
    // first language; empty when there is none.
    QString obtenerEnlaceRedSocial(TTipoRedSocial tipo) const;
    QString obtenerEnlaceModoExperto() const;
    QString getEnlaceBlog() const { return obtenerEnlaceRedSocial(TTipoRedSocial::BLOG); }
    QString getEnlaceFB() const { return obtenerEnlaceRedSocial(TTipoRedSocial::FACEBOOK); }
    QString getEnlaceTT() const { return obtenerEnlaceRedSocial(TTipoRedSocial::TWITTER); }
    QString getEnlaceGP() const { return obtenerEnlaceRedSocial(TTipoRedSocial::GOOGLE); }
    QString getEnlaceIN() const { return obtenerEnlaceRedSocial(TTipoRedSocial::LINKEDIN); }
    QString getEnlaceYT() const { return obtenerEnlaceRedSocial(TTipoRedSocial::YOUTUBE); }
    QString getEnlaceWeb() const { return obtenerEnlaceRedSocial(TTipoRedSocial::WEB); }
    QString getEnlaceModoExp() const { return obtenerEnlaceModoExperto(); }

    // The installed Bluetooth stack: "Microsoft", "HP", "Bluesoleil" or "Toshiba" for the first flag
    // set, empty when the query succeeds with none set, "---" when it fails.
    QString getPilaBluetooth() const;
    // The stack query of the connection library (result 1 = the flags are valid). This platform has none
    // of those stacks: unless one is installed here, the query succeeds with no flag set.
    using TConsultaPilaBluetooth = std::function<uint8_t(uint8_t*, uint8_t*, uint8_t*, uint8_t*)>;
    void setConsultaPilaBluetooth(TConsultaPilaBluetooth consulta)
    {
        consultaPilaBluetooth_ = std::move(consulta);
    }

    // Hardware version name of a serial number (its last nine characters); empty when none.
    QString getFamiliaHW(const QString& sn) const;

    // The part of a version text before its second "."; empty with fewer than two points.
    static QString getVersionOCXMant(const QString& version);
    int32_t getVersionBDReferencia() const;
    // The candidate names of the template's "|"-separated update list, in order.
    static QStringList candidatosUpdate(const QString& lista);
    // The first candidate that exists in the installation's parent folder; empty when none does.
    QString getManagerUpdateRealName() const;
    // Runs that program with the language id as its argument and waits for it (no shell). Nothing
    // happens when no candidate exists.
    void ejecutarUpdate();

    // The value of a basic-data attribute split as delimited text (the delimiter and blanks separate,
    // double quotes group), or the value itself.
    QStringList getDatoBasico(const QString& atributo, QChar delimiter, int32_t proyectoSoftware) const;
    QString getDatoBasico(const QString& atributo, int32_t proyectoSoftware) const;
    // Delimited text as a string list splits it.
    static QStringList separarTextoDelimitado(const QString& texto, QChar delimitador);
    // Expert-mode list of the template's content version: ids, new-style flag, count; empty, false and
    // -1 when that version has no row or the read fails.
    std::vector<int32_t> obtenerModoExpertoArray() const;
    bool esModoExpertoNuevoArray() const;
    int32_t obtenerNumeroModosExpertos() const;
    TListaPtr obtenerListaContenido() const;

    // Unit data, answered by the unit reads unchanged.
    TListaPtr obtenerMagnitudesConversion() const;
    TListaPtr obtenerUnidadesConversion(int32_t idMagnitud) const;
    TListaPtr obtenerUnidadesToConversion(int32_t idMagnitud, int32_t idUnidad) const;
    TListaPtr obtenerUnidadesMagnitud(int32_t idMagnitud) const;
    QString obtenerFactorConversion(int32_t unidadOrigen, int32_t unidadDestino) const;
    TListaPtr obtenerMagnitudesMedidas(const TLista* listaMedidas) const;
    // New lists sharing the live values (TMedidaDinamica) that are states, respectively that are no
    // states and have a unit without a name, in list order.
    static TListaPtr obtenerMedidasEstado(const TLista* listaMedidas);
    static TListaPtr obtenerOtrasMedidas(const TLista* listaMedidas);

    // Parameter files.
    int32_t insertarDatosFicheroParametros(const TFicheroParametros& ficheroParametros);
    QString obtenerCodigoFicheroParametros();
    // All files of the customer and vehicle when numInformes is negative, else at most the first
    // numInformes of them; null on failure.
    TListaPtr obtenerFicherosParametros(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);

    // Restarts the program on the session trace: hides the windows, starts this executable again with
    // the arguments "<trace>.vtrx", the image counter and the session number, then asks the program to
    // end. False (and nothing else done) when the trace name is not a bare file name or the program
    // cannot be started.
    struct TAccionesReinicio {
        std::function<bool(const QString& programa, const QStringList& argumentos)> arrancar;
        std::function<void()> ocultarVentanas;
        std::function<void()> terminar;
    };
    void setAccionesReinicio(TAccionesReinicio acciones) { accionesReinicio_ = std::move(acciones); }
    bool reiniciarAplicacion(const QString& nombreRTCom, int32_t contImagenes, int32_t numSesion);
    // "0" when the installation's "LQT.txt" begins with "0", else its first line when the text is longer
    // than three characters, else empty.
    QString getPathLQT() const;

private:
    TGestionCFG& cfg() const;
    TgXML& xml() const;
    TDataModule_BD& bd() const;
    void almacenarIdioma(int32_t idioma, int32_t subIdioma);
    void cargarTerminosDe(int32_t idioma);
    bool idiomaPadreValido(int32_t idioma, int32_t* padre);
    void aplicarEntrada(const TAppControl& entrada, QObject* inicio, const QString& ruta);

    TGestionCFG& cfgDescarga();

    TGestionCFG* cfg_ = nullptr;
    std::unique_ptr<TGestionCFG> cfgDescarga_;
    TgXML* xml_ = nullptr;
    TDataModule_BD* bd_ = nullptr;

    int32_t idIdioma_ = -1;
    QByteArray puerto_;
    int32_t puertoToshiba_ = 0;
    QString versionSoft_;
    int32_t disGrafico_ = 0;
    int32_t canalCOM_ = 0;
    int32_t ordenacion_ = 0;
    int32_t visualizacionAcciones_ = 0;
    QString visualizacionGrafica_;
    bool generacionInformes_ = false;
    int32_t incluirCliente_ = 0;
    int32_t incluirClienteMant_ = 0;
    int32_t incluirClienteTReparacion_ = 0;
    int32_t incluirCoste_ = 0;
    int32_t tiempoAuto_ = 0;
    int32_t tasaAuto_ = 0;
    int32_t tasaAutoOrdenRep_ = 0;
    int32_t incluirCosteOrdenRep_ = 0;
    int32_t asignClienteParam_ = 0;
    int32_t existeNuevaVersion_ = 0;
    QString versionDescarga_;
    bool VINEU_ = false;
    QString path_;
    QString carpetaRuntime_;
    TDispositivoPtr dispositivo_;
    TListaPtr controlesEspecificos_;
    TListaPtr listaIdiomas_;
    bool puertaTrasera_ = false;
    uintptr_t Controlador_ = 0;
    int32_t idBBBDD_ = -1;
    bool instrumentosVirtuales_ = false;
    bool ficheroRTCOM_ = false;
    bool ficheroRTComKorvex_ = false;
    int32_t idModeloSeleccionadoVariantesEdicion_ = -1;
    QString valorSeleccionadoVariantesEdicion_;
    bool mensajeImpresionPrevia_ = true;
    int32_t idRedActual_ = 0;
    bool GCU_ = false;
    TUsuarioPtr usuario_;
    TTareaReparacionPtr tareaActual_;
    int32_t versionProducto_ = 0;
    // Hub services.
    TConsultaPilaBluetooth consultaPilaBluetooth_;
    TAccionesReinicio accionesReinicio_;
};

using TConfiguracionPtr = std::shared_ptr<TConfiguracion>;

} // namespace korvex
