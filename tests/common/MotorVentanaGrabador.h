// A session engine for the window that records each call by name (with its arguments where they matter)
// and answers from its fields, for the cases the simulated VCI cannot make.
#pragma once

#include "mainwindow/callbacks/MotorVentana.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace korvex::test {

// Commands go through r(), which appends an entry to llamadas and returns 0, so each recorded
// command that returns a status reports 0. Queries answer from the public fields, which a test
// sets beforehand or changes between steps. The conexion counter ties the two together:
// conectarSistemaByOverview advances it, and it picks which entry of estados and direcciones
// applies.
class MotorGrabador : public IMotorVentana {
public:
    QStringList llamadas;
    // The overview states answered one after the other for each connection (the last repeats).
    std::vector<std::vector<int32_t>> direcciones;
    // Value copied into estado at each conectarSistemaByOverview, by connection order, with the
    // last one repeating. While it is empty, connecting leaves estado as it was.
    std::vector<int32_t> estados;
    // The trade-name id of each connection, in order.
    std::vector<int32_t> denComerciales;
    // Number of conectarSistemaByOverview calls so far, so it is the index of the next connection
    // while one is being made and one past the current connection afterwards.
    size_t conexion = 0;
    int32_t estado = 0;
    bool diagnosisOverview = false;

    int32_t desconectarSistema(IAcciones_DATA_COMPtr, bool, bool) override { return r("desconectarSistema"); }
    int32_t desconectarVCI() override { return r("desconectarVCI"); }
    void stopTimer() override { r("stopTimer"); }
    void sendCommandSnapshot(int32_t c) override { r(QStringLiteral("snapshot %1").arg(c)); }
    bool getDiagnosisOverview() override { return diagnosisOverview; }
    void setErroresDisponibles(int32_t e) override { r(QStringLiteral("setErroresDisponibles %1").arg(e)); }
    void setConectadoOverview(int32_t c) override
    {
        // The state is stored for zero too, but only a nonzero value is recorded, so a reset to 0
        // leaves no entry in llamadas.
        estado = c;
        if (c != 0)
            r(QStringLiteral("setConectadoOverview %1").arg(c));
    }
    int32_t getConectadoOverview() override { return estado; }
    int32_t desconectarSistemaOverview() override { return r("desconectarSistemaOverview"); }
    int32_t conectarVCISystemOverview(const QString&, IErrores_DATA_COMPtr, IAspectosGraficos_DATA_COMPtr) override
    {
        return r("conectarVCISystemOverview");
    }
    int32_t conectarSistemaByOverview(int32_t, int32_t, int32_t, const QByteArray& mux, IAcciones_DATA_COMPtr,
                                      IPasoConexion_DATA_COMPtr, IErrores_DATA_COMPtr, IAspectosGraficos_DATA_COMPtr,
                                      const QString&, int32_t, IDiagnosis_DATA_COMPtr, const QByteArray&, int32_t,
                                      const QByteArray&, const QByteArray&, int32_t, const QByteArray&,
                                      int32_t idDenComercial, bool) override
    {
        r("conectar " + QString::fromLatin1(mux));
        denComerciales.push_back(idDenComercial);
        // With two states stored, connections 0, 1 and 2 use indexes 0, 1 and min(2, 1) = 1. The
        // empty check matters because size() - 1 would wrap round on an empty vector.
        if (!estados.empty())
            estado = estados[std::min(conexion, estados.size() - 1)];
        // Advanced only after estados has been indexed; actuales() relies on this and subtracts
        // one to get back to the connection just made.
        ++conexion;
        return 0;
    }
    void configurarDATA_COM(int32_t, const QByteArray&) override {}
    void setTiemposEspera(int32_t, int32_t, bool) override {}
    std::vector<int32_t> getEcuAddressesDetected(int32_t& size) override
    {
        const std::vector<int32_t> d = actuales();
        size = static_cast<int32_t>(d.size());
        return d;
    }
    std::vector<int32_t> getEcuAddressesDetectedAndErrors(std::vector<int32_t>& errors, int32_t& size) override
    {
        const std::vector<int32_t> d = actuales();
        // assign() also resizes, so errors always has one entry per returned address, each with
        // the value 2, whatever the caller passed in.
        errors.assign(d.size(), 2);
        size = static_cast<int32_t>(d.size());
        return d;
    }
    bool consultarVariableConectado() override { return conectado; }
    bool hilosEnProceso() override { return hilos; }
    bool getEstaConectandoSistema() override { return false; }
    int32_t realizarDiagnosis(int32_t, int32_t, IDiagnosis_DATA_COMPtr, IExtraTest_DATA_COMPtr) override
    {
        return r("realizarDiagnosis");
    }
    int32_t realizarMedidasDinamicas(int32_t id, IMedidas_DATA_COMPtr) override
    {
        return r(QStringLiteral("realizarMedidasDinamicas %1").arg(id));
    }
    int32_t realizarDatosECU(int32_t id, ICV_DATA_COMPtr, bool grupo) override
    {
        // The flag is a bool put through arg(), so the entry ends in 1 or 0, not in true or false.
        return r(QStringLiteral("realizarDatosECU %1 %2").arg(id).arg(grupo));
    }
    int32_t realizarSystemDisplay(int32_t id, ICV_DATA_COMPtr) override
    {
        return r(QStringLiteral("realizarSystemDisplay %1").arg(id));
    }
    int32_t realizarAccionExtraTest(int32_t id, int32_t codigo, IExtraTest_DATA_COMPtr) override
    {
        return r(QStringLiteral("realizarAccionExtraTest %1 %2").arg(id).arg(codigo));
    }
    bool getDiagDirectaSystemScan() override { return diagDirectaSystemScan; }
    bool hilos = false;
    bool conectado = false;
    bool diagDirectaSystemScan = false;

private:
    std::vector<int32_t> actuales() const
    {
        // No addresses exist before the first connection. Without the conexion check, conexion - 1
        // would wrap to the largest size_t and min() would pick the last list.
        if (direcciones.empty() || conexion == 0)
            return {};
        // With three lists stored, the first connection reads index 0 and the fifth reads min(4,
        // 2) = 2, the last list again.
        return direcciones[std::min(conexion - 1, direcciones.size() - 1)];
    }
    int32_t r(const QString& s)
    {
        llamadas << s;
        return 0;
    }
};

} // namespace korvex::test
