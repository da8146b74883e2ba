// A real form of the control with its main window built on it, and a small stub frame.
#pragma once

#include "mainwindow/form/VentanaPrincipal.h"

#include "host/Unit_AXKorvex_Truck.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace korvex::test {

class FrameStub : public TFrameBase {
public:
    explicit FrameStub(const QString& clase, QWidget* owner) : TFrameBase(clase, owner) {}
    // Adds one letter per call, so bloquear(true), bloquear(true), bloquear(false) reads "BBD" and
    // a test can check order and count together.
    void bloquear(bool b) override { bloqueos += b ? "B" : "D"; }
    void resetearFrame() override
    {
        // Counted before the throw, so a reset that fails still shows in `reseteos`.
        ++reseteos;
        if (fallar)
            throw std::runtime_error("reset failed");
    }
    QString bloqueos;
    int reseteos = 0;
    bool fallar = false;
};

class VentanaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TAXKorvex_Truck>();
        v = TVentanaPrincipal::de(form.get());
        // Ends SetUp on a null window, so the test body does not run with it.
        ASSERT_NE(v, nullptr);
    }
    void TearDown() override { form.reset(); }

    // Gives the stub the class name belonging to the field and the form as its owner; the test
    // must not delete the returned pointer.
    FrameStub* stub(TCampoFrame campo)
    {
        auto* f = new FrameStub(QLatin1String(infoCampoFrame(campo).clase), form.get());
        v->establecerFrame(campo, f);
        return f;
    }
    TImageButton* boton(TBotonBarra b) { return v->botonera().boton(b); }

    std::unique_ptr<TAXKorvex_Truck> form;
    TVentanaPrincipal* v = nullptr;
};

} // namespace korvex::test
