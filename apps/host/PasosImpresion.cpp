/*
 * Runs one JSON step at a time for printed output: ejecutar picks the handler by the key present,
 * and each handler returns its failures as texts, an empty list meaning success. The host print
 * asks the control for its picture list and paints it into a new PDF. The PDF check searches the
 * raw bytes for page objects, then has pdftoppm draw the pages and compares them with single
 * points and reference pictures. Failures are collected as far as possible; a handler returns
 * early where the later work would have nothing to go on. Drawn pages are saved below the capture
 * folder.
 */
#include "apps/host/PasosImpresion.h"

#include "apps/host/VentanaHost.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>

namespace korvex::host {

namespace {

constexpr const char* kVariablePdf = "KORVEX_PRINT_PDF_DIR";

// The next free "print-NNN.pdf" of the folder.
QString siguientePdf(const QString& carpeta)
{
    // Counts up from 1 and takes the first unused name, so a gap is filled: with 001 and 003
    // present the answer is print-002.pdf. Three digits are a minimum, so 1000 gives
    // print-1000.pdf. Nothing is created here; the name is taken only once the PDF is written.
    for (int n = 1;; ++n) {
        const QString f = QDir(carpeta).filePath(QStringLiteral("print-%1.pdf").arg(n, 3, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(f))
            return f;
    }
}

// The <picture> texts of the control's print data, in order.
QStringList imagenesImpresion(const QString& xml)
{
    QStringList imagenes;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // An XML error also makes atEnd true, so broken data end the loop and the texts read until
        // then are still returned.
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("picture"))
            imagenes << r.readElementText();
    }
    return imagenes;
}

// Pixels of two pictures of one size whose colour channels differ by more than `canal`.
qint64 pixelesDistintos(const QImage& a, const QImage& b, int canal)
{
    // Both pictures must have the same size and 32-bit pixels, since the rows are read as QRgb and
    // `b` is walked with the bounds of `a`. One channel over the limit is enough, and the limit
    // itself still passes: with 32, a difference of 32 is equal and 33 is not.
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qRed(la[x]) - qRed(lb[x])) > canal || std::abs(qGreen(la[x]) - qGreen(lb[x])) > canal ||
                std::abs(qBlue(la[x]) - qBlue(lb[x])) > canal)
                ++n;
    }
    return n;
}

// Accepts a name with at most one folder before it, each starting with a letter, digit or
// underscore: print/NOTATECNICA passes, while /x, a/b/c and a..b do not.
bool nombrePlano(const QString& nombre)
{
    static const QRegularExpression valido(QStringLiteral("^([A-Za-z0-9_][A-Za-z0-9_.-]*/)?[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    return valido.match(nombre).hasMatch() && !nombre.contains(QLatin1String(".."));
}

} // namespace

// The window is kept by reference and must outlive this object.
PasosImpresion::PasosImpresion(VentanaHost& ventana, QString carpetaCapturas)
    : ventana_(ventana), capturas_(std::move(carpetaCapturas))
{
}

QString PasosImpresion::carpetaImpresion()
{
    // Read at each call; a variable that is unset and one that is set but empty look the same to
    // the callers.
    return qEnvironmentVariable(kVariablePdf);
}

bool PasosImpresion::ejecutar(const QJsonObject& paso, QStringList* fallos, QString* descripcion, QTextStream& salida)
{
    // With several of these keys in one step the first tested wins. On false nothing has been
    // written to the outputs, so the caller can offer the step elsewhere.
    if (paso.contains("hostPrint"))
        *fallos << imprimirHost(paso, descripcion, salida);
    else if (paso.contains("pdf"))
        *fallos << comprobarPdf(paso, descripcion, salida);
    else if (paso.contains("image"))
        *fallos << comprobarImagen(paso, descripcion);
    else
        return false;
    return true;
}

QStringList PasosImpresion::imprimirHost(const QJsonObject& paso, QString* descripcion, QTextStream& salida)
{
    const QString titulo = paso.value("hostPrint").toString();
    *descripcion = QStringLiteral("hostPrint ") + titulo;
    const QString carpeta = carpetaImpresion();
    if (carpeta.isEmpty())
        return {QStringLiteral("the environment names no print folder in %1").arg(QLatin1String(kVariablePdf))};
    std::vector<com::Variant> args;
    com::Variant r;
    // The control is asked without arguments, and any answer but S_OK ends the step, even another
    // success code.
    const com::HRESULT hr = ventana_.llamar(QStringLiteral("getPrintInformation"), com::DISPATCH_METHOD, args, &r);
    if (hr != com::S_OK)
        return {QStringLiteral("getPrintInformation answered %1").arg(QLatin1String(com::hresultName(hr)))};
    const QStringList imagenes = imagenesImpresion(r.toText());
    QStringList fallos;
    // Without an expected count the value is -1 and the comparison is skipped.
    const int esperadas = paso.value("expect").toObject().value("pages").toInt(-1);
    if (esperadas >= 0 && imagenes.size() != esperadas)
        fallos << QStringLiteral("%1 pictures to print, expected %2").arg(imagenes.size()).arg(esperadas);
    // Returns before a file name is chosen, so an empty list leaves no PDF behind.
    if (imagenes.isEmpty())
        return fallos << QStringLiteral("the print data hold no picture");
    const QString fichero = siguientePdf(carpeta);
    {
        // The block ends painter and writer before the file is reported: the painter, declared
        // last, is destroyed first, as it needs the writer to the end.
        QPdfWriter pdf(fichero);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("korvex-host"));
        pdf.setResolution(200);
        const bool horizontal = paso.value("orientation").toString() == QLatin1String("landscape");
        // Resolution and layout must be set before the painter starts the first page. Without
        // margins, width and height cover the whole sheet: about 1653 x 2339 pixels for upright A4
        // at 200 dots per inch. Any orientation but "landscape" means portrait.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      horizontal ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        QPainter p(&pdf);
        for (qsizetype i = 0; i < imagenes.size(); ++i) {
            const QImage imagen(imagenes[i]);
            // Tested before newPage, so an unreadable picture adds no blank page; the pages
            // painted before it stay in the file.
            if (imagen.isNull()) {
                fallos << QStringLiteral("cannot read %1").arg(imagenes[i]);
                break;
            }
            // The painter has opened page one already; a new page for the first picture would
            // leave an empty sheet in front.
            if (i > 0)
                pdf.newPage();
            p.drawImage(QRect(0, 0, pdf.width(), pdf.height()), imagen);
        }
    }
    *descripcion += QStringLiteral(": %1 pictures -> %2").arg(imagenes.size()).arg(QFileInfo(fichero).fileName());
    salida << "printed " << QFileInfo(fichero).fileName() << " " << imagenes.size() << " pages\n";
    return fallos;
}

QStringList PasosImpresion::comprobarPdf(const QJsonObject& paso, QString* descripcion, QTextStream& salida)
{
    const QString nombre = paso.value("pdf").toString();
    *descripcion = QStringLiteral("pdf ") + nombre;
    // An absolute name is used as it stands, any other is taken from the print folder.
    const QString fichero = QFileInfo(nombre).isAbsolute() ? nombre : QDir(carpetaImpresion()).filePath(nombre);
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("no PDF file %1").arg(fichero)};
    const QByteArray bytes = f.readAll();
    QStringList fallos;
    // Page objects ("/Type /Page", not the page tree's "/Pages") and each one's MediaBox.
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    static const QRegularExpression caja(QStringLiteral("/MediaBox\\s*\\[\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s*\\]"));
    // Latin-1 turns each byte into one character, so binary data do not upset the search. Only
    // objects written in plain text are found, not those inside compressed streams.
    const QString texto = QString::fromLatin1(bytes);
    const qsizetype paginas = texto.count(pagina);
    *descripcion += QStringLiteral(": %1 pages").arg(paginas);
    if (paso.contains("pages") && paginas != paso.value("pages").toInt())
        fallos << QStringLiteral("%1 page objects, expected %2").arg(paginas).arg(paso.value("pages").toInt());
    if (paso.contains("mediaBox")) {
        // Both sides go through the same number format with six significant digits, so 595 and
        // 595.000 both read "595", and 841.8898 reads "841.89".
        QStringList esperada;
        for (const QJsonValue& v : paso.value("mediaBox").toArray())
            esperada << QString::number(v.toDouble());
        qsizetype cajas = 0;
        for (auto m = caja.globalMatch(texto); m.hasNext(); ++cajas) {
            const auto c = m.next();
            QStringList real;
            for (int i = 1; i <= 4; ++i)
                real << QString::number(c.captured(i).toDouble());
            if (real != esperada)
                fallos << QStringLiteral("MediaBox [%1], expected [%2]").arg(real.join(' '), esperada.join(' '));
        }
        // Each page must carry a box of its own: three pages sharing one box of the page tree are
        // reported as 1 entry for 3 pages.
        if (cajas != paginas)
            fallos << QStringLiteral("%1 MediaBox entries for %2 pages").arg(cajas).arg(paginas);
    }
    // The keys "dpi", "match", "tolerance" and "pixels" count only in a step that has "rasterise".
    if (!paso.contains("rasterise"))
        return fallos;
    const QString destino = paso.value("rasterise").toString();
    if (!nombrePlano(destino))
        return fallos << QStringLiteral("\"%1\" is not a plain name").arg(destino);
    // The folder and the drawn pages vanish on return, so whatever must last is saved elsewhere
    // below.
    QTemporaryDir tmp;
    QProcess pdftoppm;
    const int dpi = paso.value("dpi").toInt(100);
    // The arguments go as a list without a shell, so blanks in a path need no quoting. The prefix
    // "p" produces the p-*.png names searched below.
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                fichero, tmp.filePath(QStringLiteral("p"))});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitStatus() != QProcess::NormalExit || pdftoppm.exitCode() != 0)
        return fallos << QStringLiteral("pdftoppm failed: %1").arg(QString::fromLocal8Bit(pdftoppm.readAllStandardError()));
    // pdftoppm numbers its pictures with as many digits as the last page needs: sorted by name they are in order.
    const QStringList dibujadas = QDir(tmp.path()).entryList({QStringLiteral("p-*.png")}, QDir::Files, QDir::Name);
    if (dibujadas.size() != paginas)
        fallos << QStringLiteral("pdftoppm drew %1 pages of %2").arg(dibujadas.size()).arg(paginas);
    const QJsonArray referencias = paso.value("match").toArray();
    const QJsonObject tolerancia = paso.value("tolerance").toObject();
    const int canal = tolerancia.value("channel").toInt(32);
    const double fraccion = tolerancia.value("fraction").toDouble(0.01);
    // At least 1, as the page size is divided by it.
    const int bloque = std::max(1, tolerancia.value("block").toInt(4));
    if (paso.contains("match") && referencias.size() != dibujadas.size())
        fallos << QStringLiteral("%1 pictures to match, %2 pages drawn").arg(referencias.size()).arg(dibujadas.size());
    // "pixels": [page, x, y, colour] of the drawn pages, each channel within the tolerance.
    std::vector<QJsonArray> puntos;
    for (const QJsonValue& v : paso.value("pixels").toArray())
        puntos.push_back(v.toArray());
    for (qsizetype i = 0; i < dibujadas.size(); ++i) {
        const QImage hoja = QImage(tmp.filePath(dibujadas[i])).convertToFormat(QImage::Format_RGB32);
        for (const QJsonArray& p : puntos) {
            // The script counts pages from 1, the list from 0.
            if (p.at(0).toInt() != i + 1)
                continue;
            const QPoint punto(p.at(1).toInt(), p.at(2).toInt());
            const QColor esperado(p.at(3).toString());
            if (!hoja.rect().contains(punto)) {
                fallos << QStringLiteral("page %1: pixel %2, %3 lies outside the page").arg(i + 1).arg(punto.x()).arg(punto.y());
                continue;
            }
            const QRgb real = hoja.pixel(punto);
            if (std::abs(qRed(real) - esperado.red()) > canal || std::abs(qGreen(real) - esperado.green()) > canal ||
                std::abs(qBlue(real) - esperado.blue()) > canal)
                fallos << QStringLiteral("page %1: pixel %2, %3 is %4, expected %5")
                              .arg(i + 1)
                              .arg(punto.x())
                              .arg(punto.y())
                              .arg(QColor(real).name(), esperado.name());
        }
        // Saved before the comparison, so the page can be looked at even when it differs. For
        // print/NOTATECNICA page one becomes print/NOTATECNICA-p1.png, and mkpath makes the
        // folder.
        const QString salvada = QDir(capturas_).filePath(QStringLiteral("%1-p%2.png").arg(destino).arg(i + 1));
        if (!QDir().mkpath(QFileInfo(salvada).path()) || !hoja.save(salvada, "PNG"))
            fallos << QStringLiteral("cannot write %1").arg(salvada);
        salida << "printed page " << destino << "-p" << (i + 1) << ".png " << hoja.width() << "x" << hoja.height() << "\n";
        if (i >= referencias.size())
            continue;
        const QString ref = referencias[i].toString();
        const QImage imagen = QImage(ref).convertToFormat(QImage::Format_RGB32);
        if (imagen.isNull()) {
            fallos << QStringLiteral("cannot read %1").arg(ref);
            continue;
        }
        // Both pictures reduced to blocks of `bloque` x `bloque` pixels of the page: the printer's picture
        // compression and the rasteriser's sub-pixel placement move single pixels, not the blocks.
        const QSize reducida(std::max(1, hoja.width() / bloque), std::max(1, hoja.height() / bloque));
        const QImage a = hoja.scaled(reducida, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage b = imagen.scaled(reducida, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const qint64 distintos = pixelesDistintos(a, b, canal);
        // Rounded down: 206 x 292 blocks are 60152, and a fraction of 0.01 lets 601 differ; 602
        // fail.
        const qint64 limite = static_cast<qint64>(fraccion * a.width() * a.height());
        salida << "  " << distintos << " of " << qint64(a.width()) * a.height() << " blocks differ\n";
        if (distintos > limite)
            fallos << QStringLiteral("page %1: %2 pixels differ from %3 by more than %4, at most %5")
                          .arg(i + 1)
                          .arg(distintos)
                          .arg(ref)
                          .arg(canal)
                          .arg(limite);
    }
    return fallos;
}

QStringList PasosImpresion::comprobarImagen(const QJsonObject& paso, QString* descripcion)
{
    const QString fichero = paso.value("image").toString();
    *descripcion = QStringLiteral("image ") + fichero;
    QImageReader lector(fichero);
    // Put in capitals, so the script must write "BMP" and not "bmp".
    const QByteArray formato = lector.format().toUpper();
    const QImage imagen = lector.read();
    if (imagen.isNull())
        return {QStringLiteral("cannot read %1: %2").arg(fichero, lector.errorString())};
    QStringList fallos;
    *descripcion += QStringLiteral(" %1 %2x%3").arg(QString::fromLatin1(formato)).arg(imagen.width()).arg(imagen.height());
    if (paso.contains("format") && QString::fromLatin1(formato) != paso.value("format").toString())
        fallos << QStringLiteral("format %1, expected %2").arg(QString::fromLatin1(formato), paso.value("format").toString());
    if (paso.contains("size")) {
        const QJsonArray s = paso.value("size").toArray();
        if (imagen.size() != QSize(s.at(0).toInt(), s.at(1).toInt()))
            fallos << QStringLiteral("%1x%2, expected %3x%4")
                          .arg(imagen.width())
                          .arg(imagen.height())
                          .arg(s.at(0).toInt())
                          .arg(s.at(1).toInt());
    }
    for (const QJsonValue& v : paso.value("pixels").toArray()) {
        const QJsonArray p = v.toArray();
        const QPoint punto(p.at(0).toInt(), p.at(1).toInt());
        if (!imagen.rect().contains(punto)) {
            fallos << QStringLiteral("pixel %1, %2 lies outside the picture").arg(punto.x()).arg(punto.y());
            continue;
        }
        // Compared as text and without tolerance: name() gives lower-case "#rrggbb", which the
        // script must use too.
        const QString real = QColor(imagen.pixel(punto)).name();
        if (real != p.at(2).toString())
            fallos << QStringLiteral("pixel %1, %2 is %3, expected %4").arg(punto.x()).arg(punto.y()).arg(real, p.at(2).toString());
    }
    return fallos;
}

} // namespace korvex::host
