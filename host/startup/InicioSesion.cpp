/*
 * Builds a whole session in a fixed order and takes it down again. iniciar hands
 * TInicioConfiguracion a set of hooks, which add the catalogue, technical information,
 * communication and report objects among the foundation's own; afterwards it creates the diagnosis
 * facade, the host adapter and the screens. Objetos holds what was made, and desmontar uses it to
 * clear the global slots before releasing each object. The names of the created classes gather in
 * creados_, and progress lines go to the caller through linea.
 */
#include "host/startup/InicioSesion.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "communication/facade/FComunicacion.h"
#include "communication/wait/GestionEspera.h"
#include "controls/richtext/Unit_FormatoTexto.h"
#include "controls/richtext/Unit_RxFormatoTexto.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "engine/queries/Unit_PasoDataComDAO.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/log/GestionLog.h"
#include "foundation/records/GestionInforme.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/template/gXML.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/EKorvex.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/GestionEspera.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "host/startup/LimpiezaTrazas.h"
#include "mainwindow/services/FormularioConexion.h"
#include "mainwindow/services/VentanaPrincipal.h"
#include "reports/services/GestionInforme.h"
#include "reports/services/InformeGrafica.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/writer/gfXML.h"
#include "techinfo/GestionInformacionTecnica.h"
#include "techinfo/data/Unit_GestionAyuda.h"

namespace korvex {

namespace {

const QString kInfo = QStringLiteral("INFO --> startKorvexTruck: ");

// Turns a missing hub into an exception, so the callers below can use the reference without a null
// test. It is usable only once the foundation has created TConfiguracion.
TConfiguracion& hubInicioSesion()
{
    TConfiguracion* h = TConfiguracion::instancia();
    if (!h)
        throw EKorvex(QStringLiteral("The settings hub has not been created"));
    return *h;
}

} // namespace

// What the start creates beside the foundation's objects, each removed again in reverse order.
struct TInicioSesion::Objetos {
    std::unique_ptr<TRxFormatoTexto> rxFormatoTexto;
    std::unique_ptr<TFormatoTexto> formatoTexto;
    // These flags stand for objects installed by library calls, for which no pointer is held here;
    // desmontar undoes the installation of those whose flag is set.
    bool vinInstalado = false;
    bool seleccionInstalada = false;
    bool personalizados = false;
    TGestionInformacionTecnicaPtr informacionTecnica;
    TDocumentoDAOPtr lectorDocumentos;
    IGestionAyudaPtr ayuda;
    comunicacion::TGestionEsperaPtr esperaComunicacion;
    comunicacion::TFComunicacionPtr comunicacion;
    std::shared_ptr<TGestionInforme> informe;
    std::unique_ptr<TFDiagDATA_COM> diagDataCom;
    TAdaptadorActiveXPtr adaptador;
    std::shared_ptr<TgfXML> escritor;
};

TInicioSesion::TInicioSesion() = default;

TInicioSesion::~TInicioSesion()
{
    // Does nothing when the session was already taken down, since desmontar returns at once
    // without o_.
    desmontar();
}

QString TInicioSesion::nombreBDMant() const
{
    // Follows the flag of the latest iniciar; desmontar does not reset it.
    return nafta_ ? QStringLiteral("x2KorvexNafta") : QStringLiteral("x2Korvex");
}

QStringList TInicioSesion::framesInicio(bool nafta)
{
    // The list order is the order in which iniciar creates the frames. It gives 39 names, or 44
    // with nafta, whose five extra frames go in before TFrame_BasicLiveData so that this one stays
    // last.
    QStringList f{
        "TFrame_SeleccionSistema", "TFrame_Sockets", "TFrame_Safety", "TFrame_SystemData",
        "TFrame_EsquemaElectrico", "TFrame_InfComponente", "TFrame_TechnicalData", "TFrame_Service",
        "TFrame_TipoAccion", "TFrame_Accion", "TFrame_Diagnosis", "TFrame_ConsultarValores",
        "TFrame_Interaccion", "TFrame_Grafica", "TFrame_InteraccionTotal", "TFrame_MenuSeleccion",
        "TFrame_MedidasDinamicas", "TFrame_Ayuda", "TFrame_AyudaError", "TFrame_InfError",
        "TFrame_MenuVariantes", "TFrame_DiagnosisManual", "TFrame_ModelInfo", "TFrame_NotaTecnica",
        "TFrame_SystemOverview", "TFrame_FuncionesAuxiliares", "TFrame_SystemScan", "TFrame_Sintomatologia",
        "TFrame_PasosSintomatologia", "TFrame_ConfiguracionModelo", "TFrame_InfTroubleShooting",
        "TFrame_Motorizaciones", "TFrame_SeleccionModelo", "TFrame_IdentificacionAutomatica",
        "TFrame_MenuVariantesEdicion", "TFrame_SeleccionManualNafta", "TFrame_InfoVSS", "TFrame_ModelosSAE",
    };
    if (nafta)
        f << "TFrame_SeleccionNafta" << "TFrame_VinInfo" << "TFrame_IntroducirVIN" << "TFrame_UltimosVehiculos"
          << "TFrame_Favoritos";
    f << "TFrame_BasicLiveData";
    return f;
}

void TInicioSesion::desmontar()
{
    if (!o_)
        return;
    Objetos& o = *o_;
    // The slot is cleared only if it still holds this session's adapter; one installed by someone
    // else in the meantime is left alone. The communication facade, the XML writer and the help
    // manager are treated the same way.
    if (o.adaptador && adaptadorActiveXHost() == o.adaptador.get())
        establecerAdaptadorActiveXHost(nullptr);
    o.adaptador.reset();
    o.diagDataCom.reset();
    // The report manager sits in two slots, and both must be emptied before the last reference
    // here goes.
    if (o.informe) {
        TGestionInforme::setInstancia(nullptr);
        establecerGestionInforme(nullptr);
    }
    o.informe.reset();
    if (o.comunicacion && comunicacion::fComunicacionClasica() == o.comunicacion)
        comunicacion::establecerFComunicacionClasica(nullptr);
    o.comunicacion.reset();
    if (o.esperaComunicacion)
        comunicacion::establecerEsperaComunicacion(nullptr);
    o.esperaComunicacion.reset();
    // The engine gives up the reader before the manager that supplied it is retired below.
    if (o.lectorDocumentos)
        TPasoDataComDAO::setLectorDocumentos(nullptr);
    o.lectorDocumentos.reset();
    // Set only when this session created the manager; one that existed before the start is neither
    // retired nor uninstalled.
    if (o.informacionTecnica) {
        retirarGestionInformacionTecnica(o.informacionTecnica);
        if (gestionInformacionTecnica() == o.informacionTecnica)
            establecerGestionInformacionTecnica(nullptr);
    }
    o.informacionTecnica.reset();
    if (o.escritor && gfXML() == o.escritor.get())
        establecerGfXML(nullptr);
    o.escritor.reset();
    if (o.ayuda && gestionAyuda() == o.ayuda)
        establecerGestionAyuda(nullptr);
    o.ayuda.reset();
    if (o.personalizados)
        TGestionPersonalizados::registrarServicios(false);
    if (o.seleccionInstalada)
        establecerGestionSeleccion(nullptr);
    if (o.vinInstalado)
        establecerGestionVINDecoder(nullptr);
    o.formatoTexto.reset();
    o.rxFormatoTexto.reset();
    o_.reset();
    // The foundation's objects last: they were created first.
    inicio_.reset();
    // Cleared with the rest, so after a failed start the list of created classes is empty.
    creados_.clear();
}

int32_t TInicioSesion::iniciar(const QString& path, int32_t language, bool nafta, QObject* formulario,
                               const TLinea& linea)
{
    // A second start first ends the running session, so two sets of objects never compete for the
    // global slots.
    desmontar();
    nafta_ = nafta;
    inicio_ = std::make_unique<TInicioConfiguracion>();
    o_ = std::make_unique<Objetos>();
    TInicioConfiguracion& ini = *inicio_;
    Objetos& o = *o_;
    // Appends to creados_ in call order. Several calls below sit behind a test so that only
    // classes which really exist are listed.
    auto creado = [this](const char* clase) { creados_ << QLatin1String(clase); };

    // The hooks capture local names of this function by reference and then move into ini, which
    // outlives the call. They may therefore run only while ini.iniciar is working, not from a
    // later call such as cargarIdiomaInicio.
    TPasosInicio pasos;
    pasos.trasCifrado = [&] {
        if (hayEncriptacion())
            creado("TEncriptacion");
        o.rxFormatoTexto = std::make_unique<TRxFormatoTexto>();
        creado("TRxFormatoTexto");
        o.formatoTexto = std::make_unique<TFormatoTexto>();
        creado("TFormatoTexto");
    };
    pasos.trasFicheroCFG = [&] {
        // What the foundation created between the cipher front end and here, in its order.
        creado("TGestionEspera");
        if (TDataModule_BD::instancia())
            creado("TDataModule_BD");
        if (TConfiguracion::instancia())
            creado("TConfiguracion");
        // Kept in Objetos as well as in the global slot, so that desmontar can tell whether the
        // installed writer is still this one.
        o.escritor = std::make_shared<TgfXML>();
        establecerGfXML(o.escritor);
        creado("TgfXML");
        if (ini.gXML())
            creado("TgXML");
        if (gestionCFG())
            creado("TGestionCFG");
        if (nafta) {
            // Set before the call, so that a decoder left half installed by an exception is still
            // removed by desmontar. The selection and personalizados flags below follow the same
            // order.
            o.vinInstalado = true;
            iniciarGestionVINDecoder(true, hubInicioSesion().getPath());
            creado("TGestion_VINDecoder");
            ini.anadirLinea(kInfo + QStringLiteral("vin power has been initialized correctly"));
        }
    };
    pasos.gestores = [&] {
        // The catalogue reads through the running control's database module, cipher and language.
        TEntornoCatalogo::usarSistema();
        o.seleccionInstalada = true;
        iniciarGestionSeleccion(hubInicioSesion().obtenerInforAplicacion().ProyectoSetup);
        creado("TGestionSeleccion");
        o.personalizados = true;
        TGestionPersonalizados::registrarServicios();
        // The technical-information manager, made by its library's hook with every face installed; the
        // session engine's bulletin steps read through its document reader.
        if (!gestionInformacionTecnica())
            o.informacionTecnica = crearGestionInformacionTecnica();
        // Asks for the installed manager again rather than using o.informacionTecnica, which is
        // null when the manager was there already. Its document reader is given to the engine in
        // both cases.
        if (const TGestionInformacionTecnicaPtr info = gestionInformacionTecnica()) {
            if (TDocumentoDAOPtr lector = info->getDocumentoDAO()) {
                o.lectorDocumentos = lector;
                TPasoDataComDAO::setLectorDocumentos(std::move(lector));
            }
        }
        creado("TGestionInformacionTecnica");
        // A help manager that is already installed is kept, and o.ayuda then stays null so that
        // desmontar does not touch it.
        if (!gestionAyuda()) {
            o.ayuda = std::make_shared<TGestionAyuda>();
            establecerGestionAyuda(o.ayuda);
        }
    };
    pasos.antesDeTraza = [&] {
        // The folder name is appended without a separator, so getPath must end in one: "C:/K/"
        // gives "C:/K/Log Files/".
        TLimpiezaTrazas::limpiar(hubInicioSesion().getPath() + QStringLiteral("Log Files/"), Clock::current()->now());
    };
    pasos.trasTraza = [&] {
        if (gestionLog())
            creado("TGestionLog");
        const TInforAplicacion info = hubInicioSesion().obtenerInforAplicacion();
        // The wait manager is installed before the communication facade is constructed, and
        // desmontar removes the two the other way round.
        o.esperaComunicacion = std::make_shared<comunicacion::TGestionEspera>();
        comunicacion::establecerEsperaComunicacion(o.esperaComunicacion);
        // The setup project is passed as upper-case hexadecimal padded to two digits: 5 becomes
        // "05", 26 becomes "1A". The width is a minimum, so 256 would give "100".
        o.comunicacion = std::make_shared<comunicacion::TFComunicacion>(
            info.ProductsHID, QStringLiteral("%1").arg(info.ProyectoSetup, 2, 16, QLatin1Char('0')).toUpper(), false);
        comunicacion::establecerFComunicacionClasica(o.comunicacion);
        creado("TFComunicacion");
        // The report builder, with the control's colours, is the report manager of the session.
        o.informe = crearGestionInformeSesion();
        creado("TGestionInforme");
    };
    // The hooks must be in place before ini.iniciar, which is where they are used.
    ini.setPasos(std::move(pasos));
    ini.setLineasAlLlamador(true);

    const int32_t r = ini.iniciar(path, language, nafta);
    // Both 1 and -3 go on to build the rest of the session, and the code is returned unchanged at
    // the end. Any other code takes down what the hooks had already made.
    if (r != 1 && r != -3) {
        desmontar();
        return r;
    }
    try {
        if (gestionConversion())
            creado("TGestionConversion");
        // The foundation's collected lines are passed on first, so that they precede the lines
        // written directly from here on.
        for (const QString& l : ini.lineas())
            linea(l);
        linea(kInfo + QStringLiteral("communication classes has been initialized correctly"));
        TConfiguracion& h = hubInicioSesion();
        const TDispositivoPtr vci = h.getDispositivo();
        // Without a selected device the facade still gets created, with an empty MAC.
        o.diagDataCom = std::make_unique<TFDiagDATA_COM>(h.getCanalCOM(), vci ? vci->getMAC() : QByteArray(),
                                                         h.obtenerInforAplicacion().ProyectoSetup);
        creado("TFDiagDATA_COM");
        // The engine asks the main form for the selection from the first connection on.
        if (const IFormularioConexionPtr formularioSesion = formularioConexion())
            TFDiagDATA_COM::setISeleccion(formularioSesion->iSeleccion());
        linea(kInfo + QStringLiteral("pc systems have been initialized correctly"));
        o.adaptador = std::make_shared<TAdaptadorActiveX>();
        establecerAdaptadorActiveXHost(o.adaptador);
        creado("TAdaptadorActiveX");

        // The screens' frames and the main window's texts, when there is a main window to hold them.
        if (const IVentanaPrincipalPtr ventana = ventanaPrincipal()) {
            for (const QString& f : framesInicio(nafta))
                ventana->crearFrame(f);
            linea(kInfo + QStringLiteral("frames have been created correctly"));
            ventana->cargarTextosControles();
            linea(kInfo + QStringLiteral("main frame and controls have been initialized correctly"));
        } else {
            linea(QStringLiteral("ATTENTION --> startKorvexTruck: ") + QLatin1String(kSinVentanaPrincipal));
        }

        o.adaptador->setFlagDemo(0);
        // The form is optional; with null the adapter's configuration is not loaded from one.
        if (formulario)
            o.adaptador->cargarConfiguracion(formulario);
        linea(kInfo + QStringLiteral("configuration updated"));
    } catch (...) {
        // The log stays so that the call's block with its error line can still be written.
        const TFicheroLogPtr log = ficheroLog();
        desmontar();
        establecerFicheroLog(log);
        throw;
    }
    return r;
}

int32_t TInicioSesion::cargarIdiomaInicio(int32_t language, const TLinea& linea)
{
    // inicio_ exists from iniciar until desmontar, so this also raises after a start that failed
    // and was taken down.
    if (!inicio_)
        throw EKorvex(QStringLiteral("startKorvexTruck function has not been called previously"));
    const int32_t r = inicio_->cargarIdiomaInicio(language);
    // The lines are passed on whatever the code, so the caller receives them for a failed language
    // load too.
    for (const QString& l : inicio_->lineas())
        linea(l);
    return r;
}

} // namespace korvex
