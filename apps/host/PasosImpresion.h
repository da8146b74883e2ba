// The script steps on printed output, as a workshop host prints what the control hands it and looks at the
// paper: the host's own print of a technical document's page pictures, a check of a printed PDF file and
// a check of a picture file. Printing happens in PDF mode: the folder the environment names in
// KORVEX_PRINT_PDF_DIR (the control's printer uses the same folder), files "print-NNN.pdf" numbered on.
//
//    {"hostPrint": "TITLE", "orientation": "portrait" | "landscape", "expect": {"pages": 3}}
//        (calls getPrintInformation, takes its <picture> files in order and prints each stretched over one
//        A4 page of the next PDF file; fails when the environment names no folder)
//    {"pdf": "print-001.pdf", "pages": 3, "mediaBox": [0, 0, 595, 842], "rasterise": "print/NOTATECNICA",
//     "dpi": 100, "match": ["PICTURE", ...], "tolerance": {"channel": 32, "fraction": 0.01, "block": 4}}
//        (the file, relative to the print folder: its "/Type /Page" objects and every page's MediaBox; with
//        "rasterise" each page drawn by pdftoppm at "dpi" (default 100) and saved as
//        <screens folder>/NAME-p1.png and on; with "match" each page compared with its picture, both reduced
//        to blocks of "block" x "block" pixels of the page (default 4): at most "fraction" of the blocks may
//        differ by more than "channel" in a colour channel; "pixels": [[page, x, y, "#rrggbb"], ...] colours
//        of the drawn pages, each channel within "channel")
//    {"image": "PICTURE", "size": [1653, 2339], "format": "BMP", "pixels": [[x, y, "#ffffff"], ...]}
//        (a picture file: its size, its file format, and the colour of some of its pixels)
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace korvex::host {

class VentanaHost;

class PasosImpresion {
public:
    PasosImpresion(VentanaHost& ventana, QString carpetaCapturas);

    // True when the step is one of these; its failures (empty when it passed) and a description go out.
    bool ejecutar(const QJsonObject& paso, QStringList* fallos, QString* descripcion, QTextStream& salida);

    // The print folder the environment names; empty when none.
    static QString carpetaImpresion();

private:
    QStringList imprimirHost(const QJsonObject& paso, QString* descripcion, QTextStream& salida);
    QStringList comprobarPdf(const QJsonObject& paso, QString* descripcion, QTextStream& salida);
    QStringList comprobarImagen(const QJsonObject& paso, QString* descripcion);

    VentanaHost& ventana_;
    QString capturas_;
};

} // namespace korvex::host
