// Printing the current screen from the bar's Print button: the live-values screen is drawn by the window
// as an A4 sheet of 1653 x 2339 pixels (200 dots per inch) and sent through the print back end (the
// system's print dialog and printer, or PDF files); the document and graph screens print themselves. Also the sheet backgrounds other screens draw
// their pages on: the watermark sheet with its footer and the wiring-diagram watermark.
#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;

namespace korvex {

class IImpresoraDocumento;
class TVentanaPrincipal;

class TImpresionVentana : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnchoHoja = 1653;
    static constexpr int kAltoHoja = 2339;
    // The rectangles of the live-values sheet and of the footer band (right and bottom inclusive of the
    // sheet's edge, as the sheet's canvas clips them).
    static QRect rectCabecera() { return QRect(QPoint(200, 200), QPoint(kAnchoHoja - 1, kAltoHoja - 1)); }
    static QRect rectTitulo() { return QRect(QPoint(200, 280), QPoint(1599, kAltoHoja - 1)); }
    static QRect rectValores() { return QRect(QPoint(220, 330), QPoint(1599, kAltoHoja - 1)); }
    static QRect rectPie() { return QRect(QPoint(100, 2240), QPoint(1549, 2319)); }
    static constexpr int kAnchoAjusteValores = 1380;
    static constexpr int kAnchoAjustePie = 1350;

    // The window's printing, made on first use and wired to the Print button.
    static TImpresionVentana& de(TVentanaPrincipal& ventana);

    // The Print button: by the current screen.
    void RoundButton_PrintClick();
    // The live-values printout: the values text of the live-values screen, the printer check, the print
    // dialog, then one sheet per page of the range. False when nothing was printed.
    bool imprimirValores();

    // The spooler's document name: the headline with \ / : * " < > | and then ( ) replaced by "_".
    static QString tituloImpresora(const QString& headline);
    // A font of the sheet: its point size turned into pixels at the screen's resolution.
    static QFont fuenteHoja(double puntos, bool negrita, bool subrayado = false);
    // The live-values sheet: white, headline, title and the values word-wrapped to 1380 pixels, each
    // drawn as plain text and clipped to its rectangle.
    static QImage hojaValores(const QString& headline, const QString& titulo, const QString& valores);
    // The watermark sheet: the picture "MarcaAguaFolio" at (0, 0) (none when it is missing) and the text
    // of "Mensaje_CopyRightQM" centred in the footer band, clipped to it. Width and height do not change
    // the drawing.
    static void insertarMarcaAguaHoja(QPainter& canvas, int width, int height);
    // The footer text drawn into the band (the watermark sheet's second half).
    static void dibujarPie(QPainter& canvas, const QString& texto);
    // The wiring-diagram sheet: the picture "MarcaAguaFolioESQ" at (0, 0).
    static void insertarMarcaAguaHojaESQ(QPainter& canvas, int width, int height);

    // The printer the sheets go to; null: the system's (IImpresoraDocumento::sistema at each job).
    std::shared_ptr<IImpresoraDocumento> impresora;

private:
    explicit TImpresionVentana(TVentanaPrincipal& ventana);
    TVentanaPrincipal& v_;
};

} // namespace korvex
