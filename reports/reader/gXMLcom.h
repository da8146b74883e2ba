// The document reader: turns one document of the system's XML format into pages of elements in one
// language, with the document's additional values and its report marker.
#pragma once

#include "foundation/types/Lista.h"
#include "reports/format/FormatoXML.h"
#include "reports/model/DocumentoXML.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace korvex {

class TElementoXML;

class TgXMLcom {
public:
    // Box into which an area's first picture is fitted.
    static constexpr int32_t kAnchoImagenArea = 181;
    static constexpr int32_t kAltoImagenArea = 99;

    // What a failure while a component is read does: the kinds whose failures only drop the component,
    // and every other kind, whose failures end the read with the pages completed before it kept.
    enum class TEfectoFallo { efDescartaComponente, efTerminaLectura };
    static TEfectoFallo efectoFallo(formato::TClaseComponente clase);

    TgXMLcom();
    ~TgXMLcom();
    TgXMLcom(const TgXMLcom&) = delete;
    TgXMLcom& operator=(const TgXMLcom&) = delete;

    // Reads the whole document in `stream` in the language `idIdioma`, releasing the model of the
    // previous read first. Throws EKorvex when the read fails (see efectoFallo); the pages completed
    // before the failure stay, the additional values stay empty and the marker false. A read started
    // while another one of this reader is under way (from a handler run during its wait) is refused.
    void cargarComunicado(const QByteArray& stream, int32_t idIdioma);

    // Pages of the last document read, in order; null before the first read.
    TListaPtr getListaPaginas() const { return listaPaginas_; }
    const QStringList& getInformacionAdicional() const { return informacionAdicional_; }
    bool getInfoGrafic() const { return infoGrafic_; }

    // Element readers: each takes the element of one component and answers a new element, or null
    // where the component gives none (a text without the document's language). A missing or malformed
    // required part throws EKorvex; what that does to the read is efectoFallo's.
    static TTextoXMLPtr leerTexto(const TElementoXML& componente, int32_t idioma);
    static TImagenXMLPtr leerImagen(const TElementoXML& componente);
    static TEspaciadoXMLPtr leerEspaciado(const TElementoXML& componente);
    static TLineaXMLPtr leerLinea(const TElementoXML& componente);
    static TTablaXMLPtr leerTabla(const TElementoXML& componente, int32_t idioma);
    static TImagenInteractivaXMLPtr leerImagenInteractiva(const TElementoXML& componente, int32_t idioma);
    // The picture of a Base64 text fitted into kAnchoImagenArea x kAltoImagenArea by the resampling
    // worker, waiting through the message pump; null on any failure.
    static QImage leerImagenArea(const QByteArray& base64);

private:
    void liberarPaginas();

    TListaPtr listaPaginas_;
    QStringList informacionAdicional_;
    bool infoGrafic_ = false;
    bool leyendo_ = false;
};

using TgXMLcomPtr = std::shared_ptr<TgXMLcom>;

} // namespace korvex
