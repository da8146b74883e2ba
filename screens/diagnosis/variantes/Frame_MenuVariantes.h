// The variant screens shown while a connection is set up. TFrame_MenuVariantes (MENUVARIANTES) lists the
// control unit's content or firmware variants; the choice goes to the classic layer ("VRT") or to the
// session engine, which connects with it. TFrame_MenuVariantesEdicion (MENUVARIANTESEDICION) asks for the
// edition value that selects the edition variant (at most 40 characters), gives one retry for a value
// that matches nothing and then takes the base variant; the value is remembered with the model so that
// the next connection to the same model runs silently.
#pragma once

#include "mainwindow/form/FrameBase.h"
#include "screens/diagnosis/services/FramesDataComVentana.h"
#include "screens/diagnosis/services/FramesVariantes.h"

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;

namespace korvex {

class THeaderPanel;
class TListGridSimple;

class TFrame_MenuVariantes : public TFrameBase,
                             public IFrame_MenuVariantesDataCom,
                             public IFrame_MenuVariantesClasico {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_MenuVariantes";

    explicit TFrame_MenuVariantes(QWidget* owner);

    // Runtime road: the value carries nothing (the engine ignores it).
    TVarianteDataComPtr cargarFrame(const TListaPtr& listadoVariantes, bool fw) override;
    // Classic road.
    void cargarFrame(const TListaPtr& listadoVariantes, TTipoVariante tipoVariante) override;

    void siguiente() override;
    void anterior() override;
    void resetearFrame() override;

    void ListGridSimple_OpcionesClick();
    void ListGridSimple_OpcionesDblClick();

    int32_t pos() const { return pos_; }
    bool esVarianteFw() const { return esVarianteFw_; }
    bool runtime() const { return runtime_; }
    TTipoVariante tipoVariante() const { return tipoVariante_; }
    TVarianteDataComPtr varianteSeleccionada() const { return varianteSeleccionada_; }
    TListGridSimple* lista() const { return lista_; }
    THeaderPanel* cabecera() const { return cabecera_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void llenarLista(const TListaPtr& listadoVariantes, bool firmware);
    TObjectPtr varianteFila(int32_t fila) const;

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* lista_ = nullptr;
    int32_t pos_ = -1;
    bool runtime_ = false;
    bool esVarianteFw_ = false;
    bool comun_ = false;
    TTipoVariante tipoVariante_ = tvContenido;
    TVarianteDataComPtr varianteSeleccionada_;
};

class TFrame_MenuVariantesEdicion : public TFrameBase, public IFrame_MenuVariantesEdicionDataCom {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_MenuVariantesEdicion";
    static constexpr int32_t kLongitudMaxima = 40;
    // The kind of the trade name's values and ranges that select the edition variant.
    static constexpr int32_t kTipoEdicion = 3;

    explicit TFrame_MenuVariantesEdicion(QWidget* owner);

    void cargarFrame(const TListaPtr& listadoVariantesContenido) override;
    void gestionarVariantesModoSilencioso(const TListaPtr& listadoVariantesContenido) override;

    void siguiente() override;
    void anterior() override;
    void resetearFrame() override;
    void RoundButton_AceptarClick();
    void RoundButton_CancelarClick();
    void FrameResize();

    int32_t contador() const { return contador_; }
    bool continuar() const { return continuar_; }
    TVarianteDataComPtr varianteEdicion() const { return varianteEdicionC_; }
    QLineEdit* edit() const { return edit_; }
    QWidget* panelMensaje() const { return panelMensaje_; }
    QLabel* textoEdicion() const { return labelTexto_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The edition variant of a value: by value, else by range; none when nothing matches.
    static TVarianteDataComPtr buscar(const QString& valor);
    void aplicar(const TVarianteDataComPtr& variante, const QString& valor, bool recordar);
    void establecerVarianteContenido();

    THeaderPanel* cabecera_ = nullptr;
    QWidget* panelEdicion_ = nullptr;
    QLabel* labelTexto_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QWidget* panelMensaje_ = nullptr;
    int32_t contador_ = 0;
    TListaPtr listaVariantesContenido_;
    TVarianteDataComPtr varianteEdicionC_;
    bool continuar_ = false;
};

void registrarFrames_MenuVariantes();

} // namespace korvex
