// Direct connections as the system overview shows them (for several trade names at once), the texts of
// connection instructions and the pictures of brake modulators.
#pragma once

#include "foundation/types/Conector.h"
#include "foundation/types/Imagen.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace korvex {

// One direct connection of the system overview. Owns nothing.
class TConexionDirectaSystemOverview : public TObject {
public:
    // Position of the row in the answer, from 1 (not a database id).
    int32_t getIdConexion() const { return idConexion_; }
    void setIdConexion(int32_t idConexion) { idConexion_ = idConexion; }
    TImagenPtr getImgPin_out() const { return imgPin_out_; }
    void setImgPin_out(TImagenPtr imgPin_out) { imgPin_out_ = std::move(imgPin_out); }
    TImagenPtr getImgUbicacion() const { return imgUbicacion_; }
    void setImgUbicacion(TImagenPtr imgUbicacion) { imgUbicacion_ = std::move(imgUbicacion); }
    int32_t getIdConector() const { return idConector_; }
    void setIdConector(int32_t idConector) { idConector_ = idConector; }
    QString getNombreConector() const { return nombreConector_; }
    void setNombreConector(const QString& nombreConector) { nombreConector_ = nombreConector; }
    int32_t getIdInstrucciones() const { return idInstrucciones_; }
    void setIdInstrucciones(int32_t idInstrucciones) { idInstrucciones_ = idInstrucciones; }
    QString getInstrucciones() const { return instrucciones_; }
    void setInstrucciones(const QString& instrucciones) { instrucciones_ = instrucciones; }
    TConectorPtr getConector() const { return conector_; }
    void setConector(TConectorPtr conector) { conector_ = std::move(conector); }

private:
    int32_t idConexion_ = 0;
    TImagenPtr imgPin_out_;
    TImagenPtr imgUbicacion_;
    int32_t idConector_ = 0;
    QString nombreConector_;
    int32_t idInstrucciones_ = 0;
    QString instrucciones_;
    TConectorPtr conector_;
};

using TConexionDirectaSystemOverviewPtr = std::shared_ptr<TConexionDirectaSystemOverview>;

class TConexionDirectaSystemOverviewDAO {
public:
    // The direct connections of the listed trade names (TDenominacionComercial entries) for the VCI family,
    // one per connector, location picture, pin-out picture and instructions; each with its instructions
    // and its connector (read by `conectorById`). Null when anything fails; an empty list gives null, as
    // the statement with an empty list fails.
    static TListaPtr
    getConexionesDirectasSystemOverview(const TLista& denComerciales, int32_t idFamiliaVCI,
                                        const std::function<TConectorPtr(int32_t)>& conectorById);
    // The instruction steps in step order, in the current language or of every language, joined with
    // nothing between them; on a failure the text read so far.
    static QString getInstruccionesConexion(int32_t idInstrucciones);
    // The brake-modulator picture's file name; empty when none or on failure.
    static QString getImagenModuladoresFrenos(int32_t id);
};

} // namespace korvex
