// One saved parameter file of a control unit: the sheet's file, its automatic backup copy and the
// invoice and vehicle it belongs to. Every field starts empty or 0.
#pragma once

#include "foundation/types/Object.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TFicheroParametros : public TObject {
public:
    TFicheroParametros() = default;

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    QString getNumFactura() const { return numFactura_; }
    void setNumFactura(const QString& numFactura) { numFactura_ = numFactura; }
    // Full path of the file the user chose.
    QString getArchivo() const { return archivo_; }
    void setArchivo(const QString& archivo) { archivo_ = archivo; }
    int32_t getIdVehiculo() const { return idVehiculo_; }
    void setIdVehiculo(int32_t idVehiculo) { idVehiculo_ = idVehiculo; }
    QString getNombreCliente() const { return nombreCliente_; }
    void setNombreCliente(const QString& nombreCliente) { nombreCliente_ = nombreCliente; }
    // Creation date and time as text.
    QString getFechaCreacion() const { return fechaCreacion_; }
    void setFechaCreacion(const QString& fecha) { fechaCreacion_ = fecha; }
    // Full path of the automatic backup copy.
    QString getArchivoBackUp() const { return archivoBkUp_; }
    void setArchivoBackUp(const QString& archivoBkUp) { archivoBkUp_ = archivoBkUp; }

private:
    int32_t id_ = 0;
    QString numFactura_;
    QString archivo_;
    int32_t idVehiculo_ = 0;
    QString nombreCliente_;
    QString fechaCreacion_;
    QString archivoBkUp_;
};

using TFicheroParametrosPtr = std::shared_ptr<TFicheroParametros>;

} // namespace korvex
