// What the report documents of the builder share: message texts, the locale's dates and numbers, the
// page-header data (logo, company and VCI lines, user line), the customer and vehicle tables with their
// field identifiers, the comments block and the session trace's additional information. The three
// workshop reports (maintenance, repair times, repair order) write their whole report head through
// escribirCabeceraTaller; the diagnosis report takes the same pieces with its own sources.
#pragma once

#include "foundation/records/DatosEmpresa.h"
#include "foundation/units/Unidad.h"
#include "reports/informe/InformeTaller.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace korvex {
class TgfXML;
}

namespace korvex::informes {

// Field identifiers of the editable values of a stored report.
enum TIdentCampo : int32_t {
    kSinIdent = -1,
    kIdentCliente = 1,
    kIdentCIF = 2,
    kIdentMatricula = 3,
    kIdentDistancia = 4,
    kIdentVIN = 5,
    kIdentComentarios = 6,
};
// The stored distance unit of the reference database.
constexpr int32_t kUnidadDistancia = 36;
// Vertical position of the cost footers.
constexpr int32_t kPosicionPieInforme = 1820;

// The message text of a key in the current language; empty without a settings hub.
QString mensaje(const char* clave);
// Without the blanks and control characters at both ends.
QString recortar(const QString& texto);
// The locale's short date, its year always in four digits.
QString fechaCorta(const QDate& fecha);
// The date of a "DD/MM/YYYY..." text in the locale's short date; throws EKorvex when characters 1-2,
// 4-5 or 7-10 do not make a date.
QString formatearFechaInforme(const QString& fecha);
// A number with the pattern "0" followed by `decimales` zeros, in the locale's form without grouping;
// a single blank when it is not finite.
QString formatearNumero(double valor, int32_t decimales);
// A picture saved as a BMP file, as Base64 text; empty for no picture. Throws when it cannot be saved.
QByteArray imagenBase64(const QImage& imagen);

struct TLogoCabecera {
    QByteArray texto;
    int32_t alto = 0;
    int32_t ancho = 0;
};
// The company's logo, or the application picture "pixel" when the company has none. Throws EKorvex when
// the logo holds no BMP picture.
TLogoCabecera logoCabecera(const TDatosEmpresaPtr& empresa);
// The company lines of the page header, each only when its value is not empty.
QStringList lineasEmpresa(const QString& nombre, const QString& CIF, const QString& direccion,
                          const QString& telefono);
// The VCI lines of the page header; with todas false only those whose value is not empty.
QStringList lineasEquipo(const QString& PN, const QString& FW, const QString& SN, bool todas);
// The logged-in user's line: one blank without one, the name alone for a network id 0 with role 2,
// otherwise the "Etiqueta_Usuario" text, ":  " and the name.
QString lineaUsuario();
// The distance unit shown: the unit selected for unit 36's group. Null when the group has none.
TUnidadPtr unidadDistanciaSeleccionada();
// "Mensaje_DistanciaTotalRecorrida" (unit name).
QString etiquetaDistancia(const QString& nombreUnidad);
// The template's switch of the VIN column.
bool visibleCampoVIN();

// Line cells of kind 11, size 10: a label with the header fill, bold, no identifier; a value without fill.
void celdaEtiqueta(TgfXML& escritor, const QString& relleno, int32_t x, int32_t y, bool bajar,
                   const QString& texto, int32_t alineacion = 0);
void celdaValor(TgfXML& escritor, int32_t x, int32_t y, bool bajar, const QString& texto, bool negrita,
                int32_t ident, int32_t alineacion = 0);

// The customer table: label row, then values (name 1, tax id 2, number, date, time).
void escribirTablaCliente(TgfXML& escritor, const QString& relleno, const QString& nombre, const QString& CIF,
                          const QString& numero, const QString& fecha, const QString& hora, bool negritaValores,
                          bool negritaHora);
// The vehicle table: registration 3, distance 4 and, with the VIN column, VIN 5.
void escribirTablaVehiculo(TgfXML& escritor, const QString& relleno, const QString& matricula,
                           const QString& etiquetaDist, const QString& distancia, const QString& VIN);
// The comments heading and text (identifier 6) when the text, trimmed, is not empty.
void escribirComentarios(TgfXML& escritor, const QString& relleno, const QString& comentarios);

// The fields of a workshop record its report head shows.
struct TDatosCabeceraTaller {
    QString fechaCreacion, nombreCliente, CIF, numFactura, matricula, distanciaRecorrida, VIN;
};
inline TDatosCabeceraTaller datosCabeceraTaller(const TInformeTaller& r)
{
    return {r.getFechaCreacion(), r.getNombreCliente(), r.getCIF(), r.getNumFactura(),
            r.getMatricula(),     r.getDistanciaRecorrida(), r.getVIN()};
}
// The report head of a workshop report: the page-header data handed to the writer, a new kind-0
// document, the customer block and the vehicle block. Returns the company data read (null: none).
TDatosEmpresaPtr escribirCabeceraTaller(TgfXML& escritor, const QString& relleno, const TDatosCabeceraTaller& d);
// A centred title of size 22 between spaces of 40.
void escribirTitulo(TgfXML& escritor, const QString& titulo);

// The control's document writer; throws EKorvex when none is installed.
TgfXML& escritorDocumentos();
// The price footer with its labels and, only when the hours are given, the values with the currency.
void escribirPieCostes(TgfXML& escritor, const QString& horas, const QString& tasa, const QString& neto,
                       const QString& impuestos, const QString& total, const QString& moneda);
// The report marker, then the document's XML text.
QByteArray terminarDocumento(TgfXML& escritor);

// value1 and value2: the session trace's file and session number; the others empty.
std::array<QString, 18> adicionalTraza();

} // namespace korvex::informes
