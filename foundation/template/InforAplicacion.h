// Application properties of an installed edition: the record read from the "application" element of
// the application template, and the one table that ties each field to its template name and conversion.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvex {

// A colour as the original platform stores it: $00BBGGRR, negative values name system colours.
using TColor = int32_t;

// How the template text of a field is converted.
enum class TConversionCampo {
    Texto,        // taken as it is
    Entero,       // whole number: optional sign, decimal digits, or hexadecimal after "$" or "0x"
    Verdad,       // true only for the text "1"
    Color,        // whole number stored as a colour value
    ListaEnteros, // whole numbers separated by commas, no blanks, at least one
};

// The field table: X(field, C++ type, conversion, template name), in the record's order.
// The record and the name mapping are both generated from it, so no name can drift from its field.
#define KORVEX_CAMPOS_INFOR_APLICACION(X)                                                                    \
    X(id, int32_t, Entero, "Id")                                                                             \
    X(titulo, QString, Texto, "Titulo")                                                                      \
    X(versionSoftware, QString, Texto, "VersionSoftware")                                                    \
    X(VIN, bool, Verdad, "VIN")                                                                              \
    X(web, QString, Texto, "Web")                                                                            \
    X(labelWeb, QString, Texto, "labelWeb")                                                                  \
    X(modoExperto, QString, Texto, "ModoExperto")                                                            \
    X(idiomaDocPorDefecto, int32_t, Entero, "IdiomaDocPorDefecto")                                           \
    X(update, QString, Texto, "Update")                                                                      \
    X(cursosDeFormacion, bool, Verdad, "cursosDeFormacion")                                                  \
    X(configuracionUnidades, int32_t, Entero, "configuracionUnidades")                                       \
    X(Contacto, bool, Verdad, "Contacto")                                                                    \
    X(configuracionAvanzada, bool, Verdad, "ConfiguracionAvanzada")                                          \
    X(quickSupport, bool, Verdad, "QuickSupport")                                                            \
    X(Version_FW_Fujitsu, QString, Texto, "Version_FW_Fujitsu")                                              \
    X(Version_FW_ARM, QString, Texto, "Version_FW_ARM")                                                      \
    X(NumerodeTDT, int32_t, Entero, "NumerodeTDT")                                                           \
    X(NombreFuente, QString, Texto, "NameFuente")                                                            \
    X(BorderPanel1, TColor, Color, "BorderPanel1")                                                           \
    X(BorderPanel2, TColor, Color, "BorderPanel2")                                                           \
    X(degradado1Light, TColor, Color, "Degradado1Light")                                                     \
    X(degradado1Color, TColor, Color, "Degradado1Color")                                                     \
    X(degradado1Dark, TColor, Color, "Degradado1Dark")                                                       \
    X(degradado2Light, TColor, Color, "Degradado2Light")                                                     \
    X(degradado2Color, TColor, Color, "Degradado2Color")                                                     \
    X(degradado2Dark, TColor, Color, "Degradado2Dark")                                                       \
    X(BTN1ColorFuente, TColor, Color, "BTN1ColorFuente")                                                     \
    X(BTN1ColorFuenteOver, TColor, Color, "BTN1ColorFuenteOver")                                             \
    X(VersionContenido, int32_t, Entero, "VersionContenido")                                                 \
    X(VSS, int32_t, Entero, "VSS")                                                                           \
    X(HZTSynchro, int32_t, Entero, "HZT Synchro")                                                            \
    X(modoExpertoModf, int32_t, Entero, "modoExpertoModf")                                                   \
    X(LinkModoExperto, QString, Texto, "LinkModoExperto")                                                    \
    X(ProyectoSetup, int32_t, Entero, "ProyectoSetup")                                                       \
    X(modoExpertoModfArrayBD, int32_t, Entero, "modoExpertoModfArrayBD")                                     \
    X(color, TColor, Color, "ColorPrimario")                                                                 \
    X(colorBorder, TColor, Color, "ColorBorder")                                                             \
    X(ColorFuente, TColor, Color, "ColorFuente")                                                             \
    X(ColorFuente2, TColor, Color, "ColorFuente2")                                                           \
    X(ColorFuente3, TColor, Color, "ColorFuente3")                                                           \
    X(ColorEdit, TColor, Color, "ColorEdit")                                                                 \
    X(ColorFoco, TColor, Color, "ColorFoco")                                                                 \
    X(ColorFuenteFoco, TColor, Color, "ColorFuenteFoco")                                                     \
    X(ColorGrid1, TColor, Color, "ColorGrid1")                                                               \
    X(ColorOtherGrid1, TColor, Color, "ColorOtherGrid1")                                                     \
    X(colorGridInforme, TColor, Color, "ColorGridInforme")                                                   \
    X(colorGray150, TColor, Color, "ColorGray150")                                                           \
    X(colorGray60, TColor, Color, "ColorGray60")                                                             \
    X(colorGray30, TColor, Color, "ColorGray30")                                                             \
    X(colorGray20, TColor, Color, "ColorGray20")                                                             \
    X(colorGris50, TColor, Color, "ColorGris50")                                                             \
    X(colorGrisBotonera, TColor, Color, "ColorGrisBotonera")                                                 \
    X(colorForm1, TColor, Color, "ColorForm1")                                                               \
    X(ColorNegro, TColor, Color, "ColorNegro")                                                               \
    X(colorAzul75, TColor, Color, "ColorAzul75")                                                             \
    X(colorAzul50, TColor, Color, "ColorAzul50")                                                             \
    X(colorAzulClaro, TColor, Color, "ColorAzulClaro")                                                       \
    X(colorAzulOscuro, TColor, Color, "ColorAzulOscuro")                                                     \
    X(colorInfoYellow, TColor, Color, "colorInfoYellow")                                                     \
    X(colorCabecera, TColor, Color, "ColorCabecera")                                                         \
    X(ColorSeparador, TColor, Color, "ColorSeparador")                                                       \
    X(colorGrisClaro, TColor, Color, "ColorGrisClaro")                                                       \
    X(colorHipervinculo, TColor, Color, "ColorHipervinculo")                                                 \
    X(ColorFuenteGris, TColor, Color, "ColorFuenteGris")                                                     \
    X(visibleModuloHZT, bool, Verdad, "visibleModuloHZT")                                                    \
    X(visibleModuloZelpan, bool, Verdad, "visibleModuloZelpan")                                              \
    X(visibleModuloLQT, bool, Verdad, "visibleModuloLQT")                                                    \
    X(visibleModuloPassthru, bool, Verdad, "visibleModuloPassthru")                                          \
    X(visibleAccesoWeb, bool, Verdad, "visibleAccesoWeb")                                                    \
    X(visibleModuloFeedback, bool, Verdad, "visibleModuloFeedback")                                          \
    X(nombreCarpetaFeedback, QString, Texto, "nombreCarpetaFeedback")                                        \
    X(correoParaFeedback, QString, Texto, "CorreoParaFeedback")                                              \
    X(correoCCFeedback, QString, Texto, "CorreoCCFeedback")                                                  \
    X(correoCCOFeedback, QString, Texto, "CorreoCCOFeedback")                                                \
    X(correoNoReplyFeedback, QString, Texto, "CorreoNoReplyFeedback")                                        \
    X(correoCCOPersonalizado, QString, Texto, "CorreoCCOPersonalizado")                                      \
    X(visibleMenuManual, bool, Verdad, "visibleMenuManual")                                                  \
    X(nombreManual, QString, Texto, "nombreManual")                                                          \
    X(visibleMenuGlosario, bool, Verdad, "visibleMenuGlosario")                                              \
    X(visibleMenuConversionUnidades, bool, Verdad, "visibleMenuConversionUnidades")                          \
    X(visibleMenuDescripcionIconos, bool, Verdad, "visibleMenuDescripcionIconos")                            \
    X(visibleMenuAcercaDe, bool, Verdad, "visibleMenuAcercaDe")                                              \
    X(visibleCampoVIN, bool, Verdad, "visibleCampoVIN")                                                      \
    X(mostrarTDTNoVisibles, bool, Verdad, "MostrarTDTNoVisbles")                                             \
    X(mostrarMenuConfigDTR, bool, Verdad, "MostrarMenuConfigDTR")                                            \
    X(OrdenTrailerFabricantes, QList<int32_t>, ListaEnteros, "OrdenTrailerFabricantes")                      \
    X(MD, bool, Verdad, "MD")                                                                                \
    X(TS, bool, Verdad, "TS")                                                                                \
    X(ES, bool, Verdad, "ES")                                                                                \
    X(TV, bool, Verdad, "TV")                                                                                \
    X(MV, bool, Verdad, "MV")                                                                                \
    X(GS, bool, Verdad, "GS")                                                                                \
    X(CT, bool, Verdad, "CT")                                                                                \
    X(TR, bool, Verdad, "TR")                                                                                \
    X(modoUSB, bool, Verdad, "USB")                                                                          \
    X(modoBluetooth, bool, Verdad, "Bluetooth")                                                              \
    X(modoAntiguaTabletPC, bool, Verdad, "AntiguaTabletPC")                                                  \
    X(mostrarControlVersiones, bool, Verdad, "ControlVariantes")                                             \
    X(mostrarRTComAvanzado, bool, Verdad, "RTComAvanzado")                                                   \
    X(mostrarVSSNorthAmerica, bool, Verdad, "VSSNorthAmerica")                                               \
    X(versionHZT, QString, Texto, "VersionHZT")                                                              \
    X(URL_Desarrollo, QString, Texto, "URL_Desarrollo")                                                      \
    X(URL_Validacion, QString, Texto, "URL_Validacion")                                                      \
    X(URL_Comercial, QString, Texto, "URL_Comercial")                                                        \
    X(versionSoftwareHZT, QString, Texto, "VersionSoftwareHZT")                                              \
    X(ProductsHID, QString, Texto, "ProductsHID")                                                            \
    X(mostrarFB, bool, Verdad, "MostrarFacebook")                                                            \
    X(mostrarTT, bool, Verdad, "MostrarTwitter")                                                             \
    X(mostrarGP, bool, Verdad, "MostrarGooglePlus")                                                          \
    X(mostrarYT, bool, Verdad, "MostrarYoutube")                                                             \
    X(mostrarBlog, bool, Verdad, "MostrarBlog")                                                              \
    X(mostrarIN, bool, Verdad, "MostrarLinkedin")

struct TInforAplicacion {
#define KORVEX_DECLARAR_CAMPO(campo, tipo, conversion, nombre) tipo campo{};
    KORVEX_CAMPOS_INFOR_APLICACION(KORVEX_DECLARAR_CAMPO)
#undef KORVEX_DECLARAR_CAMPO

    bool operator==(const TInforAplicacion&) const = default;
};
using TInforAplicacionPtr = std::shared_ptr<TInforAplicacion>;

// One row of the field table, for readers and writers of the template.
struct TCampoInforAplicacion {
    const char* campo;       // field name in the record
    QString nombrePlantilla; // name of the template child ("name" text), compared case-sensitively
    TConversionCampo conversion;
    // Converts the text and stores it in the field; throws EKorvex when the text does not convert.
    void (*asignar)(TInforAplicacion& registro, const QString& valor);
    // The field's value as a template text that converts back to the same value.
    QString (*texto)(const TInforAplicacion& registro);
};

// The table, in field order.
const std::vector<TCampoInforAplicacion>& camposInforAplicacion();

// The row whose template name equals `nombrePlantilla` exactly; nullptr when none does.
const TCampoInforAplicacion* buscarCampoInforAplicacion(const QString& nombrePlantilla);

// Converts one name/value pair of the "application" element into the record. Returns false (and
// changes nothing) when the name is not one of the template names; throws EKorvex when the value
// does not convert.
bool asignarCampoInforAplicacion(TInforAplicacion& registro, const QString& nombrePlantilla,
                                 const QString& valor);

// Whole-number conversion of template texts: an optional sign, then decimal digits or hexadecimal
// digits after "$" or "0x". Decimal values must fit 32 bits; hexadecimal ones may use all 32 bits and
// wrap into the signed range (so "$FF00000F" names a system colour). False when the text does not
// convert (an empty text included).
bool convertirEnteroPlantilla(const QString& texto, int32_t& resultado);

// Same, throwing EKorvex with a message naming `contexto` when the text does not convert.
int32_t enteroPlantilla(const QString& texto, const QString& contexto);

} // namespace korvex
