// What a hostile runtime asks of the session engine: the engine of a started session (the demo
// installation, the session facade with our runtime library, whose VCI answers every request at once
// with "<verb>_R|0") reads what the runtime leaves in the shared blocks through its poll and its step
// handling. The input is decoded into a sequence of runtime moves and engine calls: a step code with its
// status word, an error with its sub-code, any count or status word, bytes in any text area (variables,
// selection items, table codes, value, collection, request and scan slots, the ECU reference, the data
// console), the state the engine is in (an action's steps, the connection's or the overview's, a display
// system, a data-set or variant request pending, live values shown), then poll ticks and the step
// readers the poll calls (a step's contents and tables, its collection and table values, its fault list,
// a connection step's variables). Waits run on a manual clock; a fault list holds a few faults at most.
// Nothing may crash, hang or leak.
#include "FuzzSupport.h"
#include "PalabrasRuntime.h"
#include "VCIRuntimeFalsa.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "communication/runtime/DataComSistemaIndividual.h"
#include "communication/runtime/GestionComunicacionXELNIndividual.h"
#include "engine/core/SlotsErroresDataCom.h"
#include "engine/core/Unit_GestionDATA_COM.h"
#include "engine/entities/Paso.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "engine/queries/Unit_MedidaDataComDAO.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/utils/Clock.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "tests/common/InterfacesDataComGrabadoras.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

using namespace korvex;

namespace {

// The VCI behind the runtime: every request line is answered at once with "<verb>_R|0".
int32_t escribir(const uint8_t* datos, int32_t n)
{
    if (const std::optional<std::string> verbo = fuzz::vci::verbo(datos, n))
        fuzz::vci::responder(std::string(1, '\x01') + *verbo + "_R|0");
    return 1;
}

class Entrada {
public:
    Entrada(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool quedan() const { return i_ < n_; }
    uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }
    int32_t entero()
    {
        int32_t v = 0;
        const size_t k = std::min<size_t>(4, n_ - i_);
        std::memcpy(&v, d_ + i_, k);
        i_ += k;
        return v;
    }
    // A small number most of the time, any 32-bit value when the first byte says so.
    int32_t numero()
    {
        const uint8_t b = byte();
        if (b < 0xF0)
            return b;
        if (b < 0xF8)
            return -static_cast<int32_t>(byte());
        return entero();
    }
    QByteArray bytes()
    {
        const size_t k = std::min<size_t>(byte(), n_ - i_);
        QByteArray r(reinterpret_cast<const char*>(d_ + i_), static_cast<qsizetype>(k));
        i_ += k;
        return r;
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

// Step codes the engine tells apart, and the demo installation's actions (their steps are in its database).
constexpr int32_t kPasos[] = {0,   1,   2,   3,   5,   10,  100, 240, 242, 244, 245, 247, 249, 250,
                              251, 252, 253, 254, 255, 300, 301, 302, 303, 1000, 1001};
constexpr int32_t kAcciones[] = {1, 3, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210,
                                 211, 212, 213, 214, 215, 216, 217, 218, 219, 1308, 1523, 1595};
constexpr int32_t kSistemas[][2] = {{2301, 3301}, {2302, 3302}, {1418, 3003}, {0, 0}};

// Faults a fault list may hold here. Every fault's texts are looked up in the database, through the
// parent systems: a list of a thousand faults takes seconds under the sanitizers, read after read. The
// reader's bounds with any count are fuzz_valores_fallos_runtime's.
constexpr int32_t kFallosPorLista = 8;

// The count slot of a fault list (the first value slot) kept within kFallosPorLista.
void acotarFallos()
{
    char* cuenta = TSistemaIndividual::instancia().dataProvider()->valores;
    if (enteroSlot(QString::fromLatin1(cuenta, static_cast<qsizetype>(strnlen(cuenta, KX_DP_ANCHO)))) >
        kFallosPorLista) {
        const QByteArray n = QByteArray::number(kFallosPorLista);
        std::memset(cuenta, 0, KX_DP_ANCHO);
        std::memcpy(cuenta, n.constData(), static_cast<size_t>(n.size()));
    }
}

template <class T, size_t N> T elegir(const T (&tabla)[N], uint8_t b)
{
    return tabla[b % N];
}

struct Sesion {
    TInicioConfiguracion inicio;
    std::unique_ptr<TGestionSeleccion> seleccion;
    std::unique_ptr<TFDiagDATA_COM> facade;
    std::shared_ptr<test::SeleccionGrabadora> iSeleccion = std::make_shared<test::SeleccionGrabadora>();
    std::shared_ptr<test::ErroresGrabadora> errores = std::make_shared<test::ErroresGrabadora>();
    std::shared_ptr<test::AspectosGraficosGrabadora> aspectos = std::make_shared<test::AspectosGraficosGrabadora>();
    std::shared_ptr<test::PasoConexionGrabadora> conexion = std::make_shared<test::PasoConexionGrabadora>();
    std::shared_ptr<test::AccionesGrabadora> acciones = std::make_shared<test::AccionesGrabadora>();
    std::shared_ptr<test::DiagnosisGrabadora> diagnosis = std::make_shared<test::DiagnosisGrabadora>();
    std::shared_ptr<test::ExtraTestGrabadora> extraTest = std::make_shared<test::ExtraTestGrabadora>();
    std::shared_ptr<test::CVGrabadora> valores = std::make_shared<test::CVGrabadora>();
    TListaPtr medidas;

    void olvidar()
    {
        for (test::Grabadora* g : std::initializer_list<test::Grabadora*>{
                 iSeleccion.get(), errores.get(), aspectos.get(), conexion.get(), acciones.get(), diagnosis.get(),
                 extraTest.get(), valores.get()})
            g->olvidar();
    }
};

Sesion& sesion()
{
    static Sesion* s = [] {
        auto* n = new Sesion;
        const QString raiz = fuzz::scratchFolder();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(raiz));
        Clock::install(std::make_shared<ManualClock>());
        mkinstall::TOpcionesInstalacion o;
        o.destino = raiz + QStringLiteral("inst");
        mkinstall::construirInstalacion(o);
        if (n->inicio.iniciar(o.destino + QLatin1Char('/'), 1, false) != 1)
            std::abort();
        establecerRutinasCanalRuntime(
            fuzz::vci::rutinas(&escribir));
        n->seleccion = std::make_unique<TGestionSeleccion>(0);
        n->facade = std::make_unique<TFDiagDATA_COM>(3, QByteArray("(00:11:22:33:44:55)"), 0);
        TFDiagDATA_COM::setISeleccion(n->iSeleccion);
        n->medidas = TMedidaDataComDAO::getMedidasAccion(2301, 1308, false, {});
        return n;
    }();
    return *s;
}

// The words of the blocks, in the order the input names them.
std::vector<kx_palabra*> palabras()
{
    return fuzz::palabrasBloquesRuntime(TSistemaIndividual::instancia());
}

struct Area {
    char* area;
    size_t tam;
};

std::vector<Area> areas()
{
    TSistemaIndividual& b = TSistemaIndividual::instancia();
    return {
        {b.com()->variables, KX_COM_VARIABLES_BYTES},
        {b.com()->seleccionItems, size_t(KX_COM_CODIGOS_SLOTS) * KX_COM_CODIGOS_ANCHO},
        {b.com()->filas, size_t(KX_COM_CODIGOS_SLOTS) * KX_COM_CODIGOS_ANCHO},
        {b.com()->columnas, size_t(KX_COM_CODIGOS_SLOTS) * KX_COM_CODIGOS_ANCHO},
        {b.dataProvider()->valores, size_t(KX_DP_VALORES_SLOTS) * KX_DP_ANCHO},
        {b.dataProvider()->colecciones, size_t(KX_DP_COLECCIONES_SLOTS) * KX_DP_ANCHO},
        {b.dataProvider()->peticiones, size_t(KX_DP_PETICIONES_SLOTS) * KX_DP_ANCHO},
        {b.dataProvider()->tabla, size_t(KX_DP_TABLA_SLOTS) * KX_DP_ANCHO},
        {b.vssDataProvider()->textos, size_t(KX_VSS_SLOTS) * KX_VSS_ANCHO},
        {b.variantInformation()->referenciaEcu, KX_VI_REFERENCIA_BYTES},
        {b.dataConsoleDisplay()->texto, KX_DCD_TEXTO_BYTES},
    };
}

// The engine idle and the blocks empty, so that every input starts alike.
void reiniciar(Sesion& s, TGestionDATA_COM& m)
{
    m.stopTimer();
    m.clearError();
    for (kx_palabra* p : palabras())
        p->store(0);
    for (const Area& a : areas())
        std::memset(a.area, 0, a.tam);
    m.actualizarMedidas = m.actualizarMedidasGraficas = m.actualizarMedidasSystemDisplay = false;
    m.visualizacionDisplay = m.juegoDatos = m.variantesInformacion = false;
    m.diagnosisSystemOverview = m.borradoDiagnosisOverview = m.borradoDiagnosis = false;
    m.reconexionSistema = m.modalMostrada = false;
    m.conectadoSistemaOverview = -1;
    m.accionFuncionEspecial = -1;
    m.pasoActual = nullptr;
    m.pasoActualConexion = nullptr;
    m.codigoMaquinaEstados = m.codigoMaquinaEstadosConexion = 0;
    m.codMux = std::make_shared<QStringList>(QStringList{QStringLiteral("M1"), QStringLiteral("M2")});
    m.indexCodMux = 0;
    m.listaMedidas = s.medidas;
    m.iErrores = s.errores;
    m.iAspectosGraficos = s.aspectos;
    m.iConexion = s.conexion;
    m.acciones = s.acciones;
    m.diagnosis = s.diagnosis;
    m.extratest = s.extraTest;
    m.valores = s.valores;
    m.valoresGraficas = s.valores;
    s.olvidar();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    sesion();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Sesion& s = sesion();
    TGestionDATA_COM& m = *gestionDATA_COM();
    TSistemaIndividual& b = TSistemaIndividual::instancia();
    reiniciar(s, m);
    const std::vector<kx_palabra*> ps = palabras();
    const std::vector<Area> as = areas();
    Entrada e(data, size);
    for (int movimiento = 0; movimiento < 64 && e.quedan(); ++movimiento) {
        // The poll keeps what throws inside its tick; the readers called here directly are kept alike.
        try {
        switch (e.byte() % 10) {
        case 0: {
            // A step, fresh or acknowledged.
            const uint8_t k = e.byte();
            b.com()->paso.store(k < 0xF0 ? elegir(kPasos, k) : e.entero());
            b.com()->estadoPaso.store(e.byte() & 1);
            break;
        }
        case 1:
            b.com()->error.store(e.numero());
            b.com()->subError.store(e.numero());
            break;
        case 2: {
            kx_palabra* p = ps[e.byte() % ps.size()];
            p->store(e.numero());
            break;
        }
        case 3: {
            // Bytes somewhere inside a text area, with or without a zero byte after them.
            const Area& a = as[e.byte() % as.size()];
            const QByteArray t = e.bytes();
            const size_t desde = static_cast<uint32_t>(e.entero()) % (a.tam - std::min<size_t>(a.tam, t.size()) + 1);
            std::memcpy(a.area + desde, t.constData(), std::min<size_t>(a.tam, t.size()));
            acotarFallos();
            break;
        }
        case 4: {
            // The state the engine is in.
            const uint8_t f = e.byte();
            m.actualizarPasos = f & 0x01;
            m.actualizarConexion = f & 0x02;
            m.visualizacionDisplay = f & 0x04;
            m.juegoDatos = f & 0x08;
            m.variantesInformacion = f & 0x10;
            m.actualizarMedidas = f & 0x20;
            m.actualizarMedidasSystemDisplay = f & 0x40;
            m.modalMostrada = f & 0x80;
            const uint8_t g = e.byte();
            m.diagnosisSystemOverview = g & 0x01;
            m.borradoDiagnosisOverview = g & 0x02;
            m.borradoDiagnosis = g & 0x04;
            m.reconexionSistema = g & 0x08;
            m.conectadoSistemaOverview = (g & 0x10) ? ((g >> 5) & 3) : -1;
            m.tipoVisualizacion = e.byte() % 3;
            m.tipoSistema = e.byte() % 9;
            m.accionFuncionEspecial = (g & 0x80) ? e.numero() : -1;
            const uint8_t a = e.byte();
            m.iddAccion = a < 0xF0 ? elegir(kAcciones, a) : e.entero();
            m.codAccion = m.iddAccion;
            break;
        }
        case 5:
            m.ejecutarTimer();
            break;
        case 6: {
            // The contents of a step of the database (or of none), as the poll reads them for a step.
            const int32_t accion = elegir(kAcciones, e.byte());
            const uint8_t k = e.byte();
            const int32_t codigo = k < 0xF0 ? elegir(kPasos, k) : e.entero();
            TPasoPtr paso = m.consultas ? m.consultas->obtenerPaso(accion, codigo) : nullptr;
            if (!paso) {
                paso = std::make_shared<TPaso>(std::make_shared<TEtiquetaDesarrollo>(codigo, QString()), codigo);
                paso->setIdRepresentacion(e.byte() % 16);
            }
            m.iddAccion = accion;
            m.pasoActual = paso;
            m.obtenerMedidasVariablesPaso(paso);
            TListaPtr filas, columnas;
            m.obtenerDatosTablasDinamicas(paso, filas, columnas);
            m.actualizarVariablesPasoConexion(paso);
            break;
        }
        case 7:
            m.getValoresColecciones();
            m.getValoresTablas(e.byte() % 5);
            m.getValoresMedidas(e.byte() & 1);
            break;
        case 8: {
            const auto& sistema = kSistemas[e.byte() % std::size(kSistemas)];
            (void)m.obtenerErroresPaso(sistema[0], sistema[1]);
            break;
        }
        default:
            // The screen answers the step shown.
            switch (e.byte() % 4) {
            case 0:
                m.validarStep(s.extraTest);
                break;
            case 1:
                m.cancelarStep(s.extraTest);
                break;
            case 2:
                m.realizarSeleccion(e.bytes(), s.extraTest);
                break;
            default:
                m.realizarEdit(e.bytes(), s.extraTest);
                break;
            }
            break;
        }
        } catch (const std::exception&) {
        }
    }
    m.stopTimer();
    return 0;
}
