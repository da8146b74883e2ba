// The settings file "cfg" can be edited by hand, truncated by a crash or replaced by anything.
#include "FuzzSupport.h"
#include "foundation/types/EKorvex.h"
#include "foundation/settings/GestionCFG.h"

#include <QFile>

using namespace korvex;

// The cipher is installed once per process, before the first TGestionCFG is created, and every
// input then shares it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    fuzz::instalarEncriptacion();
    return 0;
}

namespace {
// Each reader gets its own call, so one that throws EKorvex does not keep the following ones from
// running. Other exceptions are let through and end the run as a finding.
template <typename F>
void call(F&& f)
{
    try {
        f();
    } catch (const EKorvex&) {
        // A value that cannot be written back is reported to the caller: fine.
    }
}
} // namespace

// Each input becomes the whole settings file, is opened by a new TGestionCFG, and goes through the
// readers one after another on that same object. Nothing is compared with an expected value: an
// input fails by crashing, hanging or letting a foreign exception escape.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString carpeta = fuzz::scratchFolder();
    {
        // The inner block destroys f, which flushes and closes the file before cfg opens it by the
        // same folder and name.
        QFile f(carpeta + "cfg");
        // Truncating drops what the previous input left, including anything its final write
        // stored, so a short input is not followed by the tail of a longer one.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(fuzz::bytes(data, size));
    }
    // Built anew for every input, so no value read from one file is carried in the object to the
    // next.
    TGestionCFG cfg(carpeta, QStringLiteral("cfg"), false);
    // The readers' fallbacks are held in memory as during a start, so an input costs no file rewrite per
    // reader; one real write at the end keeps the write path in the run.
    cfg.retenerEscrituras();
    // The readers and the final write run only when opening returns 1. With any other result the
    // input ends here, having tested the opening alone.
    if (cfg.abrirCFG() == 1) {
        // The results are thrown away on purpose, as the work of reading is what is being
        // exercised. A reader added to the class is covered only once it has a line of its own
        // here.
        call([&] { (void)cfg.leer_AsignClienteFicheroParametros(); });
        call([&] { (void)cfg.leer_AvisoInfoOnline(); });
        call([&] { (void)cfg.leer_CIFEmpresa(); });
        call([&] { (void)cfg.leer_ConversionMedidas(); });
        call([&] { (void)cfg.leer_CuentasCC(); });
        call([&] { (void)cfg.leer_CuentasPara(); });
        call([&] { (void)cfg.leer_DeshabilitarGCU(); });
        call([&] { (void)cfg.leer_DireccionEmpresa(); });
        call([&] { (void)cfg.leer_EmailContactoFeedback(); });
        call([&] { (void)cfg.leer_EnvioPersonalizado(); });
        call([&] { (void)cfg.leer_ExisteNuevaVersion(); });
        call([&] { (void)cfg.leer_FW(); });
        call([&] { (void)cfg.leer_FWARM(); });
        call([&] { (void)cfg.leer_FWChipBT(); });
        call([&] { (void)cfg.leer_GCU(); });
        call([&] { (void)cfg.leer_GeneracionInformes(); });
        call([&] { (void)cfg.leer_GruposUnidad(); });
        call([&] { (void)cfg.leer_HZTSynchro(); });
        call([&] { (void)cfg.leer_Idioma(); });
        call([&] { (void)cfg.leer_ImpuestosEmpresa(); });
        call([&] { (void)cfg.leer_IncluirCliente(); });
        call([&] { (void)cfg.leer_IncluirClienteMant(); });
        call([&] { (void)cfg.leer_IncluirClienteTReparacion(); });
        call([&] { (void)cfg.leer_IncluirCoste(); });
        call([&] { (void)cfg.leer_IncluirCosteOrdenRep(); });
        call([&] { (void)cfg.leer_LogoEmpresa(); });
        call([&] { (void)cfg.leer_MAC_Dispositivo(); });
        call([&] { (void)cfg.leer_MantenerModoDemo(); });
        call([&] { (void)cfg.leer_MensajeModExpUsuario(); });
        call([&] { (void)cfg.leer_MensajeModoExpertoModf(); });
        call([&] { (void)cfg.leer_Modo(); });
        call([&] { (void)cfg.leer_ModoDemo(); });
        call([&] { (void)cfg.leer_ModulosInfoOnline(); });
        call([&] { (void)cfg.leer_MonedaEmpresa(); });
        call([&] { (void)cfg.leer_MostrarMensajeBluetooth(); });
        call([&] { (void)cfg.leer_MostrarMensaje_GrupoMedidas(); });
        call([&] { (void)cfg.leer_MostrarMensaje_VehicleConfiguration(); });
        call([&] { (void)cfg.leer_MostrarOBD2_TipoDeteccion(); });
        call([&] { (void)cfg.leer_MostrarOpcOBD2(); });
        call([&] { (void)cfg.leer_MostrarOpcVSS(); });
        call([&] { (void)cfg.leer_MostrarOpcionesDatosTecnicos(); });
        call([&] { (void)cfg.leer_NI(); });
        call([&] { (void)cfg.leer_NombreContactoFeedback(); });
        call([&] { (void)cfg.leer_NombreEmpresa(); });
        call([&] { (void)cfg.leer_OBD2_TipoDeteccion(); });
        call([&] { (void)cfg.leer_OpcOBD2(); });
        call([&] { (void)cfg.leer_OpcVSS(); });
        call([&] { (void)cfg.leer_Ordenacion(); });
        call([&] { (void)cfg.leer_PN(); });
        call([&] { (void)cfg.leer_Puerto(); });
        call([&] { (void)cfg.leer_PuertoToshiba(); });
        call([&] { (void)cfg.leer_SN(); });
        call([&] { (void)cfg.leer_SistemaUnidadesMedidas(); });
        call([&] { (void)cfg.leer_SubIdioma(); });
        call([&] { (void)cfg.leer_TasaAuto(); });
        call([&] { (void)cfg.leer_TasaAutoOrdenRep(); });
        call([&] { (void)cfg.leer_TasaEmpresa(); });
        call([&] { (void)cfg.leer_TelefonoEmpresa(); });
        call([&] { (void)cfg.leer_Temp_FW(); });
        call([&] { (void)cfg.leer_Temp_PN(); });
        call([&] { (void)cfg.leer_Temp_SN(); });
        call([&] { (void)cfg.leer_TiempoAuto(); });
        call([&] { (void)cfg.leer_TlfnContactoFeedback(); });
        call([&] { (void)cfg.leer_VINEU(); });
        call([&] { (void)cfg.leer_mostrarCheckQuorvinFeedback(); });
        call([&] { (void)cfg.leer_mostrarEnlaceSinIdentif(); });
        call([&] { (void)cfg.leer_visualizacionAcciones(); });
        call([&] { (void)cfg.leer_visualizacionGrafica(); });
        // This reader takes an argument; the fixed 3 keeps the choice out of the input, so every
        // byte of the input belongs to the file.
        call([&] { (void)cfg.leer_GrupoUnidad(3); });
        // Has to come before the write below: it drops the fallbacks gathered by the readers, so
        // that they are not carried along with the language value.
        cfg.descartarEscrituras();
        call([&] { cfg.escribir_Idioma(3); });
        // Reads the language a second time, now after the write, whereas the earlier call met the
        // value given by the input. The result is not compared with 3, so this shows only that
        // reading after a write holds up.
        call([&] { (void)cfg.leer_Idioma(); });
    }
    return 0;
}
