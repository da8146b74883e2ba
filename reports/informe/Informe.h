// The report model: a report before it becomes a document. A header (vehicle, session times, VCI,
// customer), an optional header of a report opened by VIN, a body of typed lines of texts and a footer
// with the workshop's data and costs. Plain data with one getter and one setter per field.
//
// Parts are held by shared pointers: a report, a body or a line keeps what it refers to alive for as long
// as it refers to it, and a setter only replaces its reference. Releasing a report therefore leaves the
// parts its assembler still holds alive, and nothing is ever released twice.
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace korvex {

using TStringsPtr = std::shared_ptr<QStringList>;

// A list of texts that travels in a TLista (the VIN information and detected systems of a VIN header).
class TStringList : public TObject {
public:
    TStringList() = default;
    explicit TStringList(QStringList textos) : textos_(std::move(textos)) {}
    const QStringList& getTextos() const { return textos_; }
    QStringList& textos() { return textos_; }
    int32_t count() const { return int32_t(textos_.size()); }

private:
    QStringList textos_;
};
using TStringListPtr = std::shared_ptr<TStringList>;

#define KORVEX_CAMPO_TEXTO(Nombre, campo)                                                                    \
    QString get##Nombre() const                                                                              \
    {                                                                                                        \
        return campo;                                                                                        \
    }                                                                                                        \
    void set##Nombre(const QString& v)                                                                       \
    {                                                                                                        \
        campo = v;                                                                                           \
    }
#define KORVEX_CAMPO_ENTERO(Nombre, campo)                                                                   \
    int32_t get##Nombre() const                                                                              \
    {                                                                                                        \
        return campo;                                                                                        \
    }                                                                                                        \
    void set##Nombre(int32_t v)                                                                              \
    {                                                                                                        \
        campo = v;                                                                                           \
    }

class TCabeceraInforme : public TObject {
public:
    KORVEX_CAMPO_TEXTO(TipoVehiculo, tipoVehiculo_)
    KORVEX_CAMPO_TEXTO(Marca, marca_)
    KORVEX_CAMPO_TEXTO(Modelo, modelo_)
    // 99999 for a session opened by VIN without a model.
    KORVEX_CAMPO_ENTERO(idModelo, idModelo_)
    KORVEX_CAMPO_TEXTO(Fecha, fecha_)
    KORVEX_CAMPO_TEXTO(Hora, hora_)
    KORVEX_CAMPO_TEXTO(HoraInicio, horaInicio_)
    KORVEX_CAMPO_TEXTO(HoraFin, horaFin_)
    KORVEX_CAMPO_TEXTO(PNDispositivo, PNDispositivo_)
    KORVEX_CAMPO_TEXTO(FWDispositivo, FWDispositivo_)
    KORVEX_CAMPO_TEXTO(SNDispositivo, SNDispositivo_)
    KORVEX_CAMPO_TEXTO(MatriculaCliente, matriculaCliente_)
    KORVEX_CAMPO_TEXTO(NombreCliente, nombreCliente_)
    KORVEX_CAMPO_TEXTO(CIF, CIF_)
    KORVEX_CAMPO_TEXTO(VIN, VIN_)
    KORVEX_CAMPO_TEXTO(DistanciaRecorrida, distanciaRecorrida_)
    // Network id and owner's sale id of a user-defined model.
    KORVEX_CAMPO_ENTERO(IdHZTModelo, idHZTModelo_)
    KORVEX_CAMPO_ENTERO(IdVentaModelo, idVentaModelo_)
    KORVEX_CAMPO_TEXTO(Agrupacion, agrupacion_)

private:
    QString tipoVehiculo_, marca_, modelo_;
    int32_t idModelo_ = 0;
    QString fecha_, hora_, horaInicio_, horaFin_;
    QString PNDispositivo_, FWDispositivo_, SNDispositivo_;
    QString matriculaCliente_, nombreCliente_, CIF_, VIN_, distanciaRecorrida_;
    int32_t idHZTModelo_ = 0;
    int32_t idVentaModelo_ = 0;
    QString agrupacion_;
};
using TCabeceraInformePtr = std::shared_ptr<TCabeceraInforme>;

// The header of a report opened by VIN.
class TCabeceraAmericana : public TObject {
public:
    TCabeceraAmericana() : vinInf_(std::make_shared<TLista>()) {}

    KORVEX_CAMPO_TEXTO(VIN, VIN_)
    // Decoded VIN information: one TStringList of two texts (name, value) per item.
    TListaPtr getVINInformation() const { return vinInf_; }
    void setVINInformation(TListaPtr lista) { vinInf_ = std::move(lista); }
    // Appends the item (inf1, inf2).
    void setVINInformation(const QString& inf1, const QString& inf2)
    {
        vinInf_->setElemento(std::make_shared<TStringList>(QStringList{inf1, inf2}));
    }
    // Systems detected: one TStringList per system (name, communication result); null until set.
    TListaPtr getDenComercialesDet() const { return denComerciales_; }
    void setDenComercialesDet(TListaPtr lista) { denComerciales_ = std::move(lista); }

private:
    QString VIN_;
    TListaPtr vinInf_;
    TListaPtr denComerciales_;
};
using TCabeceraAmericanaPtr = std::shared_ptr<TCabeceraAmericana>;

// One line of a report body. The type selects its layout (0 blank, 1 section title, 2 and 10 label and
// value, 7 trade-name heading, 9 text, 14 sub-heading, 16 picture, 27 thin separator, 30 pause heading,
// 42 table header, 43 table row, and the others of the diagnosis report).
class TLineaInforme : public TObject {
public:
    TLineaInforme() : valores_(std::make_shared<QStringList>()) {}

    KORVEX_CAMPO_ENTERO(Tipo, tipo_)
    TStringsPtr getValores() const { return valores_; }
    void setValores(TStringsPtr valores) { valores_ = std::move(valores); }
    // Length in characters of the longest label of the line's group (the layout pass).
    KORVEX_CAMPO_ENTERO(Tabulacion, tabulacion_)

private:
    int32_t tipo_ = 0;
    TStringsPtr valores_;
    int32_t tabulacion_ = 0;
};
using TLineaInformePtr = std::shared_ptr<TLineaInforme>;

class TCuerpoInforme : public TObject {
public:
    TCuerpoInforme() : lineas_(std::make_shared<TLista>()) {}

    KORVEX_CAMPO_ENTERO(Id, id_)
    // TLineaInforme entries in report order.
    TListaPtr getLineas() const { return lineas_; }
    void setLineas(TListaPtr lineas) { lineas_ = std::move(lineas); }

private:
    int32_t id_ = 0;
    TListaPtr lineas_;
};
using TCuerpoInformePtr = std::shared_ptr<TCuerpoInforme>;

class TPieInforme : public TObject {
public:
    KORVEX_CAMPO_TEXTO(NombreEmpresa, nombreEmpresa_)
    KORVEX_CAMPO_TEXTO(Direccion, direccion_)
    KORVEX_CAMPO_TEXTO(CIF, CIF_)
    KORVEX_CAMPO_TEXTO(Telefono, telefono_)
    KORVEX_CAMPO_TEXTO(Observaciones, observaciones_)
    KORVEX_CAMPO_TEXTO(Horas, horas_)
    KORVEX_CAMPO_TEXTO(Tasa, tasa_)
    KORVEX_CAMPO_TEXTO(PrecioNeto, precioNeto_)
    KORVEX_CAMPO_TEXTO(PrecioImpuestos, precioImpuestos_)
    KORVEX_CAMPO_TEXTO(PrecioTotal, precioTotal_)

private:
    QString nombreEmpresa_, direccion_, CIF_, telefono_, observaciones_;
    QString horas_, tasa_, precioNeto_, precioImpuestos_, precioTotal_;
};
using TPieInformePtr = std::shared_ptr<TPieInforme>;

// The report. Its id and file path are those of the stored-report record: while it is the open session
// report, the id of its session counter row; for a listed stored report, its stored row's id.
class TInforme : public TRegistroArchivoInforme {
public:
    TCabeceraInformePtr getCabecera() const { return cabecera_; }
    void setCabecera(TCabeceraInformePtr v) { cabecera_ = std::move(v); }
    TCabeceraAmericanaPtr getCabeceraAmericana() const { return cabeceraAmericana_; }
    void setCabeceraAmericana(TCabeceraAmericanaPtr v) { cabeceraAmericana_ = std::move(v); }
    TCuerpoInformePtr getCuerpo() const { return cuerpo_; }
    void setCuerpo(TCuerpoInformePtr v) { cuerpo_ = std::move(v); }
    TPieInformePtr getPie() const { return pie_; }
    void setPie(TPieInformePtr v) { pie_ = std::move(v); }
    KORVEX_CAMPO_TEXTO(NumFactura, numFactura_)
    // A stream for the report's document; the report builders neither set nor read it.
    std::shared_ptr<QByteArray> getArchivo() const { return archivo_; }
    void setArchivo(std::shared_ptr<QByteArray> v) { archivo_ = std::move(v); }
    // Workshop vehicle id; 0 or below: none.
    KORVEX_CAMPO_ENTERO(IdVehiculo, idVehiculo_)
    KORVEX_CAMPO_ENTERO(Permisos, permisos_)

private:
    TCabeceraInformePtr cabecera_;
    TCabeceraAmericanaPtr cabeceraAmericana_;
    TCuerpoInformePtr cuerpo_;
    TPieInformePtr pie_;
    QString numFactura_;
    std::shared_ptr<QByteArray> archivo_;
    int32_t idVehiculo_ = 0;
    int32_t permisos_ = 0;
};
using TInformePtr = std::shared_ptr<TInforme>;

// A report with the ids and the state it has in the workshop network.
class TInformeHZT : public TInforme {
public:
    KORVEX_CAMPO_ENTERO(IdHZT, idHZT_)
    KORVEX_CAMPO_ENTERO(Estado, estado_)
    // Temporary id of the report's vehicle.
    KORVEX_CAMPO_ENTERO(IdVehiculoTemp, idVehiculoTemp_)
    KORVEX_CAMPO_ENTERO(IdVenta, idVenta_)
    KORVEX_CAMPO_ENTERO(IdVentaVehiculo, idVentaVehiculo_)

private:
    int32_t idHZT_ = 0;
    int32_t estado_ = 0;
    int32_t idVehiculoTemp_ = 0;
    int32_t idVenta_ = 0;
    int32_t idVentaVehiculo_ = 0;
};
using TInformeHZTPtr = std::shared_ptr<TInformeHZT>;

#undef KORVEX_CAMPO_TEXTO
#undef KORVEX_CAMPO_ENTERO

} // namespace korvex
