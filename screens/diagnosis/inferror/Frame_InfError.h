// The fault details screen (INFOERROR, and INFOERROROVERVIEW for faults of the system overview and the
// automatic identification): the fault code as header, a text block with description, presence and
// occurrence, and the environmental data the control unit stored with the fault, an item with help
// carrying an information button. Store hands the fault with its data to the host as the XML fragment
// "truck_errorsEnvironmentalData".
#pragma once

#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/services/ValoresHostDiagnosis.h"

#include "controls/richtext/Unit_FormatoTexto.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ErrorDiagnosis.h"
#include "foundation/types/Object.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QLineEdit;
class QXmlStreamWriter;
class QTextEdit;

namespace korvex {

class THeaderPanel;
class TListGridSimple;
class TErrorDiagnosis_DataCom;
class TInfoAdicionalDataCom;

class TFrame_InfError : public TFrameBase, public IFrame_InfError, public IFrame_InfErrorFlujo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_InfError";

    explicit TFrame_InfError(QWidget* owner);
    ~TFrame_InfError() override;

    // --- The four loaders; 1 when done, -1 when something failed (the screen stays as far as it got).
    int32_t cargarFrame(const std::shared_ptr<TErrorDiagnosis>& error) override;
    int32_t cargarFrameSO(const std::shared_ptr<TErrorDiagnosis>& error,
                          const std::shared_ptr<TDenominacionComercial>& denComercial) override;
    int32_t cargarFrame_DATA_COM(const std::shared_ptr<TErrorDiagnosis_DataCom>& error) override;
    int32_t cargarFrameSO_DATA_COM(const std::shared_ptr<TErrorDiagnosis_DataCom>& error,
                                   const std::shared_ptr<TDenominacionComercial>& denComercial) override;

    // The XML fragment of the fault kept for the selected system's road.
    QString obtenerValores() override;

    // The information button of an item: the item's help on the help screen.
    void ListGridSimple_InfoAdicionalClickButton(TObject* objeto);

    // --- The value text of a runtime item in the unit it is shown in, and that unit's name.
    static QString valorInfoAdicional(const TInfoAdicionalDataCom& info, QString* unidadMostrada = nullptr);
    // The value cut by its resolution (the value's own unit): before the point for 1, k digits for the
    // first k of 1..5 with resolution x 10^k = 1, otherwise unchanged.
    static QString cortarPorResolucion(const QString& valor, double resolucion);

    // --- State, for tests.
    THeaderPanel* header() const { return header_; }
    QTextEdit* richEdit() const { return richEdit_; }
    TListGridSimple* grid() const { return grid_; }

private:
    enum class TCarga { Diagnosis, Overview };
    // One item of the environmental data as the table and the XML show it.
    struct TDato {
        TObjectPtr item;
        QString nombre;
        QString valor;
        bool ayuda = false;
    };
    static std::vector<TDato> datosClasicos(const TErrorDiagnosis& error);
    static std::vector<TDato> datosDataCom(const TErrorDiagnosis_DataCom& error);
    void mostrarDatos(bool conDatos, const std::vector<TDato>& datos);
    static void escribirDatosXML(QXmlStreamWriter& w, const std::vector<TDato>& datos);
    int32_t cargarClasico(const TErrorDiagnosisPtr& error, TCarga carga);
    int32_t cargarDataCom(const std::shared_ptr<TErrorDiagnosis_DataCom>& error, TCarga carga);
    void empezarTexto(const QString& codigo, const QString& descripcion);
    void escribirLinea(const QString& texto);
    void mostrarTabla(bool conDatos);
    void enfocarBack();
    bool caminoClasico() const;

    THeaderPanel* header_ = nullptr;
    QWidget* interior_ = nullptr;
    QTextEdit* richEdit_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    TListGridSimple* grid_ = nullptr;
    TFormatoTexto formato_;

    TErrorDiagnosisPtr error_;
    std::shared_ptr<TErrorDiagnosis_DataCom> errorDataCom_;
    TDenominacionComercialPtr denComercial_;
};

void registrarFrame_InfError();

} // namespace korvex
