/*
 * Keeps the factories that make screen frames, together with the fixed tables that tie screen
 * values, frame fields and class names to each other. A screen value leads through campoDePantalla
 * to a field, infoCampoFrame gives that field's class name, and TRegistroFrames::crear looks up
 * the factory for the class. Several screens can share one field, so the way back from field to
 * screen is not unique. A factory has to be registered before its frame is asked for; until then
 * crear returns null.
 */
#include "mainwindow/form/RegistroFrames.h"

#include <QHash>

namespace korvex {

namespace {

// The table is built on the first call, so a registration that runs during static initialisation
// of another source file still finds it ready. Changes to it take no lock.
QHash<QString, TFabricaFrame>& fabricas()
{
    static QHash<QString, TFabricaFrame> f;
    return f;
}

using CF = TCreacionFrame;

// Rows are read by TCampoFrame value, so they must stay in the enum's order: row 13 is
// fMedirValores. A row too few would compile and leave null names at the end. The class cannot be
// derived from the field name, as frame_MotorizacionesDisponibles with TFrame_Motorizaciones
// shows.
const TCampoFrameInfo kCampos[kNumCamposFrame] = {
    {"frame_SeleccionSistema", "TFrame_SeleccionSistema", CF::Inicio},
    {"frame_Sockets", "TFrame_Sockets", CF::Inicio},
    {"frame_Safety", "TFrame_Safety", CF::Inicio},
    {"frame_SystemData", "TFrame_SystemData", CF::Inicio},
    {"frame_EsquemaElectrico", "TFrame_EsquemaElectrico", CF::Inicio},
    {"frame_TechnicalData", "TFrame_TechnicalData", CF::Inicio},
    {"frame_InfTroubleShooting", "TFrame_InfTroubleShooting", CF::Inicio},
    {"frame_ModelInfo", "TFrame_ModelInfo", CF::Inicio},
    {"frame_Service", "TFrame_Service", CF::Inicio},
    {"frame_TipoAccion", "TFrame_TipoAccion", CF::Inicio},
    {"frame_Accion", "TFrame_Accion", CF::Inicio},
    {"frame_Diagnosis", "TFrame_Diagnosis", CF::Inicio},
    {"frame_ConsultarValores", "TFrame_ConsultarValores", CF::Inicio},
    {"frame_MedirValores", "TFrame_MedirValores", CF::PrimerUso},
    {"frame_Interaccion", "TFrame_Interaccion", CF::Inicio},
    {"frame_MenuSeleccion", "TFrame_MenuSeleccion", CF::Inicio},
    {"frame_MedidasDinamicas", "TFrame_MedidasDinamicas", CF::Inicio},
    {"frame_Ayuda", "TFrame_Ayuda", CF::Inicio},
    {"frame_AyudaError", "TFrame_AyudaError", CF::Inicio},
    {"frame_InfError", "TFrame_InfError", CF::Inicio},
    {"frame_InteraccionTotal", "TFrame_InteraccionTotal", CF::Inicio},
    {"frame_MenuVariantes", "TFrame_MenuVariantes", CF::Inicio},
    {"frame_DiagnosisManual", "TFrame_DiagnosisManual", CF::Inicio},
    {"frame_NotaTecnica", "TFrame_NotaTecnica", CF::Inicio},
    {"frame_SystemOverview", "TFrame_SystemOverview", CF::Inicio},
    {"frame_InfComponente", "TFrame_InfComponente", CF::Inicio},
    {"frame_HelpDenComerciales", "TFrame_HelpDenComerciales", CF::PrimerUso},
    {"frame_FuncionesAuxiliares", "TFrame_FuncionesAuxiliares", CF::Inicio},
    {"frame_SystemScan", "TFrame_SystemScan", CF::Inicio},
    {"frame_GruposMedidasUsuario", "TFrame_GruposMedidasUsuario", CF::PrimerUso},
    {"frame_NuevoGrupoMedidas", "TFrame_NuevoGrupoMedidas", CF::PrimerUso},
    {"frame_Simbologia", "TFrame_Simbologia", CF::PrimerUso},
    {"frame_Sintomatologia", "TFrame_Sintomatologia", CF::Inicio},
    {"frame_PasosSintomatologia", "TFrame_PasosSintomatologia", CF::Inicio},
    {"frame_ConfiguracionModelo", "TFrame_ConfiguracionModelo", CF::Inicio},
    {"frame_MantenimientoModelo", "TFrame_MantenimientoModelo", CF::PrimerUso},
    {"frame_MotorizacionesDisponibles", "TFrame_Motorizaciones", CF::Inicio},
    {"frame_SeleccionModelo", "TFrame_SeleccionModelo", CF::Inicio},
    {"frame_IdentificacionAutomatica", "TFrame_IdentificacionAutomatica", CF::Inicio},
    {"frame_MenuDisplay", "TFrame_MenuDisplay", CF::PrimerUso},
    {"frame_MenuVariantesEdicion", "TFrame_MenuVariantesEdicion", CF::Inicio},
    {"frame_SeleccionNafta", "TFrame_SeleccionNafta", CF::InicioNafta},
    {"frame_VinInfo", "TFrame_VinInfo", CF::InicioNafta},
    {"frame_IntroducirVIN", "TFrame_IntroducirVIN", CF::InicioNafta},
    {"frame_SeleccionManualNafta", "TFrame_SeleccionManualNafta", CF::Inicio},
    {"frame_UltimosVehiculos", "TFrame_UltimosVehiculos", CF::InicioNafta},
    {"frame_InfoVSS", "TFrame_InfoVSS", CF::Inicio},
    {"frame_ModelosSAE", "TFrame_ModelosSAE", CF::Inicio},
    {"frame_MenuSeleccionOBD", "TFrame_MenuSeleccionOBD", CF::PrimerUso},
    {"frame_Favoritos", "TFrame_Favoritos", CF::InicioNafta},
    {"frame_Grafica", "TFrame_Grafica", CF::Inicio},
    {"frame_BasicLiveData", "TFrame_BasicLiveData", CF::Inicio},
};

// The field of each of the 72 screen values.
const TCampoFrame kPantallas[72] = {
    fNinguno, fSeleccionSistema, fSockets, fSafety, fSystemData, fEsquemaElectrico, fTechnicalData,
    fTechnicalData, fInfTroubleShooting, fModelInfo, fTechnicalData, fInfTroubleShooting, fService, fTipoAccion,
    fAccion, fDiagnosis, fConsultarValores, fMedirValores, fInteraccion, fMenuSeleccion, fMedidasDinamicas, fAyuda,
    fAyudaError, fTechnicalData, fInfError, fMenuSeleccion, fInteraccionTotal, fMenuVariantes, fDiagnosisManual,
    fNinguno, fNotaTecnica, fSockets, fSystemOverview, fInfComponente, fHelpDenComerciales, fNinguno, fNotaTecnica,
    fInfError, fNinguno, fFuncionesAuxiliares, fSystemScan, fGruposMedidasUsuario, fNuevoGrupoMedidas, fSimbologia,
    fSintomatologia, fPasosSintomatologia, fConfiguracionModelo, fMantenimientoModelo, fInfTroubleShooting,
    fMotorizacionesDisponibles, fSeleccionModelo, fIdentificacionAutomatica, fMenuDisplay, fMenuVariantesEdicion,
    fSeleccionNafta, fVinInfo, fIntroducirVIN, fSeleccionManualNafta, fUltimosVehiculos, fInfoVSS, fModelosSAE,
    fMenuSeleccionOBD, fFavoritos, fInfTroubleShooting, fInfTroubleShooting, fInfTroubleShooting, fMenuSeleccionOBD,
    fAyuda, fInfTroubleShooting, fNinguno, fGrafica, fBasicLiveData,
};

// Read by screen value like kPantallas, so both tables must keep the same order: entry 1 is
// "SELECCION" here and fSeleccionSistema there. A new screen needs an entry in each. The main
// window publishes these texts in the form's "screen" property.
const char* const kNombres[72] = {
    "INICIAL", "SELECCION", "CONEXIONES", "INSTRUCCIONES", "DATOSSISTEMA", "ESQUEMAELECTRICO", "INFOCOMPONENTE",
    "DATOSTECNICOSSISTEMA", "INFODATOTECNICOSISTEMA", "DATOSMODELO", "DATOSTECNICOSMOTORIZACION",
    "INFODATOTECNICOMOTORIZACION", "SERVICIOS", "TIPOACCION", "ACCION", "DIAGNOSIS", "CONSULTARVALORES",
    "MEDIRVALORES", "INTERACCION", "MENUSELECCION", "MEDIDASDINAMICAS", "AYUDAACCION", "AYUDAERROR",
    "INFOCOMPONENTEERROR", "INFOERROR", "MENUDENOMINACIONES", "INTERACCIONTOTAL", "MENUVARIANTES",
    "DIAGNOSISMANUAL", "DATOSMOTORIZACION", "NOTATECNICA", "CONEXIONESSYSTEMOVERVIEW", "SYSTEMOVERVIEW",
    "INFOCOMPONENTECOMUNICADO", "AYUDADENCOMERCIALES", "CONSULTARVALORESPARAMETROS", "TROUBLESHOOTING",
    "INFOERROROVERVIEW", "CONSULTARVALORESAUTOMATICO", "FUNCIONESAUXILIARES", "SYSTEMSCAN", "GRUPOSMEDIDASUSUARIO",
    "NUEVOGRUPOMEDIDAS", "SIMBOLOGIA", "SINTOMATOLOGIA", "PASOSSINTOMATOLOGIA", "CONFIGURACIONMODELO",
    "MANTENIMIENTOMODELO", "INFOTROUBLESHOOTING", "MOTORIZACIONESDISPONIBLES", "SELECCIONMODELO",
    "IDENTIFICACIONAUTOMATICA", "MENUDISPLAY", "MENUVARIANTESEDICION", "SELECCIONNAFTA", "VININFO", "INTRODUCIRVIN",
    "SELECCIONMANUALNAFTA", "ULTIMOSVEHICULOS", "INFOVSS", "MODELOSSAE", "MENUSELECCIONOBD", "FAVORITOS",
    "INFOIMAGENCOMPONENTE", "INFOIMAGENCOMPONENTEERROR", "INFOIMAGENMODELOSSAE", "GRUPOMODELO", "AYUDAAGRUPACION",
    "INFOIMAGENIDENTIFICACION", "CONSULTARVALORESSYSTEMDISPLAY", "GRAFICA", "BASICLIVEDATA",
};

// Ties the table's length to the enum: with 72 entries BASICLIVEDATA must be 71. The size of
// kNombres has to be kept equal by hand.
static_assert(sizeof(kPantallas) / sizeof(kPantallas[0]) == BASICLIVEDATA + 1);

} // namespace

// Registering a class a second time replaces its factory, so the last registration wins.
void TRegistroFrames::registrar(const QString& clase, TFabricaFrame fabrica)
{
    fabricas().insert(clase, std::move(fabrica));
}

void TRegistroFrames::quitar(const QString& clase)
{
    // Removing a class that is not registered does nothing, and frames already made are untouched.
    fabricas().remove(clase);
}

bool TRegistroFrames::registrada(const QString& clase)
{
    // Tells whether an entry exists, even one holding an empty function, for which crear still
    // returns null.
    return fabricas().contains(clase);
}

TFrameBase* TRegistroFrames::crear(const QString& clase, QWidget* owner)
{
    // constFind looks without inserting, so asking for an unknown class adds no entry. The test of
    // the function itself matters because calling an empty std::function throws.
    const auto it = fabricas().constFind(clase);
    if (it == fabricas().constEnd() || !*it)
        return nullptr;
    return (*it)(owner);
}

const TCampoFrameInfo& infoCampoFrame(TCampoFrame c)
{
    // There is no range check: the argument must be below kNumCamposFrame. fNinguno is 255 and
    // would read far outside the table, so callers test the field first, as frameEnPrimerUso does.
    return kCampos[c];
}

TCampoFrame campoDePantalla(TFrameActual pantalla)
{
    // Values above BASICLIVEDATA give fNinguno instead of reading past the table. Values 6, 7, 10
    // and 23, for example, all give fTechnicalData, so these screens share one frame.
    return pantalla <= BASICLIVEDATA ? kPantallas[pantalla] : fNinguno;
}

TCampoFrame campoDeClase(const QString& clase)
{
    // A linear, case-sensitive search on the class name, not the field name:
    // "TFrame_Motorizaciones" gives fMotorizacionesDisponibles.
    for (int i = 0; i < kNumCamposFrame; ++i)
        if (clase == QLatin1String(kCampos[i].clase))
            return TCampoFrame(i);
    return fNinguno;
}

QString nombrePantalla(TFrameActual pantalla)
{
    // A value beyond the table is written as its number, so 80 gives "80" and the result is still
    // readable.
    return pantalla <= BASICLIVEDATA ? QLatin1String(kNombres[pantalla]) : QString::number(int(pantalla));
}

} // namespace korvex
