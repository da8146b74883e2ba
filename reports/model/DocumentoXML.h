// The page and element model of one loaded document: pages of elements of seven kinds. Plain data
// holders: every field starts at its zero value; the kind of an element is told by its class. Lists
// that a document may leave out are null ("no list"), which is not the same as an empty list.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"
#include "reports/services/VisorDocumento.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace korvex {

#define KORVEX_CAMPO_XML(Tipo, campo, Set, Get)                                                             \
public:                                                                                                     \
    void Set(Tipo valor) { campo##_ = valor; }                                                              \
    Tipo Get() const { return campo##_; }                                                                   \
                                                                                                            \
private:                                                                                                    \
    Tipo campo##_{};

// One page: its number as written and its elements in document order.
class TPaginaXML : public TObject {
    KORVEX_CAMPO_XML(int32_t, orden, setOrden, getOrden)
public:
    void setPagina(TListaPtr componentes) { listaComponentes_ = std::move(componentes); }
    // The element list of this page (the name is the model's own).
    TListaPtr getPaginas() const { return listaComponentes_; }

private:
    TListaPtr listaComponentes_;
};
using TPaginaXMLPtr = std::shared_ptr<TPaginaXML>;

// The common part of every element.
class TComponenteXML : public TObject {
    KORVEX_CAMPO_XML(bool, indice, setIndice, getIndice)
    KORVEX_CAMPO_XML(int32_t, nivel, setNivel, getNivel)
    KORVEX_CAMPO_XML(int32_t, alineacionTexto, setAlineacionTexto, getAlineacionTexto)
    KORVEX_CAMPO_XML(int32_t, tamTexto, setTamTexto, getTamTexto)
    KORVEX_CAMPO_XML(bool, negrita, setNegrita, getNegrita)
    KORVEX_CAMPO_XML(bool, subrayado, setSubrayado, getSubrayado)
    KORVEX_CAMPO_XML(bool, cursiva, setCursiva, getCursiva)
    KORVEX_CAMPO_XML(int32_t, altoImagen, setAltoImagen, getAltoImagen)
    KORVEX_CAMPO_XML(int32_t, anchoImagen, setAnchoImagen, getAnchoImagen)
    KORVEX_CAMPO_XML(int32_t, alineacionImagen, setAlineacionImagen, getAlineacionImagen)
    KORVEX_CAMPO_XML(int32_t, espaciadoImagen, setEspaciadoImagen, getEspacioImagen)
    KORVEX_CAMPO_XML(int32_t, tamEspacio, setTamEspacio, getTamEspacio)
public:
    void setTipo(int32_t tipoComponente) { tipo_ = tipoComponente; }
    int32_t getTipo() const { return tipo_; }

private:
    int32_t tipo_ = 0;
    KORVEX_CAMPO_XML(int32_t, orden, setOrden, getOrden)
    KORVEX_CAMPO_XML(int32_t, anchoEspacioTexto, setAnchoEspacioTexto, getAnchoEspacioTexto)
    KORVEX_CAMPO_XML(int32_t, border, setBorder, getBorder)
    KORVEX_CAMPO_XML(QString, color, setColorRect, getColorRect)
    KORVEX_CAMPO_XML(bool, plantillaZerod, setPlantillaZerod, getPlantillaZerod)
    KORVEX_CAMPO_XML(int32_t, top, setTop, getTop)
    KORVEX_CAMPO_XML(int32_t, left, setLeft, getLeft)
    KORVEX_CAMPO_XML(bool, modoColumna, setModoColumna, getModoColumna)
    KORVEX_CAMPO_XML(int32_t, saltoLinea, setSaltoLinea, getSaltoLinea)
};
using TComponenteXMLPtr = std::shared_ptr<TComponenteXML>;

// A paragraph of text in the document's language.
class TTextoXML : public TComponenteXML {
    KORVEX_CAMPO_XML(QString, texto, setTexto, getTexto)
};
using TTextoXMLPtr = std::shared_ptr<TTextoXML>;

// A picture: the picture file as Base64 text, undecoded. Its own top and left, apart from the base's.
class TImagenXML : public TComponenteXML {
    KORVEX_CAMPO_XML(QByteArray, image, setImage, getImage)
    KORVEX_CAMPO_XML(int32_t, top, setTop, getTop)
    KORVEX_CAMPO_XML(int32_t, left, setLeft, getLeft)
};
using TImagenXMLPtr = std::shared_ptr<TImagenXML>;

// A vertical space, with its own size.
class TEspaciadoXML : public TComponenteXML {
    KORVEX_CAMPO_XML(int32_t, tamEspacio, setEspaciado, getEspaciado)
};
using TEspaciadoXMLPtr = std::shared_ptr<TEspaciadoXML>;

// A row of pictures and texts side by side. Its style and geometry are fields of its own that shadow
// the base's of the same names: the reader fills only these, and users read them through this class.
class TImagenTextoXML : public TComponenteXML {
    KORVEX_CAMPO_XML(int32_t, alineacionTexto, setAlineacionTexto, getAlineacionTexto)
    KORVEX_CAMPO_XML(int32_t, tamTexto, setTamTexto, getTamTexto)
    KORVEX_CAMPO_XML(bool, negrita, setNegrita, getNegrita)
    KORVEX_CAMPO_XML(bool, subrayado, setSubrayado, getSubrayado)
    KORVEX_CAMPO_XML(bool, cursiva, setCursiva, getCursiva)
    KORVEX_CAMPO_XML(int32_t, altoImagen, setAltoImagen, getAltoImagen)
    KORVEX_CAMPO_XML(int32_t, anchoImagen, setAnchoImagen, getAnchoImagen)
    KORVEX_CAMPO_XML(int32_t, alineacionImagen, setAlineacionImagen, getAlineacionImagen)
    KORVEX_CAMPO_XML(int32_t, espaciadoImagen, setEspaciadoImagen, getEspacioImagen)
    KORVEX_CAMPO_XML(int32_t, tamEspacio, setTamEspacio, getTamEspacio)
    KORVEX_CAMPO_XML(int32_t, tipo, setTipo, getTipo)
    KORVEX_CAMPO_XML(TListaPtr, listaDatos, setListaDatos, getListaDatos)
    KORVEX_CAMPO_XML(bool, plantillaZerod, setPlantillaZerod, getPlantillaZerod)
    KORVEX_CAMPO_XML(int32_t, top, setTop, getTop)
    KORVEX_CAMPO_XML(int32_t, left, setLeft, getLeft)
    KORVEX_CAMPO_XML(bool, modoColumna, setModoColumna, getModoColumna)
    KORVEX_CAMPO_XML(int32_t, saltoLinea, setSaltoLines, getSaltoLinea)
};
using TImagenTextoXMLPtr = std::shared_ptr<TImagenTextoXML>;

// A line element: a rule, a band or a row of values, told by tipoLinea.
class TLineaXML : public TComponenteXML {
    KORVEX_CAMPO_XML(int32_t, tipoLinea, setTipoLinea, getTipoLinea)
    KORVEX_CAMPO_XML(int32_t, top, setTop, getTop)
    KORVEX_CAMPO_XML(int32_t, bottom, setBottom, getBottom)
    KORVEX_CAMPO_XML(QString, colorRelleno, setColorRelleno, getColorRelleno)
    KORVEX_CAMPO_XML(int32_t, xLine, setX, getX)
    KORVEX_CAMPO_XML(int32_t, yLine, setY, getY)
    KORVEX_CAMPO_XML(int32_t, alineacionTexto, setAlineacionTexto, getAlineacionTexto)
    KORVEX_CAMPO_XML(int32_t, tamTexto, setTamTexto, getTamTexto)
    KORVEX_CAMPO_XML(bool, negrita, setNegrita, getNegrita)
    KORVEX_CAMPO_XML(bool, cursiva, setCursiva, getCursiva)
    KORVEX_CAMPO_XML(bool, subrayado, setSubrayado, getSubrayado)
public:
    // The texts of the line's children; nullopt when the line element has no children.
    void setListaValores(std::optional<QStringList> valores) { listaValores_ = std::move(valores); }
    const std::optional<QStringList>& getListaValores() const { return listaValores_; }

private:
    std::optional<QStringList> listaValores_;
    KORVEX_CAMPO_XML(bool, bajar, setBajar, getBajar)
    KORVEX_CAMPO_XML(int32_t, valign, setValign, getValign)
    KORVEX_CAMPO_XML(QString, colorFuente, setColorFuente, getColorFuente)
    KORVEX_CAMPO_XML(int32_t, sangria, setSangria, getSangria)
};
using TLineaXMLPtr = std::shared_ptr<TLineaXML>;

// A table: its cells in document order (texts, pictures, spaces, rows and nested tables).
class TTablaXML : public TComponenteXML {
    KORVEX_CAMPO_XML(TListaPtr, listaComponentesTabla, setListaComponentesTabla, getListaComponentesTabla)
};
using TTablaXMLPtr = std::shared_ptr<TTablaXML>;

// One clickable rectangle of an interactive picture, in ten-thousandths of the page's width (x) and
// height (y), with the contents behind it.
class TArea : public TObject {
public:
    explicit TArea(int32_t id) : id_(id) {}
    int32_t getId() const { return id_; }
    void setComponente(TComponenteComunicadoPtr componente) { listaComponentes_.push_back(std::move(componente)); }
    TComponenteComunicadoPtr getComponente(int32_t index) const;
    int32_t numComponentes() const { return int32_t(listaComponentes_.size()); }

private:
    int32_t id_;
    std::vector<TComponenteComunicadoPtr> listaComponentes_;
    KORVEX_CAMPO_XML(int32_t, x1, setX1, getX1)
    KORVEX_CAMPO_XML(int32_t, y1, setY1, getY1)
    KORVEX_CAMPO_XML(int32_t, x2, setX2, getX2)
    KORVEX_CAMPO_XML(int32_t, y2, setY2, getY2)
};
using TAreaPtr = std::shared_ptr<TArea>;

// A picture with clickable areas (not a TImagenXML). No area list when the document gives none.
class TImagenInteractivaXML : public TComponenteXML {
    KORVEX_CAMPO_XML(QByteArray, image, setImage, getImage)
    KORVEX_CAMPO_XML(TListaPtr, listaAreas, setAreas, getAreas)
};
using TImagenInteractivaXMLPtr = std::shared_ptr<TImagenInteractivaXML>;

#undef KORVEX_CAMPO_XML

} // namespace korvex
