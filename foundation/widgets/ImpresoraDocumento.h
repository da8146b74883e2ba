// The printer as the document viewer and the window's sheets print through it: whether there is one,
// the question for the pages and copies, and a job of page pictures each stretched over the whole
// printable page.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>

#include <cstdint>
#include <memory>

class QPrinter;

namespace korvex {

class IImpresoraDocumento {
public:
    struct TRango {
        int32_t desde = 1; // first and last page, counted from 1
        int32_t hasta = 1;
        int32_t copias = 1;
    };

    virtual ~IImpresoraDocumento() = default;
    virtual bool hayImpresora() = 0;
    // Asks for the pages (all of 1 to nPaginas, or a range) and the copies; false when cancelled.
    virtual bool preguntarRango(int32_t nPaginas, TRango& rango) = 0;
    virtual void comenzar(const QString& titulo, QPageLayout::Orientation orientacion, int32_t copias) = 0;
    virtual void nuevaPagina() = 0;
    // Stretches the picture over the whole printable page, in device pixels, ignoring its aspect.
    virtual void dibujarPagina(const QImage& pagina) = 0;
    virtual void terminar() = 0;
    virtual void abortar() = 0;

    // The system's printer, or, when the environment names a folder in kVariablePdf, a printer that
    // asks nothing and prints every job, all pages once, into the next numbered PDF file there.
    static std::shared_ptr<IImpresoraDocumento> sistema();
    static constexpr const char* kVariablePdf = "KORVEX_PRINT_PDF_DIR";
};

// The Qt printer: the print dialog (page numbers only) and QPrinter, or a PDF file.
class TImpresoraQt : public IImpresoraDocumento {
public:
    // carpetaPdf empty: the system's printers; else PDF files "print-NNN.pdf" in that folder.
    explicit TImpresoraQt(QString carpetaPdf = {});
    ~TImpresoraQt() override;
    bool hayImpresora() override;
    bool preguntarRango(int32_t nPaginas, TRango& rango) override;
    void comenzar(const QString& titulo, QPageLayout::Orientation orientacion, int32_t copias) override;
    void nuevaPagina() override;
    void dibujarPagina(const QImage& pagina) override;
    void terminar() override;
    void abortar() override;
    // The file of the last job in PDF mode.
    QString ultimoPdf() const { return ultimoPdf_; }

private:
    struct TTrabajo;
    QString carpetaPdf_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<TTrabajo> trabajo_;
    QString ultimoPdf_;
};

} // namespace korvex
