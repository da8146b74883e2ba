// An action: an entry of a system's menu of functions.
#pragma once

#include "foundation/types/Opcion.h"

namespace korvex {

// Extends an option's id and name with the values that place an action in its menu and steer its
// handling, stored without checks. Construction takes only the id and name; the remaining fields
// start at 0 or false, except the page count, and are filled afterwards through setters. The three
// diagnosis flags have no setters of their own and change together in settingDiagnosis.
class TAccion : public TOpcion {
public:
    TAccion(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    int32_t getCodigo() const { return codigo_; }
    void setCodigo(int32_t codigo) { codigo_ = codigo; }
    int32_t getIdTipoAccion() const { return idTipoAccion_; }
    void setIdTipoAccion(int32_t idTipoAccion) { idTipoAccion_ = idTipoAccion; }
    int32_t getCodAccionPadre() const { return codAccionPadre_; }
    // Kept as a plain number: the record holds no link to another action and does not check that
    // one with this code exists.
    void setCodAccionPadre(int32_t codAccionPadre) { codAccionPadre_ = codAccionPadre; }
    int32_t getIdTratamiento() const { return idTratamiento_; }
    void setIdTratamiento(int32_t idTratamiento) { idTratamiento_ = idTratamiento; }
    bool getEsPeticionASeleccion() const { return esPeticionASeleccion_; }
    void setEsPeticionASeleccion(bool esPeticionASeleccion) { esPeticionASeleccion_ = esPeticionASeleccion; }
    // -1 while the number of pages is unknown.
    int32_t getTotalPag() const { return totalPag_; }
    void setTotalPag(int32_t totalPag) { totalPag_ = totalPag; }

    bool getPresencia() const { return presencia_; }
    bool getOcurrencia() const { return ocurrencia_; }
    bool getBorrado() const { return borrado_; }
    // Overwrites all three flags, so changing one means passing the others back:
    // settingDiagnosis(getPresencia(), getOcurrencia(), true) changes borrado alone.
    void settingDiagnosis(bool presencia, bool ocurrencia, bool borrado)
    {
        presencia_ = presencia;
        ocurrencia_ = ocurrencia;
        borrado_ = borrado;
    }

    bool getModoExperto() const { return experto_; }
    void setModoExperto(bool experto) { experto_ = experto; }
    int32_t getIdSistemaAccion() const { return idSistemaAccion_; }
    void setIdSistemaAccion(int32_t idSistemaAccion) { idSistemaAccion_ = idSistemaAccion; }
    // Sort key of action trees.
    int32_t getOrden() const { return orden_; }
    void setOrden(int32_t orden) { orden_ = orden; }
    bool getModoMaestro() const { return modoMaestro_; }
    void setModoMaestro(bool modoMaestro) { modoMaestro_ = modoMaestro; }
    int32_t getIdAccionImpresionPlaca() const { return idAccionImpresionPlaca_; }
    void setIdAccionImpresionPlaca(int32_t idAccionImpresionPlaca)
    {
        idAccionImpresionPlaca_ = idAccionImpresionPlaca;
    }

private:
    int32_t codigo_ = 0;
    int32_t idTipoAccion_ = 0;
    int32_t codAccionPadre_ = 0;
    int32_t idTratamiento_ = 0;
    bool esPeticionASeleccion_ = false;
    // Starts at -1 rather than 0 so that an unknown count stays distinct from zero pages.
    int32_t totalPag_ = -1;
    bool presencia_ = false;
    bool ocurrencia_ = false;
    bool borrado_ = false;
    bool experto_ = false;
    int32_t idSistemaAccion_ = 0;
    int32_t orden_ = 0;
    bool modoMaestro_ = false;
    int32_t idAccionImpresionPlaca_ = 0;
};

using TAccionPtr = std::shared_ptr<TAccion>;

} // namespace korvex
