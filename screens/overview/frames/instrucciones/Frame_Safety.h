// The safety and work instructions of the selected system (INSTRUCCIONES), shown before it is connected:
// the system's instructions help written as rich text, plain and bold lines, into a read-only text area.
#pragma once

#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLineEdit;
class QTextEdit;

namespace korvex {

class THeaderPanel;
class TRxFormatoTexto;

class TFrame_Safety : public TFrameBase, public IFrameCargaSimple {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_Safety";
    // The text of a system without instructions (kept in English whatever the language).
    static constexpr const char* kSinInformacion = "Information not available";

    explicit TFrame_Safety(QWidget* owner);
    ~TFrame_Safety() override;

    // Reads and shows the instructions of the selected system; 1.
    int32_t cargarFrame() override;
    // Writes the text (with the writer's bold markers) into the text area, replacing what it showed.
    void escribirInstrucciones(const QString& texto);

    // The text of the help's lines: CR LF lines as line breaks, plain lines trimmed, bold lines between
    // bold markers, other types left out; no separator between lines.
    static QString textoInstrucciones(const TListaPtr& lineas);

    QTextEdit* informacion() const { return rxInformacion_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    THeaderPanel* cabecera_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    QTextEdit* rxInformacion_ = nullptr;
    std::unique_ptr<TRxFormatoTexto> formato_;
};

void registrarFrame_Safety();

} // namespace korvex
