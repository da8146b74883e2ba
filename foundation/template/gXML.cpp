/*
 * Reads an enciphered XML template into a TPlantillaXML and merges in the controls and images of a
 * chosen skin file. Files pass through abrirDocumento, which deciphers, checks and parses them;
 * the free functions then turn elements into lists and records, and throw EKorvex with the
 * element's path when a required child is missing. iniciar must run before cargarTerminos, which
 * reads the terms from the template document iniciar keeps open, so calling terminar in between
 * leaves the term list empty. Resource and stream documents are held apart from that one. A single
 * shared reader is installed with establecerGXML before gXML can return it.
 */
#include "foundation/template/gXML.h"

#include "foundation/types/EKorvex.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/utils/FicheroRegular.h"
#include "foundation/utils/Unit_Utils.h"
#include "foundation/utils/Unit_Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace korvex {

namespace {

// ---- Element access

QString rutaDe(const QString& padre, const QString& nombre)
{
    // "skin/controls" and "btn" give "skin/controls/btn"; an empty parent gives the bare name, as
    // for children of the root. These paths serve error messages only.
    return padre.isEmpty() ? nombre : padre + QLatin1Char('/') + nombre;
}

QDomElement requerido(const QDomElement& padre, const QString& nombre, const QString& ruta)
{
    // Looks at direct children only and takes the first of that name. A null parent has no
    // children, so it ends in the same exception.
    const QDomElement e = padre.firstChildElement(nombre);
    if (e.isNull())
        throw EKorvex(QStringLiteral("Template element \"%1\" is missing").arg(rutaDe(ruta, nombre)));
    return e;
}

// Only absence throws: an element that is present but empty satisfies this and gives an empty
// text.
QString textoRequerido(const QDomElement& padre, const QString& nombre, const QString& ruta)
{
    return requerido(padre, nombre, ruta).text();
}

// Text of a child that the reader takes as empty when it is absent.
QString textoOpcional(const QDomElement& padre, const QString& nombre)
{
    return padre.firstChildElement(nombre).text();
}

int32_t enteroRequerido(const QDomElement& padre, const QString& nombre, const QString& ruta)
{
    return enteroPlantilla(textoRequerido(padre, nombre, ruta), rutaDe(ruta, nombre));
}

// Visits child elements in document order, passing over text and comments. A return inside the
// callback only moves on to the next child; an exception ends the walk.
template <class F> void recorrerHijos(const QDomElement& padre, F&& f)
{
    for (QDomElement hijo = padre.firstChildElement(); !hijo.isNull(); hijo = hijo.nextSiblingElement())
        f(hijo);
}

TPicturePtr pictureDeHex(const QString& hex, const QString& contexto)
{
    QByteArray bytes = TgXML::bytesDeHex(hex, contexto);
    return TUtils::streamANuevaPicture(bytes, true);
}

// ---- The template's parts

TInforAplicacion leerInforAplicacion(const QDomElement& application)
{
    TInforAplicacion registro;
    int posicion = 0;
    recorrerHijos(application, [&](const QDomElement& hijo) {
        // The position counts all children, not those of one tag, so that children sharing a tag
        // can be told apart in errors: a second child <item> is "application/item[2]".
        const QString ruta = QStringLiteral("application/%1[%2]").arg(hijo.tagName()).arg(++posicion);
        const QString nombre = textoRequerido(hijo, QStringLiteral("name"), ruta);
        // A name that is not in the field table is ignored, and its "value" is then not even
        // required.
        const TCampoInforAplicacion* campo = buscarCampoInforAplicacion(nombre);
        if (campo)
            campo->asignar(registro, textoRequerido(hijo, QStringLiteral("value"), ruta));
    });
    return registro;
}

TListaPtr leerIdiomas(const QDomElement& languages)
{
    auto lista = std::make_shared<TLista>();
    recorrerHijos(languages, [&](const QDomElement& hijo) {
        const QString ruta = QStringLiteral("languages/") + hijo.tagName();
        // Every child read here is required, so one incomplete language makes the whole template
        // load fail.
        auto idioma = std::make_shared<TIdioma>(enteroRequerido(hijo, QStringLiteral("idLanguage"), ruta),
                                                textoRequerido(hijo, QStringLiteral("name"), ruta));
        idioma->setIdIdiomaPadre(enteroRequerido(hijo, QStringLiteral("idRootLanguage"), ruta));
        idioma->setImagen(textoRequerido(hijo, QStringLiteral("image"), ruta));
        lista->setElemento(idioma);
    });
    return lista;
}

// Control descriptions merged into `lista`: the first description of a name and, within a control,
// the first value of a property type win.
TListaPtr leerControlesGXML(const QDomElement& controls, TListaPtr lista, const QString& ruta)
{
    if (!lista)
        lista = std::make_shared<TLista>();
    recorrerHijos(controls, [&](const QDomElement& control) {
        const QString nombre = control.tagName();
        const QString rutaControl = rutaDe(ruta, nombre);
        const TAppControlPtr existente = lista->getElemento<TAppControl>(nombre);
        // When the control is already listed, this is its own property list, not a copy, so the
        // properties added below appear in that control at once. If the list holds "Top" = 10 and
        // this description has "Top" = 20 and "Left" = 5, the control ends with "Top" = 10 and
        // "Left" = 5.
        TListaPtr propiedades = existente ? existente->getListaPropiedades() : nullptr;
        if (!propiedades)
            propiedades = std::make_shared<TLista>();
        const QDomElement properties = requerido(control, QStringLiteral("properties"), rutaControl);
        recorrerHijos(properties, [&](const QDomElement& propiedad) {
            const QString rutaPropiedad =
                rutaDe(rutaControl, QStringLiteral("properties/") + propiedad.tagName());
            const QString tipo = textoRequerido(propiedad, QStringLiteral("type"), rutaPropiedad);
            // The test comes before the value is read, so a repeated property needs no "value"
            // child.
            if (propiedades->getElemento(tipo))
                return;
            auto p = std::make_shared<TPropertyXML>();
            p->setPropertyType(tipo);
            p->setValue(textoRequerido(propiedad, QStringLiteral("value"), rutaPropiedad));
            propiedades->setElemento(tipo, p);
        });
        if (!existente) {
            // The type is read for new controls only: a control that is already listed keeps its
            // type, and a later description may omit it.
            const int32_t tipo = enteroRequerido(control, QStringLiteral("type"), rutaControl);
            lista->setElemento(nombre, std::make_shared<TAppControl>(tipo, propiedades));
        } else if (!existente->getListaPropiedades()) {
            // Needed when the listed control had no property list: the one filled above is new and
            // would be lost if it were not attached here.
            existente->setListaPropiedades(propiedades);
        }
    });
    return lista;
}

// Named pictures merged into `lista` (first name wins), then sorted by name without regard to case.
TListaPtr leerImagenes(const QDomElement& images, TListaPtr lista, const QString& ruta)
{
    if (!lista)
        lista = std::make_shared<TLista>();
    recorrerHijos(images, [&](const QDomElement& imagen) {
        const QDomElement value = imagen.firstChildElement(QStringLiteral("value"));
        if (value.isNull())
            return;
        const QString nombre = imagen.tagName();
        // Tested before decoding, so a picture overridden by an earlier source costs no decoding
        // and its data is not checked.
        if (lista->getElemento(nombre))
            return;
        lista->setElemento(nombre, pictureDeHex(value.text(), rutaDe(ruta, nombre)));
    });
    // Runs on every call, so the list is in order again after the template's images join those of
    // a skin file.
    lista->ordenarPorClave();
    return lista;
}

TSkinPtr leerSkin(const QDomElement& skin, const QString& ruta)
{
    // Reads the skin built into the template. A missing name or thumbnail counts as empty text
    // here, whereas iniciar requires both in separate skin files.
    auto s = std::make_shared<TSkin>(
        enteroPlantilla(textoOpcional(skin, QStringLiteral("id")), rutaDe(ruta, "id")),
        textoOpcional(skin, QStringLiteral("name")));
    s->setThumbnail(
        pictureDeHex(textoOpcional(skin, QStringLiteral("thumbnail")), rutaDe(ruta, "thumbnail")));
    return s;
}

TListaIconosTiposSistemaPtr leerIconos(const QDomElement& iconos)
{
    // A missing element and one without children both give null, so users of the list must test
    // for null rather than for an empty list.
    if (iconos.isNull() || iconos.firstChildElement().isNull())
        return nullptr;
    auto lista = std::make_shared<TListaIconosTiposSistema>();
    recorrerHijos(iconos, [&](const QDomElement& hijo) {
        const QString ruta = QStringLiteral("iconosTiposSistema/") + hijo.tagName();
        auto icono = std::make_shared<TIconoTipoSistemaXML>();
        icono->setIdTipoSistem(enteroRequerido(hijo, QStringLiteral("id"), ruta));
        icono->setNombre(textoRequerido(hijo, QStringLiteral("nombre"), ruta));
        icono->setHabilitado(textoRequerido(hijo, QStringLiteral("habilitado"), ruta));
        icono->setDeshabilitado(textoRequerido(hijo, QStringLiteral("deshabilitado"), ruta));
        lista->push_back(icono);
    });
    return lista;
}

// Children named with four characters and a language id: the id.
int32_t idiomaDeNombre(const QDomElement& hijo, const QString& ruta)
{
    // A tag such as "lang12" gives 12, whatever its first four characters are. The full tag goes
    // into the path given for errors.
    return enteroPlantilla(hijo.tagName().mid(4), rutaDe(ruta, hijo.tagName()));
}

TRedesSocialesPtr leerRedesSociales(const QDomElement& redes)
{
    if (redes.isNull())
        return nullptr;
    // Each language must carry an element for every kind in this table, though it may be empty. A
    // kind added here becomes mandatory in all templates that have this section.
    static const std::pair<TTipoRedSocial, const char*> kTipos[] = {
        {TTipoRedSocial::BLOG, "BLOG"}, {TTipoRedSocial::FACEBOOK, "FB"}, {TTipoRedSocial::TWITTER, "TT"},
        {TTipoRedSocial::GOOGLE, "GP"}, {TTipoRedSocial::LINKEDIN, "IN"}, {TTipoRedSocial::YOUTUBE, "YT"},
        {TTipoRedSocial::WEB, "WEB"},
    };
    const QString ruta = QStringLiteral("redesSociales");
    auto dic = std::make_shared<TRedesSociales>();
    recorrerHijos(redes, [&](const QDomElement& hijo) {
        std::map<TTipoRedSocial, QString> enlaces;
        for (const auto& [tipo, nombre] : kTipos)
            enlaces[tipo] = textoRequerido(hijo, QString::fromLatin1(nombre), rutaDe(ruta, hijo.tagName()));
        const int32_t idioma = idiomaDeNombre(hijo, ruta);
        // emplace never replaces an entry, so a false result means the id is taken. Tags that
        // differ only in their first four characters, such as "lang3" and "idio3", collide here.
        if (!dic->emplace(idioma, std::move(enlaces)).second)
            throw EKorvex(
                QStringLiteral("Template element \"redesSociales\" holds language %1 twice").arg(idioma));
    });
    return dic;
}

TEnlacesModoExpPtr leerModoExperto(const QDomElement& modo)
{
    if (modo.isNull())
        return nullptr;
    const QString ruta = QStringLiteral("modoExperto");
    auto dic = std::make_shared<TEnlacesModoExp>();
    recorrerHijos(modo, [&](const QDomElement& hijo) {
        const QString url = textoRequerido(hijo, QStringLiteral("url"), rutaDe(ruta, hijo.tagName()));
        const int32_t idioma = idiomaDeNombre(hijo, ruta);
        // As with the social links, a second entry for one language is an error and does not
        // replace the first.
        if (!dic->emplace(idioma, url).second)
            throw EKorvex(
                QStringLiteral("Template element \"modoExperto\" holds language %1 twice").arg(idioma));
    });
    return dic;
}

} // namespace

// ---- Parsing and hexadecimal pictures

QDomDocument TgXML::analizarXML(const QByteArray& xml, const QString& origen)
{
    // Checked before any parsing, so an oversized document costs no parser work.
    if (xml.size() > kTamanoMaximo)
        throw EKorvex(
            QStringLiteral("XML document \"%1\" is too large (%2 bytes)").arg(origen).arg(xml.size()));

    // A first pass refuses what the document class would expand or recurse on: a document type
    // declaration (entity definitions) and excessive nesting.
    QXmlStreamReader lector(xml);
    // The root counts as depth 1, and an element at exactly kProfundidadMaxima is still accepted.
    // Only open elements count, so any number of siblings may follow one another.
    int profundidad = 0;
    while (!lector.atEnd()) {
        switch (lector.readNext()) {
        case QXmlStreamReader::DTD:
            throw EKorvex(QStringLiteral("XML document \"%1\" holds a document type declaration, which is "
                                         "not accepted")
                              .arg(origen));
        case QXmlStreamReader::StartElement:
            if (++profundidad > kProfundidadMaxima)
                throw EKorvex(QStringLiteral("XML document \"%1\" is nested too deeply").arg(origen));
            break;
        case QXmlStreamReader::EndElement:
            --profundidad;
            break;
        default:
            break;
        }
    }
    // A parse error also makes atEnd() true, so the loop above ends in the same way for a broken
    // document as for a complete one. Only this test tells them apart.
    if (lector.hasError())
        throw EKorvex(QStringLiteral("XML document \"%1\" is not well-formed: %2 (line %3, column %4)")
                          .arg(origen, lector.errorString())
                          .arg(lector.lineNumber())
                          .arg(lector.columnNumber()));

    QDomDocument documento;
    QString error;
    int linea = 0;
    int columna = 0;
    // Namespace processing is off, so tag names keep any prefix as written, and the readers
    // compare them in that form.
    if (!documento.setContent(xml, false, &error, &linea, &columna) || documento.documentElement().isNull())
        throw EKorvex(QStringLiteral("XML document \"%1\" is not well-formed: %2 (line %3, column %4)")
                          .arg(origen, error)
                          .arg(linea)
                          .arg(columna));
    return documento;
}

void TgXML::escribirPlantillaCifrada(const QByteArray& xml, const QString& destino)
{
    // The parsed document is dropped; the call serves as a check. XML that the reader would refuse
    // throws here, before anything is enciphered or written to the destination.
    analizarXML(xml, QFileInfo(destino).fileName());
    if (encriptacion().encriptarArchivo(xml, destino) != 1)
        throw EKorvex(QStringLiteral("Application template \"%1\" could not be written").arg(destino));
}

QString TgXML::hexDeBytes(const QByteArray& bytes)
{
    // Two upper-case digits per byte, high half first: the bytes 0x0F 0xA0 give "0FA0".
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray TgXML::bytesDeHex(const QString& texto, const QString& contexto)
{
    try {
        return TUtils::hexAStream(texto);
    } catch (const EKorvex& e) {
        // Thrown again only to put the picture's path in front of the message, since the
        // hexadecimal decoder is not given it.
        throw EKorvex(QStringLiteral("Picture \"%1\": %2").arg(contexto, e.mensaje()));
    }
}

// ---- Reader

TgXML::TgXML(const QString& rutaInstalacion, TDescifradorArchivo descifrador)
    : rutaInstalacion_(rutaInstalacion), descifrador_(std::move(descifrador))
{
}

// Gives the deciphered bytes, or nothing when the path is not a file, is too large or cannot be
// deciphered. The caller cannot tell these cases apart.
std::optional<QByteArray> TgXML::descifrar(const QString& ruta) const
{
    const QFileInfo info(ruta);
    if (!info.isFile() || info.size() > kTamanoMaximo)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    // A function passed to the constructor takes the place of the shared cipher for every file
    // this reader opens.
    if (descifrador_) {
        bytes = descifrador_(ruta);
    } else {
        bytes = encriptacion().desencriptarArchivo(ruta);
    }
    // The limit is applied again because the first test saw only the enciphered size, which may
    // differ from the size of the result.
    if (bytes && bytes->size() > kTamanoMaximo)
        return std::nullopt;
    return bytes;
}

// Returns 1 when the document is open, -2 when nothing exists at the path and -1 for any other
// failure. Standard exceptions from deciphering or parsing are turned into the error text and do
// not leave this method. The document is cleared first, so on failure it is empty and whatever it
// held before is gone.
int32_t TgXML::abrirDocumento(const QString& ruta, QDomDocument& documento, QString& error) const
{
    documento = QDomDocument();
    if (!QFileInfo::exists(ruta)) {
        error = QStringLiteral("file not found");
        return -2;
    }
    // Asked before deciphering, so an entry reported as not regular is refused without its content
    // being read.
    if (const QString tipo = tipoNoRegular(ruta); !tipo.isEmpty()) {
        error = motivoNoRegular(ruta, tipo);
        return -1;
    }
    try {
        const std::optional<QByteArray> bytes = descifrar(ruta);
        if (!bytes) {
            error = QStringLiteral("the file could not be deciphered");
            return -1;
        }
        documento = analizarXML(*bytes, QFileInfo(ruta).fileName());
        return 1;
    } catch (const EKorvex& e) {
        error = e.mensaje();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    documento = QDomDocument();
    return -1;
}

QString TgXML::iniciar(const QString& nombreXML, const QString& skin, const QString& sFolder)
{
    nombreXML_ = nombreXML;
    // Dropped at the start and set again only at the very end, so a load that throws midway leaves
    // no half-built template, and cargarTerminos then refuses to run.
    plantillaXML_.reset();

    // 1. Open the template.
    const QString ruta = QDir(rutaInstalacion_).filePath(nombreXML);
    QString error;
    // Parsed into a member, not a local, because cargarTerminos goes back to this document for the
    // terms of one language.
    if (abrirDocumento(ruta, documentoFichero_, error) != 1)
        throw EKorvex(
            QStringLiteral("Application template \"%1\" could not be read: %2").arg(nombreXML, error));
    const QDomElement raiz = documentoFichero_.documentElement();

    // 2, 3. The template object and its application properties.
    auto plantilla = std::make_shared<TPlantillaXML>();
    plantilla->setInforAplicacion(leerInforAplicacion(requerido(raiz, QStringLiteral("application"), {})));

    // 4. Languages.
    plantilla->setListaIdiomas(leerIdiomas(requerido(raiz, QStringLiteral("languages"), {})));

    // 5. The built-in skin.
    const QDomElement elementoSkin = requerido(raiz, QStringLiteral("skin"), {});
    auto listaSkins = std::make_shared<TLista>();
    const TSkinPtr skinPropia = leerSkin(elementoSkin, QStringLiteral("skin"));
    // The built-in skin goes in before the folder is read, so it is listed even when the folder is
    // empty or not given.
    listaSkins->setElemento(skinPropia);

    // 6. Skin files of the folder with the built-in skin's id; an entry that fails is skipped.
    QString rutaElegida;
    if (!sFolder.isEmpty()) {
        const QDir carpeta(sFolder);
        // All kinds of entry are listed, subfolders included; those that cannot be opened as a
        // skin document drop out in the loop.
        const QStringList entradas = carpeta.entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QString& entrada : entradas) {
            const QString rutaEntrada = carpeta.filePath(entrada);
            try {
                QDomDocument documentoSkin;
                QString errorSkin;
                if (abrirDocumento(rutaEntrada, documentoSkin, errorSkin) != 1)
                    continue;
                const QDomElement raizSkin = documentoSkin.documentElement();
                const QDomElement id = raizSkin.firstChildElement(QStringLiteral("id"));
                // The id is a family shared by the built-in skin and its variants, so a file with
                // another id, or with none, belongs to a different family and is passed over.
                if (id.isNull() || enteroPlantilla(id.text(), entrada + "/id") != skinPropia->getId())
                    continue;
                auto s = std::make_shared<TSkin>(skinPropia->getId(),
                                                 textoRequerido(raizSkin, QStringLiteral("name"), entrada));
                // The comparison is exact, including case. If several files carry the requested
                // name, the last one listed is chosen, and as the listing is unsorted, that order
                // is up to the file system.
                if (s->getNombre() == skin)
                    rutaElegida = rutaEntrada;
                s->setThumbnail(pictureDeHex(textoRequerido(raizSkin, QStringLiteral("thumbnail"), entrada),
                                             entrada + "/thumbnail"));
                listaSkins->setElemento(s);
            } catch (const std::exception&) {
                continue;
            }
        }
    }

    // 7. The chosen skin file's controls and images come first, so they win over the template's.
    TListaPtr controles;
    // Both lists stay null unless a skin file was chosen; the merging functions then start new
    // ones.
    TListaPtr imagenes;
    const bool skinCargada = !rutaElegida.isEmpty();
    if (skinCargada) {
        QDomDocument documentoSkin;
        QString errorSkin;
        const QString nombreSkin = QFileInfo(rutaElegida).fileName();
        // The chosen file is opened a second time, since the scan kept only its path. Unlike in
        // the scan, a failure now throws: the user's skin is not silently replaced by the built-in
        // one.
        if (abrirDocumento(rutaElegida, documentoSkin, errorSkin) != 1)
            throw EKorvex(
                QStringLiteral("Skin file \"%1\" could not be read: %2").arg(nombreSkin, errorSkin));
        const QDomElement raizSkin = documentoSkin.documentElement();
        controles = leerControlesGXML(requerido(raizSkin, QStringLiteral("controls"), nombreSkin), nullptr,
                                  nombreSkin + "/controls");
        imagenes = leerImagenes(requerido(raizSkin, QStringLiteral("images"), nombreSkin), nullptr,
                                nombreSkin + "/images");
    }

    // 8 to 10. The skin list, then the template's controls and images merged in.
    plantilla->setListaSkins(listaSkins);
    // Passing the skin file's list makes this call fill gaps only: controls that file lacks are
    // added whole, and those it describes gain just their missing properties.
    plantilla->setListaControles(leerControlesGXML(requerido(elementoSkin, QStringLiteral("controls"), "skin"),
                                               controles, QStringLiteral("skin/controls")));
    plantilla->setListaImagenes(leerImagenes(requerido(elementoSkin, QStringLiteral("images"), "skin"),
                                             imagenes, QStringLiteral("skin/images")));

    // 11. Optional parts.
    plantilla->setListaIconosTiposSistema(
        leerIconos(raiz.firstChildElement(QStringLiteral("iconosTiposSistema"))));
    plantilla->setRedesSociales(leerRedesSociales(raiz.firstChildElement(QStringLiteral("redesSociales"))));
    plantilla->setUrlModoExp(leerModoExperto(raiz.firstChildElement(QStringLiteral("modoExperto"))));

    plantillaXML_ = plantilla;
    // Tells the caller which skin is in effect: the requested name if a file was loaded for it,
    // otherwise the built-in skin's name, as when the request matched no file.
    return skinCargada ? skin : skinPropia->getNombre();
}

void TgXML::cargarTerminos(int32_t idIdioma)
{
    if (!plantillaXML_)
        throw EKorvex(QStringLiteral("The application template is not loaded"));
    auto terminos = std::make_shared<TLista>();
    // The template shares this list from the start, so terms show up in it as they are read. The
    // previous language's terms are replaced, and an unknown language id leaves the list empty.
    plantillaXML_->setListaTerminos(terminos);
    const QDomElement languages =
        documentoFichero_.documentElement().firstChildElement(QStringLiteral("languages"));
    recorrerHijos(languages, [&](const QDomElement& idioma) {
        const QString ruta = QStringLiteral("languages/") + idioma.tagName();
        // The walk does not stop at a match: if two languages have this id, the terms of both are
        // added in document order.
        if (enteroRequerido(idioma, QStringLiteral("idLanguage"), ruta) != idIdioma)
            return;
        recorrerHijos(idioma.firstChildElement(QStringLiteral("terms")), [&](const QDomElement& termino) {
            auto t = std::make_shared<TTermino>();
            // A term lacking either child is still added, with an empty text in its place.
            t->setTermino(textoOpcional(termino, QStringLiteral("a")));
            t->setTerminoTraducido(textoOpcional(termino, QStringLiteral("to")));
            terminos->setElemento(t);
        });
    });
}

// ---- Resource helpers

int32_t TgXML::abrirResXml(const QString& path)
{
    QString error;
    // Passes on the result codes of abrirDocumento but drops the error text. A failed call also
    // closes the resource document that was open before.
    return abrirDocumento(path, documentoResource_, error);
}

QString TgXML::getTexto(int32_t indiceTexto) const
{
    // Index 7 looks for a child whose "name" is "Text7" and returns its "value"; the first match
    // wins. With no resource open, each step yields a null element and the result is an empty
    // string, the same as for an unknown index.
    const QString buscado = QStringLiteral("Text") + QString::number(indiceTexto);
    const QDomElement application =
        documentoResource_.documentElement().firstChildElement(QStringLiteral("application"));
    for (QDomElement hijo = application.firstChildElement(); !hijo.isNull(); hijo = hijo.nextSiblingElement())
        if (hijo.firstChildElement(QStringLiteral("name")).text() == buscado)
            return hijo.firstChildElement(QStringLiteral("value")).text();
    return QString();
}

int32_t TgXML::terminarRes()
{
    // From here on getTexto finds nothing and returns empty strings until abrirResXml succeeds
    // again.
    documentoResource_ = QDomDocument();
    return 1;
}

int32_t TgXML::terminar()
{
    // Releases only the parsed document. The template object built from it stays loaded and
    // usable.
    documentoFichero_ = QDomDocument();
    return 1;
}

int32_t TgXML::abrirXMLOther(const QByteArray& stream)
{
    try {
        // An XML declaration is valid only at the very start of a document, so blank space or line
        // breaks ahead of it would make the parse fail without the trim.
        documentoOther_ = analizarXML(stream.trimmed(), QStringLiteral("stream"));
        return 1;
    } catch (const std::exception&) {
        // The exception comes before the assignment, so without this reset a failed call would
        // leave the previous stream's document in place.
        documentoOther_ = QDomDocument();
        return -1;
    }
}

// ---- The one instance

namespace {
// Empty until establecerGXML is called; gXML throws while it is.
TgXMLPtr gInstanciaXML;
}

TgXML& gXML()
{
    if (!gInstanciaXML)
        throw EKorvex(QStringLiteral("The application template reader has not been created"));
    return *gInstanciaXML;
}

bool hayGXML()
{
    // Lets code that may run before the reader exists test for it without provoking the exception
    // in gXML.
    return gInstanciaXML != nullptr;
}

void establecerGXML(TgXMLPtr instancia)
{
    // Replaces any earlier instance, and a null pointer leaves none. A reference taken from gXML
    // before this call still means the old instance, so fetch it anew afterwards.
    gInstanciaXML = std::move(instancia);
}

} // namespace korvex
