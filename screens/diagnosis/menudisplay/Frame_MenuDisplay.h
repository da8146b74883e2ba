// The tester display (MENUDISPLAY): the display and keys of a hand-held tester that some runtime
// functions drive the control unit through. View 3 shows the display text beside a keypad of sixteen
// keys; view 2 a one-line display with the Up, Down and HH Menu keys. Each key sends one event to the
// runtime's state machine; Up and Down send their press and their release apart.
#pragma once

#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/services/FramesDataComVentana.h"

#include "controls/buttons/Unit_RoundButton.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>

class QLineEdit;

namespace korvex {

class TAdvSmoothLabel;
class THeaderPanel;

class TFrame_MenuDisplay : public TFrameBase, public IFrame_MenuDisplayDataCom {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_MenuDisplay";
    // The events of the keys.
    static constexpr int32_t kEventoCero = 8;
    static constexpr int32_t kEventoA = 18;
    static constexpr int32_t kEventoArribaSuelta = 24;
    static constexpr int32_t kEventoArribaPulsada = 25;
    static constexpr int32_t kEventoAbajoSuelta = 26;
    static constexpr int32_t kEventoAbajoPulsada = 27;
    static constexpr int32_t kEventoHHMenu = 28;

    // One layout of the screen (large from 801 x 416 on).
    struct TDisposicion {
        int32_t alturaFuente;
        int32_t topFilas[4]; // keys 1-3, 4-6, 7-9, 0
        int32_t topLetras[2]; // keys A-C, D-F
        int32_t anchoLaterales;
        int32_t topEdit;
        int32_t topArriba;
        int32_t topAbajo;
    };
    static const TDisposicion kGrande;
    static const TDisposicion kNormal;

    explicit TFrame_MenuDisplay(QWidget* owner);

    void cargarFrame(int32_t tipoVisualizacion, const QByteArray& textos) override;
    void actualizarFrame(const QByteArray& textos) override;
    void FrameResize();

    // Where the key events go (the session facade's enviarEvento unless tests replace it).
    static void setEnvioEventos(std::function<void(int32_t)> envio);

    int32_t tipoVisualizacion() const { return tipoVisualizacion_; }
    bool disposicionGrande() const { return grande_; }
    QString textoDisplay() const;
    THeaderPanel* cabecera() const { return cabecera_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    TRoundButton* tecla(QWidget* padre, const QString& nombre, const QString& caption, const char* fondo, int ancho);
    const QImage* imagen(const QString& nombre);
    void mostrarTexto(const QByteArray& textos);
    static void enviar(int32_t evento);

    THeaderPanel* cabecera_ = nullptr;
    QWidget* panelNumerico_ = nullptr;
    QWidget* panelDisplay_ = nullptr;
    TAdvSmoothLabel* labelNumerica_ = nullptr;
    QWidget* panelTeclado_ = nullptr;
    QWidget* panelFlechas_ = nullptr;
    QWidget* panel1_ = nullptr;
    QWidget* panel2_ = nullptr;
    QWidget* panel3_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    TRoundButton* teclas_[16] = {};
    TRoundButton* arriba_ = nullptr;
    TRoundButton* abajo_ = nullptr;
    TRoundButton* hhMenu_ = nullptr;
    std::map<QString, QImage> imagenes_;
    int32_t tipoVisualizacion_ = 0;
    bool grande_ = false;
};

void registrarFrame_MenuDisplay();

} // namespace korvex
