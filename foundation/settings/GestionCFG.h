// The settings file "cfg" of the installation: the connection channel and ports, demo state, language,
// the identity of the last VCI, the unit chosen per unit group, the user preferences, the workshop's
// company data and the feedback contact. One writer (escribir_...) and one reader (leer_...) per key.
//
// Every call goes straight to the file; nothing is cached, so two objects on one file (or another
// program) see each other's writes at once. Section names, key names and values are all cipher text:
// plain names "CFG_S<n>" and "CFG_S<n>.<m>" enciphered with the settings cipher; values with the
// settings cipher, except keys 9.15, 9.16 and sections 11 and 12, which use the database cipher. The
// readers of sections 11 and 12 accept either cipher.
//
// Without a file at creation the object stays without one: writes throw EKorvex, reads fail and apply
// their kind's fallback (or throw, for the kinds without one).
#pragma once

#include "platform/ini/IniFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvex {

// What the settings file needs of the cipher front end. Decipher operations give back text they cannot
// decipher unchanged; none of them throws.
class ICifradoCFG {
public:
    virtual ~ICifradoCFG() = default;
    // Settings digit cipher.
    virtual QString encriptarCFG(const QString& valor) const = 0;
    // Deciphered bytes as text: UTF-8 when they are valid UTF-8, else one character per byte.
    virtual QString desencriptarCFG(const QString& valor) const = 0;
    // Whether a text has the form of the settings cipher (the empty text has).
    virtual bool encriptacionCFG(const QString& valor) const = 0;
    // Database cipher.
    virtual QString encriptarBBDD(const QString& valor) const = 0;
    virtual QString desencriptarBBDD(const QString& valor) const = 0;
};

using ICifradoCFGPtr = std::shared_ptr<ICifradoCFG>;

class TEncriptacion;
// The cipher front end seen through ICifradoCFG: the given instance, or (nullptr) the one the start-up
// installed, looked up at every call.
ICifradoCFGPtr cifradoCFG(std::shared_ptr<TEncriptacion> instancia = nullptr);

class TGestionCFG {
public:
    // Unit group whose unit is kept in memory only while guardarGrupo18EnCFG is false.
    static constexpr int32_t kGrupoEnMemoria = 18;

    // Opens pathCFG + nombreCFG (joined as they are) when that file exists; never creates it. Without
    // `cifrado` the installed cipher front end serves.
    TGestionCFG(const QString& pathCFG, const QString& nombreCFG, bool guardarGrupo18EnCFG,
                ICifradoCFGPtr cifrado = nullptr);

    // 1 opened, -2 the file does not exist, -1 the file object could not be made.
    int32_t abrirCFG();

    const QString& pathCFG() const { return pathCFG_; }
    const QString& nombreCFG() const { return nombreCFG_; }
    const IniFilePtr& ficheroCFG() const { return ficheroCFG_; }
    bool guardarGrupo18EnCFG() const { return guardarGrupo18EnCFG_; }
    int32_t idUnidad18() const { return idUnidad18_; }

    // Writes held back (the start-up holds them until it has succeeded, so that a failed start changes
    // nothing stored): while held, every write and key removal is kept in memory in order and the reads
    // see it. confirmarEscrituras stores them and ends the hold; what cannot be stored stays in memory
    // for this session and the answer names it with the error (empty when everything was stored).
    // descartarEscrituras forgets them and ends the hold.
    void retenerEscrituras();
    QString confirmarEscrituras();
    void descartarEscrituras();
    // Values that are used for this session only because the file could not store them.
    int32_t numValoresEnMemoria() const { return static_cast<int32_t>(memoria_.size()); }

    // The unit configuration of the application template, the fallback of leer_SistemaUnidadesMedidas.
    // Without a source set, the template of the installed reader (gXML) gives it.
    void setFuenteConfiguracionUnidades(std::function<int32_t()> fuente);

    // Section 1: connection channel, ports and demo state.
    void escribir_Puerto(const QByteArray& puerto);
    QByteArray leer_Puerto();
    void escribir_Modo(const QString& modo);
    QString leer_Modo();
    void escribir_PuertoToshiba(int32_t puertoToshiba);
    int32_t leer_PuertoToshiba();
    void escribir_ModoDemo(int32_t estado);
    int32_t leer_ModoDemo();

    // Section 2: language.
    void escribir_Idioma(int32_t idioma);
    int32_t leer_Idioma();
    void escribir_SubIdioma(int32_t subIdioma);
    int32_t leer_SubIdioma();

    // Section 3: identity of the last VCI.
    void escribir_PN(const QString& PN);
    QString leer_PN();
    void escribir_FW(const QString& FW);
    QString leer_FW();
    void escribir_SN(const QString& SN);
    QString leer_SN();
    void escribir_NI(const QString& NI);
    QString leer_NI();
    void escribir_MAC_Dispositivo(const QString& MAC);
    QString leer_MAC_Dispositivo();
    void escribir_FWChipBT(const QString& fwChipBT);
    QString leer_FWChipBT();
    void escribir_FWARM(const QString& FWARM);
    QString leer_FWARM();
    void escribir_TipoFW(const QString& tipoFW);

    // Section 9: user preferences.
    void escribir_Ordenacion(const QString& ordenacion);
    QString leer_Ordenacion();
    void escribir_GeneracionInformes(bool generacionInformes);
    bool leer_GeneracionInformes();
    void escribir_IncluirCliente(int32_t incluirCliente);
    int32_t leer_IncluirCliente();
    void escribir_IncluirCoste(int32_t incluirCoste);
    int32_t leer_IncluirCoste();
    void escribir_TiempoAuto(int32_t tiempoAuto);
    int32_t leer_TiempoAuto();
    void escribir_TasaAuto(int32_t tiempoAuto);
    int32_t leer_TasaAuto();
    void escribir_ConversionMedidas(int32_t conversionMedidas);
    int32_t leer_ConversionMedidas();
    void escribir_IncluirClienteMant(int32_t incluirClienteMant);
    int32_t leer_IncluirClienteMant();
    void escribir_AsignClienteFicheroParametros(int32_t asignCliente);
    int32_t leer_AsignClienteFicheroParametros();
    void escribir_ExisteNuevaVersion(int32_t nuevaVersion);
    int32_t leer_ExisteNuevaVersion();
    // The download-state file (a second settings file of the installation, see TConfiguracion): the
    // state (key 1.3, -1 written back and answered when missing or no number) and the downloaded version
    // (key 1.6, the empty text written back and answered when missing).
    void escribir_EstadoDescarga(int32_t estado);
    int32_t leer_EstadoDescarga();
    void escribir_VersionDescarga(const QString& version);
    QString leer_VersionDescarga();
    void escribir_MensajeModoExpertoModf(int32_t mostrarMensaje);
    int32_t leer_MensajeModoExpertoModf();
    void escribir_mostrarCheckQuorvinFeedback(int32_t mostrarCheck);
    int32_t leer_mostrarCheckQuorvinFeedback();
    void escribir_visualizacionAcciones(int32_t visualizacionAcciones);
    int32_t leer_visualizacionAcciones();
    void escribir_visualizacionGrafica(const QString& visualizacionGrafica);
    QString leer_visualizacionGrafica();
    void escribir_VINEU(bool VINEU);
    bool leer_VINEU();
    void escribir_MostrarMensaje_GrupoMedidas(const QString& mostrar);
    QString leer_MostrarMensaje_GrupoMedidas();
    void escribir_MostrarMensaje_VehicleConfiguration(const QString& mostrar);
    QString leer_MostrarMensaje_VehicleConfiguration();
    void escribir_MostrarMensajeBluetooth(const QString& mostrar);
    QString leer_MostrarMensajeBluetooth();
    void escribir_HZTSynchro(bool value);
    bool leer_HZTSynchro();
    void escribir_SistemaUnidadesMedidas(int32_t sistema);
    int32_t leer_SistemaUnidadesMedidas();
    void escribir_MostrarOpcionesDatosTecnicos(int32_t mostrarOpciones);
    int32_t leer_MostrarOpcionesDatosTecnicos();
    void escribir_MostrarOpcVSS(bool mostrarOpcVSS);
    bool leer_MostrarOpcVSS();
    void escribir_OpcVSS(int32_t opcVSS);
    int32_t leer_OpcVSS();
    void escribir_MostrarOpcOBD2(bool mostrarOpcOBD2);
    bool leer_MostrarOpcOBD2();
    void escribir_OpcOBD2(int32_t opcOBD2);
    int32_t leer_OpcOBD2();
    void escribir_MantenerModoDemo(int32_t value);
    int32_t leer_MantenerModoDemo();
    void escribir_IncluirClienteTReparacion(int32_t incluirClienteTReparacion);
    int32_t leer_IncluirClienteTReparacion();
    void escribir_GCU(bool activar);
    bool leer_GCU();
    void escribir_DeshabilitarGCU(bool deshabilitar);
    bool leer_DeshabilitarGCU();
    void escribir_MensajeModExpUsuario(bool mostrarMensaje);
    bool leer_MensajeModExpUsuario();
    void escribir_MostrarMensaje_ModulosInfoOnline(bool mostrar);
    bool leer_ModulosInfoOnline();
    void escribir_mostrarEnlaceSinIdentif(bool mostrar);
    bool leer_mostrarEnlaceSinIdentif();
    void escribir_OBD2_TipoDeteccion(int32_t nuevo);
    int32_t leer_OBD2_TipoDeteccion();
    void escribir_MostrarOBD2_TipoDeteccion(bool nuevo);
    bool leer_MostrarOBD2_TipoDeteccion();
    void escribir_MostrarMensaje_AvisoInfoOnline(const QString& mostrar);
    QString leer_AvisoInfoOnline();
    void escribir_TasaAutoOrdenRep(int32_t tiempoAuto);
    int32_t leer_TasaAutoOrdenRep();
    void escribir_IncluirCosteOrdenRep(int32_t tiempoAuto);
    int32_t leer_IncluirCosteOrdenRep();

    // Section 10: temporary VCI identity.
    void escribir_Temp_PN(const QString& PN);
    QString leer_Temp_PN();
    void escribir_Temp_FW(const QString& FW);
    QString leer_Temp_FW();
    void escribir_Temp_SN(const QString& SN);
    QString leer_Temp_SN();

    // Section 11: workshop company data.
    void escribir_NombreEmpresa(const QString& nombre);
    QString leer_NombreEmpresa();
    void escribir_DireccionEmpresa(const QString& direccion);
    QString leer_DireccionEmpresa();
    void escribir_CIFEmpresa(const QString& CIF);
    QString leer_CIFEmpresa();
    void escribir_TelefonoEmpresa(const QString& telefono);
    QString leer_TelefonoEmpresa();
    void escribir_LogoEmpresa(const QString& logo);
    QString leer_LogoEmpresa();
    void escribir_TasaEmpresa(double tasa);
    double leer_TasaEmpresa();
    void escribir_MonedaEmpresa(const QString& moneda);
    QString leer_MonedaEmpresa();
    void escribir_ImpuestosEmpresa(double impuestos);
    double leer_ImpuestosEmpresa();

    // Section 12: unit per unit group.
    void escribir_GrupoUnidad(int32_t idGrupo, int32_t idUnidad);
    int32_t leer_GrupoUnidad(int32_t idGrupo);
    // Ids of the groups that have a key, in file order (then "18" while that group is kept in memory).
    QStringList leer_GruposUnidad();

    // Section 14: feedback contact.
    void escribir_NombreContactoFeedback(const QString& nombre);
    QString leer_NombreContactoFeedback();
    void escribir_EmailContactoFeedback(const QString& email);
    QString leer_EmailContactoFeedback();
    void escribir_TlfnContactoFeedback(const QString& tlfn);
    QString leer_TlfnContactoFeedback();
    void escribir_EnvioPersonalizado(bool envio);
    bool leer_EnvioPersonalizado();
    void escribir_CuentasPara(const QString& para);
    QString leer_CuentasPara();
    void escribir_CuentasCC(const QString& cc);
    QString leer_CuentasCC();

    // Text forms of the values (before enciphering).
    static QString textoBooleano(bool valor);

    // Which cipher a stored value uses; sections 11 and 12 are read in either.
    enum class Cifra { CFG, BBDD, DosFormas };
    // One key of the file by its plain numbers: "CFG_S<seccion>.<numero>".
    struct Clave {
        int32_t seccion;
        int32_t numero;
        Cifra cifra;
    };

private:
    IniFile& fichero() const;
    QString seccionCifrada(const Clave& clave) const;
    QString claveCifrada(const Clave& clave) const;

    // A write or removal not yet stored (valor empty: the key is removed).
    struct Pendiente {
        QString seccion; // enciphered names, as in the file
        QString clave;
        std::optional<QString> valor;
        QString nombre; // plain name "CFG_S<n>.<m>", for messages
    };
    const Pendiente* pendiente(const QString& seccion, const QString& clave) const;
    static void quitar(std::vector<Pendiente>& lista, const QString& seccion, const QString& clave);
    // The stored (enciphered) text of the key, held writes first; throws when there is no file.
    QString leerAlmacenado(const Clave& clave) const;
    void borrarClave(const Clave& clave);
    // Stores a reader's fallback; when the file refuses it, keeps it in memory for this session and says
    // so once in the log. Throws only when there is no file at all.
    void guardarRespaldo(const Clave& clave, const QString& texto);
    void escribirTexto(const Clave& clave, const QString& texto);
    void escribirEntero(const Clave& clave, int32_t valor);
    void escribirBooleano(const Clave& clave, bool valor);
    // The deciphered stored text; throws when there is no file.
    QString leerTexto(const Clave& clave) const;
    QString leerTextoVacioEnFallo(const Clave& clave) const;
    QString leerTextoConRespaldo(const Clave& clave, const QString& respaldo);
    int32_t leerEntero(const Clave& clave, int32_t respaldo) const;
    int32_t leerEnteroConRespaldo(const Clave& clave, int32_t respaldo);
    int32_t leerEnteroLaxo(const Clave& clave) const;
    bool leerBooleanoConRespaldo(const Clave& clave, bool respaldo);
    double leerReal(const Clave& clave) const;

    QString pathCFG_;
    QString nombreCFG_;
    IniFilePtr ficheroCFG_;
    bool guardarGrupo18EnCFG_ = false;
    int32_t idUnidad18_ = 0;
    ICifradoCFGPtr cifrado_;
    std::function<int32_t()> fuenteConfiguracionUnidades_;
    bool retener_ = false;
    std::vector<Pendiente> retenidas_;
    std::vector<Pendiente> memoria_;
    bool avisoMemoriaDado_ = false;
};

using TGestionCFGPtr = std::shared_ptr<TGestionCFG>;

// The settings file of the running control: the start-up installs it; nullptr before that.
TGestionCFGPtr gestionCFG();
void establecerGestionCFG(TGestionCFGPtr gestion);

} // namespace korvex
