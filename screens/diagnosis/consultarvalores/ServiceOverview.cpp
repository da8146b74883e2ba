/*
 * Turns a step table into XML text under the control of a per-system definition.
 * cargarServiceOverview deciphers the definition file and passes the plain document to
 * leerServiceOverview, which builds the definition for one system reference; textoServiceOverview
 * then walks the grid's rows and writes the columns this definition marks. A failure on the way
 * gives a null definition, and a null definition gives an empty text, so the calls can be chained
 * without checks in between.
 */
#include "screens/diagnosis/consultarvalores/ServiceOverview.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/types/Opcion.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace korvex::consultarvalores {

TServiceOverviewPtr leerServiceOverview(const QByteArray& documento, int32_t referencia)
{
    QDomDocument doc;
    if (!doc.setContent(documento))
        return nullptr;
    // The system's element is named by its reference, so 1235 is looked up as S1235 directly below
    // the root.
    const QString nombre = QStringLiteral("S") + QString::number(referencia);
    const QDomElement sistema = doc.documentElement().firstChildElement(nombre);
    if (sistema.isNull() || sistema.firstChildElement().isNull())
        return nullptr;
    auto definicion = std::make_unique<TServiceOverview>(sistema.attribute(QStringLiteral("columnaService")).toInt());
    auto lista = std::make_shared<TLista>();
    // Position alone ties an entry to its column: the first child belongs to column 1, the second
    // to column 2. Leaving a child out would shift the ones after it.
    for (QDomElement e = sistema.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        lista->setElemento(std::make_shared<TOpcion>(e.text().trimmed().toInt(), e.tagName()));
    definicion->setListaAttr(std::move(lista));
    return definicion;
}

TServiceOverviewPtr cargarServiceOverview(const QString& rutaInstalacion, const QString& nombreFichero,
                                          int32_t referencia)
{
    const QString ruta = QDir(rutaInstalacion).filePath(nombreFichero);
    if (!QFileInfo::exists(ruta))
        return nullptr;
    std::optional<QByteArray> plano;
    try {
        plano = encriptacion().desencriptarArchivo(ruta);
    } catch (const std::exception&) {
        return nullptr;
    }
    return plano ? leerServiceOverview(*plano, referencia) : nullptr;
}

namespace {

// An element with its text; an empty text still gives an opening and a closing tag.
void elemento(QXmlStreamWriter& w, const char* nombre, const QString& texto)
{
    w.writeStartElement(QLatin1String(nombre));
    w.writeCharacters(texto);
    w.writeEndElement();
}

bool esAtributo(const TServiceOverview& d, int32_t columna)
{
    // Columns past the end of the definition are not written; column 1 reads entry 0, because the
    // name column has no entry.
    const TListaPtr l = d.getListaAttr();
    if (!l || columna - 1 >= l->numElementos())
        return false;
    const auto o = std::dynamic_pointer_cast<TOpcion>(l->getElemento(columna - 1));
    return o && o->getId() == 1;
}

} // namespace

QString textoServiceOverview(const TListGridSimple& tabla, const TServiceOverview* definicion)
{
    if (!definicion || tabla.ColumnasCount() == 0)
        return {};
    QString texto;
    QXmlStreamWriter w(&texto);
    w.writeStartElement(QStringLiteral("truckServiceOverview"));
    // The empty text completes the start tag, so the root keeps separate opening and closing tags
    // even without a service in it.
    w.writeCharacters(QString());
    const bool soloDebidos = definicion->getColumnaService() == 1;
    for (int32_t f = 0; f < tabla.countObjetos(); ++f) {
        const TObjetoGridSimplePtr fila = tabla.getObjeto(f + tabla.FixedRows());
        if (!fila)
            continue;
        // With 1 as the service column, only rows whose second secondary text is "1" are written;
        // a row with fewer than two such texts is left out.
        if (soloDebidos && (fila->textosSecundarios.size() < 2 || fila->getValorSecundario(1) != QLatin1String("1")))
            continue;
        w.writeStartElement(QStringLiteral("service"));
        elemento(w, "name", fila->getValor(0));
        w.writeStartElement(QStringLiteral("attributtes"));
        w.writeCharacters(QString());
        for (int32_t c = 1; c < tabla.ColumnasCount(); ++c) {
            if (!esAtributo(*definicion, c))
                continue;
            w.writeStartElement(QStringLiteral("attributte"));
            elemento(w, "name", tabla.getCabeceraColumna(c));
            elemento(w, "value", c < fila->textos.size() ? fila->getValor(c) : QString());
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    return texto;
}

} // namespace korvex::consultarvalores
