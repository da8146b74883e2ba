// The report builder's stored reports: numbering, insert, lists, existence tests, path updates, deletes and
// updates of the five kinds of stored report, forwarded to their data-access classes; the saving of a
// report's document with the sharing size rule; and the correction of a stored report's values. As the
// foundation's report manager it answers the customer portfolio's searches and path updates.
//
// A stored path is used (opened, saved, moved) only inside the installation's report folders.
// User-interface thread, or the portfolio's worker thread, never both at once.
#pragma once

#include "foundation/records/GestionInforme.h"
#include "reports/informe/Informe.h"
#include "reports/informe/InformeMantenimiento.h"
#include "reports/informe/InformeOrdenReparacion.h"
#include "reports/informe/InformeTiemposReparacion.h"
#include "reports/records/InformeTestFinLinea.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace korvex {

// The editable values of a stored report, by the field identifier of their document component.
struct REdicionInforme {
    QString nombreCliente; // 1
    QString CIF;           // 2
    QString matricula;     // 3
    QString distRecorrida; // 4
    QString VIN;           // 5
    bool existeNodoVIN = false;
    QString comentarios;   // 6
    QString horas;         // 7
    QString tasa;          // 8
    QString precioNeto;    // 9
    QString impuestos;     // 10
    QString costeTotal;    // 11
};
using PREdicionInforme = REdicionInforme*;

namespace informes {

class TGestionInformesGuardados : public korvex::TGestionInforme {
public:
    // A saved document of this size or more (more than 30 whole MiB) is never shared on the network.
    static constexpr qint64 kTamanoNoCompartido = 31LL * 1048576;

    // --- Diagnosis reports (TDB03). Numbers: none when the table cannot be read (no row nor file may
    // then be written).
    std::optional<QString> obtenerCodigo();
    int32_t insertarDatosInforme(TInforme& informe);
    int32_t actualizarRutaInforme(const TRegistroArchivoInforme& informe) override;
    // numInformes limits the rows read, before the file test; 0 or -1: no limit.
    TListaPtr searchInforme(int32_t numInformes, int32_t idCliente, int32_t idVehiculo) override;
    bool exsitenInformes(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    TListaPtr searchInformeImportacion(int32_t numInformes, int32_t idCliente, int32_t idVehiculo) override;
    // Saves the writer's document under the report's path; false when it was not written.
    bool guardarInformeDiagnosis(const TInforme& informe);
    void deleteInformeDiagnosis(int32_t idInforme);
    int32_t updateInforme(const TInforme& informe);
    // Every customer's reports, customer after customer (customers sorted by name).
    TListaPtr obtenerInformesClientes();

    // --- Service reports (TDB05).
    std::optional<QString> obtenerCodigoMant();
    int32_t insertarDatosInformeMant(TInformeMantenimiento& informe);
    int32_t actualizarRutaInformeMant(const TInformeMantenimiento& informe) override;
    // The first numInformes listed reports (after the file test): 0 gives none, below 0 all.
    TListaPtr searchInformeMant(int32_t numInformes, int32_t idCliente, int32_t idVehiculo) override;
    bool existenInformesMant(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    TListaPtr searchInformeMantImportacion(int32_t numInformes, int32_t idCliente, int32_t idVehiculo) override;
    bool guardarinformeMantenimiento(const TInformeMantenimiento& informe);
    void deleteInformeMantenimiento(int32_t idInforme);
    int32_t updateInformeMant(const TInformeMantenimiento& informe);
    TListaPtr obtenerInformesClientesMant();

    // --- Repair-times reports (TDB28).
    std::optional<QString> obtenerCodigoTReparacion();
    int32_t insertarDatosInformeTiemposReparacion(TInformeTiemposReparacion& informe);
    int32_t actualizarRutaInformeTRep(const TInformeTiemposReparacion& informe) override;
    TListaPtr searchInformeTRep(int32_t idCliente, int32_t idVehiculo) override;
    TListaPtr searchInformeTRepImportacion() override;
    bool existenInformesTiemposReparacion();
    bool guardarInformeTiemposReparacion(const TInformeTiemposReparacion& informe);
    void deleteInformeTiemposReparacion(int32_t idInforme);
    int32_t updateInformeTRep(const TInformeTiemposReparacion& informe);

    // --- Repair orders (TDB34).
    std::optional<QString> obtenerCodigoOrdenReparacion();
    int32_t insertarDatosInformeOrdenReparacion(TInformeOrdenReparacion& informe);
    bool guardarInformeOrdenReparacion(const TInformeOrdenReparacion& informe);

    // --- End-of-line test reports (TDB20).
    int32_t actualizarRutaInformeLQT(const TInformeTestFinLinea& informe) override;
    // The first numInformes listed reports (after the file test): 0 gives none, below 0 all.
    TListaPtr searchInformeLQT(int32_t numInformes, int32_t idCliente, int32_t idVehiculo) override;
    bool existenInformesLQT(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    TListaPtr searchInformeLQTImportacion(int32_t numInformes, int32_t idCliente, int32_t idVehiculo) override;
    void deleteInformeLQT(int32_t idInforme);
    void updateInformeLQT(const TInformeTestFinLinea& informe);

    int32_t actualizarRuta(TTipoInforme tipo, const TObjectPtr& informe) override;

    // --- Values of a stored report (through the writer's opened stored report; never overlapping).
    // Empties every field but the customer's name and tax id, then reads them from the document; on any
    // failure they stay empty.
    void obtenerValoresInforme(const QString& path, PREdicionInforme edicionInforme);
    // Writes the values into the document, saves it enciphered under `path` and moves it to `pathNew`.
    // 1 done; -1 when it cannot be opened or saved (nothing written), when `pathNew` is refused or exists
    // (nothing written), or when the move fails (the changed document stays under `path`).
    int32_t modificarValoresInforme(const QString& path, const QString& pathNew, PREdicionInforme edicionInforme);
    // Sets the export mark (ADDINF's "value18") and saves the document; failures are only logged.
    void modificarValorExportacion(const QString& path, const QString& newValue);

    // True when the file is too large to be shared (kTamanoNoCompartido bytes or more).
    static bool superaTamanoCompartido(const QString& fichero);

private:
    // Saves the writer's document; on success `marcar` runs when the saved file is too large.
    bool guardarDocumento(const QString& nombreArchivo, const std::function<int32_t()>& marcar);
};

} // namespace informes
} // namespace korvex
