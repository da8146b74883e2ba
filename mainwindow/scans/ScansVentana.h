// The vehicle-wide scans of the main window and the services they share: the system scan of the present
// systems (one overview connection per multiplexer code), the vehicle system scan's callbacks, the
// North-American OBD2 scan over J1708, J1939 and UDS, the silent disconnect, the dosing-system test and
// the Bluetooth stack choice. The present trade names go to the selection manager; the identification
// screen lists them.
//
// Waits for the engine process messages and end at kLimiteEsperaMs of the clock service (the connection
// wait's limit, 5000 ticks of 40 ms): a connection still pending then is taken as failed. User-interface
// thread only.
#pragma once

#include "foundation/types/DenominacionComercial.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace korvex {

class TVentanaPrincipal;

class TScansVentana {
public:
    static constexpr int64_t kLimiteEsperaMs = 5000 * 40;
    // The pause after a silent disconnect, with the event loop running.
    static constexpr int64_t kPausaDesconexionMs = 3000;
    static constexpr int32_t kRegistrosHistorial = 30;
    static constexpr const char* kReferenciaJ1708 = "2431885224";
    static constexpr const char* kReferenciaJ1939 = "2431895224";
    static constexpr const char* kReferenciaUDS = "2431905224";

    explicit TScansVentana(TVentanaPrincipal& ventana) : v_(&ventana) {}

    // The scans of a window, made on the first call.
    static TScansVentana& de(TVentanaPrincipal& ventana);

    // 0 when an address list was read, else -1.
    int32_t realizarSystemScan();
    int32_t vehicleSystemScanDataCom(const QString& sistPre, const QString& numErrores, const QString& fabricante,
                                     const QString& VIN, const QString& modeloSistema,
                                     const QString& distanciaRecorrida, TDenominacionComercialPtr& denComercial,
                                     QString& VINSel, QString& DistanciaRecorridaSel);
    int32_t establecerSistemaConcreto(TDenominacionComercialPtr& denComercialPrincipal,
                                      const QString& parametroIdentificacion, bool& errorNavistar);
    int32_t cargarSistemasVSS_DataCom(const QString& VINSel, const QStringList* VINs, const QStringList* distancias,
                                      bool errorNavistar, QString& DistanciaRecorridaSel, bool error);
    int32_t cargarSistemasVSS();
    // True when all three protocols ran.
    bool systemScanOBD2();
    bool escanearProtocoloOBD2(const QString& referencia, bool limpiar, TProtocoloDeteccion protocolo);
    int32_t cargarSistemasOBD2();
    void desconectarSilencioso();
    void desconectarSistemaOverview_DATA_COM();
    int32_t getTipoVisualizacionSistema() const;
    QString obtenerCadenaConexionVSS() const;
    // Whether the reference (-1: the selected system's) is listed in "KLVA Files/docs".
    bool sistemaKelvaro(int32_t id) const;
    // The Bluetooth stack of the settings folder's INI file: 2 "BTH", 4 any other or none, -2 no file,
    // -1 an unreadable one.
    int32_t getPilaBT() const;
    // The INI file getPilaBT reads: "QmSystem.ini" beside the control's registration file.
    static QString ficheroPilaBT();

    // An odometer text in the number format of `formato`: "." and "," become its decimal separator;
    // empty when the result is not a number.
    static QString distanciaLocal(const QString& texto, const QLocale& formato);

    // The VIN a vehicle system scan keeps of the VINs its units reported: the last one the decoder can
    // read (empty when none).
    static QString ultimoVINDecodificable(const QStringList& VINs,
                                          const std::function<bool(const QString&)>& decodificable);

    // The odometer of the last vehicle system scan; "---" until one is known.
    QString distTotalRecorrida = QStringLiteral("---");
    // The number format odometer texts are read with: the process's.
    QLocale formatoNumeros;
    // Where the VIN keyboard sends a typed VIN: 2 after a scan result (the North-American screens read it).
    int32_t vinPantallaAnterior = 0;

private:
    // Processes messages while the overview connection is pending (state 0), up to the bound; the state
    // then, 2 when the bound ran out.
    int32_t esperarConexionOverview();
    void marcarIdentificacion();
    bool decodificable(const QString& VIN) const;

    QPointer<TVentanaPrincipal> v_;
};

} // namespace korvex
