// The report builder: the one instance the session start creates. It keeps the five report colours of
// every document builder, builds the session report (a TInforme whose lines are kept in the user
// database's session tables while a diagnosis runs, laid out and handed to the screen side at the end),
// its VIN header and the two questions asked before an open report is closed, and writes the graph
// report. It replaces the foundation's report manager (setInstancia) with its stored reports
// (GestionInformesGuardados.h).
//
// User-interface thread only; no locks. Events are raised synchronously inside the operation.
#pragma once

#include "reports/widgets/builder/GestionInformesGuardados.h"
#include "foundation/template/InforAplicacion.h"
#include "reports/informe/Informe.h"
#include "reports/informe/InformeMantenimiento.h"
#include "reports/informe/InformeOrdenReparacion.h"
#include "reports/informe/InformeTiemposReparacion.h"
#include "reports/informe/TareaReparacion.h"
#include "reports/informe/TiempoReparacion.h"
#include "reports/services/InformeGrafica.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace korvex {
class TgfXML;
}

namespace korvex::informes {

// What the builder asks of the screen side. Empty members go to the communication side's routines
// (TGestionInterfaz): the screen side's answer whether it took a finished report, and the main window's
// two-button question (true on accept).
struct TPantallaInforme {
    std::function<bool(const TInformePtr& informe, bool vistaPrevia)> exportarInforme;
    std::function<bool(const QString& titulo, const QString& texto, const QString& aceptar,
                       const QString& cancelar)>
        mostrarMensajePregunta;
};

class TGestionInforme : public TGestionInformesGuardados, public IInformeGrafica {
public:
    using TEvento = std::function<void()>;

    // The user-defined model ids start here (the header then carries the model's network ids).
    static constexpr int32_t kPrimerIdModeloPersonal = 9999999;
    // sessionModelo of a session opened by VIN without a model.
    static constexpr int32_t kModeloVIN = 99999;
    // The graph report's constants.
    static constexpr TColor kColorTituloGrafica = 16777215;
    static constexpr TColor kColorRellenoGrafica = 9726282;
    static constexpr int32_t kPosicionPieGrafica = 1820;

    TGestionInforme(TColor colorNaranja, TColor colorCabeceraInforme, TColor colorFuenteAzul,
                    TColor colorCabeceraPausarSO, TColor colorFuenteGris, TPantallaInforme pantalla = {});

    // True when the last insertarDenComercial opened a new section (its connection data are still to
    // be inserted by the caller).
    bool insertarDatoECUConexion = false;

    TInformePtr getInforme() const { return informe_; }
    int32_t getIdModeloSesion() const { return sessionModelo_; }
    bool getSession() const { return session_; }
    QString getSessionVIN() const { return sessionVIN_; }
    int32_t getSessionDenComercial() const { return sessionDenComercial_; }

    // Starts a session report on the current selection. Throws EKorvex, touching nothing, when the
    // selection has neither a model (with its vehicle type and make) nor a VIN.
    void comenzarInforme();
    // Opens a trade-name (or system) section when the selected one differs from the open one. Throws
    // EKorvex when neither is selected.
    void insertarDenComercial();
    // Stores one line under the session report, starting one first when none is open. A line with fewer
    // than five values is padded with empty values to six. The caller keeps the line.
    void insertarLineaInforme(const TLineaInformePtr& linea);
    // The VIN header of the session report with the detected systems (TStringList entries, by reference).
    void setCabeceraAmericana(const TListaPtr& denComerciales);
    // 1: no session open; 2: the selected VIN or model is the session's; -1: another vehicle.
    int32_t modeloSeldentroSession() const;
    // True when no section is open or the selected trade name is the open one.
    bool denComercialSeldentroSession() const;
    // Finishes the session report and hands it to the screen side; the session ends with the preview flag
    // or when the screen side took it. The screen side's answer; false on any failure.
    bool exportarInformeToIDD(bool mostrarVistaPrevia);
    // The questions before an open report is closed: accept exports it, cancel abandons it.
    void mostrarMensajePreguntaFinalizarInforme();
    void mostrarMensajePreguntaSalir();

    // The graph report of a live-data session as the XML text of a kind-2 document, written by the
    // control's document writer. The report is not changed. Throws on failure.
    QByteArray obtenerInformeGraficaKorvex(const TInforme& value) const override;

    // --- The diagnosis report document (InformeDiagnosis.cpp) and the workshop documents
    // (InformesTaller.cpp): each a new document in the control's document writer, returned as its XML
    // text. The record is not changed. Throws on failure (no company logo picture, a date that is none,
    // a distance unit group without a selected unit, no writer).
    QByteArray obtenerInformeDiagnosis(const TInforme& value, bool transformarValorDistancia) const;
    // The open session report as a diagnosis report document with the distance converted; none without
    // an open report or on any failure. The footer and the lines read back are let go afterwards; the
    // session and its stored lines stay.
    std::optional<QByteArray> previsualizarInformeDiagnosis();
    QByteArray obtenerInformeMantenimiento(const TInformeMantenimiento& informeMant) const;
    // `marca`: the make's name as the caller shows it.
    QByteArray obtenerInformeTiemposReparacion(const TInformeTiemposReparacion& informeTR, const QString& marca) const;
    QByteArray obtenerInformeOrdenReparacion(const TInformeOrdenReparacion& informeOR) const;
    // The application pictures "CheckT" and "CheckF" as Base64 text of BMP files (empty when missing).
    static QByteArray obtenerImagenServicioRealizado();
    static QByteArray obtenerImagenServicioPendiente();
    // The last make id of the catalogue; above it the user-defined makes.
    static constexpr int32_t kUltimaMarcaCatalogo = 999999;
    // A workshop vehicle's make name: the user-defined make above the catalogue's last id, else the
    // catalogue's; empty when none is found.
    static QString nombreMarcaVehiculo(int32_t idMarca);

    const QString& getColorNaranja() const { return colorNaranja_; }
    const QString& getColorCabeceraInforme() const { return colorCabeceraInforme_; }
    const QString& getColorFuenteAzul() const { return colorFuenteAzul_; }
    const QString& getColorCabeceraPausarSO() const { return colorCabeceraPausarSO_; }
    const QString& getColorFuenteGris() const { return colorFuenteGris_; }

    TEvento OnCreateReport;
    TEvento OnCloseReport;

    // The layout pass over a body's lines: a blank line (type 0) before every section heading (types 1
    // and 7) but the first line, and every line of a section gets the length of its longest label
    // (types 2 and 10) as its tabulation.
    static void calcularTabulaciones(TLista& lineas);

private:
    // The open report's footer from the company data, its lines read back from storage and laid out;
    // false when the lines cannot be read.
    bool completarInformeFinal();
    void escribirLineaDiagnosis(TgfXML& escritor, const TLineaInforme& linea) const;
    bool exportarPantalla(const TInformePtr& informe, bool vistaPrevia) const;
    bool preguntarCierre() const;
    void terminarSesion();

    TPantallaInforme pantalla_;
    TInformePtr informe_;
    bool session_ = false;
    int32_t sessionModelo_ = -1;
    QString sessionVIN_ = QStringLiteral("-1");
    int32_t sessionDenComercial_ = -1;
    bool preguntarFinalizarInforme_ = true;
    bool iniciando_ = false; // a session report is being started by insertarLineaInforme
    QString colorNaranja_;
    QString colorCabeceraInforme_;
    QString colorFuenteAzul_;
    QString colorCabeceraPausarSO_;
    QString colorFuenteGris_;
};
using TGestionInformePtr = std::shared_ptr<TGestionInforme>;

// The session start's step: creates the one builder with the control's colours (16777215 for the orange
// accent, the system colour -16777194 for the four others) and installs it as the report manager in use
// (korvex::TGestionInforme::setInstancia), which keeps it until the control is freed. The session start
// reaches it through korvex::crearGestionInformeSesion (reports/services).
TGestionInformePtr iniciarGestionInforme();
// The builder in use; null while the installed report manager is not one (or none is installed).
TGestionInforme* gestionInforme();

} // namespace korvex::informes
