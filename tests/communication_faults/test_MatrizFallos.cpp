// The fault-injection matrix: every communication state run end to end through the facade against
// korvex-vci-sim on a pseudo-terminal, with each fault kind injected by the simulator at the request
// that starts the state (a scripted entry that answers once). Each cell checks that the state ends
// within its bound on the test clock, shows the numbered error its table row gives with the trace line
// of that error (whole), stores nothing damaged (the device record's firmware texts and MAC stay as
// they were or take the VCI's true values), and that a new identification and connection then work in
// the same process (after an unplugged line, on the VCI plugged in again). One test per state; each
// writes its cells for the matrix test that prints the whole table.
#include "catalogue/queries/Unit_AccionDAO.h"
#include "catalogue/queries/Unit_DenominacionComercialDAO.h"
#include "catalogue/queries/Unit_SistemaDAO.h"
#include "communication/requests/GestionPeticiones.h"
#include "communication/states/GestionEOBDSilentMode.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/types/Nodo.h"
#include "engine/entities/MedidaDataCom.h"
#include "platform/maker/vci_connection/LineaSerie.h"

#include "MatrizFallos.h"
#include "communication/FacadeSimulador.h"
#include "communication/RegistroPIC.h"
#include "communication/SeleccionPrueba.h"
#include "engine/VehiculoPrueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace korvex;
using namespace korvex::test;

namespace {

// The runtime library's blocking calls wait 3 s here instead of 10: each silent VCI of the matrix then
// costs 3 s of real time. Read by the library at its first blocking call.
[[maybe_unused]] const bool kLimiteRuntimeCorto = qputenv("KORVEX_RUNTIME_BLOCK_LIMIT_MS", "3000");

// The demo multiplexer code the connections use, and the action codes of the simulated engine control.
const QString kMux = QStringLiteral("00003");
constexpr int32_t kLectura = 3;
constexpr int32_t kBorrado = 6;
// The firmware texts the simulated VCI reports.
const QString kFW = QStringLiteral("3.10");
const QString kFWARM = QStringLiteral("1.04");
// The address the simulated VCI reports, as the device record stores it.
const QString kMACSim = QStringLiteral("00:1A:7D:DA:71:13");
const QByteArray kMAC = QByteArrayLiteral("(00:1A:7D:DA:71:13)");

// The trace line of each numbered error the cells raise.
const std::map<int32_t, QString> kTrazaError = {
    {1, R"t(Error tipo=0 nivel=0 id=1 nombre="ERROR DE PETICIÓN" v1="TIEMPO EXPIRADO")t"},
    {3, R"t(Error tipo=0 nivel=0 id=3 nombre="ERROR DE CONEXIÓN CON SISTEMA" v1="TIEMPO EXPIRADO")t"},
    {4, R"t(Error tipo=0 nivel=0 id=4 nombre="ERROR DE COMUNICACIÓN" v1="RECIBIDA TRAMA DE ERROR")t"},
    {5, R"t(Error tipo=0 nivel=0 id=5 nombre="ERROR DE LECTURA DEL PUERTO" v1="USB")t"},
    {6, R"t(Error tipo=0 nivel=0 id=6 nombre="ERROR DE PÉRDIDA DE CONEXIÓN" v1="NO SE RECIBE NINGUNA TRAMA")t"},
    {12, R"t(Error tipo=0 nivel=0 id=12 nombre="ERROR DE COMUNICACIÓN" v1="AL TERMINAR UNA ACCIÓN DE CONSULTAR VALORES(Envío de VAL o ESC)")t"},
    {13, R"t(Error tipo=0 nivel=0 id=13 nombre="ERROR DE COMUNICACIÓN" v1="AL TERMINAR UNA ACCIÓN DE MEDIR VALORES(Envío de VAL o ESC)")t"},
    {15, R"t(Error tipo=0 nivel=0 id=15 nombre="ERROR DE COMUNICACIÓN" v1="AL TERMINAR UNA ACCIÓN DE INTERACCIÓN(Envío de VAL o ESC)")t"},
    {43, R"t(Error tipo=0 nivel=0 id=43 nombre="ERROR DE PÉRDIDA DE CONEXIÓN" v1="NO SE RECIBE NINGUNA TRAMA")t"},
};

// A fault record of the simulated engine control as the VCI sends it, and one of 1 001 bytes with its
// channel byte.
const QString kRegistroAjeno = QStringLiteral("C20101 21001102110        4    ");
const QString kRegistro1001 = kRegistroAjeno.leftJustified(1000, QLatin1Char(' '));

// The injected entry of the simulator's scripted table for a fault kind at a request (channel 0: the
// classic road; 1: the runtime's line; 6: the firmware loader's frames on the classic road).
std::optional<QJsonObject> inyeccion(const QString& fallo, const QString& peticion, bool prefijo, int canal = 0)
{
    QJsonObject e{{"channel", canal}, {"request", peticion}, {"match", prefijo ? "prefix" : "exact"}, {"times", 1}};
    if (fallo == "silence")
        // On the classic road the VCI goes silent (the tester frame unanswered too) until the control sets
        // the link up again; the runtime's line has no set-up request, so there the request goes unanswered
        // and the runtime's own wait runs out.
        e["mode"] = canal == 1 ? "silence" : "mute";
    else if (fallo == "busy")
        e["mode"] = "busy";
    else if (fallo == "unplug")
        e["mode"] = "unplug";
    else if (fallo == "slip" || fallo == "overlong" || fallo == "random") {
        // The damaged frame comes before the vehicle's own answer.
        e["mode"] = "corrupt";
        e["corrupt"] = fallo == "slip" ? "escape" : fallo;
        e["then"] = "pass";
    } else if (fallo == "foreign" || fallo == "1001B") {
        // Before the vehicle's own answer: a fault record no fault read asked for, or one too long for
        // the reader.
        e["reply"] = QJsonArray{fallo == "foreign" ? kRegistroAjeno : kRegistro1001};
        e["then"] = "pass";
    } else if (fallo == "sysconn" || fallo == "fwval") {
        // The runtime's system connection or firmware-value read goes unanswered.
        e["request"] = fallo == "sysconn" ? "SYSCONN" : "FWVAL";
        e["match"] = "prefix";
        e["mode"] = "silence";
    } else if (fallo == "wrong") {
        // A reply of another process in place of the answer: the firmware loader's on the classic road,
        // another verb's on the runtime's line, the end of a vehicle's action to the firmware loader.
        e["reply"] = QJsonArray{canal == 0 ? "OKPIC" : canal == 1 ? "SYSCONN_R|0" : "M"};
    } else {
        return std::nullopt;
    }
    return e;
}

// `extra`: further processes of the simulated vehicle; its "systems" adds to the VCI's address.
QByteArray escenario(const std::optional<QJsonObject>& entrada, const QJsonObject& extra = {})
{
    QJsonObject sistemas = extra.value("systems").toObject();
    sistemas["mac"] = kMACSim;
    QJsonObject o{
        {"vci", QJsonObject{{"voltage", "0C 35"}}},
        {"systems", sistemas},
        {"connection", QJsonObject{}},
        {"faults", QJsonObject{{"erase", kBorrado},
                               {"records", QJsonArray{QJsonObject{{"component", 20101}, {"type", 21001}, {"present", 1},
                                                                  {"kind", 2}, {"code", "110"}, {"fmi", "4"}},
                                                      QJsonObject{{"component", 20103}, {"type", 21002}, {"present", 1},
                                                                  {"kind", 2}, {"code", "100"}, {"fmi", "0"},
                                                                  {"values", QJsonArray{"6.5"}}}}}}},
    };
    for (auto it = extra.begin(); it != extra.end(); ++it)
        if (it.key() != QLatin1String("systems"))
            o[it.key()] = it.value();
    if (entrada)
        o["replies"] = QJsonArray{*entrada};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The control against the simulated VCI, with the selection manager that the actions are looked up in.
class Celda {
public:
    explicit Celda(const QByteArray& esc) : c(esc) {}

    FacadeConSimulador c;
    SeleccionPrueba seleccion;

    bool desconectado() { return c.desconectado(); }
    int32_t errorMostrado() const { return c.errorMostrado(); }
    bool hayError() const { return errorMostrado() != 0; }
    // The result of a state's call, shown in the cell's details.
    int32_t resultado = 0;

    // The system connected with the demo multiplexer code and idle, within `limiteMs` of the clock.
    bool conectar(int64_t limiteMs = 60000) { return c.conectarSistema(kMux, limiteMs); }
    void seleccionarAccion(int32_t codigo)
    {
        TAccionPtr a = accionDAO() ? accionDAO()->getAccionByCodigo(codigo) : nullptr;
        if (!a) {
            a = std::make_shared<TAccion>(codigo, QStringLiteral("Action %1").arg(codigo));
            a->setCodigo(codigo);
        }
        if (codigo == kLectura)
            a->settingDiagnosis(true, true, false);
        c.f().setAccion(a);
    }
};

// The action frame of an action of the connected system, as the control sends it.
QString tramaAccion(int32_t codigo)
{
    return QString::fromLatin1(TGestionPeticiones::tramaAccion(0, kMux, codigo, 0, false));
}

// One state of the matrix: the request the fault is injected at, what runs before it (the state's
// preconditions, with no fault yet) and the state itself. `ejecutar` returns false when a wait did not
// end within its bound. Each fault kind the state makes sense for has the numbered error it must show
// (0: none, the state recovers); the kinds not listed are not applicable.
struct Estado {
    QString nombre;
    std::function<QString()> peticion;
    bool prefijo;
    std::function<bool(Celda&)> preparar;
    std::function<bool(Celda&)> ejecutar;
    std::map<QString, int32_t> errores;
    // The further processes of the simulated vehicle this state needs (see `escenario`).
    QJsonObject extra;
    // The channel of the request the fault is injected at.
    int canal = 0;
    // The malformed reply of the "malform" kind, and the request it answers when not `peticion`.
    QString malformada = QStringLiteral("I00x2");
    QString peticionMalformada = {};
};

bool nada(Celda&)
{
    return true;
}

// The action codes of a live-values, a measurement and an interaction action, which the demo data lack,
// and the system that needs only a firmware file.
constexpr int32_t kValores = 2101;
constexpr int32_t kMedida = 2102;
constexpr int32_t kInteraccion = 2103;
constexpr int32_t kSistemaPIC = 3999;
// The present actions are asked for the engine values group (code 20) of the demo data.
constexpr int32_t kAccionSistemaGrupo = 1004;
constexpr int32_t kGrupo = 20;

// The rows those states need, added to the cell's installation (the reference database is read on each
// query, so rows added after the start are seen): the three actions, under the names of demo actions,
// and the firmware kind of the system.
bool anadirDatos(Celda& x)
{
    const QString nombre = QStringLiteral("matriz_datos");
    bool ok = true;
    {
        QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        bd.setDatabaseName(x.c.sesion().instalacion().path() + QStringLiteral("x1Korvex1"));
        ok = bd.open();
        for (const QString& sql :
             {QStringLiteral("INSERT INTO TDB01 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES "
                             "(9101, NULL, %1, 5, 2, 4), (9102, NULL, %2, 8, 3, 10), (9103, NULL, %3, 8, 5, 8)")
                  .arg(kValores)
                  .arg(kMedida)
                  .arg(kInteraccion),
              QStringLiteral("INSERT INTO TDB169 (FLD01, FLD02, FLD04) VALUES (%1, 4, -1)").arg(kSistemaPIC)}) {
            QSqlQuery q(bd);
            if (ok && !q.exec(sql)) {
                ADD_FAILURE() << q.lastError().text().toStdString();
                ok = false;
            }
        }
        bd.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return ok;
}

// The firmware file of version 12 in the installation's firmware folder (the demo data have none), with
// the firmware kind of its system.
bool prepararPIC(Celda& x)
{
    if (!anadirDatos(x))
        return false;
    const QString carpeta = x.c.sesion().instalacion().path() + QStringLiteral("Files RXP");
    QDir().mkpath(carpeta);
    QFile f(carpeta + QStringLiteral("/pic12.hex"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(":12 protocol controller\r\n" + registroPIC(0x0000, 0x04, QByteArray::fromHex("00F0")) +
            registroPIC(0x0010, 0x00, QByteArray::fromHex("DEADBEEF")) + registroPIC(0x0000, 0x01, QByteArray()));
    return true;
}

// A value or interaction action as the control runs it: the action frame, then what the VCI shows first
// (`primera`, the reply code of the state's first screen), then Continue, which the screen sends with
// its end-of-action wait of kind `tipoEspera` (250 ticks); the action ends when the VCI finishes it. A
// VCI that shows nothing leaves the user waiting on an empty screen: after 20 s of it the user presses
// Continue. The cell's result: 1 when the first screen was shown.
bool accionConPantalla(Celda& x, int32_t codigo, int32_t primera, int32_t tipoEspera)
{
    x.seleccionarAccion(codigo);
    if (x.c.f().realizarAccion(codigo) != 1)
        return false;
    x.c.hasta([&] { return x.c.d().checkRecibir == primera || x.hayError() || x.desconectado(); }, 20000);
    x.resultado = x.c.d().checkRecibir == primera ? 1 : 0;
    if (x.hayError() || x.desconectado())
        return true;
    x.c.espera().comenzarEspera(250, 1, tipoEspera, false, QString());
    x.c.f().validar();
    return x.c.hasta([&] { return x.c.g().getEstadoCOM() == ecREPOSO || x.hayError() || x.desconectado(); }, 60000);
}

const std::vector<Estado>& estadosClasicos()
{
    static const std::vector<Estado> e = {
        {"Identification", [] { return QStringLiteral("INIT"); }, true, nada,
         [](Celda& x) {
             return x.c.f().identificarDispositivo() == 1 && x.c.hasta([&] { return x.desconectado(); }, 600000);
         },
         {{"silence", 6}, {"busy", 0}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 6},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         {}},
        {"Voltage", [] { return QStringLiteral("VOLT"); }, false, nada,
         [](Celda& x) {
             uint8_t v1 = 0, v2 = 0;
             x.c.f().obtenerVoltaje(v1, v2);
             return x.c.hasta([&] { return x.desconectado(); }, 70000);
         },
         {{"silence", 0}, {"busy", 0}, {"unplug", 0}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 0},
          {"malform", 0}, {"foreign", 0}, {"1001B", 0}},
         // A voltage reply without its two bytes answers nothing: the request's own bound ends it.
         {}, 0, QStringLiteral("VOLT\x0C")},
        {"Connection", [] { return tramaAccion(0); }, false, nada,
         [](Celda& x) {
             // The connection request's own bound is the 120 s wait of the connection.
             x.conectar(200000);
             return x.c.g().getEstadoCOM() == ecREPOSO || x.desconectado() || x.hayError();
         },
         {{"silence", 6}, {"busy", 0}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 3},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         {}},
        {"FaultReading", [] { return tramaAccion(kLectura); }, false,
         [](Celda& x) { return x.conectar(); },
         [](Celda& x) {
             x.seleccionarAccion(kLectura);
             if (x.c.f().realizarAccion(kLectura) != 1)
                 return false;
             if (!x.c.hasta([&] { return x.c.d().checkRecibir == 5 || x.c.g().getEstadoCOM() != ecDIAGNOSIS || x.hayError(); }, 200000))
                 return false;
             if (x.c.g().getEstadoCOM() == ecDIAGNOSIS)
                 x.c.f().validar();
             return x.c.hasta([&] { return x.c.g().getEstadoCOM() != ecDIAGNOSIS; }, 60000);
         },
         {{"silence", 6}, {"busy", 0}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 6},
          {"malform", 0}, {"foreign", 0}, {"1001B", 0}},
         // A first fault record with a letter in its presence digit: the record is "not available" and the
         // read goes on.
         {}, 0, QStringLiteral("C20101 21001X02110        4    "), QStringLiteral("NEXT")},
        {"FaultErasing", [] { return tramaAccion(kBorrado); }, false,
         [](Celda& x) { return x.conectar(); },
         [](Celda& x) {
             x.seleccionarAccion(kLectura);
             if (x.c.f().realizarAccion(kBorrado) != 1)
                 return false;
             // The "memory erased" text is shown; Continue ends the action.
             const QString borrado = FacadeConSimulador::tx("I01504");
             if (!x.c.hasta([&] { return x.c.tramas().contains(borrado) || x.hayError() || x.desconectado(); }, 200000))
                 return false;
             if (x.hayError() || x.desconectado())
                 return true;
             x.c.f().validar();
             return x.c.hasta([&] { return x.c.g().getEstadoCOM() != ecDIAGNOSIS || x.hayError(); }, 60000);
         },
         {{"silence", 6}, {"busy", 0}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 6},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         {}},
        {"PresentSystems", [] { return tramaAccion(0); }, false, nada,
         [](Celda& x) {
             if (x.c.f().detectarSistemasPresentes({kMux}) != 1)
                 return false;
             return x.c.hasta([&] { return x.desconectado() || x.hayError() || x.c.g().getEstadoCOM() == ecREPOSO; }, 200000);
         },
         {{"silence", 6}, {"busy", 0}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 6},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         // Two systems found by MID: the system scan opens on the idle connection.
         QJsonObject{{"systems", QJsonObject{{"detect", "SPV0200120030034000"}}}}, 0, QStringLiteral("SPVxx")},
        {"MAC", [] { return QStringLiteral("BT1"); }, false, nada,
         [](Celda& x) {
             return x.c.f().obtenerMACDispositivo(true) == 1 && x.c.hasta([&] { return x.desconectado(); }, 200000);
         },
         // The address state reacts to the address alone: a busy VCI that does not answer again, or another
         // process's reply, ends as a silence (there are no tester frames in it).
         {{"silence", 6}, {"busy", 6}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 6},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         {}},
        {"Overview", [] { return QStringLiteral("110000007000000000"); }, false,
         // The overview works on a link opened before it.
         [](Celda& x) { return x.c.g().iniciarConexion(3, false) == 1; },
         [](Celda& x) {
             const TDenominacionComercialPtr dc = TDenominacionComercialDAO::getDenComercialById(50073);
             TListaPtr errores;
             bool varianteContenido = false;
             x.resultado = dc ? x.c.f().systemOverview(dc, {"00007"}, errores, varianteContenido) : -1000;
             // The overview leaves the link to whoever opened it, and the close of the control finds nothing
             // up to close: the opener closes it, as the runtime road closes its own. Left open, the next
             // connection would find the library's link still on this simulated VCI's line, which works
             // or not after the VCI is replaced depending on whether the library's reader has already
             // seen that line go.
             x.c.g().canal().closeConnection();
             return dc != nullptr;
         },
         // Another process's reply: the overview's own bound on the connection ends it (result -6, no
         // error shown; the overview shows its results itself).
         {{"silence", 6}, {"busy", 0}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 0},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         // The generic engine control of the J1708 line, without faults.
         QJsonObject{{"overview", QJsonObject{{"units", QJsonArray{QJsonObject{
                                      {"reference", 1100}, {"parameters", QJsonObject{{"00007", "ok"}}}}}}}}}},
        {"EOBD", [] { return QStringLiteral("PROTOCOL"); }, false, nada,
         [](Celda& x) {
             // The silent session on the OBD system, until the protocol is handed over or it ends.
             x.seleccion.seleccionarSistema(TSistemaDAO::getSistemaById(3104));
             if (x.c.f().peticiones().activarEOBDSilentMode() != 1)
                 return false;
             const auto& eobd = dynamic_cast<TGestionEOBDSilentMode&>(*x.c.g().objetoEstado(ecEOBD));
             const bool fin = x.c.hasta([&] { return eobd.protocoloEntregado() != -1 || x.desconectado() || x.hayError(); },
                                        200000);
             x.resultado = eobd.protocoloEntregado();
             return fin;
         },
         // The session does not send a request again on "busy": it stays unanswered, as after another
         // process's reply.
         {{"silence", 6}, {"busy", 6}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 6},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         // The OBD protocol 6 and the present actions of the EOBD group.
         QJsonObject{{"eobd", QJsonObject{{"protocol", 6}, {"group", 950}, {"actions", QJsonArray{"1028", "0951"}},
                                          {"valueMessage", 1520}, {"values", QJsonArray{"8%n"}}, {"valueFrames", 6}}}},
         0, QStringLiteral("Px")},
        // The value states: each shows its first screen and ends on Continue. A VCI that answers the action
        // with another process's reply shows nothing: the screen's end-of-action wait ends the action
        // (its error shows no message; the trace line gives it).
        {"LiveValues", [] { return tramaAccion(kValores); }, false,
         [](Celda& x) { return anadirDatos(x) && x.conectar(); },
         // The measure list offered (reply 28).
         [](Celda& x) { return accionConPantalla(x, kValores, 28, 12); },
         {{"silence", 6}, {"busy", 0}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 12},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         QJsonObject{{"values", QJsonObject{{"actions", QJsonArray{QJsonObject{{"action", kValores},
                                                                                {"measures", QJsonArray{190, 110}}}}}}}},
         0, QStringLiteral("V0xA1")},
        {"Measurement", [] { return tramaAccion(kMedida); }, false,
         [](Celda& x) { return anadirDatos(x) && x.conectar(); },
         // An information text (reply 3, treatment 2).
         [](Celda& x) { return accionConPantalla(x, kMedida, 3, 13); },
         {{"silence", 6}, {"busy", 0}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 13},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         QJsonObject{{"values", QJsonObject{{"actions", QJsonArray{QJsonObject{{"action", kMedida},
                                                                                {"start", QJsonArray{"I01504"}}}}}}}}},
        {"Interaction", [] { return tramaAccion(kInteraccion); }, false,
         [](Celda& x) { return anadirDatos(x) && x.conectar(); },
         [](Celda& x) { return accionConPantalla(x, kInteraccion, 3, 15); },
         {{"silence", 6}, {"busy", 0}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 15},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         QJsonObject{{"values", QJsonObject{{"actions", QJsonArray{QJsonObject{{"action", kInteraccion},
                                                                                {"start", QJsonArray{"I01504"}}}}}}}}},
        // The present actions of a group on the connected system: the list becomes the group's children.
        {"PresentActions", [] { return tramaAccion(kGrupo); }, false,
         [](Celda& x) { return x.conectar(); },
         [](Celda& x) {
             const TAccionPtr grupo = accionDAO() ? accionDAO()->getAccionByIdAccionSistema(kAccionSistemaGrupo) : nullptr;
             if (!grupo)
                 return false;
             TNodoPtr nodo = std::make_shared<TNodo>(grupo);
             x.resultado = x.c.f().peticionAccionesPresentes(grupo, nodo);
             return true;
         },
         // The query does not send its request again on "busy": it stays unanswered, as after another
         // process's reply.
         {{"silence", 6}, {"busy", 6}, {"unplug", 6}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 6},
          {"malform", 6}, {"foreign", 0}, {"1001B", 0}},
         QJsonObject{{"systems", QJsonObject{{"group", kGrupo}, {"actions", QJsonArray{"0021", "0022", "9999"}}}}}, 0,
         QStringLiteral("APxx0101")},
        // A firmware load (not silent) for a system that needs only that file, on a link it opens itself; the
        // fault at its start request. Busy: the request goes again. No answer within the load's own bound
        // of the request (15 s), another process's reply among them, raises error 43.
        {"FirmwareLoad", [] { return QStringLiteral("ST_PIC"); }, false, prepararPIC,
         [](Celda& x) {
             x.resultado = x.c.f().cargarFicheroPIC(false, QStringLiteral("pic12.hex"), kSistemaPIC);
             return true;
         },
         {{"silence", 43}, {"busy", 0}, {"unplug", 43}, {"slip", 0}, {"overlong", 0}, {"random", 0}, {"wrong", 43},
          {"malform", 43}, {"foreign", 0}, {"1001B", 0}},
         QJsonObject{{"pic", QJsonObject{}}}, 6, QStringLiteral("PIC_xx")},
    };
    return e;
}

struct Resultado {
    bool paso = false;
    QString detalle;
    // A known fault of the control left open: the cell did not end within its bound (details say why).
    bool abierta = false;
};

QString unir(const QStringList& l)
{
    return l.isEmpty() ? QStringLiteral("(none)") : l.join(QStringLiteral(" | "));
}

Resultado ejecutarCelda(const Estado& estado, const QString& fallo, int32_t esperado)
{
    Resultado r;
    QStringList fallos;
    std::optional<QJsonObject> entrada = inyeccion(fallo, estado.peticion(), estado.prefijo, estado.canal);
    if (fallo == QLatin1String("malform")) {
        const bool otra = !estado.peticionMalformada.isEmpty();
        entrada = QJsonObject{{"channel", estado.canal},
                              {"request", otra ? estado.peticionMalformada : estado.peticion()},
                              {"match", otra ? "exact" : estado.prefijo ? "prefix" : "exact"},
                              {"times", 1},
                              {"reply", QJsonArray{estado.malformada}}};
    }
    Celda x(escenario(entrada, estado.extra));
    if (!estado.preparar(x))
        return {false, QStringLiteral("the state's preconditions failed: ") + unir(x.c.llamadas())};
    const TDispositivoPtr dispositivo = x.c.sesion().hub()->getDispositivo();
    const QString fwAntes = dispositivo->getFW();
    const QString fwArmAntes = dispositivo->getFW_ARM();
    const QByteArray macAntes = dispositivo->getMAC();
    const qsizetype trazaAntes = x.c.traza().size();
    x.c.olvidar();

    const int64_t inicio = x.c.reloj().ms();
    const bool acabo = estado.ejecutar(x);
    const int64_t ms = x.c.reloj().ms() - inicio;
    if (!acabo)
        fallos << QStringLiteral("a wait did not end (%1 ms of the clock); the last frames: %2")
                      .arg(ms)
                      .arg(unir(x.c.tramas().mid(std::max<qsizetype>(0, x.c.tramas().size() - 8))));
    QStringList trazaErrores;
    for (const QString& l : x.c.traza().mid(trazaAntes))
        if (l.startsWith(QLatin1String("Error ")))
            trazaErrores << l;
    // An error whose row shows no message (the end of an action) is known by its trace line.
    int32_t error = x.errorMostrado();
    static const QRegularExpression reId(QStringLiteral("^Error tipo=\\d+ nivel=\\d+ id=(\\d+) "));
    if (const auto m = reId.match(trazaErrores.value(trazaErrores.size() - 1)); error == 0 && m.hasMatch())
        error = m.captured(1).toInt();
    if (error != esperado)
        fallos << QStringLiteral("error %1 shown, %2 expected; calls: %3").arg(error).arg(esperado).arg(unir(x.c.llamadas()));
    const QStringList trazaEsperada = esperado <= 0 ? QStringList() : QStringList{kTrazaError.at(esperado)};
    if (trazaErrores != trazaEsperada)
        fallos << QStringLiteral("trace errors: %1; expected: %2").arg(unir(trazaErrores), unir(trazaEsperada));
    if ((dispositivo->getFW() != fwAntes && dispositivo->getFW() != kFW) ||
        (dispositivo->getFW_ARM() != fwArmAntes && dispositivo->getFW_ARM() != kFWARM) ||
        (dispositivo->getMAC() != macAntes && dispositivo->getMAC() != kMAC))
        fallos << QStringLiteral("the device record changed: FW \"%1\", ARM \"%2\", MAC \"%3\"")
                      .arg(dispositivo->getFW(), dispositivo->getFW_ARM(), QString::fromLatin1(dispositivo->getMAC()));

    // Afterwards: a new identification and a new connection.
    x.c.f().terminarConexion(true);
    x.c.hasta([&] { return x.desconectado(); }, 10000);
    // Afterwards the plain vehicle answers (a state's further processes may answer a connection
    // otherwise), on the VCI plugged in again after an unplug.
    if (fallo == QLatin1String("unplug") || !estado.extra.isEmpty()) {
        if (fallo == QLatin1String("unplug"))
            x.c.sim().esperarFin();
        x.c.nuevoSimulador(escenario(std::nullopt));
    }
    x.c.olvidar();
    const bool identificado = x.c.f().identificarDispositivo() == 1 && x.c.hasta([&] { return x.desconectado(); }, 60000) &&
                              !x.hayError() && dispositivo->getFW() == kFW && dispositivo->getFW_ARM() == kFWARM;
    if (!identificado)
        fallos << QStringLiteral("no new identification: ") + unir(x.c.llamadas());
    else if (!x.conectar())
        fallos << QStringLiteral("no new connection: ") + unir(x.c.llamadas());
    x.c.f().terminarConexion(true);

    r.paso = fallos.isEmpty();
    r.detalle = r.paso ? QStringLiteral("error %1, %2 ms, result %3").arg(error).arg(ms).arg(x.resultado)
                       : fallos.join(QStringLiteral("; "));
    return r;
}

// Runs every cell of a state's row and writes it for the matrix; `celda` gives nothing for a fault kind
// that does not apply to the state.
void fila(const QString& estado, const std::function<std::optional<Resultado>(const QString& fallo)>& celda)
{
    QDir().mkpath(KORVEX_MATRIZ_DIR);
    QFile salida(matriz::fichero(KORVEX_MATRIZ_DIR, estado));
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& fallo : matriz::fallos()) {
        SCOPED_TRACE(fallo.toStdString());
        const std::optional<Resultado> r = celda(fallo);
        QString linea = fallo + QStringLiteral(" n.a.");
        if (r) {
            EXPECT_TRUE(r->paso || r->abierta) << r->detalle.toStdString();
            linea = fallo + (r->paso ? QStringLiteral(" pass\t") : r->abierta ? QStringLiteral(" open\t") : QStringLiteral(" fail\t")) +
                    r->detalle;
        }
        salida.write(linea.toUtf8() + '\n');
        salida.flush();
    }
}

void PrintTo(const Estado& e, std::ostream* os)
{
    *os << e.nombre.toStdString();
}

class MatrizFallos : public ::testing::TestWithParam<Estado> {};

TEST_P(MatrizFallos, CadaFalloInyectado)
{
    const Estado& estado = GetParam();
    fila(estado.nombre, [&](const QString& fallo) -> std::optional<Resultado> {
        const auto it = estado.errores.find(fallo);
        if (it == estado.errores.end())
            return std::nullopt;
        return ejecutarCelda(estado, fallo, it->second);
    });
}

INSTANTIATE_TEST_SUITE_P(Clasico, MatrizFallos, ::testing::ValuesIn(estadosClasicos()),
                         [](const ::testing::TestParamInfo<Estado>& i) { return i.param.nombre.toStdString(); });

// ---- The runtime road: the session engine's facade, the installation's runtime on the real channel.

// The connection script of a control unit that connects: the step machine runs, the unit offers its
// actions, the connection ends.
QJsonArray guionConexion()
{
    return QJsonArray{QJsonObject{{"step", 301}},
                      QJsonObject{{"available", QJsonObject{{"actions", QJsonArray{3, 1600}}, {"measures", QJsonArray{}}}}},
                      QJsonObject{{"step", 255}}};
}

// The runtime's errors with the code the engine shows for each outside a system overview (the unit has
// one multiplexer code, so 8 and 17 are not retried); empty: only cleared.
const std::map<int32_t, QStringList> kErroresRuntime = {
    {7, {"mostrarError_DATA_COM(7)"}},   {8, {"mostrarError_DATA_COM(4)"}},
    {9, {}},                              {10, {}},
    {11, {"mostrarError_DATA_COM(5)"}},  {12, {"mostrarError_DATA_COM(50)"}},
    {13, {"mostrarError_DATA_COM(51)"}}, {14, {"mostrarError_DATA_COM(53)"}},
    {15, {"mostrarError_DATA_COM(6)"}},  {16, {"mostrarErrorRP1210_DATA_COM(54, 3)"}},
    {17, {"mostrarError_DATA_COM(56)"}},
};

// The scenario of the runtime road: the connection script `primera` for the first connection, then one
// that connects; `entrada`: an injected entry.
QJsonObject escenarioRuntime(const QJsonArray& primera, const std::optional<QJsonObject>& entrada)
{
    QJsonObject o{{"runtime", QJsonObject{{"connection", QJsonArray{primera, guionConexion()}}}}};
    if (entrada)
        o["replies"] = QJsonArray{*entrada};
    return o;
}

struct EstadoRuntime {
    QString nombre;
    QString peticion; // the runtime's verb the fault is injected at
    bool prefijo;
    // What the first connection's script plays before the injected runtime error (the error comes last).
    QJsonArray antesDelError;
    // The error callbacks each fault kind must give (the kinds not listed are not applicable).
    std::map<QString, QStringList> errores;

    // The states of a connected unit or of the VCI beyond its identification (empty for the identification
    // and connection rows, whose state is the connection itself). `escenario`: the simulated vehicle, with the runtime error
    // `error` (0: none) where the state raises it; `preparar`: the state's preconditions (false: they
    // failed); `ejecutar`: the state's run until it ends or shows an error, false when that did not happen
    // within `limiteMs`; `almacenado`: what the state stored, checked after its run (empty: intact).
    std::function<QJsonObject(int32_t error)> escenario = {};
    std::function<bool(VehiculoConSimulador&)> preparar = {};
    std::function<bool(VehiculoConSimulador&, int64_t limiteMs)> ejecutar = {};
    std::function<QString(VehiculoConSimulador&)> almacenado = {};
    // Fault kinds whose run does not end, with the reason: the cell waits a short bound and stays open.
    std::map<QString, QString> abiertos = {};
};

bool conectadoRuntime(VehiculoConSimulador& s)
{
    return s.motor().conectado;
}

// One connection of the demo ABS on the runtime road until it is connected, or an error is shown, or the
// connection did not start; false when that did not happen within the bound.
bool conectarRuntime(VehiculoConSimulador& s, int32_t& resultado)
{
    resultado = s.conectar();
    if (resultado != 0)
        return true;
    return s.esperar([&] { return conectadoRuntime(s) || !s.errores->llamadas().isEmpty(); }, 60000);
}

// After a cell: the system and the VCI disconnected, then a new identification and connection (a new
// simulator after an unplugged VCI); a failure of it is added to fallos.
void reconectarDespues(VehiculoConSimulador& s, const QString& fallo, QStringList& fallos)
{
    s.facade().desconectarSistema(s.acciones, false, false);
    TFDiagDATA_COM::desconectarVCI();
    if (fallo == QLatin1String("unplug")) {
        s.c().sim().esperarFin();
        s.c().nuevoSimulador(QJsonDocument(escenarioRuntime(guionConexion(), std::nullopt)).toJson());
    }
    s.errores->olvidar();
    s.acciones->olvidar();
    int32_t resultado = 0;
    if (!conectarRuntime(s, resultado) || resultado != 0 || !conectadoRuntime(s) || !s.errores->llamadas().isEmpty())
        fallos << QStringLiteral("no new connection (result %1): %2").arg(resultado).arg(unir(s.errores->llamadas()));
    s.facade().desconectarSistema(s.acciones, false, false);
    TFDiagDATA_COM::desconectarVCI();
}

Resultado ejecutarCeldaRuntime(const EstadoRuntime& estado, const QString& fallo, const QStringList& esperado,
                               int32_t error = 0)
{
    QStringList fallos;
    QJsonArray primera = estado.antesDelError;
    if (error != 0)
        primera.append(QJsonObject{{"error", error}, {"sub", 3}});
    else
        primera = guionConexion();
    VehiculoConSimulador s(escenarioRuntime(primera, error != 0 ? std::nullopt
                                                                : inyeccion(fallo, estado.peticion, estado.prefijo, 1)));
    QElapsedTimer reloj;
    reloj.start();
    int32_t resultado = 0;
    if (error != 0 && esperado.isEmpty()) {
        // An error that is only cleared: nothing is shown and the connection waits for the unit, which
        // sends nothing more; the error must have reached the control.
        resultado = s.conectar();
        if (!s.esperar([&] { return s.lineas().filter(QRegularExpression("^TX ERR\\|")).size() > 0; }, 20000))
            fallos << QStringLiteral("the runtime error was not sent");
        s.esperar([] { return false; }, 500);
    } else if (!conectarRuntime(s, resultado)) {
        fallos << QStringLiteral("the connection neither ended nor failed (result %1)").arg(resultado);
    }
    // An error the poll shows comes on a later tick.
    s.esperar([&] { return !s.errores->llamadas().isEmpty(); }, esperado.isEmpty() ? 0 : 20000);
    const QStringList errores = s.errores->llamadas();
    if (errores != esperado)
        fallos << QStringLiteral("errors shown: %1; expected: %2").arg(unir(errores), unir(esperado));
    if (esperado.isEmpty() && error == 0 && !conectadoRuntime(s))
        fallos << QStringLiteral("not connected (result %1)").arg(resultado);

    reconectarDespues(s, fallo, fallos);

    Resultado r;
    r.paso = fallos.isEmpty();
    r.detalle = r.paso ? QStringLiteral("%1, %2 ms").arg(unir(errores)).arg(reloj.elapsed())
                       : fallos.join(QStringLiteral("; "));
    return r;
}

// A cell of a state of a connected unit: its preconditions, its run with the fault injected at its
// request (or the runtime error `error` raised in it), the errors shown, what it stored, then a new
// connection in the same process.
Resultado ejecutarCeldaEstadoRuntime(const EstadoRuntime& estado, const QString& fallo, const QStringList& esperado,
                                     int32_t error = 0)
{
    QStringList fallos;
    QJsonObject esc = estado.escenario(error);
    if (error == 0)
        if (const auto entrada = inyeccion(fallo, estado.peticion, estado.prefijo, 1))
            esc["replies"] = QJsonArray{*entrada};
    VehiculoConSimulador s(esc);
    if (!estado.preparar(s))
        return {false, QStringLiteral("the state's preconditions failed: ") + unir(s.errores->llamadas())};
    s.errores->olvidar();
    const auto abierto = estado.abiertos.find(fallo);
    const bool esAbierto = error == 0 && abierto != estado.abiertos.end();
    QElapsedTimer reloj;
    reloj.start();
    bool acabo = true;
    if (error != 0 && esperado.isEmpty()) {
        // An error that is only cleared: nothing is shown and the state waits for the unit, which sends
        // nothing more; the error must have reached the control.
        estado.ejecutar(s, 500);
        if (!s.esperar([&] { return s.lineas().filter(QRegularExpression("^TX ERR\\|")).size() > 0; }, 20000))
            fallos << QStringLiteral("the runtime error was not sent");
    } else {
        acabo = estado.ejecutar(s, esAbierto ? 1000 : 20000);
    }
    // An error the poll shows comes on a later tick.
    s.esperar([&] { return !s.errores->llamadas().isEmpty(); }, esperado.isEmpty() || !acabo ? 0 : 20000);
    const QStringList errores = s.errores->llamadas();
    const bool sigueAbierto = esAbierto && !acabo && errores.isEmpty();
    if (!acabo && !sigueAbierto)
        fallos << QStringLiteral("the state neither ended nor showed an error (%1 ms)").arg(reloj.elapsed());
    if (errores != esperado && !sigueAbierto)
        fallos << QStringLiteral("errors shown: %1; expected: %2").arg(unir(errores), unir(esperado));
    if (estado.almacenado)
        if (const QString d = estado.almacenado(s); !d.isEmpty())
            fallos << d;

    reconectarDespues(s, fallo, fallos);

    Resultado r;
    r.paso = fallos.isEmpty() && !sigueAbierto;
    r.abierta = fallos.isEmpty() && sigueAbierto;
    r.detalle = !fallos.isEmpty() ? fallos.join(QStringLiteral("; "))
                : sigueAbierto   ? QStringLiteral("no end and no error within %1 ms: %2").arg(reloj.elapsed()).arg(abierto->second)
                                 : QStringLiteral("%1, %2 ms").arg(unir(errores)).arg(reloj.elapsed());
    return r;
}

Resultado celdaRuntime(const EstadoRuntime& estado, const QString& fallo, const QStringList& esperado)
{
    const auto celda = [&](const QStringList& mostrado, int32_t error) {
        return estado.ejecutar ? ejecutarCeldaEstadoRuntime(estado, fallo, mostrado, error)
                               : ejecutarCeldaRuntime(estado, fallo, mostrado, error);
    };
    if (fallo != QLatin1String("err7-17"))
        return celda(esperado, 0);
    // Every runtime error in turn.
    Resultado r{true, QString()};
    QStringList detalles;
    for (const auto& [codigo, mostrado] : kErroresRuntime) {
        const Resultado e = celda(mostrado, codigo);
        r.paso = r.paso && e.paso;
        detalles << QStringLiteral("ERR %1: %2").arg(codigo).arg(e.detalle);
    }
    r.detalle = detalles.join(QStringLiteral("; "));
    return r;
}

// ---- States of a connected unit and of the VCI on the runtime road: each runs after its preconditions
// (a connected unit, or none), checks what it stored, and ends with a new connection. A fault kind that
// leaves the state with no end and no error, where nothing bounds the wait, is watched for a moment and
// its cell stays open with the reason.

// The vehicle of the runtime road: the unit connects on every link connection and plays `acciones` (by
// action code) when an action starts; `extra`: further keys of the scenario.
QJsonObject escenarioAcciones(const QJsonObject& acciones, const QJsonObject& extra = {})
{
    QJsonObject o = extra;
    // The script wrapped as a value: a braced list of one array would be that array itself.
    o["runtime"] = QJsonObject{{"connection", QJsonArray{QJsonValue(guionConexion())}}, {"actions", acciones}};
    return o;
}

QJsonObject errorRuntime(int32_t error)
{
    return QJsonObject{{"error", error}, {"sub", 3}};
}

bool hayErrorRuntime(VehiculoConSimulador& s)
{
    return !s.errores->llamadas().isEmpty();
}

// The demo ABS connected, no error shown; diagnosed through its function tree (a display system would
// start its screen action by itself at the end of the connection).
bool conectadoSinErrores(VehiculoConSimulador& s)
{
    s.iSeleccion->tipoVisualizacion = 1;
    s.motor().identificarVariantesSustituto = [&s](int32_t, bool, bool) {
        s.motor().tipoSistema = 1;
        return 1;
    };
    int32_t resultado = 0;
    return conectarRuntime(s, resultado) && resultado == 0 && conectadoRuntime(s) && !hayErrorRuntime(s);
}

// The unit's identification (action 3, code 10): an information step, answered VALID, then the end.
constexpr int32_t kIdAccionPasos = 3;
constexpr int32_t kCodAccionPasos = 10;

bool ejecutarPasos(VehiculoConSimulador& s, int64_t limiteMs)
{
    auto x = std::make_shared<ExtraTestGrabadora>();
    s.facade().realizarAccionExtraTest(kIdAccionPasos, kCodAccionPasos, x);
    if (!s.esperar([&] { return x->llamadas().contains("mostrarPaso_DATA_COM(1)") || hayErrorRuntime(s); }, limiteMs))
        return false;
    if (hayErrorRuntime(s))
        return true;
    // The step shown is the one the unit is in.
    if (!s.motor().pasoActual || s.motor().pasoActual->getCodPaso() != 1)
        return false;
    s.facade().validarPaso(x);
    return s.esperar([&] { return x->llamadas().contains("finalizarAccion_DATA_COM()") || hayErrorRuntime(s); },
                     limiteMs);
}

// The fault reading (action 1, code 3): the unit's two faults, the fault-list step, then on CANCEL the
// clearing runs to the end (255).
constexpr int32_t kIdLecturaRt = 1;
constexpr int32_t kCodLecturaRt = 3;

QJsonObject fallosUnidad()
{
    return QJsonObject{{"faults", QJsonArray{QJsonObject{{"kind", 1}, {"code", "790"}, {"fmi", "3"}},
                                             QJsonObject{{"kind", 1}, {"code", "110"}, {"fmi", "4"}}}}};
}

bool ejecutarFallos(VehiculoConSimulador& s, int64_t limiteMs)
{
    auto d = std::make_shared<DiagnosisGrabadora>();
    auto x = std::make_shared<ExtraTestGrabadora>();
    s.facade().realizarDiagnosis(kIdLecturaRt, kCodLecturaRt, d, x);
    if (!s.esperar([&] { return d->llamadas().contains("mostrarErroresDiagnosis_DATA_COM(254)") || hayErrorRuntime(s); },
                   limiteMs))
        return false;
    if (hayErrorRuntime(s))
        return true;
    TFDiagDATA_COM::cancelarPasoDiagnosisInicioBorrado(d);
    return s.motor().gComunicacionXELNIndividual->getPaso() == 255 || hayErrorRuntime(s);
}

// The fault list, once shown, holds both faults of the unit.
QString listaFallosIntacta(VehiculoConSimulador& s)
{
    const TListaPtr l = s.motor().listaErrores;
    if (!l || l->numElementos() == 0)
        return {};
    QStringList codigos;
    for (int32_t i = 0; i < l->numElementos(); ++i)
        codigos << l->getElemento<TErrorDiagnosis_DataCom>(i)->getCodComponente();
    return codigos.size() == 2 && codigos[0].endsWith("790") && codigos[1].endsWith("110")
               ? QString()
               : QStringLiteral("the fault list is damaged: ") + codigos.join(',');
}

// Two control units of the scan, on J1708 and J1939, neither to be identified by the runtime.
QJsonObject vehiculoScan()
{
    QJsonArray us;
    for (int i = 0; i < 2; ++i)
        us.append(QJsonObject{{"mux", QStringLiteral("U%1").arg(i)},
                              {"address", i ? "0" : "128"},
                              {"protocol", i ? "J1939" : "J1708"},
                              {"vin", QStringLiteral("VIN-%1").arg(i)},
                              {"make", "ACME"},
                              {"model", "OTHER"},
                              {"distance", QString::number(1000 * (i + 1))},
                              {"identify", 3},
                              {"parameter", "P"}});
    return QJsonObject{{"vehicle", QJsonObject{{"units", us}}}};
}

bool ejecutarScan(VehiculoConSimulador& s, int64_t limiteMs)
{
    TFDiagDATA_COM::iniciarVehicleSystemScan("MVSS", s.errores, s.aspectos, true);
    return s.esperar(
        [&] { return !s.aspectos->llamadas().filter("cargarSistemasVSS_DataCom").isEmpty() || hayErrorRuntime(s); },
        limiteMs);
}

// The scan's list, once loaded, holds both units.
QString listaScanIntacta(VehiculoConSimulador& s)
{
    const QStringList cargas = s.aspectos->llamadas().filter("cargarSistemasVSS_DataCom");
    if (cargas.isEmpty())
        return {};
    const QString esperada = QStringLiteral("cargarSistemasVSS_DataCom(, VIN-0|VIN-1, 1000|2000, false, , false)");
    return cargas == QStringList{esperada} ? QString() : QStringLiteral("the scan's list: ") + unir(cargas);
}

QString ficheroMaestro(VehiculoConSimulador& s)
{
    return s.c().sesion().instalacion().path() + "SnapshotFiles/snapShotMaster.txt";
}

// A connection of the demo ABS with the snapshot on: the master file records the link from the VCI's
// identification on. The snapshot is off again for what follows (a connection with it on and no new
// file pauses 5 s before its command).
bool ejecutarSnapshot(VehiculoConSimulador& s, int64_t limiteMs)
{
    QFile::remove(ficheroMaestro(s));
    s.motor().setNuevoFicheroSnapshot(true);
    TConfiguracion::instancia()->setFicheroRTCOM(true);
    const bool acabo = s.conectar() != 0 ||
                       s.esperar([&] { return conectadoRuntime(s) || hayErrorRuntime(s); }, limiteMs);
    TConfiguracion::instancia()->setFicheroRTCOM(false);
    return acabo;
}

// The master file is absent, or it is whole: its header, then each line of the link complete (its
// separators escaped), every line the VCI received among them in order; lines the runtime wrote after the
// line was lost never reached the VCI.
QString maestroIntacto(VehiculoConSimulador& s)
{
    QFile f(ficheroMaestro(s));
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("the master file cannot be read");
    const QString texto = QString::fromLatin1(f.readAll());
    const QString cabecera = "SNAPSHOT " + gestionLog()->getNombreRTCom() + "\n";
    if (!texto.startsWith(cabecera) || !texto.endsWith('\n'))
        return QStringLiteral("the master file is not whole: ") + texto.left(200);
    static const QRegularExpression linea(QStringLiteral("^(TX|RX) [^|\\r\\n]+$"));
    QStringList enviadas;
    for (const QString& l : texto.mid(cabecera.size()).split('\n', Qt::SkipEmptyParts)) {
        if (!linea.match(l).hasMatch())
            return QStringLiteral("a line of the master file is damaged: ") + l;
        if (l.startsWith("TX "))
            enviadas << "RX " + QString::fromLatin1(QByteArray::fromPercentEncoding(l.mid(3).toLatin1()));
    }
    // The VCI reads the last lines a moment after the runtime has written them.
    QStringList recibidas;
    s.esperar(
        [&] {
            recibidas = s.lineas().filter(QRegularExpression("^RX [^\\x12]"));
            return recibidas.size() >= enviadas.size();
        },
        1000);
    return enviadas.mid(0, recibidas.size()) == recibidas
               ? QString()
               : QStringLiteral("the master file's lines: %1; the VCI received: %2").arg(unir(enviadas), unir(recibidas));
}

// An action whose start is lost (the unit answers the start with its first step, which never comes):
// the runtime's start limit runs out and its error 15 is shown as the lost connection.
const QStringList kSinInicio = {"mostrarError_DATA_COM(6)"};

const std::vector<EstadoRuntime>& estadosRuntime()
{
    static const std::vector<EstadoRuntime> e = {
        {"RtIdentification", "CIF", true, {},
         {{"silence", {}}, {"busy", {}}, {"unplug", {"mostrarErrorVCI_DATA_COM(7)"}}, {"slip", {}}, {"overlong", {}},
          {"random", {}}, {"wrong", {}}}},
        {"RtConnection", "LINK", false, QJsonArray{QJsonObject{{"step", 301}}},
         {{"silence", {"mostrarErrorVCI_DATA_COM(57)"}}, {"busy", {"mostrarErrorVCI_DATA_COM(57)"}},
          {"unplug", {"mostrarErrorVCI_DATA_COM(57)"}}, {"slip", {}}, {"overlong", {}}, {"random", {}},
          {"wrong", {"mostrarErrorVCI_DATA_COM(57)"}}, {"err7-17", {}}, {"sysconn", {"mostrarErrorVCI_DATA_COM(6)"}},
          {"fwval", {"mostrarError_DATA_COM(6)"}}}},
        // The steps of an action: its start is what the unit answers with the step's contents.
        {"RtSteps", "ACT|10", false, {},
         {{"silence", kSinInicio}, {"busy", kSinInicio}, {"unplug", kSinInicio}, {"slip", {}}, {"overlong", {}},
          {"random", {}}, {"wrong", kSinInicio}, {"err7-17", {}}},
         [](int32_t error) {
             const QJsonObject paso{{"step", 1}};
             return escenarioAcciones(QJsonObject{
                 {"10", error ? QJsonArray{paso, errorRuntime(error)} : QJsonArray{paso, "event", QJsonObject{{"step", 255}}}}});
         },
         [](VehiculoConSimulador& s) {
             s.consultas->pasos = {{1, 1}};
             return conectadoSinErrores(s);
         },
         ejecutarPasos, {}},
        // The fault reading and clearing: injected at the reading's start.
        {"RtFaults", "ACT|3", false, {},
         {{"silence", kSinInicio}, {"busy", kSinInicio}, {"unplug", kSinInicio}, {"slip", {}}, {"overlong", {}},
          {"random", {}}, {"wrong", kSinInicio}, {"err7-17", {}}},
         [](int32_t error) {
             return escenarioAcciones(QJsonObject{
                 {"3", error ? QJsonArray{fallosUnidad(), errorRuntime(error)}
                             : QJsonArray{fallosUnidad(), QJsonObject{{"step", 254}}, "event", QJsonObject{{"step", 255}}}}});
         },
         [](VehiculoConSimulador& s) {
             s.consultas->pasos = {{254, 0}};
             return conectadoSinErrores(s);
         },
         ejecutarFallos, listaFallosIntacta},
        // The vehicle system scan: injected at its start.
        {"RtScan", "VSS", false, {},
         {{"silence", {"mostrarErrorVSS_DATA_COM(6)"}}, {"busy", {"mostrarErrorVSS_DATA_COM(6)"}},
          {"unplug", {"mostrarErrorVSS_DATA_COM(6)"}}, {"slip", {}}, {"overlong", {}}, {"random", {}},
          {"wrong", {"mostrarErrorVSS_DATA_COM(6)"}}},
         [](int32_t) { return escenarioAcciones({}, vehiculoScan()); }, [](VehiculoConSimulador&) { return true; },
         ejecutarScan, listaScanIntacta, {}},
        // The snapshot: the master file of a connection, injected at a line it records that nothing waits
        // for (the multiplexer code); after an unplugged line the system's connection string is unanswered.
        {"RtSnapshot", "MUX|M1", false, {},
         {{"silence", {}}, {"busy", {}}, {"unplug", {"mostrarErrorVCI_DATA_COM(6)"}}, {"slip", {}}, {"overlong", {}},
          {"random", {}}, {"wrong", {}}},
         [](int32_t) { return escenarioAcciones({}); }, [](VehiculoConSimulador&) { return true; }, ejecutarSnapshot,
         maestroIntacto, {}},
    };
    return e;
}

void PrintTo(const EstadoRuntime& e, std::ostream* os)
{
    *os << e.nombre.toStdString();
}

class MatrizFallosRuntime : public ::testing::TestWithParam<EstadoRuntime> {};

TEST_P(MatrizFallosRuntime, CadaFalloInyectado)
{
    const EstadoRuntime& estado = GetParam();
    fila(estado.nombre, [&](const QString& fallo) -> std::optional<Resultado> {
        const auto it = estado.errores.find(fallo);
        if (it == estado.errores.end())
            return std::nullopt;
        return celdaRuntime(estado, fallo, it->second);
    });
}

INSTANTIATE_TEST_SUITE_P(Runtime, MatrizFallosRuntime, ::testing::ValuesIn(estadosRuntime()),
                         [](const ::testing::TestParamInfo<EstadoRuntime>& i) { return i.param.nombre.toStdString(); });

// ---- The line cut after an action's first item: the unit is connected and its live values, an action's
// steps or its fault reading have begun (the first values, step or fault list are on the screen) when
// the VCI goes away. The runtime ends what ran with its lost-connection error, which the engine shows,
// and closes the line; then a VCI plugged in again connects in the same process.

// Whether the process's serial line has a connection open.
bool lineaAbierta()
{
    const auto linea = std::dynamic_pointer_cast<vci::LineaSerie>(vci::implementacion());
    return linea && linea->abierta();
}

struct CorteTrasPrimerItem {
    const char* nombre;
    QJsonObject escenario;
    std::map<int32_t, int32_t> pasos;
    // Starts the work and waits for its first item; false when it did not come.
    std::function<bool(VehiculoConSimulador&)> empezar;
};

const std::vector<CorteTrasPrimerItem>& cortesTrasPrimerItem()
{
    static const std::vector<CorteTrasPrimerItem> c = {
        {"live values",
         escenarioAcciones({}, QJsonObject{{"runtimeValues", QJsonObject{{"values", QJsonObject{{"62001", QJsonArray{"800", "850"}}}},
                                                                         {"periodMs", 100}}}}),
         {},
         [](VehiculoConSimulador& s) {
             auto lista = std::make_shared<TLista>();
             lista->setElemento(std::make_shared<TMedidaDataCom>(std::make_shared<TEtiquetaDesarrollo>(62001, QString())));
             auto cv = std::make_shared<CVGrabadora>();
             s.motor().obtenerValoresMedidas(lista, cv);
             return s.esperar([&] { return !cv->llamadas().filter("consultarValores_DATA_COM").isEmpty(); });
         }},
        {"steps",
         escenarioAcciones(QJsonObject{{"10", QJsonArray{QJsonObject{{"step", 1}}, "event", QJsonObject{{"step", 255}}}}}),
         {{1, 1}},
         [](VehiculoConSimulador& s) {
             auto x = std::make_shared<ExtraTestGrabadora>();
             s.facade().realizarAccionExtraTest(kIdAccionPasos, kCodAccionPasos, x);
             return s.esperar([&] { return x->llamadas().contains("mostrarPaso_DATA_COM(1)"); });
         }},
        {"faults",
         escenarioAcciones(QJsonObject{{"3", QJsonArray{fallosUnidad(), QJsonObject{{"step", 254}}, "event",
                                                        QJsonObject{{"step", 255}}}}}),
         {{254, 0}},
         [](VehiculoConSimulador& s) {
             auto d = std::make_shared<DiagnosisGrabadora>();
             auto x = std::make_shared<ExtraTestGrabadora>();
             s.facade().realizarDiagnosis(kIdLecturaRt, kCodLecturaRt, d, x);
             return s.esperar([&] { return d->llamadas().contains("mostrarErroresDiagnosis_DATA_COM(254)"); });
         }},
    };
    return c;
}

Resultado celdaCorteTrasPrimerItem(const CorteTrasPrimerItem& caso)
{
    QStringList fallos;
    VehiculoConSimulador s(caso.escenario);
    s.consultas->pasos = caso.pasos;
    if (!conectadoSinErrores(s))
        return {false, QStringLiteral("no connection before the cut: ") + unir(s.errores->llamadas())};
    if (!caso.empezar(s))
        return {false, QStringLiteral("the first item never came")};
    s.c().detenerSimulador();
    QElapsedTimer reloj;
    reloj.start();
    const QStringList esperado = {"mostrarError_DATA_COM(6)"};
    // The lost connection is shown and the line closed within the runtime's shortest wait.
    if (!s.esperar([&] { return !s.errores->llamadas().isEmpty() && !lineaAbierta(); }, 2000))
        fallos << QStringLiteral("after %1 ms: errors shown %2, line %3")
                      .arg(reloj.elapsed())
                      .arg(unir(s.errores->llamadas()), lineaAbierta() ? "open" : "closed");
    const qint64 ms = reloj.elapsed();
    if (s.errores->llamadas() != esperado)
        fallos << QStringLiteral("errors shown: %1; expected: %2").arg(unir(s.errores->llamadas()), unir(esperado));
    if (s.motor().actualizarMedidas || s.motor().actualizarPasos)
        fallos << QStringLiteral("the updates still run");
    s.c().nuevoSimulador(QJsonDocument(caso.escenario).toJson());
    reconectarDespues(s, QStringLiteral("cut"), fallos);
    return {fallos.isEmpty(), fallos.isEmpty() ? QStringLiteral("%1: %2, %3 ms").arg(caso.nombre, unir(esperado)).arg(ms)
                                               : QStringLiteral("%1: %2").arg(caso.nombre, fallos.join("; "))};
}

TEST(MatrizFallosCorte, RtLineCut)
{
    fila(QStringLiteral("RtLineCut"), [](const QString& fallo) -> std::optional<Resultado> {
        if (fallo != QLatin1String("unplug"))
            return std::nullopt;
        Resultado r{true, QString()};
        QStringList detalles;
        for (const CorteTrasPrimerItem& caso : cortesTrasPrimerItem()) {
            const Resultado e = celdaCorteTrasPrimerItem(caso);
            r.paso = r.paso && e.paso;
            detalles << e.detalle;
        }
        r.detalle = detalles.join(QStringLiteral("; "));
        return r;
    });
}

} // namespace
