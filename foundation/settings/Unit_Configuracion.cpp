/*
 * Holds the settings of the running program in one hub object and passes reads and writes on to
 * the settings file, the download-state file, the template and the reference database. The
 * start-up hands in the settings file and the template and chooses a reference database before
 * cargarConfiguracion runs, because that load needs all three. The load settles the language
 * first, since the control texts are fetched with idIdioma_, and builds the device record before
 * its MAC is set. Some values are held in members and written to file by a separate guardar call,
 * while others go straight to the file each time. Accessors throw EKorvex when the settings file
 * or the template they need is absent; the language and term methods treat an absent template as
 * having no sub-languages or terms.
 */
#include "foundation/settings/Unit_Configuracion.h"

#include "foundation/log/FicheroLog.h"
#include "foundation/utils/FicheroRegular.h"

#include "foundation/settings/AppControlDAO.h"
#include "foundation/settings/ConfiguracionDAO.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/records/DatosEmpresa.h"
#include "foundation/types/EKorvex.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/database/GestionDM.h"
#include "foundation/settings/Termino.h"
#include "foundation/records/Usuario.h"
#include "foundation/template/gXML.h"
#include "foundation/utils/InterfazWidgets.h"

#include <QFile>
#include <QFileInfo>

namespace korvex {

namespace {

// Returns a reference to the pointer itself, so that installing, reading and clearing the hub all
// work on the same variable.
TConfiguracion*& hubInstalado()
{
    static TConfiguracion* hub = nullptr;
    return hub;
}

// Accepts decimal text with blanks around it: " 3 " gives 3, while "", "3a" and numbers beyond 32
// bits give false. On false *valor is left as it was, so callers may preset a default.
bool aEnteroConfiguracion(const QString& texto, int32_t* valor)
{
    bool ok = false;
    const int32_t v = texto.trimmed().toInt(&ok);
    if (ok)
        *valor = v;
    return ok;
}

// Upper case by the plain ASCII rule only: accented and other letters stay as they are.
QString mayusculasAscii(const QString& texto)
{
    // The length never changes, one unit in and one unit out, which lets reemplazarTerminos use a
    // position found in the upper-cased copy to cut the original text.
    QString r = texto;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(static_cast<char16_t>(u - 32));
    }
    return r;
}

} // namespace

// Both lists start empty rather than null, so the language search can walk and fill listaIdiomas_
// without a null test.
TConfiguracion::TConfiguracion(const QString& pathAplicacion)
    : path_(pathAplicacion), controlesEspecificos_(std::make_shared<TLista>()),
      listaIdiomas_(std::make_shared<TLista>())
{
}

TConfiguracion::~TConfiguracion()
{
    // Clears the pointer only when it still refers to this object; a hub destroyed after another
    // was installed must not remove its successor.
    if (hubInstalado() == this)
        hubInstalado() = nullptr;
}

TConfiguracion* TConfiguracion::instancia()
{
    // Null until setInstancia has been called, and again after the installed hub is destroyed.
    return hubInstalado();
}

void TConfiguracion::setInstancia(TConfiguracion* configuracion)
{
    hubInstalado() = configuracion;
}

TGestionCFG& TConfiguracion::cfg() const
{
    if (!cfg_)
        throw EKorvex("The settings file has not been opened");
    return *cfg_;
}

TGestionCFG& TConfiguracion::cfgDescarga()
{
    if (!cfgDescarga_) {
        // The name is appended directly, so path_ must end with a separator; leerIdiomaInstalacion
        // relies on the same.
        const QString ruta = path_ + QLatin1String(kFicheroDescarga);
        if (!QFileInfo::exists(ruta)) {
            // Creates the file empty when it is missing. The QFile closes at the end of this
            // block, before TGestionCFG opens the same path.
            QFile nuevo(ruta);
            if (!nuevo.open(QIODevice::WriteOnly))
                throw EKorvex(QStringLiteral("The download-state file %1 cannot be created").arg(ruta));
        }
        auto fichero = std::make_unique<TGestionCFG>(path_, QLatin1String(kFicheroDescarga), false);
        if (!fichero->ficheroCFG())
            throw EKorvex(QStringLiteral("The download-state file %1 cannot be opened").arg(ruta));
        // Kept only once the file is known to be open. After a failure cfgDescarga_ stays null,
        // and the next call tries again from the start.
        cfgDescarga_ = std::move(fichero);
    }
    return *cfgDescarga_;
}

int32_t TConfiguracion::getEstadoDescarga()
{
    return cfgDescarga().leer_EstadoDescarga();
}

void TConfiguracion::guardar_EstadoDescarga(int32_t estado)
{
    cfgDescarga().escribir_EstadoDescarga(estado);
}

void TConfiguracion::guardarVersionDescarga()
{
    // Writes the held version, so setVersionDescarga has to come first.
    cfgDescarga().escribir_VersionDescarga(versionDescarga_);
}

void TConfiguracion::cargarComprobacionNuevaVersion()
{
    // The two values come from different files: the flag from the settings file, the version from
    // the download-state file, which is created here if it does not exist yet.
    existeNuevaVersion_ = cfg().leer_ExisteNuevaVersion();
    versionDescarga_ = cfgDescarga().leer_VersionDescarga();
}

TgXML& TConfiguracion::xml() const
{
    // A template reader without a parsed template counts as not loaded, so callers can use
    // getPlantillaXML() on the result without a null test.
    if (!xml_ || !xml_->getPlantillaXML())
        throw EKorvex("The application template has not been loaded");
    return *xml_;
}

TDataModule_BD& TConfiguracion::bd() const
{
    // Uses the module handed in by setDataModule, else the globally installed one.
    return bd_ ? *bd_ : TDataModule_BD::instalado();
}

// ---------------------------------------------------------------------------------------------------
// Start

void TConfiguracion::setVariableEntorno(const QString& path)
{
    // The path must bring its own trailing separator: "/opt/app/" gives "/opt/app/SYS_SGL/".
    carpetaRuntime_ = path + QLatin1String(kCarpetaRuntime) + QLatin1Char('/');
}

// Works in three passes: choose a file, collect the languages of all files, reopen the chosen one.
// With file 1 holding languages 1 and 2, file 2 holding 3, and 3 wanted, idBBBDD_ becomes 2, the
// list holds 1, 2 and 3, and the result is 1. When no language is wanted, file 1 is chosen but the
// result stays -1.
int32_t TConfiguracion::buscarBaseDeDatosConfiguracion(const QString& path, const QString& name,
                                                       int32_t languageSel)
{
    int32_t resultado = -1;
    TDataModule_BD& modulo = bd();
    const auto fichero = [&](int32_t n) { return name + QString::number(n); };
    // Files are numbered from 1 without gaps: both loops stop at the first number that is no
    // regular file, so with 1, 2 and 4 present file 4 is not looked at.
    const auto existe = [&](int32_t n) { return QFileInfo(path + fichero(n)).isFile(); };
    try {
        // Drops whatever connection is open, because the passes below connect one file after
        // another through the same module.
        modulo.cerrar_ConexionBD();
        int32_t L = languageSel;
        // An explicit language wins over the stored one. Without a settings file the search runs
        // as if no language had been chosen.
        if (L == -1)
            L = cfg_ ? cfg_->leer_Idioma() : -1;

        bool elegido = false;
        for (int32_t n = 1; existe(n) && !elegido; ++n) {
            modulo.crear_ConexionBD(path, fichero(n));
            // With no wanted language the first file is taken, and its first language becomes L,
            // the language handed to obtenerIdiomas below.
            if (L == -1) {
                idBBBDD_ = n;
                elegido = true;
                L = TConfiguracionDAO::obtenerPrimerIdioma();
            } else if (TConfiguracionDAO::existeIdioma(L)) {
                idBBBDD_ = n;
                elegido = true;
                resultado = 1;
            }
            // Closed after each probe, also for the chosen file; it is connected again only after
            // the language list is complete.
            modulo.cerrar_ConexionBD();
        }
        // No file holds the wanted language, so file 1 and its first language are the fallback,
        // and the result remains -1.
        if (!elegido) {
            modulo.crear_ConexionBD(path, fichero(1));
            idBBBDD_ = 1;
            L = TConfiguracionDAO::obtenerPrimerIdioma();
            modulo.cerrar_ConexionBD();
        }

        for (int32_t n = 1; existe(n); ++n) {
            modulo.crear_ConexionBD(path, fichero(n));
            const TListaPtr idiomas = TConfiguracionDAO::obtenerIdiomas(L);
            modulo.cerrar_ConexionBD();
            for (const TLista::Entrada& e : idiomas->entradas()) {
                const auto idioma = std::static_pointer_cast<TIdioma>(e.objeto);
                // A language found in several files is listed once, by id, and the entry of the
                // lowest-numbered file is kept. The list is not cleared first, so a repeated
                // search adds only ids that are new.
                bool presente = false;
                for (const TLista::Entrada& ya : listaIdiomas_->entradas())
                    presente =
                        presente || std::static_pointer_cast<TIdioma>(ya.objeto)->getId() == idioma->getId();
                if (!presente)
                    listaIdiomas_->setElemento(idioma);
            }
        }

        // This connection is left open on purpose: the later lookups of languages, texts and
        // hardware families read from it.
        modulo.crear_ConexionBD(path, fichero(idBBBDD_));
    } catch (...) {
        // A file that cannot be connected or read ends the search with what was found so far.
    }
    return resultado;
}

void TConfiguracion::cargarConfiguracion()
{
    // Fetched before any step, so a hub without a settings file throws before anything has been
    // changed.
    TGestionCFG& c = cfg();
    // 1 to 3: language, control texts, the main form's texts.
    cargarIdioma();
    // Needs idIdioma_ from the step above and disGrafico_, which the load does not read and which
    // must therefore be set beforehand.
    cargarControlesEspecificos();
    if (interfazWidgets().textosFormularioPrincipal)
        interfazWidgets().textosFormularioPrincipal(*this);
    // 4 to 7: ports, channel, device record.
    puerto_ = c.leer_Puerto();
    puertoToshiba_ = c.leer_PuertoToshiba();
    int32_t canal = 0;
    // A channel that is no number ends the whole load with an exception, unlike the sort order
    // below, which falls back to 1.
    if (!aEnteroConfiguracion(c.leer_Modo(), &canal))
        throw EKorvex(QStringLiteral("The stored communication channel is not a number"));
    canalCOM_ = canal;
    cargarDispositivo();
    // Must follow cargarDispositivo, which replaces the record; a MAC set earlier would be lost
    // with the old one.
    dispositivo_->setMAC(c.leer_MAC_Dispositivo());
    // 8
    try {
        int32_t orden = 1;
        // Text that is no number gives order 1. Should the read itself throw, the handler turns a
        // still unset 0 into 1 and keeps an order that was already loaded.
        ordenacion_ = aEnteroConfiguracion(c.leer_Ordenacion(), &orden) ? orden : 1;
        visualizacionAcciones_ = c.leer_visualizacionAcciones();
        visualizacionGrafica_ = c.leer_visualizacionGrafica();
        VINEU_ = c.leer_VINEU();
    } catch (...) {
        if (ordenacion_ == 0)
            ordenacion_ = 1;
    }
    // 9
    generacionInformes_ = c.leer_GeneracionInformes();
    incluirCliente_ = c.leer_IncluirCliente();
    incluirCoste_ = c.leer_IncluirCoste();
    tiempoAuto_ = c.leer_TiempoAuto();
    tasaAuto_ = c.leer_TasaAuto();
    // 10
    try {
        // These three reads are guarded one by one, so that a failure in one sets only its own
        // value to 0 and the load goes on.
        incluirClienteMant_ = c.leer_IncluirClienteMant();
    } catch (...) {
        incluirClienteMant_ = 0;
    }
    try {
        asignClienteParam_ = c.leer_AsignClienteFicheroParametros();
    } catch (...) {
        asignClienteParam_ = 0;
    }
    try {
        incluirClienteTReparacion_ = c.leer_IncluirClienteTReparacion();
    } catch (...) {
        incluirClienteTReparacion_ = 0;
    }
    // 11 to 14
    idRedActual_ = TGestionDM::leerIdRed();
    GCU_ = c.leer_GCU();
    try {
        // Guarded because the version comes from the database: a failed query leaves -1, the same
        // value as a version text that is no number.
        guardarVersionProducto();
    } catch (...) {
        versionProducto_ = -1;
    }
    try {
        tasaAutoOrdenRep_ = c.leer_TasaAutoOrdenRep();
        incluirCosteOrdenRep_ = c.leer_IncluirCosteOrdenRep();
    } catch (...) {
        tasaAutoOrdenRep_ = 0;
    }
}

void TConfiguracion::guardarVersionProducto()
{
    int32_t v = 0;
    versionProducto_ = aEnteroConfiguracion(TConfiguracionDAO::obtenerVersionProducto(), &v) ? v : -1;
}

// ---------------------------------------------------------------------------------------------------
// Held values that touch the settings file or the user database

void TConfiguracion::setPuertoToshiba(int32_t puertoToshiba)
{
    // The held value changes before the write, so it keeps the new port even if the settings file
    // throws.
    puertoToshiba_ = puertoToshiba;
    cfg().escribir_PuertoToshiba(puertoToshiba);
}

int32_t TConfiguracion::setIdRedActual(int32_t id)
{
    // The database write comes first. On any answer other than 1 the held id stays as it was and
    // the caller gets that answer.
    const int32_t r = TGestionDM::escribirIdRed(id);
    if (r == 1)
        idRedActual_ = id;
    return r;
}

int32_t TConfiguracion::setIdRedActualTemp(int32_t id)
{
    // Writes to the temporary database but updates the same idRedActual_ as setIdRedActual, so
    // getIdRedActual does not tell which of the two was written last.
    const int32_t r = TGestionDM::escribirIdRedTemp(id);
    if (r == 1)
        idRedActual_ = id;
    return r;
}

void TConfiguracion::guardarGCU(bool activar)
{
    cfg().escribir_GCU(activar);
    // Read back instead of copied from the argument, so the held flag is what the settings file
    // reports after the write.
    GCU_ = cfg().leer_GCU();
}

bool TConfiguracion::esAdministrador() const
{
    // False with no user stored. Both ids must be 0 here; esNoIdentificado differs only in asking
    // for role 2, so a user is never both.
    return usuario_ && usuario_->getIdHZT() == 0 && usuario_->getIdRol() == 0;
}

bool TConfiguracion::esNoIdentificado() const
{
    return usuario_ && usuario_->getIdHZT() == 0 && usuario_->getIdRol() == 2;
}

void TConfiguracion::guardarPuerto(const QByteArray& puerto)
{
    // Writes the file only. The held port changes through setPuerto, so a caller wanting both must
    // call both; the other guardar methods that take a value for a held setting work the same way,
    // except guardarGCU.
    cfg().escribir_Puerto(puerto);
}
void TConfiguracion::guardarCanalCOM(int32_t canalCOM)
{
    // Stored as decimal text, the form that cargarConfiguracion and getCanalComunicacion_CFG turn
    // back into a number.
    cfg().escribir_Modo(QString::number(canalCOM));
}
void TConfiguracion::guardarMAC_Dispositivo(const QString& MAC)
{
    cfg().escribir_MAC_Dispositivo(MAC);
}
void TConfiguracion::guardarOrdenacion(int32_t orden)
{
    cfg().escribir_Ordenacion(QString::number(orden));
}
void TConfiguracion::guardarVisualizacionAcciones(int32_t v)
{
    cfg().escribir_visualizacionAcciones(v);
}
void TConfiguracion::guardarVisualizacionGrafica(const QString& v)
{
    cfg().escribir_visualizacionGrafica(v);
}
void TConfiguracion::guardarGeneracionInformes(bool v)
{
    cfg().escribir_GeneracionInformes(v);
}
void TConfiguracion::guardarIncluirCliente(int32_t v)
{
    cfg().escribir_IncluirCliente(v);
}
void TConfiguracion::guardarIncluirCoste(int32_t v)
{
    cfg().escribir_IncluirCoste(v);
}
void TConfiguracion::guardarIncluirCosteOrdenRep(int32_t v)
{
    cfg().escribir_IncluirCosteOrdenRep(v);
}
void TConfiguracion::guardarTiempoAuto(int32_t v)
{
    cfg().escribir_TiempoAuto(v);
}
void TConfiguracion::guardarTasaAuto(int32_t v)
{
    cfg().escribir_TasaAuto(v);
}
void TConfiguracion::guardarTasaAutoOrdenRep(int32_t v)
{
    cfg().escribir_TasaAutoOrdenRep(v);
}
void TConfiguracion::guardarVINEU(bool v)
{
    cfg().escribir_VINEU(v);
}
void TConfiguracion::guardarIncluirClienteMant()
{
    // Takes no argument and saves the held value, so the matching setter must run first. The same
    // goes for the next three methods.
    cfg().escribir_IncluirClienteMant(incluirClienteMant_);
}
void TConfiguracion::guardarIncluirClienteTReparacion()
{
    cfg().escribir_IncluirClienteTReparacion(incluirClienteTReparacion_);
}
void TConfiguracion::guardarAsignClienteFicheroParam()
{
    cfg().escribir_AsignClienteFicheroParametros(asignClienteParam_);
}
void TConfiguracion::guardarExisteNuevaVersion()
{
    cfg().escribir_ExisteNuevaVersion(existeNuevaVersion_);
}
void TConfiguracion::guardarMostrarMensaje_GrupoMedidas(const QString& mostrar)
{
    cfg().escribir_MostrarMensaje_GrupoMedidas(mostrar);
}
QString TConfiguracion::obtenerMostrarMensaje_GrupoMedidas()
{
    // Not held in memory: each call asks the settings file, so a saved change needs no reload. The
    // paired accessors below follow the same pattern.
    return cfg().leer_MostrarMensaje_GrupoMedidas();
}
void TConfiguracion::guardarMostrarMensaje_VehicleConfiguration(const QString& mostrar)
{
    cfg().escribir_MostrarMensaje_VehicleConfiguration(mostrar);
}
QString TConfiguracion::obtenerMostrarMensaje_VehicleConfiguration()
{
    return cfg().leer_MostrarMensaje_VehicleConfiguration();
}
void TConfiguracion::guardarHZTSynchro(bool v)
{
    cfg().escribir_HZTSynchro(v);
}
bool TConfiguracion::obtenerHZTSynchro()
{
    return cfg().leer_HZTSynchro();
}
void TConfiguracion::guardarMantenerModoDemo(int32_t v)
{
    cfg().escribir_MantenerModoDemo(v);
}
int32_t TConfiguracion::getMantenerModoDemo()
{
    return cfg().leer_MantenerModoDemo();
}
void TConfiguracion::guardarMensajeModoExpertoModf(int32_t v)
{
    cfg().escribir_MensajeModoExpertoModf(v);
}
int32_t TConfiguracion::obtenerMensajeModoExpertoModf()
{
    return cfg().leer_MensajeModoExpertoModf();
}
void TConfiguracion::guardarMensajeModExpUsuario(bool v)
{
    cfg().escribir_MensajeModExpUsuario(v);
}
bool TConfiguracion::obtenerMensajeModExpUsuario()
{
    return cfg().leer_MensajeModExpUsuario();
}
void TConfiguracion::guardarCheckQuorvinFeedback(int32_t v)
{
    cfg().escribir_mostrarCheckQuorvinFeedback(v);
}
int32_t TConfiguracion::obtenerCheckQuorvinFeedback()
{
    return cfg().leer_mostrarCheckQuorvinFeedback();
}
void TConfiguracion::guardarMostrarMensajeBluetooth(const QString& v)
{
    cfg().escribir_MostrarMensajeBluetooth(v);
}
QString TConfiguracion::obtenerMostrarMensajeBluetooth()
{
    return cfg().leer_MostrarMensajeBluetooth();
}
void TConfiguracion::guardarMostrarMensaje_ModulosInfoOnline(bool v)
{
    cfg().escribir_MostrarMensaje_ModulosInfoOnline(v);
}
bool TConfiguracion::obtenerMostrarMensaje_ModulosInfoOnline()
{
    return cfg().leer_ModulosInfoOnline();
}
void TConfiguracion::guardarSistemaUnidadesMedidas(int32_t v)
{
    cfg().escribir_SistemaUnidadesMedidas(v);
}
int32_t TConfiguracion::getSistemaUnidadesMedidas()
{
    return cfg().leer_SistemaUnidadesMedidas();
}
void TConfiguracion::guardarMostrarOpcionesDatosTecnicos(int32_t v)
{
    cfg().escribir_MostrarOpcionesDatosTecnicos(v);
}
int32_t TConfiguracion::getMostrarOpcionesDatosTecnicos()
{
    return cfg().leer_MostrarOpcionesDatosTecnicos();
}
void TConfiguracion::guardarMostrarOpcVSS(bool v)
{
    cfg().escribir_MostrarOpcVSS(v);
}
bool TConfiguracion::getMostrarOpcVSS()
{
    return cfg().leer_MostrarOpcVSS();
}
void TConfiguracion::guardarOpcVSS(int32_t v)
{
    cfg().escribir_OpcVSS(v);
}
int32_t TConfiguracion::getOpcVSS()
{
    return cfg().leer_OpcVSS();
}
void TConfiguracion::guardarMostrarOpcOBD2(bool v)
{
    cfg().escribir_MostrarOpcOBD2(v);
}
bool TConfiguracion::getMostrarOpcOBD2()
{
    return cfg().leer_MostrarOpcOBD2();
}
void TConfiguracion::guardarOpcOBD2(int32_t v)
{
    cfg().escribir_OpcOBD2(v);
}
int32_t TConfiguracion::getOpcOBD2()
{
    return cfg().leer_OpcOBD2();
}
void TConfiguracion::guardarOBD2_TipoDeteccion(int32_t v)
{
    cfg().escribir_OBD2_TipoDeteccion(v);
}
int32_t TConfiguracion::getOBD2_TipoDeteccion()
{
    return cfg().leer_OBD2_TipoDeteccion();
}
void TConfiguracion::guardarMostrarOBD2_TipoDeteccion(bool v)
{
    cfg().escribir_MostrarOBD2_TipoDeteccion(v);
}
bool TConfiguracion::getMostrarOBD2_TipoDeteccion()
{
    return cfg().leer_MostrarOBD2_TipoDeteccion();
}
void TConfiguracion::guardarDeshabilitarGCU(bool v)
{
    cfg().escribir_DeshabilitarGCU(v);
}
bool TConfiguracion::getDeshabilitarGCU()
{
    return cfg().leer_DeshabilitarGCU();
}
void TConfiguracion::guardarMostrarEnlaceSinIdentif(bool v)
{
    cfg().escribir_mostrarEnlaceSinIdentif(v);
}
bool TConfiguracion::getMostrarEnlaceSinIdentif()
{
    return cfg().leer_mostrarEnlaceSinIdentif();
}
void TConfiguracion::setNombreContactoFeedback(const QString& v)
{
    cfg().escribir_NombreContactoFeedback(v);
}
QString TConfiguracion::getNombreContactoFeedback()
{
    return cfg().leer_NombreContactoFeedback();
}
void TConfiguracion::setEmailContactoFeedback(const QString& v)
{
    cfg().escribir_EmailContactoFeedback(v);
}
QString TConfiguracion::getEmailContactoFeedback()
{
    return cfg().leer_EmailContactoFeedback();
}
void TConfiguracion::setTlfnContactoFeedback(const QString& v)
{
    cfg().escribir_TlfnContactoFeedback(v);
}
QString TConfiguracion::getTlfnContactoFeedback()
{
    return cfg().leer_TlfnContactoFeedback();
}
void TConfiguracion::setEnvioPersonalizado(bool v)
{
    cfg().escribir_EnvioPersonalizado(v);
}
bool TConfiguracion::getEnvioPersonalizado()
{
    return cfg().leer_EnvioPersonalizado();
}
void TConfiguracion::setCuentasPara(const QString& v)
{
    cfg().escribir_CuentasPara(v);
}
QString TConfiguracion::getCuentasPara()
{
    return cfg().leer_CuentasPara();
}
void TConfiguracion::setCuentasCC(const QString& v)
{
    cfg().escribir_CuentasCC(v);
}
QString TConfiguracion::getCuentasCC()
{
    return cfg().leer_CuentasCC();
}
void TConfiguracion::guardarModoDemo(int32_t estado)
{
    cfg().escribir_ModoDemo(estado);
}
int32_t TConfiguracion::obtenerModoDemo()
{
    return cfg().leer_ModoDemo();
}
int32_t TConfiguracion::obtenerIdioma()
{
    // The stored language, which can differ from getIdioma(): guardarIdioma changes only the
    // stored one, setIdioma only the held one.
    return cfg().leer_Idioma();
}

uint8_t TConfiguracion::getCanalComunicacion_CFG()
{
    int32_t canal = 0;
    // Reads the stored channel rather than the held one and throws if it is no number. Only the
    // low byte is returned, so a stored 258 would give 2.
    if (!aEnteroConfiguracion(cfg().leer_Modo(), &canal))
        throw EKorvex(QStringLiteral("The stored communication channel is not a number"));
    return static_cast<uint8_t>(canal & 0xFF);
}

QByteArray TConfiguracion::getDireccionMAC_CFG()
{
    return cfg().leer_MAC_Dispositivo().toLatin1();
}

TDatosEmpresaPtr TConfiguracion::obtenerDatosEmpresaCFG()
{
    TGestionCFG& c = cfg();
    // The constructor arguments are positional; the empty strings fill fields that are not read
    // from the settings file here, and must stay in place to keep address and CIF in their
    // positions.
    auto datos = std::make_shared<TDatosEmpresa>(c.leer_NombreEmpresa(), c.leer_TelefonoEmpresa(), QString(),
                                                 QString(), c.leer_DireccionEmpresa(), QString(), QString(),
                                                 QString(), c.leer_CIFEmpresa());
    datos->setNombreLogo(c.leer_LogoEmpresa());
    datos->setTasa(c.leer_TasaEmpresa());
    datos->setMoneda(c.leer_MonedaEmpresa());
    datos->setImpuestos(c.leer_ImpuestosEmpresa());
    return datos;
}

// ---------------------------------------------------------------------------------------------------
// Template, channel and device

TPlantillaXMLPtr TConfiguracion::getPlantillaXML() const
{
    // Goes through xml(), so without a loaded template this and the two methods below throw
    // instead of working on a null pointer.
    return xml().getPlantillaXML();
}

TInforAplicacion TConfiguracion::obtenerInforAplicacion() const
{
    return getPlantillaXML()->getInforAplicacion();
}

void TConfiguracion::establecerProyectoSetup(int32_t n)
{
    getPlantillaXML()->establecerProyectoSetup(n);
}

QString TConfiguracion::obtenerNombreModoComunicacion(bool informacionAmpliada) const
{
    // The extended form matters only for channels 1 and 2. With port "COM3", channel 1 reads
    // "RS-232 COM3" when extended and "RS-232" otherwise. An unlisted channel gives an empty name.
    switch (canalCOM_) {
    case 1:
        return informacionAmpliada ? QStringLiteral("RS-232 ") + QString::fromLatin1(puerto_)
                                   : QStringLiteral("RS-232");
    case 2:
        return informacionAmpliada ? QStringLiteral("BLUETOOTH API -> NOT FOUND ")
                                   : QStringLiteral("BLUETOOTH");
    case 3:
        return QStringLiteral("USB");
    case 4:
        return QStringLiteral("Quorvin Internal Bluetooth");
    case 5:
        return QStringLiteral("Quorvin USB Bluetooth");
    default:
        return QString();
    }
}

void TConfiguracion::cargarDispositivo()
{
    TGestionCFG& c = cfg();
    const QString PN = c.leer_PN();
    const QString FW = c.leer_FW();
    const QString SN = c.leer_SN();
    const QString FWARM = c.leer_FWARM();
    const QString FWChipBT = c.leer_FWChipBT();
    auto dispositivo = std::make_shared<TDispositivo>(PN, FW, SN);
    const TInforAplicacion info = obtenerInforAplicacion();
    // These two versions come from the template, whereas FW and FWARM were read from the settings
    // file; the record carries both sets side by side.
    dispositivo->setVersion_FW_Fujitsu(info.Version_FW_Fujitsu);
    dispositivo->setVersion_FW_ARM(info.Version_FW_ARM);
    // The three family lookups go by the serial number and read the reference database, which must
    // be connected by now.
    dispositivo->setVersionHardware(TConfiguracionDAO::obtenerFamiliaHW(SN));
    dispositivo->setIdFamiliaJ(TConfiguracionDAO::obtenerIdFamiliaHW(SN));
    dispositivo->setNombreFamiliaJ(TConfiguracionDAO::obtenerNombreFamiliaHW(SN));
    dispositivo->setFW_ARM(FWARM);
    dispositivo->setFW_ChipBluetooth(FWChipBT);
    // Assigned last, so an exception in any step above leaves the former device record in place.
    dispositivo_ = dispositivo;
}

// ---------------------------------------------------------------------------------------------------
// Languages

int32_t TConfiguracion::leerIdiomaInstalacion()
{
    const QString fichero = path_ + QStringLiteral("ltem.txt");
    // No file is the ordinary case after the first start; -1 makes cargarIdioma go on to the
    // stored language.
    if (!QFileInfo::exists(fichero))
        return -1;
    QFile f;
    QString error;
    if (!abrirFicheroRegular(f, fichero, error)) {
        // Not the installer's file (a FIFO, a folder): left where it is, never read.
        escribirLog(QStringLiteral("ERROR --> %1; not opened").arg(error));
        return -1;
    }
    int32_t resultado = -1;
    // The installer writes a few characters; more than that is not a language id.
    const QByteArray contenido = f.read(256);
    f.close();
    int32_t v = 0;
    if (aEnteroConfiguracion(QString::fromLatin1(contenido).trimmed(), &v))
        resultado = v;
    // Removed after one reading, even when its content was no number, so that the installer's
    // choice cannot override a language the user picks later.
    QFile::remove(fichero);
    return resultado;
}

void TConfiguracion::almacenarIdioma(int32_t idioma, int32_t subIdioma)
{
    // The two values form a pair: the language of the reference database and the template's
    // sub-language of it, or -1 for none. Writing both together keeps an old sub-language from
    // staying beside a new parent.
    cfg().escribir_Idioma(idioma);
    cfg().escribir_SubIdioma(subIdioma);
}

void TConfiguracion::cargarTerminosDe(int32_t idioma)
{
    // Quietly does nothing without a template, so choosing a language does not depend on one being
    // loaded.
    if (xml_ && xml_->getPlantillaXML())
        xml_->cargarTerminos(idioma);
}

// True when the template has a language entry with this id whose parent is a language of the reference
// database; the parent is handed back.
bool TConfiguracion::idiomaPadreValido(int32_t idioma, int32_t* padre)
{
    // On false *padre is not written, so callers read it only after true. The -1 test keeps "no
    // language" from being looked up as an id.
    if (idioma == -1 || !xml_ || !xml_->getPlantillaXML())
        return false;
    const TIdiomaPtr entrada = xml_->getPlantillaXML()->obtenerIdioma(idioma);
    if (!entrada || !TConfiguracionDAO::existeIdioma(entrada->getIdIdiomaPadre()))
        return false;
    *padre = entrada->getIdIdiomaPadre();
    return true;
}

void TConfiguracion::cargarIdioma()
{
    // Candidates in order: installer's id, stored id, first language of the database; the first
    // two are tried as a language and then as a sub-language. If the installer gives 40, unknown
    // to the database but a template entry with parent 3, idIdioma_ becomes 3, the pair 3 and 40
    // is stored and the terms of 40 are loaded. At the next start 3 is found directly and the
    // stored 40 loads the terms again.
    int32_t padre = 0;
    const int32_t L = leerIdiomaInstalacion();
    if (L != -1 && TConfiguracionDAO::existeIdioma(L)) {
        idIdioma_ = L;
        almacenarIdioma(L, -1);
        return;
    }
    if (idiomaPadreValido(L, &padre)) {
        idIdioma_ = padre;
        almacenarIdioma(padre, L);
        cargarTerminosDe(L);
        return;
    }
    const int32_t C = cfg().leer_Idioma();
    if (C != -1 && TConfiguracionDAO::existeIdioma(C)) {
        idIdioma_ = C;
        // The stored language is a plain one here, so the pair is already in order and needs no
        // rewriting; only the terms of its sub-language have to be loaded.
        cargarTerminosDe(cfg().leer_SubIdioma());
        return;
    }
    // Handles a sub-language id stored in the language's place: it is split into parent and
    // sub-language and written back as a proper pair.
    if (idiomaPadreValido(C, &padre)) {
        idIdioma_ = padre;
        almacenarIdioma(padre, C);
        cargarTerminosDe(C);
        return;
    }
    idIdioma_ = TConfiguracionDAO::obtenerPrimerIdioma();
    almacenarIdioma(idIdioma_, -1);
}

void TConfiguracion::guardarIdioma(int32_t idioma)
{
    int32_t padre = 0;
    // Changes only the stored pair; idIdioma_ and the loaded terms stay as they are until
    // cargarIdioma runs. An id that fails both tests is ignored without notice, and validezIdioma
    // makes the same tests beforehand.
    if (TConfiguracionDAO::existeIdioma(idioma))
        almacenarIdioma(idioma, -1);
    else if (idiomaPadreValido(idioma, &padre))
        almacenarIdioma(padre, idioma);
}

void TConfiguracion::cambiarIdioma(int32_t idioma)
{
    // Takes effect at once but checks nothing, so the id must be a language of the reference
    // database. Control texts already loaded are not refreshed; that takes
    // cargarControlesEspecificos.
    idIdioma_ = idioma;
    almacenarIdioma(idioma, -1);
}

bool TConfiguracion::validezIdioma(int32_t idioma)
{
    int32_t padre = 0;
    return TConfiguracionDAO::existeIdioma(idioma) || idiomaPadreValido(idioma, &padre);
}

QString TConfiguracion::obtenerIdiomaPorId()
{
    return TConfiguracionDAO::obtenerIdiomaPorId(idIdioma_);
}

QString TConfiguracion::obtenerCodigoIdiomaPorId(int32_t /*idIdioma*/)
{
    // Answers for the current language, as the language-id lookup does.
    return TConfiguracionDAO::obtenerCodigoIdiomaPorId(idIdioma_);
}

QString TConfiguracion::obtenerSufijoImagenSubIdioma()
{
    if (!xml_ || !xml_->getPlantillaXML())
        return QString();
    // Uses the stored sub-language, as the hub holds no copy of it. An id without a template entry
    // gives an empty suffix.
    const TIdiomaPtr entrada = xml_->getPlantillaXML()->obtenerIdioma(cfg().leer_SubIdioma());
    return entrada ? entrada->getImagen() : QString();
}

// ---------------------------------------------------------------------------------------------------
// Messages and terms

QString TConfiguracion::obtenerMensaje(const QString& nombreMensaje)
{
    return TAppControlDAO::obtenerTextoMensaje(nombreMensaje, idIdioma_);
}

TListaPtr TConfiguracion::obtenerTerminos() const
{
    if (!xml_ || !xml_->getPlantillaXML())
        return nullptr;
    return xml_->getPlantillaXML()->getListaTerminos();
}

QString TConfiguracion::reemplazarTerminos(const QString& cadena,
                                           const std::vector<std::pair<QString, QString>>& terminos)
{
    QString texto = cadena;
    for (const auto& [termino, traducido] : terminos) {
        // An empty term would be found at position 0 again and again without shortening the rest,
        // and the loop would never end.
        if (termino.isEmpty())
            continue;
        const QString buscado = mayusculasAscii(termino);
        QString prefijo;
        QString resto = texto;
        for (;;) {
            // Search ignores ASCII case only. The replacement goes into prefijo and just the
            // remainder is searched again, so a replacement containing its own term is not
            // expanded twice: with "car" to "car seat", "Car and CAR" becomes "car seat and car
            // seat".
            const qsizetype p = mayusculasAscii(resto).indexOf(buscado);
            if (p < 0)
                break;
            prefijo += resto.left(p) + traducido;
            resto = resto.mid(p + termino.size());
        }
        // The next pair works on this result, so the order of the list counts: "a" to "b" followed
        // by "b" to "c" turns "a" into "c".
        texto = prefijo + resto;
    }
    return texto;
}

QString TConfiguracion::reemplazarTerminosSubIdioma(const QString& cadena) const
{
    const TListaPtr lista = obtenerTerminos();
    // A null list means no template and an empty one no terms; in both cases the text comes back
    // unchanged.
    if (!lista || lista->vacia())
        return cadena;
    std::vector<std::pair<QString, QString>> terminos;
    for (const TLista::Entrada& e : lista->entradas()) {
        // Entries of another class are skipped rather than misread.
        if (const auto t = std::dynamic_pointer_cast<TTermino>(e.objeto))
            terminos.emplace_back(t->getTermino(), t->getTerminoTraducido());
    }
    return reemplazarTerminos(cadena, terminos);
}

// ---------------------------------------------------------------------------------------------------
// Control texts

void TConfiguracion::cargarControlesEspecificos()
{
    // Installs a new list instead of refilling the old one, so anyone still holding the earlier
    // pointer keeps the previous texts. Call it again after changing the language or disGrafico_.
    controlesEspecificos_ = TAppControlDAO::obtenerControles(disGrafico_, idIdioma_);
}

TListaPtr TConfiguracion::obtenerControlesAyudaIcono()
{
    // Queried anew for the current language on each call; the hub keeps no copy of this list.
    return TAppControlDAO::obtenerControlesAyudaIcono(idIdioma_);
}

} // namespace korvex
