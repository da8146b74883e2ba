// How a system is reached: multiplexer code, pictures, cable and direct connection.
#pragma once

#include "foundation/types/ConexionDirecta.h"
#include "foundation/types/Imagen.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Multipuntas.h"
#include "foundation/types/Object.h"

#include <QString>
#include <cstdint>

namespace korvex {

// Gathers under one id what is needed to reach a system, keeping its parts by pointer.
// Construction sets only the id; the pictures, the direct connection, the multipuntas and the
// picture list start null and are not created here, so a reader tests each before use. Getters
// hand out the kept objects themselves, so a change made through one is seen by every holder.
class TConexion : public TObject {
public:
    explicit TConexion(int32_t id) : id_(id) {}

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    QString getCodMux() const { return codMux_; }
    void setCodMux(const QString& codMux) { codMux_ = codMux; }
    TImagenPtr getImgDetalle() const { return imgDetalle_; }
    void setImgDetalle(TImagenPtr imgDetalle) { imgDetalle_ = std::move(imgDetalle); }
    TImagenPtr getImgPin_out() const { return imgPin_out_; }
    void setImgPin_out(TImagenPtr imgPin_out) { imgPin_out_ = std::move(imgPin_out); }
    TImagenPtr getImgUbicacion() const { return imgUbicacion_; }
    void setImgUbicacion(TImagenPtr imgUbicacion) { imgUbicacion_ = std::move(imgUbicacion); }
    TConexionDirectaPtr getConexionDirecta() const { return conexionDirecta_; }
    // The direct connection has a multiplexer code of its own; storing it leaves codMux_ here
    // untouched, so the two can differ.
    void setConexionDirecta(TConexionDirectaPtr conexionDirecta)
    {
        conexionDirecta_ = std::move(conexionDirecta);
    }
    TMultipuntasPtr getMultipuntas() const { return multipuntas_; }
    void setMultipuntas(TMultipuntasPtr multipuntas) { multipuntas_ = std::move(multipuntas); }
    // A list of TImagen.
    TListaPtr getImagenesUbicacion() const { return imagenesUbicacion_; }
    // Replaces the whole list; one must be set before pictures can be added through the getter.
    void setImagenesUbicacion(TListaPtr imagenesUbicacion)
    {
        imagenesUbicacion_ = std::move(imagenesUbicacion);
    }

private:
    int32_t id_ = 0;
    QString codMux_;
    TImagenPtr imgDetalle_;
    TImagenPtr imgPin_out_;
    TImagenPtr imgUbicacion_;
    TConexionDirectaPtr conexionDirecta_;
    TMultipuntasPtr multipuntas_;
    TListaPtr imagenesUbicacion_;
};

using TConexionPtr = std::shared_ptr<TConexion>;

} // namespace korvex
