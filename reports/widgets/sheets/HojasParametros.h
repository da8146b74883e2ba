// The parameter sheets of the trailer brake control units: the plate of parameters that belongs on the
// vehicle, written as a landscape document of the system's XML format from the printable values of one
// runtime step (TImpresionDataCom items addressed by label id). Every sheet is a table of cells walked by
// one writer loop; the axle, state and subsystem rules are small functions that add cells to it. The
// dispatch picks the sheet by the system's reference; printing goes through a hidden document viewer.
//
// User-interface thread only: the sheets share the control's one document writer.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Sistema.h"
#include "reports/services/GestionInforme.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace korvex {
class IImpresoraDocumento;
class TgfXML;
}

namespace korvex::informes {

// The value text of the first item with label id `id`; "" when the list has none. Throws EKorvex for an
// item that is not a TImpresionDataCom.
QString obtenerValorImpresion(const TLista& lista, int32_t id);
// The state code of the first item with label id `id`; 0 when the list has none.
int32_t obtenerEstadoImpresion(const TLista& lista, int32_t id);

// One element of a sheet, in writing order.
struct TElementoHoja {
    enum class Tipo { Celda, Imagen, Espaciado, Pagina };
    Tipo tipo = Tipo::Celda;
    // Cells: kind 22 (page frame), 11 (boxed title), 23 (fixed-height label) or 24 (band).
    int32_t tipoLinea = 24;
    int32_t top = 0, bottom = 0; // the band of kind 24; the picture's top
    int32_t x = 0, y = 0;        // the left and right edges; the picture's left in x
    int32_t tam = 0;
    bool etiqueta = false; // filled with the header colour
    bool centrado = false;
    bool bajar = false;
    QString texto;         // the cell's text; the picture's name
};
using THoja = std::vector<TElementoHoja>;

// What the sheets ask of the rest of the control. Empty members go to the communication side's
// routines and the catalogue.
struct TEntornoHojas {
    std::function<void()> cerrarEspera;
    std::function<void(const QString& titulo, const QString& texto, bool checkVAL)> mostrarMensajeError;
    std::function<TSistemaPtr(int32_t referencia)> sistemaPorReferencia;
    std::function<QString(const QString& clave)> mensaje;
    // Prints a sheet (imprimirPlantilla when empty).
    std::function<void(QByteArray plantilla, const QString& dc)> imprimir;
};

class THojasParametros : public IGestionInforme {
public:
    THojasParametros(QString colorCabeceraInforme, TEntornoHojas entorno = {});

    // The sheet of the system's reference as a document stream; none, after the error panel, when the
    // system has no sheet. A system whose maker-brand reference differs from its real one is served once
    // by the system of the maker-brand reference.
    std::optional<QByteArray> obtenerPlantilla(const TListaPtr& lista, const TSistemaPtr& sistema,
                                               const QString& nombre, bool imprimir) override;

    // Prints a sheet on a hidden viewer: page 2339 x 1653, margins 50, no watermark, landscape, titled `dc`.
    static void imprimirPlantilla(QByteArray plantilla, const QString& dc,
                                  std::shared_ptr<IImpresoraDocumento> impresora = {});

    // The sheets as element tables, and written to a stream (the common course).
    THoja hoja1018(const TLista& lista, const QString& nombre) const;
    THoja hoja1032(const TLista& lista, const QString& nombre) const;
    THoja hoja1012(const TLista& lista, const QString& nombre) const;
    THoja hoja1012Ejes(const TLista& lista, const QString& nombre) const;
    // Throws EKorvex when the axle count (34938) is not a whole number.
    THoja hoja124(const TLista& lista, const QString& nombre, bool sensor) const;
    // Two pages; the trade name only titles the print job.
    THoja hoja409(const TLista& lista) const;
    QByteArray escribir(const THoja& hoja, const QString& nombre, bool imprimir) const;

private:
    std::optional<QByteArray> obtenerPlantilla(const TLista& lista, const TSistemaPtr& sistema,
                                               const QString& nombre, bool imprimir, int32_t redirecciones);
    QString mensaje(const QString& clave) const;
    void sinHoja() const;

    QString colorCabecera_;
    TEntornoHojas entorno_;
};

} // namespace korvex::informes
