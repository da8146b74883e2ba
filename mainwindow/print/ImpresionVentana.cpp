/*
 * Draws the live-values text into one sheet-sized image and prints it; for the document and graph
 * screens the Print click is passed on to the screen itself. A click goes from the button's
 * handler through the switch on the current screen to imprimirValores, which settles the printer
 * and the page range before it draws anything. The static drawing functions keep no state and
 * share one clipped text routine and one font rule, so the backgrounds can be painted on a canvas
 * from elsewhere.
 */
#include "mainwindow/print/ImpresionVentana.h"

#include "mainwindow/form/VentanaPrincipal.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/widgets/ImpresoraDocumento.h"
#include "foundation/widgets/UtilsTexto.h"
#include "screens/diagnosis/services/FramesImpresionVentana.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace korvex {

namespace {

QString mensajeImpresion(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

QImage imagenImpresion(const char* nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerPNG(QLatin1String(nombre)) : QImage();
}

// Text drawn as it stands (no mnemonics, no rich text), left-aligned from the top, clipped to its
// rectangle.
void textoEnRectangulo(QPainter& p, const QRect& r, const QFont& f, const QString& texto, int alineacion)
{
    if (texto.isEmpty())
        return;
    // The clip, font and pen set here must not stay on the caller's painter, which goes on drawing
    // after the call.
    p.save();
    p.setClipRect(r);
    p.setFont(f);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawText(r, alineacion | Qt::AlignTop, texto);
    p.restore();
}

} // namespace

TImpresionVentana& TImpresionVentana::de(TVentanaPrincipal& ventana)
{
    // The constructor makes the window the parent, so a later call finds the object here and the
    // window deletes it.
    auto* i = ventana.findChild<TImpresionVentana*>(QString(), Qt::FindDirectChildrenOnly);
    return i ? *i : *new TImpresionVentana(ventana);
}

TImpresionVentana::TImpresionVentana(TVentanaPrincipal& ventana) : QObject(&ventana), v_(ventana)
{
    setObjectName(QStringLiteral("ImpresionVentana"));
    if (TImageButton* b = v_.botonera().boton(bPrint))
        b->OnClick = [this](QObject*) { RoundButton_PrintClick(); };
}

void TImpresionVentana::RoundButton_PrintClick()
{
    switch (v_.frame_Actual) {
    case NOTATECNICA:
        if (TFrameBase* f = v_.frameDe(fNotaTecnica))
            f->siguiente();
        break;
    case GRAFICA:
        if (auto* g = v_.frameComo<IFrame_GraficaImpresion>(fGrafica))
            g->cargarInforme();
        break;
    case CONSULTARVALORES:
        imprimirValores();
        break;
    default:
        break;
    }
}

QString TImpresionVentana::tituloImpresora(const QString& headline)
{
    QString t = TUtils::limpiarNombreFichero(headline, QStringLiteral("_"));
    t = TUtils::reemplazarTextoW(t, QStringLiteral("("), QStringLiteral("_"));
    return TUtils::reemplazarTextoW(t, QStringLiteral(")"), QStringLiteral("_"));
}

QFont TImpresionVentana::fuenteHoja(double puntos, bool negrita, bool subrayado)
{
    // The sheet's canvas sizes its fonts at the screen's resolution, not at the sheet's 200 dpi.
    const QScreen* s = QGuiApplication::primaryScreen();
    // 96 dpi stands in when there is no screen. At 96 dpi 30 points give 30 * 96 / 72 = 40 pixels
    // and 22 points give 29.33, rounded to 29; the lower limit of 1 is there because a pixel size
    // must be above zero.
    const double dpi = s ? s->logicalDotsPerInchY() : 96.0;
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(puntos * dpi / 72.0))));
    f.setBold(negrita);
    f.setUnderline(subrayado);
    return f;
}

QImage TImpresionVentana::hojaValores(const QString& headline, const QString& titulo, const QString& valores)
{
    QImage hoja(kAnchoHoja, kAltoHoja, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before any drawing.
    hoja.fill(Qt::white);
    QPainter p(&hoja);
    p.setRenderHint(QPainter::TextAntialiasing);
    textoEnRectangulo(p, rectCabecera(), fuenteHoja(30, true), headline, Qt::AlignLeft);
    textoEnRectangulo(p, rectTitulo(), fuenteHoja(24, true, true), titulo, Qt::AlignLeft);
    const QFont fv = fuenteHoja(22, false);
    // The text is wrapped with the font it is drawn with, or the line breaks would not fit. The
    // wrap width is the rectangle's own: 1599 - 220 + 1 = 1380.
    textoEnRectangulo(p, rectValores(), fv, TUtilsTexto::ajustarTextoAncho(fv, kAnchoAjusteValores, valores),
                      Qt::AlignLeft);
    return hoja;
}

void TImpresionVentana::dibujarPie(QPainter& canvas, const QString& texto)
{
    const QFont f = fuenteHoja(16, true);
    textoEnRectangulo(canvas, rectPie(), f, TUtilsTexto::ajustarTextoAncho(f, kAnchoAjustePie, texto),
                      Qt::AlignHCenter);
}

void TImpresionVentana::insertarMarcaAguaHoja(QPainter& canvas, int, int)
{
    const QImage marca = imagenImpresion("MarcaAguaFolio");
    if (!marca.isNull()) {
        // The picture is laid over white first, so transparent parts come out white whatever the
        // canvas held. The inner block ends the painter before the image is used.
        QImage fondo(marca.size(), QImage::Format_RGB32);
        fondo.fill(Qt::white);
        {
            QPainter pf(&fondo);
            pf.drawImage(0, 0, marca);
        }
        canvas.drawImage(0, 0, fondo);
    }
    dibujarPie(canvas, mensajeImpresion("Mensaje_CopyRightQM"));
}

void TImpresionVentana::insertarMarcaAguaHojaESQ(QPainter& canvas, int, int)
{
    const QImage marca = imagenImpresion("MarcaAguaFolioESQ");
    // Unlike the sheet with the footer, this one draws nothing at all without its picture.
    if (marca.isNull())
        return;
    QImage fondo(marca.size(), QImage::Format_RGB32);
    fondo.fill(Qt::white);
    {
        QPainter pf(&fondo);
        pf.drawImage(0, 0, marca);
    }
    canvas.drawImage(0, 0, fondo);
}

bool TImpresionVentana::imprimirValores()
{
    auto* valores = v_.frameComo<IFrame_ConsultarValoresImpresion>(fConsultarValores);
    const QString texto = valores ? valores->mensajeParametros() : QString();
    const std::shared_ptr<IImpresoraDocumento> pr = impresora ? impresora : IImpresoraDocumento::sistema();
    // Up to the drawing of the sheet no job is open, so these early returns have nothing to abort.
    if (!pr->hayImpresora())
        return false;
    IImpresoraDocumento::TRango rango;
    if (!pr->preguntarRango(1, rango) || rango.copias < 1)
        return false;
    const auto* cabecera = qobject_cast<QLabel*>(v_.componente(QStringLiteral("Label_HeadLine")));
    const QString headline = cabecera ? cabecera->text() : QString();
    const QImage hoja = hojaValores(headline, mensajeImpresion("Etiqueta_Informacion"), texto);
    // The whole sheet is stretched over the printable page; every page of the range gets the same sheet.
    try {
        pr->comenzar(tituloImpresora(headline), QPageLayout::Portrait, rango.copias);
        // The upper limit is never below the first page: 1 to 3 prints three sheets, with a new
        // page before the second and third, and 1 to 0 still prints one.
        for (int n = rango.desde; n <= std::max(rango.desde, rango.hasta); ++n) {
            if (n > rango.desde)
                pr->nuevaPagina();
            pr->dibujarPagina(hoja);
        }
        pr->terminar();
    } catch (const std::exception&) {
        pr->abortar();
        return false;
    }
    return true;
}

} // namespace korvex
