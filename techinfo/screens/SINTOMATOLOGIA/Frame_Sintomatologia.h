// The symptom selection (SINTOMATOLOGIA): the symptoms of the selected model, system type or system as
// one flat list from the symptom tree, narrowed by a search on the accent-free upper-cased name. The
// chosen symptom goes to the steps screen, which Continue opens.
#pragma once

#include "foundation/types/Lista.h"
#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/form/FrameBase.h"

#include <QStringList>

#include <cstdint>
#include <memory>

class QLineEdit;
class QWidget;

namespace korvex {

class TArbol;
class THeaderPanel;
namespace Unit_ImageButton {
class TImageButton;
}
class TListGridSimple;
class TObjetoGridSimple;
class TSintomatologia;

// What the steps screen takes from the symptom selection: the chosen row (its object the symptom)
// whose steps Continue reads.
class IFrame_PasosSintomatologiaSeleccion {
public:
    virtual ~IFrame_PasosSintomatologiaSeleccion() = default;
    virtual void setObjetoSeleccionado(const std::shared_ptr<TObjetoGridSimple>& objetoSel) = 0;
};

class TFrame_Sintomatologia : public TFrameBase, public IFrame_SintomatologiaAcciones {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Sintomatologia";

    explicit TFrame_Sintomatologia(QWidget* owner);
    ~TFrame_Sintomatologia() override;

    // Level 1 model, 2 system type, 3 system; 1, or -1 when the list could not be filled.
    int32_t cargarFrame(int32_t nivelActual, const std::shared_ptr<TArbol>& arbolSintomatologias) override;
    void ListGridSimple_SintomatologiaClick();
    void RoundButton_SearchClick();

    // What the tests look at.
    TListGridSimple* lista() const { return lista_; }
    QLineEdit* editSearch() const { return editSearch_; }
    const TListaPtr& sintomatologias() const { return listaSintomatologias_; }
    // The symptom of the current row; null without one.
    std::shared_ptr<TSintomatologia> sintomatologiaActual() const;

    // The name as the search compares it: upper-cased by the locale, then without accents.
    static QString normalizar(const QString& texto);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void llenarDesdeArbol(int32_t nivel);
    void llenarDesdeLista(const TListaPtr& lista);
    void anadirFila(const std::shared_ptr<TSintomatologia>& s, const QString& texto);
    void colocar();

    THeaderPanel* cabecera_ = nullptr;
    QWidget* panelCabecera_ = nullptr;
    TListGridSimple* lista_ = nullptr;
    QWidget* panelSearch_ = nullptr;
    QLineEdit* editSearch_ = nullptr;
    Unit_ImageButton::TImageButton* botonSearch_ = nullptr;

    std::shared_ptr<TArbol> arbolSintomatologias_;
    TListaPtr listaSintomatologias_;
    TListaPtr listaSintomatologiasFiltro_;
    // The normalised full name of each symptom of listaSintomatologias_, made once per load so a search
    // only normalises its own text.
    QStringList nombresNormalizados_;
};

void registrarFrame_Sintomatologia();

} // namespace korvex
