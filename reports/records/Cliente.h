// The workshop customer record of the user database (TDB01).
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <QString>

#include <cstdint>

namespace korvex {

// One customer: id = row id, nombre = customer name. Its vehicle and contact lists are none until a
// search with details fills them.
class TCliente : public TOpcion {
public:
    // permisos of a customer of this installation.
    static constexpr int32_t kPermisosPropios = 2;

    TCliente(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    const QString& getCodigo() const { return codigo_; }
    void setCodigo(const QString& v) { codigo_ = v; }
    const QString& getCIF() const { return CIF_; }
    void setCIF(const QString& v) { CIF_ = v; }
    const QString& getDireccion() const { return direccion_; }
    void setDireccion(const QString& v) { direccion_ = v; }
    const QString& getCP() const { return CP_; }
    void setCP(const QString& v) { CP_ = v; }
    const QString& getLocalidad() const { return localidad_; }
    void setLocalidad(const QString& v) { localidad_ = v; }
    const QString& getProvincia() const { return provincia_; }
    void setProvincia(const QString& v) { provincia_ = v; }
    const QString& getPais() const { return pais_; }
    void setPais(const QString& v) { pais_ = v; }
    const QString& getTelefono() const { return telefono_; }
    void setTelefono(const QString& v) { telefono_ = v; }
    const QString& getFax() const { return fax_; }
    void setFax(const QString& v) { fax_ = v; }
    const QString& getEmail() const { return email_; }
    void setEmail(const QString& v) { email_ = v; }
    // TLista of TVehiculo.
    const TListaPtr& getVehiculos() const { return vehiculos_; }
    void setVehiculos(TListaPtr v) { vehiculos_ = std::move(v); }
    // TLista of TContacto.
    const TListaPtr& getContactos() const { return contactos_; }
    void setContactos(TListaPtr v) { contactos_ = std::move(v); }
    // 2 for a customer of this installation, else the customers state of the owner device.
    int32_t getPermisos() const { return permisos_; }
    void setPermisos(int32_t v) { permisos_ = v; }

private:
    QString codigo_, CIF_, direccion_, CP_, localidad_, provincia_, pais_, telefono_, fax_, email_;
    TListaPtr vehiculos_;
    TListaPtr contactos_;
    int32_t permisos_ = 0;
};
using TClientePtr = std::shared_ptr<TCliente>;

} // namespace korvex
