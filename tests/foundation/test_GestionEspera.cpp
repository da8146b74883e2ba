/*
 * Checks that TGestionEspera passes a wait on to its display, and does nothing when there is none
 * or it can't show. The fake display notes the calls as texts, so a test compares both their
 * content and their order.
 */
#include "foundation/utils/GestionEspera.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace korvex;

namespace {

class FakePantalla : public IPantallaEspera {
public:
    bool puede = true;
    QStringList eventos;
    bool puedeMostrarEspera() const override { return puede; }
    void mostrarEspera(int32_t tpoMax, int32_t config, int32_t tipo, bool reset, const QString& m) override
    {
        eventos << QStringLiteral("show %1 %2 %3 %4 %5").arg(tpoMax).arg(config).arg(tipo).arg(reset).arg(m);
    }
    void actualizarMensajeEspera(const QString& m) override { eventos << "update " + m; }
    void ocultarEspera() override { eventos << "hide"; }
};

} // namespace

TEST(GestionEspera, WithoutDisplayEverythingIsANoOp)
{
    TGestionEspera g;
    EXPECT_NO_THROW({
        g.comenzarEspera(-1, 1, 1, false, "m");
        g.actualizarMensajeEspera("n");
        g.terminarEspera();
    });
    EXPECT_FALSE(g.enEspera());
}

TEST(GestionEspera, ForwardsToTheDisplayWhenItCanShow)
{
    TGestionEspera g;
    auto p = std::make_shared<FakePantalla>();
    g.setPantalla(p);
    p->puede = false;
    g.comenzarEspera(-1, 1, 1, false, "blocked");
    g.actualizarMensajeEspera("x");
    g.terminarEspera();
    EXPECT_TRUE(p->eventos.isEmpty());

    p->puede = true;
    g.comenzarEspera(-1, 1, 1, false, "copy");
    EXPECT_TRUE(g.enEspera());
    g.actualizarMensajeEspera("50 %");
    EXPECT_EQ(g.mensajeActual(), "50 %");
    g.terminarEspera();
    // A second end without a new start must not reach the display, hence the single "hide" below.
    g.terminarEspera();
    EXPECT_EQ(p->eventos, (QStringList{"show -1 1 1 0 copy", "update 50 %", "hide"}));

    // A display that went away counts as none.
    g.comenzarEspera(-1, 1, 1, false, "again");
    // The test holds the last owning pointer. The manager doesn't keep the display alive, so after
    // the reset it must notice the loss and not call into it.
    p.reset();
    EXPECT_FALSE(g.enEspera());
    EXPECT_NO_THROW(g.terminarEspera());
}
