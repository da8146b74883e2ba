// Message, value and fault frames as the VCI might send them, damaged or not, against the demo reference
// database. The input is a run of frames, one per line; a line that starts with "#" is an instruction to
// the road instead: "#T" one receive tick of the fault-read watch, "#M" the measurement results, "#Nn" a
// fault list of n records about to be read, "#In" / "#Rn" / "#Ln" a message frame of id n. Every other
// line is handed to the value parser ("V...") or the fault parser (anything else) as it is.
#include "FuzzSupport.h"
#include "catalogue/selection/EntornoCatalogo.h"
#include "communication/frames/GestionTramas.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Etiqueta.h"
#include "foundation/types/MedidaDinamica.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

using namespace korvex;

namespace {

TDataModule_BD* g_modulo = nullptr;

QString instalacion()
{
    return fuzz::scratchFolder() + "inst/";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    mkinstall::TOpcionesInstalacion o;
    o.destino = instalacion();
    mkinstall::construirInstalacion(o);
    establecerEncriptacion(TEncriptacion::crear(instalacion()));
    g_modulo = new TDataModule_BD();
    g_modulo->crear_ConexionBD(instalacion(), QStringLiteral("x1Korvex1"));
    TDataModule_BD::setInstancia(g_modulo);
    TEntornoCatalogo::usarSistema([] { return 1; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TCamposTramas m;
    TDatos_Comunicacion& d = m.datos_Comunicacion;
    auto medidas = std::make_shared<TLista>();
    medidas->setElemento(std::make_shared<TMedidaDinamica>(
        std::make_shared<TEtiqueta>(110, QStringLiteral("Coolant temperature|# °C")), 0));
    d.listaMedidasDinamicasSel = medidas;
    TServiciosTramas s;
    int32_t entregas = 0;
    s.gestionarEstado = [&](int32_t) { ++entregas; };
    s.siguienteErrorDiagnosis = [&] { d.leyendoErrorDiagnosis = true; };
    s.idSistemaSeleccionado = [] { return 3001; };
    TGestionTramas g(s);

    const QString texto = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        try {
            if (linea.startsWith(QLatin1String("#T"))) {
                g.vigilarLecturaError(m);
            } else if (linea.startsWith(QLatin1String("#M"))) {
                g.resultadosMedidas(m);
            } else if (linea.startsWith(QLatin1String("#N"))) {
                d.errores_Diagnosis.assign(std::min<int32_t>(16, std::max(0, linea.mid(2).toInt())), nullptr);
                m.pos_Errores = 0;
                d.leyendoErrorDiagnosis = true;
            } else if (linea.size() > 1 && linea.at(0) == u'#') {
                d.IDTrama = linea.mid(2).toInt();
                d.checkRecibir = 3;
                g.tramaMensaje(m);
            } else if (linea.startsWith(QLatin1Char('V'))) {
                g.tramaValor(m, linea);
            } else if (!linea.isEmpty()) {
                g.tramaError(m, linea);
            }
        } catch (const EKorvex&) {
            // A number field that is not a number: the dispatch closes the connection. The road
            // goes on here, to see that no later frame trips over what the failed one left.
        }
        // What the parsers promise whatever came: a fault list within its bounds, marks within the text.
        if (m.pos_Errores < 0 || m.pos_Errores > static_cast<int32_t>(d.errores_Diagnosis.size()))
            __builtin_trap();
        if (d.numVariables != static_cast<int32_t>(m.posVariables.size()) && d.numVariables != 0)
            __builtin_trap();
    }
    return 0;
}
