// Paragraph texts come from the reference data: the grid's kept mark-up and the renderer's translator
// must turn any text into a document that never crashes, never hangs and never asks for a resource of
// its own (a file, a URL, a style sheet): every picture it shows is one of the container's.
#include "FuzzSupport.h"
#include "platform/tms/MiniHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QTextDocument>

#include <cstdlib>

using namespace korvex;

namespace {

class DocumentoQueRegistra : public QTextDocument {
public:
    bool pedido = false;

protected:
    QVariant loadResource(int, const QUrl&) override
    {
        pedido = true;
        return {};
    }
};

const TGDIPPictureContainer& contenedor()
{
    static TGDIPPictureContainer c = [] {
        TGDIPPictureContainer r;
        QImage img(12, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        r.anadir(QStringLiteral("BTNFlechaDown"), img);
        r.anadir(QStringLiteral("BTNFlechaUp"), img);
        r.anadir(QStringLiteral("ImagenHipervinculo"), img);
        return r;
    }();
    return c;
}

void comprobar(const QString& marcado)
{
    DocumentoQueRegistra doc;
    TMiniHtml::prepararDocumento(doc, marcado, 300, QFont(QStringLiteral("Arial")), &contenedor());
    (void)doc.size();
    (void)doc.documentLayout()->anchorAt(QPointF(5, 5));
    if (doc.pedido)
        std::abort();
}

} // namespace

// The font configuration library keeps its cache for the whole process, built on the first layout; it is
// not ours and not per input.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "korvex-fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 20000)
        return 0;
    const QString texto = QString::fromUtf8(fuzz::bytes(data, size));
    // The road of a paragraph (kept mark-up, then the translator), and the translator on its own.
    comprobar(TMiniHtml::textoRenderer(texto));
    comprobar(texto);
    return 0;
}
