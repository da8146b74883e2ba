/*
 * Prints page pictures through a QPrinter, either set up in the print dialog or redirected to
 * numbered PDF files when a folder is given. preguntarRango creates the printer that comenzar then
 * reuses, so the dialog's choices carry over into the job. comenzar leaves the painter on the
 * first page, so nuevaPagina is for the pages after it. terminar or abortar closes the job.
 */
#include "foundation/widgets/ImpresoraDocumento.h"

#include "foundation/widgets/UtilsTexto.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace korvex {

// Its existence marks an open job: trabajo_ is set by a successful comenzar and reset by terminar
// or abortar.
struct TImpresoraQt::TTrabajo {
    QPainter painter;
};

std::shared_ptr<IImpresoraDocumento> IImpresoraDocumento::sistema()
{
    return std::make_shared<TImpresoraQt>(qEnvironmentVariable(kVariablePdf));
}

TImpresoraQt::TImpresoraQt(QString carpetaPdf) : carpetaPdf_(std::move(carpetaPdf)) {}

TImpresoraQt::~TImpresoraQt()
{
    // A job left open is aborted here, which ends the painter before its printer is destroyed.
    if (trabajo_)
        abortar();
}

bool TImpresoraQt::hayImpresora()
{
    return !carpetaPdf_.isEmpty() || TUtilsTexto::hayImpresora();
}

bool TImpresoraQt::preguntarRango(int32_t nPaginas, TRango& rango)
{
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!carpetaPdf_.isEmpty()) {
        rango = {1, nPaginas, 1};
        return true;
    }
    QPrintDialog dialogo(printer_.get());
    dialogo.setOptions(QAbstractPrintDialog::PrintPageRange);
    dialogo.setPrintRange(QAbstractPrintDialog::AllPages);
    dialogo.setMinMax(1, nPaginas);
    dialogo.setFromTo(1, nPaginas);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    if (dialogo.printRange() == QAbstractPrintDialog::PageRange)
        rango = {printer_->fromPage(), printer_->toPage(), printer_->copyCount()};
    else
        rango = {1, nPaginas, printer_->copyCount()};
    return true;
}

void TImpresoraQt::comenzar(const QString& titulo, QPageLayout::Orientation orientacion, int32_t copias)
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!carpetaPdf_.isEmpty()) {
        QDir().mkpath(carpetaPdf_);
        int n = 1;
        QString fichero;
        // Takes the first free number, padded to three digits: with print-001.pdf and
        // print-002.pdf in the folder, the job writes print-003.pdf.
        do
            fichero = QDir(carpetaPdf_).filePath(QStringLiteral("print-%1.pdf").arg(n++, 3, 10, QLatin1Char('0')));
        while (QFileInfo::exists(fichero));
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(fichero);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageMargins(QMarginsF(0, 0, 0, 0));
        // With full page and no margins, width() and height() span the whole sheet, so
        // dibujarPagina stretches the picture to the paper's edges.
        printer_->setFullPage(true);
        ultimoPdf_ = fichero;
        copias = 1;
    }
    printer_->setDocName(titulo);
    printer_->setPageOrientation(orientacion);
    printer_->setCopyCount(copias);
    trabajo_ = std::make_unique<TTrabajo>();
    if (!trabajo_->painter.begin(printer_.get())) {
        // The job is dropped before the throw, so that later calls do not take it for an open one.
        trabajo_.reset();
        throw std::runtime_error("The print job does not start");
    }
}

void TImpresoraQt::nuevaPagina()
{
    if (!trabajo_ || !printer_->newPage())
        throw std::runtime_error("The printer gives no new page");
}

void TImpresoraQt::dibujarPagina(const QImage& pagina)
{
    if (!trabajo_)
        throw std::runtime_error("No print job");
    const QRect destino(0, 0, printer_->width(), printer_->height());
    trabajo_->painter.drawImage(destino, pagina);
}

void TImpresoraQt::terminar()
{
    if (trabajo_)
        trabajo_->painter.end();
    trabajo_.reset();
}

void TImpresoraQt::abortar()
{
    if (printer_)
        printer_->abort();
    if (trabajo_ && trabajo_->painter.isActive())
        trabajo_->painter.end();
    trabajo_.reset();
}

} // namespace korvex
