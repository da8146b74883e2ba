// Drawing a 20-page document that holds every element kind (the demo bulletin's texts, spaces and
// pictures and the gallery's rows, tables and line kinds, their pages repeated) page by page, against
// bare QPainter calls drawing the same texts, frames, lines and pictures into 20 pictures of the same
// size. Prints the ratio of the two.
#include "bench/InformeTiempos.h"
#include "reports/format/Base64Documento.h"
#include "reports/reader/gXMLcom.h"
#include "reports/widgets/render/DibujoPagina.h"
#include "reports/widgets/viewer/VisorFicheroXML.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/types/ImpresionDataCom.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/sheets/HojasParametros.h"
#include "reports/widgets/writer/gfXML.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

using namespace korvex;

namespace {

// Serves both as the count of pages documentoVeintePaginas builds and as the second argument of
// the dibujarPagina calls, so the two stay equal. The result line printed by main spells out 20 by
// itself and has to be changed along with it.
constexpr int kPaginas = 20;

// The bodies of the pages of a demo document.
QList<QByteArray> paginasDe(const QString& fichero)
{
    // The path is fixed at build time to the source tree, so the bench needs that tree when it
    // runs. A file that cannot be opened gives an empty list.
    QFile f(QStringLiteral(KORVEX_SOURCE_DIR "/data/demo/DFilesB/") + fichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray xml = f.readAll();
    QList<QByteArray> paginas;
    // Pages are looked up by number from 1 and the loop ends at the first number not found, so a
    // gap in the numbering leaves out the pages after it.
    for (int i = 1;; ++i) {
        // Compared as plain text, not parsed: the tag matches only with orden as its sole
        // attribute and with this exact spacing.
        const QByteArray inicio = "<pagina orden=\"" + QByteArray::number(i) + "\">";
        const qsizetype en = xml.indexOf(inicio);
        if (en < 0)
            break;
        const qsizetype desde = en + inicio.size();
        // Takes what lies between the two tags, without the tags, so that documentoVeintePaginas
        // can wrap the body in a tag with a new number.
        paginas.append(xml.mid(desde, xml.indexOf("</pagina>", desde) - desde));
    }
    return paginas;
}

// The bulletin's first two pages and the gallery's four, in turn over 20 pages.
QByteArray documentoVeintePaginas()
{
    QList<QByteArray> cuerpos = paginasDe(QStringLiteral("TB-0001.xml")).mid(0, 2);
    cuerpos += paginasDe(QStringLiteral("GAL-0001-en.xml"));
    // With no bodies the modulo below would divide by zero, so an empty document is returned
    // instead.
    if (cuerpos.isEmpty())
        return {};
    // The one language declared has id 1, the same number that Documento and visorVeintePaginas
    // use when they load the document.
    QByteArray doc = "<CT><idiomas><idioma id=\"1\"/></idiomas><documento>";
    // With six bodies, i = 6 starts again at the first: three full rounds make 18 pages, and pages
    // 19 and 20 repeat the first two bodies. The pages are numbered afresh from 1 without gaps.
    for (int i = 0; i < kPaginas; ++i)
        doc += "<pagina orden=\"" + QByteArray::number(i + 1) + "\">" + cuerpos[i % cuerpos.size()] + "</pagina>";
    return doc + "</documento></CT>";
}

// One drawing step of a page as the renderer recorded it.
struct Paso {
    // The kind decides which of the other fields mean anything; pasosDe fills those and leaves the
    // rest at their defaults.
    enum Tipo { kTexto, kMarco, kLinea, kImagen, kMarcoPixeles } tipo;
    QRect rect;       // text, frame, picture target: GDI edges turned into a QRect; line: its two points
    // The text as the renderer had already broken it; the replay puts these one below the other
    // and does no wrapping of its own.
    QStringList lineas;
    QFont fuente;
    QColor color;     // text or pen colour
    QColor relleno;   // invalid: no fill
    // The replay reads the two lowest bits as the horizontal alignment: 1 is centred, 2 is right,
    // anything else is left.
    int formato = 0;
    QByteArray imagen; // the picture's Base64 text
};

// The pictures of a page in the order the renderer composes them.
void imagenesDe(const TObjectPtr& e, QList<QByteArray>& salida)
{
    // Walks depth first, in entry order, through rows and tables down to the pictures. The order
    // matters because pasosDe pairs pictures with compose records purely by position: one picture
    // too many or too few here would shift all later ones on the page.
    if (const auto im = std::dynamic_pointer_cast<TImagenXML>(e)) {
        salida.append(im->getImage());
    } else if (const auto fila = std::dynamic_pointer_cast<TImagenTextoXML>(e)) {
        if (fila->getListaDatos())
            for (const auto& i : fila->getListaDatos()->entradas())
                imagenesDe(i.objeto, salida);
    } else if (const auto tabla = std::dynamic_pointer_cast<TTablaXML>(e)) {
        if (tabla->getListaComponentesTabla())
            for (const auto& c : tabla->getListaComponentesTabla()->entradas())
                imagenesDe(c.objeto, salida);
    } else if (const auto linea = std::dynamic_pointer_cast<TLineaXML>(e)) {
        const int k = linea->getTipoLinea();
        // For these three line kinds the first value is itself a picture's text. Other kinds, and
        // lines with a null or empty value list, add nothing.
        if ((k == 16 || k == 19 || k == 43) && linea->getListaValores() && !linea->getListaValores()->isEmpty())
            salida.append(linea->getListaValores()->first().toLatin1());
    }
}

// Turns the renderer's text log back into drawing steps by trying five patterns on each record.
// The patterns depend on the exact wording of the log: if that wording changes, records stop
// matching, are dropped without a message, and the QPainter side has less to draw.
QList<Paso> pasosDe(const QStringList& registro, const QList<QByteArray>& imagenes)
{
    // Static, so the patterns are compiled once and not for every page. Groups 1 to 4 are the
    // edges, 5 the format in hexadecimal, 6 to 8 face, point size and style, 9 the colour, 10 the
    // brush and 11 the text. The "re" delimiter is needed because the pattern itself contains a
    // bracket followed by a quote, which would end a plain raw string.
    static const QRegularExpression texto(
        R"re(^text \((-?\d+),(-?\d+)\)-\((-?\d+),(-?\d+)\) \$([0-9a-f]+) (\S+) (-?\d+) (\S+) (#[0-9a-f]+) brush (\S+) "(.*)"$)re");
    static const QRegularExpression marco(R"(^frame \((-?\d+),(-?\d+)\)-\((-?\d+),(-?\d+)\) pen (#[0-9a-f]+) brush (\S+)$)");
    static const QRegularExpression linea(R"(^line \((-?\d+),(-?\d+)\)-\((-?\d+),(-?\d+)\) pen (#[0-9a-f]+)$)");
    // Has no end anchor, unlike the other four, so a record may carry more text after the target
    // rectangle.
    static const QRegularExpression imagen(R"(^compose \((-?\d+),(-?\d+)\)-\((-?\d+),(-?\d+)\))");
    static const QRegularExpression pixeles(R"(^pixel frame \((-?\d+),(-?\d+)\)-\((-?\d+),(-?\d+)\)$)");
    const auto n = [](const QRegularExpressionMatch& m, int i) { return m.captured(i).toInt(); };
    QList<Paso> pasos;
    int siguienteImagen = 0;
    for (const QString& r : registro) {
        // The braces matter: tipo has no default of its own and would otherwise start out
        // undefined.
        Paso p{};
        QRegularExpressionMatch m;
        if ((m = texto.match(r)).hasMatch()) {
            p.tipo = Paso::kTexto;
            // The logged right and bottom edges lie just outside the area, while a QRect built
            // from two points includes both. (10,20)-(110,50) becomes the corners (10,20) and
            // (109,49), which is 100 wide and 30 high.
            p.rect = QRect(QPoint(n(m, 1), n(m, 2)), QPoint(n(m, 3) - 1, n(m, 4) - 1));
            p.formato = m.captured(5).toInt(nullptr, 16);
            p.fuente = QFont(m.captured(6));
            // Points to pixels at 96 per inch: 12 points give 16 pixels, 10 points give 13.33 and
            // so 13. The lower bound of 1 is there because QFont accepts no pixel size of zero or
            // less.
            p.fuente.setPixelSize(std::max(1, int(std::nearbyint(n(m, 7) * 96.0 / 72.0))));
            p.fuente.setBold(m.captured(8).contains('B'));
            p.fuente.setItalic(m.captured(8).contains('I'));
            p.color = QColor(m.captured(9));
            // For "clear" the colour stays invalid, which the replay takes as no fill.
            if (m.captured(10) != QLatin1String("clear"))
                p.relleno = QColor(m.captured(10));
            p.lineas = m.captured(11).split('|');
        } else if ((m = marco.match(r)).hasMatch()) {
            p.tipo = Paso::kMarco;
            p.rect = QRect(QPoint(n(m, 1), n(m, 2)), QPoint(n(m, 3) - 1, n(m, 4) - 1));
            p.color = QColor(m.captured(5));
            if (m.captured(6) != QLatin1String("clear"))
                p.relleno = QColor(m.captured(6));
        } else if ((m = linea.match(r)).hasMatch()) {
            p.tipo = Paso::kLinea;
            // Both points are kept without the -1, since they are ends of a line and not edges.
            // QRect does not reorder its corners, so a line running left or up comes back
            // unchanged from topLeft and bottomRight.
            p.rect = QRect(QPoint(n(m, 1), n(m, 2)), QPoint(n(m, 3), n(m, 4)));
            p.color = QColor(m.captured(5));
        } else if ((m = imagen.match(r)).hasMatch()) {
            p.tipo = Paso::kImagen;
            p.rect = QRect(QPoint(n(m, 1), n(m, 2)), QPoint(n(m, 3) - 1, n(m, 4) - 1));
            // The counter moves on compose records alone. If there are more of them than pictures,
            // value() hands back an empty text instead of reading past the list.
            p.imagen = imagenes.value(siguienteImagen++);
        } else if ((m = pixeles.match(r)).hasMatch()) {
            p.tipo = Paso::kMarcoPixeles;
            // No -1 here, unlike the plain frame: the far corner named in the record belongs to
            // the frame.
            p.rect = QRect(QPoint(n(m, 1), n(m, 2)), QPoint(n(m, 3), n(m, 4)));
        } else {
            // Records of any other wording are left out of the replay.
            continue;
        }
        pasos.append(p);
    }
    return pasos;
}

// Holds the loaded document for the rendering benchmarks and, at the same index, the recorded
// steps of each page for the QPainter benchmark. Both sides therefore work from one and the same
// document.
struct Documento {
    TgXMLcom lector;
    QList<QList<Paso>> pasos; // per page, what the renderer drew
    Documento()
    {
        lector.cargarComunicado(documentoVeintePaginas(), 1);
        TDibujoPagina dibujo;
        dibujo.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
        // Has to be switched on before the first page is drawn, because the log is read right
        // after each drawing.
        dibujo.setGrabacion(true);
        const TListaPtr paginas = lector.getListaPaginas();
        for (int i = 0; i < paginas->numElementos(); ++i) {
            const auto pagina = paginas->getElemento<TPaginaXML>(i);
            dibujo.dibujarPagina(*pagina, kPaginas);
            QList<QByteArray> imagenes;
            for (const auto& e : pagina->getPaginas()->entradas())
                imagenesDe(e.objeto, imagenes);
            // The pictures passed are those of this page alone, so the log must cover this page
            // alone too, or the pairing by position would break.
            pasos.append(pasosDe(dibujo.getRegistro(), imagenes));
        }
    }
};

// Built on the first call, which comes from inside a benchmark: by then main has created the
// QApplication that fonts need. The callers fetch it before their timing loop, so loading and
// recording are not timed.
Documento& documento()
{
    static Documento d;
    return d;
}

void BM_DibujoPaginas(benchmark::State& state)
{
    TDibujoPagina dibujo;
    dibujo.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
    const TListaPtr paginas = documento().lector.getListaPaginas();
    // Once untimed: the faces and glyphs of every size are loaded on first use.
    for (int i = 0; i < paginas->numElementos(); ++i)
        benchmark::DoNotOptimize(dibujo.dibujarPagina(*paginas->getElemento<TPaginaXML>(i), kPaginas).bits());
    // One iteration is the whole document, as in BM_QPainterMismosElementos, so the two times can
    // be divided directly.
    for (auto _ : state) {
        for (int i = 0; i < paginas->numElementos(); ++i) {
            QImage pagina = dibujo.dibujarPagina(*paginas->getElemento<TPaginaXML>(i), kPaginas);
            benchmark::DoNotOptimize(pagina.bits());
        }
    }
}
// The function's name is also the key by which main looks up the time; renaming a benchmark means
// changing the string there as well.
BENCHMARK(BM_DibujoPaginas)->Unit(benchmark::kMillisecond);

// The same texts, frames, lines and pictures (each picture decoded and scaled by 1.6), drawn straight
// onto the page with QPainter at the places the renderer chose.
void BM_QPainterMismosElementos(benchmark::State& state)
{
    const QList<QList<Paso>>& paginas = documento().pasos;
    for (auto _ : state) {
        for (const QList<Paso>& pasos : paginas) {
            QImage pagina(1653, 2339, QImage::Format_ARGB32);
            pagina.fill(0xFFFFFFFFu);
            QPainter p(&pagina);
            for (const Paso& paso : pasos) {
                switch (paso.tipo) {
                case Paso::kTexto: {
                    p.setFont(paso.fuente);
                    p.setPen(paso.color);
                    const QFontMetrics fm(paso.fuente);
                    int y = paso.rect.top();
                    // Cuts off text that runs beyond its rectangle. The clip has to be lifted
                    // after the last line, or it would also cut the steps that follow on the same
                    // painter.
                    p.setClipRect(paso.rect);
                    for (const QString& l : paso.lineas) {
                        // The fill covers the width of the line's own text, not the whole
                        // rectangle.
                        if (paso.relleno.isValid())
                            p.fillRect(QRect(paso.rect.left(), y, fm.horizontalAdvance(l), fm.height()), paso.relleno);
                        // Each line gets a strip one font height tall: with a height of 16 and a
                        // top of 100 the strips start at 100, 116 and 132. For the alignment, a
                        // format of 0x11 leaves 1 after the mask and is centred.
                        p.drawText(QRect(paso.rect.left(), y, paso.rect.width(), fm.height()),
                                   (paso.formato & 3) == 1 ? Qt::AlignHCenter : (paso.formato & 3) == 2 ? Qt::AlignRight : Qt::AlignLeft, l);
                        y += fm.height();
                    }
                    p.setClipping(false);
                    break;
                }
                case Paso::kMarco:
                    // Filled before the outline is drawn, which would otherwise be covered.
                    if (paso.relleno.isValid())
                        p.fillRect(paso.rect, paso.relleno);
                    p.setPen(paso.color);
                    p.setBrush(Qt::NoBrush);
                    // With a one-pixel pen drawRect covers one pixel more than the width and
                    // height it is given. Taking one off both keeps the outline inside: a
                    // rectangle 100 wide is drawn over exactly 100 pixels.
                    p.drawRect(paso.rect.adjusted(0, 0, -1, -1));
                    break;
                case Paso::kLinea:
                    p.setPen(paso.color);
                    p.drawLine(paso.rect.topLeft(), paso.rect.bottomRight());
                    break;
                case Paso::kImagen: {
                    // Decoding and scaling stay inside the timed loop on purpose of the
                    // comparison: they are part of the work counted for the bare side.
                    const QImage fuente = QImage::fromData(decodificarBase64(paso.imagen));
                    // A picture that cannot be decoded is passed over. The break leaves the switch
                    // before the opacity has been touched, so nothing needs restoring.
                    if (fuente.isNull())
                        break;
                    const QImage grande = fuente.scaled(paso.rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                    // About 0.82. It is painter state, so it must go back to 1 or the next steps
                    // would be drawn translucent.
                    p.setOpacity(210.0 / 255);
                    p.drawImage(paso.rect.topLeft(), grande);
                    p.setOpacity(1);
                    break;
                }
                case Paso::kMarcoPixeles:
                    p.setPen(Qt::black);
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(paso.rect.adjusted(0, 0, -1, -1));
                    break;
                }
            }
            // Ends the painting before bits() is called, so that the painter no longer holds the
            // picture.
            p.end();
            benchmark::DoNotOptimize(pagina.bits());
        }
    }
}
BENCHMARK(BM_QPainterMismosElementos)->Unit(benchmark::kMillisecond);

// The viewer of the page-turn and zoom benchmarks: the 20-page document in a 1000 x 1400 view, its
// width fitted once.
TVisor_FicheroXML& visorVeintePaginas()
{
    // Shared by three benchmarks, which thus see the page the previous one left. It is a pointer
    // that is never deleted because a static object would be destroyed after main's QApplication,
    // and a widget must not outlive that.
    static TVisor_FicheroXML* visor = [] {
        auto* v = new TVisor_FicheroXML;
        v->setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
        v->setIdIdioma(1);
        v->resize(1000, 1400);
        v->show();
        v->cargarFicheroXML(documentoVeintePaginas());
        v->obtenerPagina(0);
        v->AjusteHorizontal();
        return v;
    }();
    return *visor;
}

// A page turn: the page rendered, loaded and rescaled to the shown size with its layers.
void BM_VisorPasoPagina(benchmark::State& state)
{
    TVisor_FicheroXML& visor = visorVeintePaginas();
    int i = 0;
    for (auto _ : state) {
        // One iteration is one page, in the same cycle 0, 1, ... 19, 0 that BM_DibujoPaginaSola
        // follows, so both averages are taken over the same mix of pages.
        visor.obtenerPagina(i);
        i = (i + 1) % visor.nrPaginas();
    }
}
BENCHMARK(BM_VisorPasoPagina)->Unit(benchmark::kMillisecond);

// The same pages rendered alone.
void BM_DibujoPaginaSola(benchmark::State& state)
{
    TDibujoPagina dibujo;
    dibujo.setGeometria(TDibujoPagina::geometriaDocumentoTecnico());
    const TListaPtr paginas = documento().lector.getListaPaginas();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dibujo.dibujarPagina(*paginas->getElemento<TPaginaXML>(i), kPaginas).bits());
        i = (i + 1) % paginas->numElementos();
    }
}
BENCHMARK(BM_DibujoPaginaSola)->Unit(benchmark::kMillisecond);

// A zoom step's rescale of the full page to the shown size, with the layers rebuilt.
void BM_VisorRemuestreo(benchmark::State& state)
{
    TVisor_FicheroXML& visor = visorVeintePaginas();
    for (auto _ : state)
        visor.resampleImagen();
}
BENCHMARK(BM_VisorRemuestreo)->Unit(benchmark::kMillisecond);

// QImage's smooth scaling of the same page to the same size.
void BM_QImageEscalado(benchmark::State& state)
{
    TVisor_FicheroXML& visor = visorVeintePaginas();
    // The target is read from the picture the viewer shows at this moment. It matches
    // BM_VisorRemuestreo as long as no page turn or zoom comes between the two.
    const QSize tamano = visor.getComunicadoTecnico().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(visor.getOriginal().scaled(tamano, Qt::KeepAspectRatio, Qt::SmoothTransformation).bits());
}
BENCHMARK(BM_QImageEscalado)->Unit(benchmark::kMillisecond);

// --- Parameter sheet 1032 from a full list, against the same elements and attributes written with bare
// QXmlStreamWriter calls.

struct EntornoHoja {
    // Declared first so that it is destroyed last: the folder is deleted once the objects built on
    // its files are gone.
    QTemporaryDir carpeta;
    std::unique_ptr<TInicioConfiguracion> inicio;
    std::unique_ptr<informes::THojasParametros> hojas;
    TListaPtr lista = std::make_shared<TLista>();
    TSistemaPtr sistema = std::make_shared<TSistema>(1, QStringLiteral("Brake"));

    EntornoHoja()
    {
        mkinstall::TOpcionesInstalacion o;
        o.destino = carpeta.path() + QStringLiteral("/inst");
        mkinstall::construirInstalacion(o);
        inicio = std::make_unique<TInicioConfiguracion>();
        inicio->setTrazaSesion(false);
        // Any result but 1 leaves hojas null, and this is what the two sheet benchmarks test
        // before they skip.
        if (inicio->iniciar(o.destino + QLatin1Char('/'), 1, false) != 1)
            return;
        establecerGfXML(std::make_shared<TgfXML>());
        informes::TEntornoHojas e;
        e.cerrarEspera = [] {};
        hojas = std::make_unique<informes::THojasParametros>(QStringLiteral("-16777194"), std::move(e));
        // Four id ranges pass: 34890-35015, 37065-37090, 38840-38850 and 39860-40350, which makes
        // 126 + 26 + 11 + 491 = 654 entries. Value and state follow from the id: 34891 gets the
        // value "891" and the state 1.
        for (int32_t id = 34890; id <= 40350; ++id)
            if (id <= 35015 || (id >= 37065 && id <= 37090) || (id >= 38840 && id <= 38850) || id >= 39860) {
                auto i = std::make_shared<TImpresionDataCom>(id, QString::number(id % 1000));
                i->setCodEstado(id % 5);
                lista->setElemento(i);
            }
        sistema->setReferencia(1032);
        sistema->setReferenciaQuorvin(1032);
    }
};

// Kept apart from entornoHoja so that main can empty the holder without building an environment
// that no benchmark asked for.
std::unique_ptr<EntornoHoja>& entornoHojaPuesto()
{
    static std::unique_ptr<EntornoHoja> e;
    return e;
}

EntornoHoja& entornoHoja()
{
    // The temporary installation is built at the first request, so a run filtered to other
    // benchmarks does without it.
    if (!entornoHojaPuesto())
        entornoHojaPuesto() = std::make_unique<EntornoHoja>();
    return *entornoHojaPuesto();
}

void BM_Hoja1032(benchmark::State& state)
{
    EntornoHoja& e = entornoHoja();
    // The skip has to come before the loop, since hojas is dereferenced in it.
    if (!e.hojas) {
        state.SkipWithError("no installation");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(e.hojas->obtenerPlantilla(e.lista, e.sistema, QStringLiteral("Trailer"), false));
}
BENCHMARK(BM_Hoja1032)->Unit(benchmark::kMillisecond);

// The sheet's elements, attributes and texts, read once; written again with bare writer calls.
struct Token {
    QXmlStreamReader::TokenType tipo;
    // The element name for a start, the text for characters, empty for an end.
    QString nombre;
    QXmlStreamAttributes atributos;
};

void BM_XmlStreamWriterMismosElementos(benchmark::State& state)
{
    EntornoHoja& e = entornoHoja();
    if (!e.hojas) {
        state.SkipWithError("no installation");
        return;
    }
    // Asked for with the same arguments as in BM_Hoja1032, so both benchmarks produce the same
    // sheet. A missing result is read as empty input and yields no tokens.
    const auto hoja = e.hojas->obtenerPlantilla(e.lista, e.sistema, QStringLiteral("Trailer"), false);
    std::vector<Token> tokens;
    QXmlStreamReader r(hoja.value_or(QByteArray()));
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement)
            tokens.push_back({t, r.name().toString(), r.attributes()});
        else if (t == QXmlStreamReader::EndElement)
            tokens.push_back({t, {}, {}});
        else if (t == QXmlStreamReader::Characters && !r.isWhitespace())
            tokens.push_back({t, r.text().toString(), {}});
    }
    for (auto _ : state) {
        // A fresh buffer per iteration, so the growth of the output is timed along with the
        // writing.
        QByteArray salida;
        QBuffer b(&salida);
        b.open(QIODevice::WriteOnly);
        QXmlStreamWriter w(&b);
        w.writeStartDocument();
        for (const Token& t : tokens) {
            if (t.tipo == QXmlStreamReader::StartElement) {
                w.writeStartElement(t.nombre);
                w.writeAttributes(t.atributos);
            } else if (t.tipo == QXmlStreamReader::EndElement) {
                w.writeEndElement();
            } else {
                w.writeCharacters(t.nombre);
            }
        }
        w.writeEndDocument();
        benchmark::DoNotOptimize(salida.data());
    }
}
BENCHMARK(BM_XmlStreamWriterMismosElementos)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is being
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::InformeTiempos informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    // CPU time of the measuring thread: a busy machine's waits for a core are left out of the ratio.
    const double documento = informe.tiempoCpu("BM_DibujoPaginas");
    const double base = informe.tiempoCpu("BM_QPainterMismosElementos");
    // Printed when both times are positive, which also rules out a division by zero; the other
    // ratios follow the same rule.
    if (documento > 0 && base > 0)
        std::printf("ratio 20 document pages drawn / the same texts, frames, lines and pictures with bare QPainter: %.1f (goal at most 3)\n",
                    documento / base);
    // Wall time: the viewer's rescale runs on a worker thread while the measuring thread waits.
    const double paso = informe.tiempo("BM_VisorPasoPagina");
    const double sola = informe.tiempo("BM_DibujoPaginaSola");
    if (paso > 0 && sola > 0)
        std::printf("ratio page turn in a 1000 x 1400 view / the same page rendered alone: %.2f (goal at most 1.5)\n", paso / sola);
    const double zoom = informe.tiempo("BM_VisorRemuestreo");
    const double qt = informe.tiempo("BM_QImageEscalado");
    if (zoom > 0 && qt > 0)
        std::printf("ratio zoom step rescale / QImage smooth scaling to the same size: %.2f (goal at most 2)\n", zoom / qt);
    const double hoja = informe.tiempoCpu("BM_Hoja1032");
    const double escritor = informe.tiempoCpu("BM_XmlStreamWriterMismosElementos");
    if (hoja > 0 && escritor > 0)
        std::printf("ratio parameter sheet 1032 from a full list / the same elements and attributes with bare QXmlStreamWriter: %.1f (goal at most 4)\n",
                    hoja / escritor);
    // Released here, while the QApplication still exists. Left to static destruction, the
    // environment and its temporary folder would go after it.
    establecerGfXML(nullptr);
    entornoHojaPuesto().reset();
    return 0;
}
