// The maintenance service plan of an engine: service types, their intervals, the sections of an
// interval and the services of a section. Plain records; the lists they hold belong to the code that
// builds the plan, and destroying a record leaves them alone.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"

#include <cstdint>

namespace korvex {

// A service type of an engine (TMotorizacion).
class TTipoServicio : public TOpcion {
public:
    TTipoServicio(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    int32_t getIdMotorizacion() const { return idMotorizacion_; }
    void setIdMotorizacion(int32_t idMotorizacion) { idMotorizacion_ = idMotorizacion; }
    // TLista of TIntervalo; null until set.
    TListaPtr getIntervalos() const { return intervalos_; }
    void setIntervalos(TListaPtr intervalos) { intervalos_ = std::move(intervalos); }

private:
    int32_t idMotorizacion_ = 0;
    TListaPtr intervalos_;
};
using TTipoServicioPtr = std::shared_ptr<TTipoServicio>;

// A service interval of a service type.
class TIntervalo : public TOpcion {
public:
    TIntervalo(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    int32_t getIdMotorizacion() const { return idMotorizacion_; }
    void setIdMotorizacion(int32_t idMotorizacion) { idMotorizacion_ = idMotorizacion; }
    int32_t getIdTipoServicio() const { return idTipoServicio_; }
    void setIdTipoServicio(int32_t idTipoServicio) { idTipoServicio_ = idTipoServicio; }
    // TLista of TSeccionServicios; null until set.
    TListaPtr getSeccionesServicio() const { return seccionesServicio_; }
    void setSeccionesServicio(TListaPtr secciones) { seccionesServicio_ = std::move(secciones); }

private:
    int32_t idMotorizacion_ = 0;
    int32_t idTipoServicio_ = 0;
    TListaPtr seccionesServicio_;
};
using TIntervaloPtr = std::shared_ptr<TIntervalo>;

// A section of an interval with its services and those marked as done.
class TSeccionServicios : public TOpcion {
public:
    TSeccionServicios(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    int32_t getIdMotorizacion() const { return idMotorizacion_; }
    void setIdMotorizacion(int32_t idMotorizacion) { idMotorizacion_ = idMotorizacion; }
    int32_t getIdTipoServicio() const { return idTipoServicio_; }
    void setIdTipoServicio(int32_t idTipoServicio) { idTipoServicio_ = idTipoServicio; }
    int32_t getIdIntervalo() const { return idIntervalo_; }
    void setIdIntervalo(int32_t idIntervalo) { idIntervalo_ = idIntervalo; }
    // TLista of TServicio; null until set.
    TListaPtr getListaServicios() const { return listaServicios_; }
    void setListaServicios(TListaPtr servicios) { listaServicios_ = std::move(servicios); }
    // The services marked as done; null until set.
    TListaPtr getListaServiciosRealizados() const { return listaServiciosRealizados_; }
    void setListaServiciosRealizados(TListaPtr realizados)
    {
        listaServiciosRealizados_ = std::move(realizados);
    }
    int32_t getIdNotaTecnica() const { return idNotaTecnica_; }
    void setIdNotaTecnica(int32_t idNotaTecnica) { idNotaTecnica_ = idNotaTecnica; }

private:
    int32_t idMotorizacion_ = 0;
    int32_t idTipoServicio_ = 0;
    int32_t idIntervalo_ = 0;
    TListaPtr listaServicios_;
    TListaPtr listaServiciosRealizados_;
    int32_t idNotaTecnica_ = 0;
};
using TSeccionServiciosPtr = std::shared_ptr<TSeccionServicios>;

// One service of a section.
class TServicio : public TOpcion {
public:
    TServicio(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    int32_t getNotaTecnica() const { return notaTecnica_; }
    void setNotaTecnica(int32_t idNotaTecnica) { notaTecnica_ = idNotaTecnica; }
    QString getComentario() const { return comentario_; }
    void setComentario(const QString& comentario) { comentario_ = comentario; }

private:
    int32_t notaTecnica_ = 0;
    QString comentario_;
};
using TServicioPtr = std::shared_ptr<TServicio>;

} // namespace korvex
