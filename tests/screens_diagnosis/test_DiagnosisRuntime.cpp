// The fault-code screen on the runtime road as the control runs it: the session facade with the
// installation's runtime on the real channel and korvex-vci-sim on a pseudo-terminal playing the brake
// control; the control's form with its window and the fault screen as the engine's IDiagnosis_DATA_COM.
// The fault list reaches the screen through the window's loader, the host text is taken, and the erase
// ends the reading step into the clearing and hands the erase function (1600) to the function screen.
#include "screens/diagnosis/diagnosis/Frame_Diagnosis.h"

#include "catalogue/ComunicacionFalsa.h"
#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "common/ImpresionQt.h"
#include "common/InterfacesDataComGrabadoras.h"
#include "communication/CanalPrueba.h"
#include "communication/SeleccionPrueba.h"
#include "engine/core/Unit_GestionDATA_COM.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Sistema.h"
#include "foundation/utils/MessagePump.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// The demo brake control of the runtime road and its fault reading (action id 1, code 3).
constexpr int32_t kRefFrenoRT = 2302;
constexpr int32_t kIdFrenoRT = 3302;

bool esperar(const std::function<bool()>& hecho, int64_t limiteMs = 20000)
{
    return MessagePump::esperarHasta(hecho, limiteMs);
}

} // namespace

TEST(DiagnosisRuntime, TheBrakeControlsFaultsReachTheScreenAndTheEraseStartsTheClearing)
{
    registrarFrame_Diagnosis();
    const QJsonArray conexion{QJsonValue(QJsonArray{
        QJsonObject{{"available", QJsonObject{{"actions", QJsonArray{3, 1600}}, {"measures", QJsonArray{}}}}},
        QJsonObject{{"step", 255}}})};
    const QJsonArray lectura{
        QJsonObject{{"faults", QJsonArray{QJsonObject{{"kind", 1}, {"occurrence", 3}, {"presence", 1},
                                                      {"code", "790"}, {"fmi", "3"}},
                                          QJsonObject{{"kind", 1}, {"occurrence", 0}, {"code", "110"}, {"fmi", "4"}}}}},
        QJsonObject{{"step", 254}},
        "event",
        QJsonObject{{"step", 255}},
    };
    CanalConSimulador c(QJsonDocument(QJsonObject{{"runtime", QJsonObject{{"connection", conexion},
                                                                         {"actions", QJsonObject{{"3", lectura}}}}}})
                            .toJson());
    auto seleccion = std::make_unique<TGestionSeleccion>(0);
    auto facade = std::make_unique<TFDiagDATA_COM>(3, QByteArray("(00:11:22:33:44:55)"), 0);
    auto iSeleccion = std::make_shared<SeleccionGrabadora>();
    iSeleccion->tipoVisualizacion = 1;
    TFDiagDATA_COM::setISeleccion(iSeleccion);
    TGestionDATA_COM& motor = *gestionDATA_COM();
    motor.identificarVariantesSustituto = [&](int32_t, bool, bool) {
        motor.tipoSistema = 1;
        return 1;
    };
    auto errores = std::make_shared<ErroresGrabadora>();
    auto aspectos = std::make_shared<AspectosGraficosGrabadora>();
    auto pasoConexion = std::make_shared<PasoConexionGrabadora>();
    auto acciones = std::make_shared<AccionesGrabadora>();
    auto extraTest = std::make_shared<ExtraTestGrabadora>();

    auto form = std::make_unique<TAXKorvex_Truck>();
    TVentanaPrincipal* v = TVentanaPrincipal::de(form.get());
    ASSERT_NE(v, nullptr);
    v->crearFrame(QStringLiteral("TFrame_Diagnosis"));
    auto* frame = v->frameComo<TFrame_Diagnosis>(fDiagnosis);
    ASSERT_NE(frame, nullptr);
    const IDiagnosis_DATA_COMPtr diagnosis(std::shared_ptr<void>(), static_cast<IDiagnosis_DATA_COM*>(frame));

    ASSERT_EQ(facade->conectarSistema(kRefFrenoRT, kRefFrenoRT, kIdFrenoRT,
                                      std::make_shared<QStringList>(QStringList{"M1"}), acciones, pasoConexion,
                                      errores, aspectos, QStringLiteral("RT"), 1, diagnosis, false, "", 0, "", "", -1,
                                      QStringLiteral("0A0B")),
              0);
    ASSERT_TRUE(esperar([&] { return !acciones->llamadas().isEmpty(); }) && motor.conectado)
        << errores->llamadas().join(", ").toStdString();

    // The brake control chosen on the runtime road, its fault reading with presence, occurrence and erase.
    auto freno = std::make_shared<TSistema>(kIdFrenoRT, QStringLiteral("Brake control"));
    freno->setConexionVieja(false);
    SeleccionPrueba seleccionVentana;
    seleccionVentana.seleccionarSistema(freno);
    auto com = std::make_shared<ComunicacionFalsa>();
    establecerFComunicacion(com);
    auto accion = std::make_shared<TAccion>(1, QStringLiteral("Lectura de averías"));
    accion->setCodigo(3);
    accion->setIdTratamiento(4);
    accion->settingDiagnosis(true, true, true);
    com->setAccion(accion);

    facade->realizarDiagnosis(1, 3, diagnosis, extraTest);
    ASSERT_TRUE(esperar([&] { return v->getFrameActual() == DIAGNOSIS && frame->grid()->countObjetos() == 2; }))
        << errores->llamadas().join(", ").toStdString();
    const QString presente = TConfiguracion::instancia()->obtenerMensaje("Mensaje_ErrorPresente");
    const QString noPresente = TConfiguracion::instancia()->obtenerMensaje("Mensaje_ErrorNoPresente");
    const auto e0 = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(frame->grid()->getObjeto(1)->getObjeto());
    const auto e1 = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(frame->grid()->getObjeto(2)->getObjeto());
    ASSERT_TRUE(e0 && e1);
    EXPECT_EQ(frame->grid()->getObjeto(1)->textos,
              (QStringList{e0->getCodigoErrorSIMPLE(), frame->grid()->getObjeto(1)->getValor(1), presente, "3", "0"}));
    EXPECT_EQ(frame->grid()->getObjeto(2)->textos.mid(2, 2), (QStringList{noPresente, "--"}));
    EXPECT_FALSE(frame->grid()->getObjeto(1)->getValor(1).isEmpty());
    auto desc = [&](int r) {
        return QString(frame->grid()->getObjeto(r)->getValor(1).trimmed())
            .replace('&', "&amp;")
            .replace('<', "&lt;")
            .replace('>', "&gt;")
            .replace('"', "&quot;")
            .replace('\'', "&apos;");
    };
    EXPECT_EQ(frame->obtenerValores(), QString::number(e0->getNumError()) + "@" + e0->getCodigoError() + "@" +
                                           desc(1) + "@1@3|" + QString::number(e1->getNumError()) + "@" +
                                           e1->getCodigoError() + "@" + desc(2) + "@0@0");

    // Erase: the table hidden, the reading step ends into the clearing, which runs to its end, and the
    // erase function goes to the function screen.
    frame->RoundButton_DeleteErrorsClick();
    EXPECT_TRUE(frame->grid()->isHidden());
    ASSERT_TRUE(esperar([&] {
        return !acciones->llamadas().filter(QRegularExpression(", 1600\\)$")).isEmpty();
    })) << acciones->llamadas().join("\n").toStdString();
    ASSERT_TRUE(esperar([&] { return motor.gComunicacionXELNIndividual && motor.gComunicacionXELNIndividual->getPaso() == 255; }));

    establecerFComunicacion(nullptr);
    motor.stopTimer();
    form.reset();
    facade.reset();
}
