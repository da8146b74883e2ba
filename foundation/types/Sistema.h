// A system (control unit) of the catalogue.
#pragma once

#include "foundation/types/Opcion.h"

#include <QString>
#include <cstdint>

namespace korvex {

// A record of settings on top of TOpcion's id and name. The setters store values unchecked and
// independently of each other. Only getEsSistemaFantasma() and getReferencia() derive anything:
// they work from soft_ and the two references on each call, so nothing has to be refreshed after a
// change.
class TSistema : public TOpcion {
public:
    // Sets only the id and the name; the other fields keep the defaults given at their
    // declarations until their setters run.
    TSistema(int32_t id, const QString& nombre) : TOpcion(id, nombre) {}

    // The system's own reference number.
    int32_t getReferenciaReal() const { return referencia_; }
    // Also affects the ghost test, because that compares this number with the maker-brand
    // reference.
    void setReferencia(int32_t referencia) { referencia_ = referencia; }
    // The maker-brand reference number.
    int32_t getReferenciaQuorvin() const { return referenciaQuorvin_; }
    // For a system that is not software, any difference from the own reference makes it a ghost.
    // With references 100 and 200, getReferencia() returns 200; with 100 and 100 it returns 100.
    // Set both, since 100 with this one left at 0 returns 0.
    void setReferenciaQuorvin(int32_t referenciaQuorvin) { referenciaQuorvin_ = referenciaQuorvin; }
    int32_t getIdTipoSistema() const { return idTipoSistema_; }
    void setIdTipoSistema(int32_t idTipoSistema) { idTipoSistema_ = idTipoSistema; }
    // Independent of getIdSistemaInfo(): setting the id does not raise this flag, and the flag
    // does not require an id.
    bool getInfo() const { return info_; }
    void setInfo(bool info) { info_ = info; }
    // Software system.
    bool getSoft() const { return soft_; }
    // True rules out the ghost state, so getReferencia() returns the own reference even when the
    // two references differ: 100 and 200 then give 100.
    void setSoft(bool soft) { soft_ = soft; }
    // Stored apart from getIdTipoSistema() and getTipoSistemaNuevo(); none of the three is derived
    // from another, so a caller that changes one must decide about the others.
    int32_t getTipoSistemaAListar() const { return tipoSistemaAListar_; }
    void setTipoSistemaAListar(int32_t tipoSistemaAListar) { tipoSistemaAListar_ = tipoSistemaAListar; }
    int32_t getIdInstrucciones() const { return idInstrucciones_; }
    void setIdInstrucciones(int32_t idInstrucciones) { idInstrucciones_ = idInstrucciones; }
    // True: served on the classic communication road; false: on the runtime road.
    bool getConexionVieja() const { return conexionVieja_; }
    void setConexionVieja(bool conexionVieja) { conexionVieja_ = conexionVieja; }
    bool getEsSAE() const { return SAE_; }
    void setEsSAE(bool SAE) { SAE_ = SAE; }
    int32_t getTipoSistemaNuevo() const { return tipNuevo_; }
    void setTipoSistemaNuevo(int32_t tipNuevo) { tipNuevo_ = tipNuevo; }
    int32_t getIdFabricante() const { return idFabricante_; }
    void setIdFabricante(int32_t idFabricante) { idFabricante_ = idFabricante; }
    bool getSystemScan() const { return SystemScan_; }
    void setSystemScan(bool SystemScan) { SystemScan_ = SystemScan; }
    int32_t getIdSistemaInfo() const { return idSistemaInfo_; }
    void setIdSistemaInfo(int32_t idSistemaInfo) { idSistemaInfo_ = idSistemaInfo; }
    // Separate from getOrdenarAccionesKorvex(); this class neither combines the two flags nor
    // ranks them.
    bool getOrdenarAcciones() const { return ordenarAcciones_; }
    void setOrdenarAcciones(bool ordenarAcciones) { ordenarAcciones_ = ordenarAcciones; }
    int32_t getIdAyudaVariantes() const { return idAyudaVariantes_; }
    void setIdAyudaVariantes(int32_t idAyudaVariantes) { idAyudaVariantes_ = idAyudaVariantes; }
    // A null QString until set, for which isEmpty() is true; the same holds for the other text
    // fields of this class.
    QString getMID() const { return mid_; }
    void setMID(const QString& mid) { mid_ = mid; }
    // Only a text kept in dll_; this class loads nothing from it.
    QString getDllIndividual() const { return dll_; }
    void setDllIndividual(const QString& dll) { dll_ = dll; }
    QString getSA() const { return sa_; }
    void setSA(const QString& sa) { sa_ = sa; }
    int32_t getTipoConexion() const { return tipoConexion_; }
    void setTipoConexion(int32_t tipoConexion) { tipoConexion_ = tipoConexion; }
    // A bare number, as is getTDiag(): the class records no unit and checks no range.
    int32_t getTReset() const { return tReset_; }
    void setTReset(int32_t tReset) { tReset_ = tReset; }
    int32_t getTDiag() const { return tDiag_; }
    void setTDiag(int32_t tDiag) { tDiag_ = tDiag; }
    bool getDesconexion82() const { return desconexion82_; }
    void setDesconexion82(bool desconexion82) { desconexion82_ = desconexion82; }
    bool getPulsoBajo() const { return pulsoBajo_; }
    void setPulsoBajo(bool pulsoBajo) { pulsoBajo_ = pulsoBajo; }
    int32_t getTipoHerencia() const { return tipoHerencia_; }
    void setTipoHerencia(int32_t tipoHerencia) { tipoHerencia_ = tipoHerencia; }
    // The field behind this pair is visualizacion_, without the "tipo" of the accessor names.
    int32_t getTipoVisualizacion() const { return visualizacion_; }
    void setTipoVisualizacion(int32_t visualizacion) { visualizacion_ = visualizacion; }
    int32_t getIdParrafoVarianteEdicion() const { return idParrafoVarianteEdicion_; }
    void setIdParrafoVarianteEdicion(int32_t idParrafoVarianteEdicion)
    {
        idParrafoVarianteEdicion_ = idParrafoVarianteEdicion;
    }
    QString getCadenaConexion() const { return cadenaConexion_; }
    void setCadenaConexion(const QString& cadenaConexion) { cadenaConexion_ = cadenaConexion; }
    int32_t getIdTipoSistemaAutodeteccion() const { return idTipoSistemaAutodeteccion_; }
    // Written with a small "id" after "set", unlike its getter, so callers must spell it this way.
    void setidTipoSistemaAutodeteccion(int32_t idTipoSistemaAutodeteccion)
    {
        idTipoSistemaAutodeteccion_ = idTipoSistemaAutodeteccion;
    }
    // TMotorizacion has a flag of the same name; the two are stored separately and nothing here
    // merges them.
    bool getOrdenarTDTySecciones() const { return ordenarTDTySecciones_; }
    void setOrdenarTDTySecciones(bool ordenarTDTySecciones) { ordenarTDTySecciones_ = ordenarTDTySecciones; }
    // A second action-ordering flag.
    bool getOrdenarAccionesKorvex() const { return ordenarAccionesKorvex_; }
    void setOrdenarAccionesKorvex(bool ordenarAccionesKorvex)
    {
        ordenarAccionesKorvex_ = ordenarAccionesKorvex;
    }
    // The field behind this pair is tituloDC_.
    bool getTituloVarianteEdicionDC() const { return tituloDC_; }
    void setTituloVarianteEdicionDC(bool tituloDC) { tituloDC_ = tituloDC; }

    // A ghost system is not a software system and carries a maker-brand reference of its own.
    bool getEsSistemaFantasma() const { return !soft_ && referencia_ != referenciaQuorvin_; }
    // The maker-brand reference for a ghost system, the own reference otherwise.
    int32_t getReferencia() const { return getEsSistemaFantasma() ? referenciaQuorvin_ : referencia_; }

private:
    // With both references at 0 and soft_ false, a newly built system is not a ghost and
    // getReferencia() returns 0.
    int32_t referencia_ = 0;
    int32_t referenciaQuorvin_ = 0;
    int32_t idTipoSistema_ = 0;
    bool info_ = false;
    bool soft_ = false;
    int32_t tipoSistemaAListar_ = 0;
    int32_t idInstrucciones_ = 0;
    // A new system therefore starts on the runtime road until setConexionVieja(true) is called.
    bool conexionVieja_ = false;
    bool SAE_ = false;
    int32_t tipNuevo_ = 0;
    int32_t idFabricante_ = 0;
    bool SystemScan_ = false;
    int32_t idSistemaInfo_ = 0;
    bool ordenarAcciones_ = false;
    int32_t idAyudaVariantes_ = 0;
    QString mid_;
    QString dll_;
    QString sa_;
    int32_t tipoConexion_ = 0;
    int32_t tReset_ = 0;
    int32_t tDiag_ = 0;
    bool desconexion82_ = false;
    bool pulsoBajo_ = false;
    int32_t tipoHerencia_ = 0;
    int32_t visualizacion_ = 0;
    int32_t idParrafoVarianteEdicion_ = 0;
    QString cadenaConexion_;
    int32_t idTipoSistemaAutodeteccion_ = 0;
    bool ordenarTDTySecciones_ = false;
    bool ordenarAccionesKorvex_ = false;
    bool tituloDC_ = false;
};

using TSistemaPtr = std::shared_ptr<TSistema>;

} // namespace korvex
