// The system's XML document format (root "CT"): element and attribute names, the readers of its value
// forms and the dispatch of a component to its kind. Writers and readers use these names only.
#pragma once

#include "foundation/template/InforAplicacion.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

namespace korvex {

class TElementoXML;

namespace formato {

// Elements.
inline const QString kCT = QStringLiteral("CT");
inline const QString kIdiomas = QStringLiteral("idiomas");
inline const QString kIdioma = QStringLiteral("idioma");
inline const QString kDocumento = QStringLiteral("documento");
inline const QString kPagina = QStringLiteral("pagina");
inline const QString kComponente = QStringLiteral("componente");
inline const QString kTexto = QStringLiteral("texto");
inline const QString kImagen = QStringLiteral("imagen");
inline const QString kEspaciado = QStringLiteral("espaciado");
inline const QString kAreas = QStringLiteral("areas");
inline const QString kArea = QStringLiteral("area");
inline const QString kADDINF = QStringLiteral("ADDINF");
inline const QString kGRAFIC = QStringLiteral("GRAFIC");
inline const QString kTextoGrafic = QStringLiteral("NewGraficInterface");

// Attributes.
inline const QString kId = QStringLiteral("id");
inline const QString kOrden = QStringLiteral("orden");
inline const QString kTipo = QStringLiteral("tipo");
inline const QString kIndice = QStringLiteral("indice");
inline const QString kNivel = QStringLiteral("nivel");
inline const QString kAlineacionTexto = QStringLiteral("alineacionTexto");
inline const QString kTamTexto = QStringLiteral("tamTexto");
inline const QString kNegrita = QStringLiteral("negrita");
inline const QString kSubrayado = QStringLiteral("subrayado");
inline const QString kCursiva = QStringLiteral("cursiva");
inline const QString kAltoImagen = QStringLiteral("altoImagen");
inline const QString kAnchoImagen = QStringLiteral("anchoImagen");
inline const QString kAlineacionImagen = QStringLiteral("alineacionImagen");
inline const QString kEspaciadoImagen = QStringLiteral("espaciadoImagen");
inline const QString kTamEspacio = QStringLiteral("tamEspacio");
inline const QString kPlantillaZerod = QStringLiteral("plantillaZerod");
inline const QString kTop = QStringLiteral("top");
inline const QString kLeft = QStringLiteral("left");
inline const QString kAnchoText = QStringLiteral("anchoText");
inline const QString kModoColumna = QStringLiteral("modoColumna");
inline const QString kSaltoLinea = QStringLiteral("saltoLinea");
inline const QString kBorderr = QStringLiteral("borderr");
inline const QString kColorr = QStringLiteral("colorr");
inline const QString kX = QStringLiteral("x");
inline const QString kY = QStringLiteral("y");
inline const QString kX1 = QStringLiteral("x1");
inline const QString kY1 = QStringLiteral("y1");
inline const QString kBajar = QStringLiteral("bajar");
inline const QString kColorRelleno = QStringLiteral("colorRelleno");
inline const QString kTipoLinea = QStringLiteral("tipoLinea");
inline const QString kBottom = QStringLiteral("bottom");
inline const QString kColorFuente = QStringLiteral("colorFuente");
inline const QString kSangria = QStringLiteral("sangria");
inline const QString kValign = QStringLiteral("valign");
inline const QString kIdent = QStringLiteral("ident");
// "value1" .. "value18" of "ADDINF".
QString valorADDINF(int n);
constexpr int kValoresADDINFLeidos = 17;

// Kind codes of "tipo".
enum TTipoCodigo : int32_t {
    kTipoTexto = 1,
    kTipoImagen = 2,
    kTipoEspaciado = 3,
    kTipoImagenTexto = 4,
    kTipoTabla = 5,
    kTipoLineaCodigo = 6,
    kTipoImagenInteractiva = 7,
};

// --- Value forms. Each reader answers nothing when the text is not of its form.

// Integer: decimal digits with an optional sign, within 32 bits.
std::optional<int32_t> textoAEntero(const QString& texto);
// Boolean: "true" or "false" in any letter case, or an integer (0 false, any other value true).
std::optional<bool> textoABooleano(const QString& texto);
// Colour: decimal text or "$" hexadecimal text of a 32-bit $00BBGGRR value (a top byte $FF names a
// system colour). The empty text is no colour (nullopt with `valido` true); anything else that is not a
// number leaves `valido` false.
std::optional<TColor> textoAColor(const QString& texto, bool& valido);
// The colour as drawn: a system colour is resolved through the fixed system-colour table.
QColor colorDibujo(TColor color);

// Kind of a component element, by the format's order: "colorRelleno" makes a line, else "borderr" a
// table, else "tipo" 1, 2, 3, 4 or 7; anything else is of no known kind.
enum class TClaseComponente { ccLinea, ccTabla, ccTexto, ccImagen, ccEspaciado, ccImagenTexto,
                              ccImagenInteractiva, ccNinguna };
// `tipo` is the already read "tipo" of a generic component (it is not consulted for lines and tables).
TClaseComponente claseComponente(const TElementoXML& componente, int32_t tipo);
// Whether the element is a line or a table (told without reading "tipo").
bool esLineaOTabla(const TElementoXML& componente);

} // namespace formato
} // namespace korvex
