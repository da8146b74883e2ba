// A workshop user account as the settings hub, the trace header and the import preparation hold it.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

// Plain mutable holder: the setters store what they are given without checking it, so callers must
// keep the values valid.
class TUsuario {
public:
    // Roles of idRol.
    static constexpr int8_t ROL_ADMINISTRADOR = 0;
    static constexpr int8_t ROL_NO_IDENTIFICADO = 2;
    static constexpr int8_t ROL_SIN_ASIGNAR = -1;

    // Sets only the name and idHZT. Until their setters run, the other texts stay empty, the state
    // and id stay 0 and the role stays ROL_SIN_ASIGNAR.
    TUsuario(int32_t idHZT, const QString& nombre) : nombre_(nombre), idHZT_(idHZT) {}

    // The text getters return references into this object: they must not outlive it, and a later
    // setter call changes what they show.
    const QString& getNombre() const { return nombre_; }
    const QString& getApellidos() const { return apellidos_; }
    const QString& getUsuario() const { return usuario_; }
    // Kept exactly as stored; never logged or shown.
    const QString& getPassword() const { return password_; }
    int8_t getIdRol() const { return idRol_; }
    int32_t getEstado() const { return estado_; }
    int32_t getIdHZT() const { return idHZT_; }
    const QString& getEmail() const { return email_; }
    int32_t getId() const { return id_; }

    void setNombre(const QString& v) { nombre_ = v; }
    void setApellidos(const QString& v) { apellidos_ = v; }
    void setUsuario(const QString& v) { usuario_ = v; }
    void setPassword(const QString& v) { password_ = v; }
    void setIdRol(int8_t v) { idRol_ = v; }
    void setEstado(int32_t v) { estado_ = v; }
    void setIdHZT(int32_t v) { idHZT_ = v; }
    void setEmail(const QString& v) { email_ = v; }
    void setId(int32_t v) { id_ = v; }

private:
    QString nombre_, apellidos_, usuario_, password_;
    // Starting at -1 matters because 0 is ROL_ADMINISTRADOR: a zero default would make an unfilled
    // account read as an administrator.
    int8_t idRol_ = ROL_SIN_ASIGNAR;
    int32_t estado_ = 0;
    int32_t idHZT_ = 0;
    QString email_;
    int32_t id_ = 0;
};
using TUsuarioPtr = std::shared_ptr<TUsuario>;

} // namespace korvex
