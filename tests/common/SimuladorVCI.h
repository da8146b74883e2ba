// The simulated VCI for the communication tests: korvex-vci-sim started on an installation with a
// scenario, as a separate program on a real pseudo-terminal, and stopped again at the end. Waits are on
// conditions, each with a bound.
#pragma once

#include "common/ProgramaPrueba.h"
#include "common/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>


namespace korvex::test {

class SimuladorVCI {
public:
    // instalacion: the installation folder (ending with "/"); escenario: the scenario's JSON text.
    SimuladorVCI(const QString& instalacion, const QByteArray& escenario)
    {
        static int n = 0;
        const QString base = tmp_.path() + QStringLiteral("sim%1").arg(++n);
        escenario_ = base + ".json";
        log_ = base + ".log";
        atendidas_ = base + ".handled";
        QFile f(escenario_);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(escenario);
        f.close();
        EXPECT_TRUE(proceso_.iniciar(binDir() + "/korvex-vci-sim",
                                     {"--install", instalacion, "--scenario", escenario_, "--log", log_,
                                      "--handled", atendidas_}))
            << proceso_.error().toStdString();
        dispositivo_ = QString::fromLocal8Bit(proceso_.primeraLinea(10000)).trimmed();
        EXPECT_TRUE(dispositivo_.startsWith("/dev/"))
            << "the simulator printed no device: " << proceso_.errores().toStdString();
    }
    ~SimuladorVCI() { parar(); }
    SimuladorVCI(const SimuladorVCI&) = delete;
    SimuladorVCI& operator=(const SimuladorVCI&) = delete;

    const QString& dispositivo() const { return dispositivo_; }

    // The frame log as far as it is written.
    QByteArray log() const
    {
        QFile f(log_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // How many received frames the simulator has dealt with (each answered as far as it answers at once).
    uint64_t atendidas() const
    {
        QFile f(atendidas_);
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toULongLong() : 0;
    }
    // Waits until the log holds at least `lineas` lines.
    bool esperarLineas(int lineas, int limiteMs = 10000) const
    {
        return esperarHasta([&] { return log().count('\n') >= lineas; }, limiteMs);
    }

    // Waits for the simulator to end by itself (its scenario ended or the line was unplugged).
    bool esperarFin(int limiteMs = 10000) { return proceso_.esperarFin(limiteMs); }
    int codigoSalida() const { return proceso_.codigoSalida(); }
    bool enMarcha() { return proceso_.enMarcha(); }

    void parar() { proceso_.parar(); }

private:
    TempFolder tmp_;
    QString escenario_;
    QString log_;
    QString atendidas_;
    ProgramaPrueba proceso_;
    QString dispositivo_;
};

} // namespace korvex::test
