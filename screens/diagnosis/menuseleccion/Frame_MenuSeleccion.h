// The option menu (MENUSELECCION) and the systems list of the vehicle selection (MENUDENOMINACIONES): a
// list of options a running function asks the mechanic to choose from, one or several, and the answer
// sent back. Three cases by checkSeleccion: 1 a menu the control unit sent on the classic road, 0 a menu
// step of a runtime function (with the step's live values below the list when it has any), 2 the systems
// a selected trade name stands for. A click on a row that can be chosen enables Continue; a double click
// (single choice) acts as Continue.
#pragma once

#include "mainwindow/flow/FramesAtras.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/services/FramesDataComVentana.h"

#include "platform/forms/FormasVcl.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class QScrollArea;

namespace korvex {

class THeaderPanel;
class TListGridSimple;
class TPanel_ConsultaValores;

class TFrame_MenuSeleccion : public TFrameBase,
                             public IFrame_MenuSeleccionFlujo,
                             public IFrame_MenuSeleccionAtras,
                             public IFrame_MenuSeleccionDataCom {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_MenuSeleccion";
    static constexpr int32_t kAltoPanelValor = 92;
    static constexpr int32_t kAltoMenuConValores = 319;

    explicit TFrame_MenuSeleccion(QWidget* owner);
    ~TFrame_MenuSeleccion() override;

    // --- Loads.
    // Classic option menu (1) or the systems list (2).
    int32_t cargarFrame(int32_t checkSeleccion) override;
    void cargarFrame_DATA_COM(const TPasoPtr& paso, bool multiseleccion) override;
    void mostrarValoresConsultados_DATA_COM(const TListaPtr& listaMedidas) override;
    void setVolverAyuda(bool volver) override { volverAyuda_ = volver; }
    bool volverAyuda() const override { return volverAyuda_; }

    // --- The screen protocol.
    void siguiente() override;
    void anterior() override;
    void resetearFrame() override;

    // The step summary: the menu caption and the names chosen; false (no summary) when nothing was chosen
    // by name.
    bool obtenerValoresPaso(QString& cabecera, QString& texto) const;

    // The answer Continue sends for the rows as they stand; empty when this menu sends nothing.
    QByteArray respuesta(QString* nombres = nullptr) const;

    void ListGridSimple_MenuClick();
    void ListGridSimple_MenuDblClick();
    void FrameResize();

    // --- State, for the window and the tests.
    int32_t pos() const { return pos_; }
    int32_t checkSeleccion() const { return checkSeleccion_; }
    bool multiseleccion() const { return multiseleccion_; }
    bool obd() const { return obd_; }
    QString nombres() const { return nombres_; }
    TListGridSimple* lista() const { return lista_; }
    THeaderPanel* cabecera() const { return cabecera_; }
    forms::TPanel* panelValores() const { return panelValores_; }
    const std::vector<TPanel_ConsultaValores*>& panelesValores() const { return paneles_; }
    bool tienePanelesValores() const { return conPaneles_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void prepararCarga();
    void liberarPaneles();
    void mostrarPanelValores(bool mostrar);
    // The rows checked in grid order (multiple choice), or the current row (single choice).
    std::vector<int32_t> filasElegidas() const;

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* lista_ = nullptr;
    forms::TPanel* panelValores_ = nullptr;
    THeaderPanel* cabeceraValores_ = nullptr;
    QScrollArea* scrollValores_ = nullptr;
    forms::TPanel* panelContValores_ = nullptr;
    std::vector<TPanel_ConsultaValores*> paneles_;
    bool conPaneles_ = false;
    int32_t pos_ = -1;
    int32_t checkSeleccion_ = 1;
    bool multiseleccion_ = false;
    bool obd_ = false;
    bool volverAyuda_ = false;
    QString nombres_;
};

void registrarFrame_MenuSeleccion();

} // namespace korvex
