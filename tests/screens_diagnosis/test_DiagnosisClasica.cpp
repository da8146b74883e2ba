// The fault-code screen on the classic road as the control runs it: the communication facade connected
// to korvex-vci-sim on a pseudo-terminal, the control's form with its window, its loaders and the fault
// screen it creates at start; the engine control's fault memory read, shown, read again and erased.
#include "screens/diagnosis/diagnosis/Frame_Diagnosis.h"

#include "common/ImpresionQt.h"
#include "communication/FacadeSimulador.h"
#include "communication/SeleccionPrueba.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/Accion.h"
#include "foundation/types/Sistema.h"
#include "controls/panels/HeaderPanel.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "common/TestSupport.h"

#include <QFile>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::test;

namespace {

// The demo's fault scenario of the engine control: present with occurrence "-1", stored with twelve, and
// one whose presence value (2) has no text on this road; the erase is action 6.
QByteArray escenario()
{
    QFile f(sourceDir() + "/data/sim/faults.json");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QString msgClasica(const char* clave)
{
    return TConfiguracion::instancia()->obtenerMensaje(QLatin1String(clave));
}

QStringList peticiones(FacadeConSimulador& c)
{
    QStringList r;
    for (const QString& t : c.tramas())
        if (t.startsWith("RX 00 ") && t != "RX 00 54")
            r << QString::fromLatin1(QByteArray::fromHex(t.mid(6).remove(' ').toLatin1()));
    return r;
}

} // namespace

TEST(DiagnosisClasica, LeerMostrarReleerYBorrarContraElSimulador)
{
    registrarFrame_Diagnosis();
    FacadeConSimulador c(escenario());
    SeleccionPrueba seleccion;
    auto motor = std::make_shared<TSistema>(3001, QStringLiteral("Engine control"));
    motor->setReferenciaQuorvin(1221);
    motor->setConexionVieja(true);
    ASSERT_EQ(c.f().conectar(false, nullptr, {"00003"}), 1);
    ASSERT_TRUE(c.hasta([&] { return c.g().getEstadoCOM() == ecREPOSO; })) << c.llamadas().join('\n').toStdString();
    // The engine control chosen once connected (its variants are not asked for here).
    seleccion.seleccionarSistema(motor);
    auto form = std::make_unique<TAXKorvex_Truck>();
    TVentanaPrincipal* v = TVentanaPrincipal::de(form.get());
    ASSERT_NE(v, nullptr);
    // The start-up's frames: the fault screen among them.
    v->crearFrame(QStringLiteral("TFrame_Diagnosis"));
    form->resize(1024, 700);
    form->show();

    auto lectura = std::make_shared<TAccion>(1, QStringLiteral("Lectura de averías"));
    lectura->setCodigo(3);
    lectura->setIdTratamiento(4);
    lectura->settingDiagnosis(true, true, true);
    c.f().setAccion(lectura);
    const int antes = int(peticiones(c).size());
    ASSERT_EQ(c.f().realizarAccion(3), 1);
    auto* frame = v->frameComo<TFrame_Diagnosis>(fDiagnosis);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(c.hasta([&] { return v->getFrameActual() == DIAGNOSIS && frame->grid()->countObjetos() == 3; }))
        << c.llamadas().join('\n').toStdString();
    const QStringList lectura1 = peticiones(c).mid(antes);
    ASSERT_FALSE(lectura1.isEmpty());

    const auto e0 = c.d().errores_Diagnosis.at(0), e1 = c.d().errores_Diagnosis.at(1), e2 = c.d().errores_Diagnosis.at(2);
    auto textos = [&](int r) { return frame->grid()->getObjeto(r)->textos.mid(0, 4); };
    EXPECT_EQ(textos(1), (QStringList{e0->getCodigoErrorSIMPLE(), frame->grid()->getObjeto(1)->getValor(1),
                                      msgClasica("Mensaje_ErrorPresente"), "--"}));
    EXPECT_EQ(e0->getOcurrencia(), "-1"); // shown as "--", sent as stored
    EXPECT_EQ(textos(2).value(2), msgClasica("Mensaje_ErrorNoPresente"));
    EXPECT_EQ(textos(2).value(3), "12");
    EXPECT_EQ(textos(3).value(2), ""); // presence 2 has no text on the classic road
    EXPECT_TRUE(frame->grid()->getObjeto(1)->getValor(1).startsWith(" "));
    EXPECT_FALSE(frame->grid()->isHidden());
    EXPECT_TRUE(frame->botonLeer()->isVisibleTo(frame));
    EXPECT_TRUE(frame->botonBorrar()->isEnabled());
    // The first row is selected as a click: Continue on.
    EXPECT_EQ(frame->idError(), 1);
    EXPECT_TRUE(v->componenteHabilitado("RoundButton_Continue"));

    // The host text: number, code, description, presence value, occurrence as stored.
    auto descripcion = [&](int r) { return frame->grid()->getObjeto(r)->getValor(1).trimmed(); };
    EXPECT_EQ(frame->obtenerValores(),
              "1@" + e0->getCodigoError() + "@" + descripcion(1) + "@1@" + e0->getOcurrencia() + "|2@" +
                  e1->getCodigoError() + "@" + descripcion(2) + "@0@12|3@" + e2->getCodigoError() + "@" +
                  descripcion(3) + "@2@" + e2->getOcurrencia());

    // Read again repeats the action: the same requests once more, the same rows.
    const int antes2 = int(peticiones(c).size());
    frame->botonLeer()->OnClick(frame->botonLeer());
    ASSERT_TRUE(c.hasta([&] {
        return int(peticiones(c).size()) >= antes2 + int(lectura1.size()) && frame->grid()->countObjetos() == 3 &&
               v->getFrameActual() == DIAGNOSIS && !frame->grid()->isHidden();
    })) << peticiones(c).join('\n').toStdString();
    EXPECT_EQ(peticiones(c).mid(antes2, lectura1.size()), lectura1);

    // Erase: the table hidden, the erase action 6 sent, Store hidden.
    const int antes3 = int(peticiones(c).size());
    frame->botonBorrar()->OnClick(frame->botonBorrar());
    EXPECT_TRUE(frame->grid()->isHidden());
    EXPECT_FALSE(v->componenteVisible("RoundButton_Store"));
    ASSERT_TRUE(c.hasta([&] { return int(peticiones(c).size()) > antes3; }));
    const QString borrado = peticiones(c).at(antes3);
    EXPECT_EQ(lectura1.first(), "122100003000300000");
    EXPECT_EQ(borrado, "122100003000600000");
    // The unit answers the erase: the communication states show their message on the fault screen.
    ASSERT_TRUE(c.hasta([&] { return frame->getTipoGrafico() != 1 && !frame->panelMensajeInformativo()->isHidden(); }))
        << c.llamadas().join('\n').toStdString();
    EXPECT_FALSE(frame->richEditMensaje()->toPlainText().isEmpty());
}
