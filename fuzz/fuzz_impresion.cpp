// Print documents take their texts and picture names from content. Whatever they hold, a document is
// well-formed XML behind the fixed declaration, without self-closing elements or line breaks of its own,
// every text reads back as its escaped, trimmed form, and every bitmap lands inside the temporary folder;
// a picture name that is refused or names no picture ends the document with EKorvex.
//
// Input: lines. Line 0 is a picture name, the others are texts (a type, a section, an item's name, value
// and text, a component code, note lines).
#include "FuzzSupport.h"

#include "foundation/types/EKorvex.h"
#include "host/print/DocumentoImpresion.h"
#include "host/print/Unit_GestionImpresion.h"
#include "techinfo/data/LineaAyuda.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <cstdlib>

using namespace korvex;

namespace {

QString instalacion;

void escribirImagen(const QString& rel, int lado)
{
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(0xff336699);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    const QString ruta = instalacion + "Files/" + rel;
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void comprobar(bool condicion)
{
    if (!condicion)
        std::abort();
}

// The text an element's content reads back as: the document's escaped form with the entities resolved.
QString esperado(const QString& texto)
{
    QString e = TDocumentoImpresion::escapar(texto);
    e.replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    e.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    e.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return e;
}

void validar(const QString& doc, const QStringList& textos)
{
    comprobar(doc.startsWith(QLatin1String(TDocumentoImpresion::kDeclaracion)));
    comprobar(!doc.contains(QStringLiteral("/>")));
    QXmlStreamReader r(doc);
    QStringList leidos;
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::Characters)
            leidos << r.text().toString();
        if (r.isStartElement())
            comprobar(r.attributes().isEmpty());
    }
    comprobar(!r.hasError());
    // A parser reads every text back (line ends other than LF are normalised by XML, so those are left out).
    for (const QString& t : textos) {
        const QString e = esperado(t);
        if (!e.isEmpty() && !e.contains(QLatin1Char('\r')))
            comprobar(leidos.contains(e));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    instalacion = fuzz::scratchFolder() + "impresion/";
    escribirImagen("img/x.qmx", 3);
    escribirImagen("Img/Sub/y.qmx", 2);
    QDir().mkpath(instalacion + "outside");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList campos = QString::fromUtf8(fuzz::bytes(data, size)).split(QLatin1Char('\n'));
    auto campo = [&](int i) { return i < campos.size() ? campos[i] : QString(); };

    TGestionImpresion gestion(instalacion + "Temp", instalacion + "Files");
    gestion.setDescifrado([](const QString& fichero) -> std::optional<QByteArray> {
        QFile f(fichero);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    });

    auto dato = std::make_shared<TDatoTecnico>(1, campo(3));
    dato->setValor(campo(4));
    dato->setInfoDatoTecnico(campo(5));
    dato->setImagenDatoTecnico(std::make_shared<TImagenInfo>(campo(0)));
    auto seccion = std::make_shared<TSeccion>(2, campo(2));
    seccion->setDatosTecnicos(std::make_shared<TLista>());
    seccion->getDatosTecnicos()->setElemento(dato);
    auto tipo = std::make_shared<TTipoDatoTecnico>(3, campo(1));
    tipo->getSecciones()->setElemento(seccion);
    auto den = std::make_shared<TDenominacionComercial>(4, campo(6));
    den->setNombre(campo(7));

    auto ayuda = std::make_shared<TAyuda>(5);
    for (int i = 8; i < campos.size() && i < 16; ++i)
        ayuda->getLineas()->setElemento(std::make_shared<TLineaAyuda>(campos[i]));
    auto accion = std::make_shared<TAccion>(6, campo(1));

    const QStringList textos = {campo(1), campo(2), campo(3), campo(4), campo(5), campo(6), campo(7)};
    try {
        validar(gestion.infoPrintTechnicalDataType(den, tipo), textos);
    } catch (const EKorvex&) {
        // A refused or missing picture.
    }
    try {
        validar(gestion.infoPrintHelp(den, accion, ayuda), {campo(1), campo(6), campo(7)});
    } catch (const EKorvex&) {
    }

    // Every bitmap written lies inside the temporary folder; nothing reaches the rest of the scratch.
    comprobar(QDir(instalacion + "outside").isEmpty());
    QDirIterator it(instalacion, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        comprobar(f.startsWith(instalacion + "Temp/") || f.startsWith(instalacion + "Files/"));
    }
    QDir(instalacion + "Temp").removeRecursively();
    return 0;
}
