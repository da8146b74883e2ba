// Systems found present on the vehicle by a scan of its data buses.
#pragma once

#include "foundation/types/Sistema.h"

namespace korvex {

// A system found present on the vehicle, with its fault count.
class TSistemaPresente : public TSistema {
public:
    TSistemaPresente(int32_t id, const QString& nombre) : TSistema(id, nombre) {}

    // -1 while no count is known.
    int32_t getNErrores() const { return nErrores_; }
    void setNErrores(int32_t nErrores) { nErrores_ = nErrores; }
    bool getConsultado() const { return consultado_; }
    void setConsultado(bool consultado) { consultado_ = consultado; }

private:
    int32_t nErrores_ = -1;
    bool consultado_ = false;
};

using TSistemaPresentePtr = std::shared_ptr<TSistemaPresente>;

// A present North-American system reported by a J1708 or J1939 scan.
class TSistemaAmericano : public TSistemaPresente {
public:
    TSistemaAmericano(int32_t id, const QString& nombre) : TSistemaPresente(id, nombre) {}

    QString getAcronimo() const { return acronimo_; }
    void setAcronimo(const QString& acronimo) { acronimo_ = acronimo; }
    QString getFabricante() const { return fabricante_; }
    void setFabricante(const QString& fabricante) { fabricante_ = fabricante; }
    // -1 when the system has no protocol.
    int32_t getIdProtocolo() const { return idProtocolo_; }
    void setIdProtocolo(int32_t idProtocolo) { idProtocolo_ = idProtocolo; }
    QString getProtocolo() const { return protocolo_; }
    void setProtocolo(const QString& protocolo) { protocolo_ = protocolo; }
    // The system's own maker-brand reference while referenciaQuorvin holds its system-scan counterpart's.
    int32_t getRefTemp() const { return refTemp_; }
    void setRefTemp(int32_t refTemp) { refTemp_ = refTemp; }
    int32_t getAgrupacion() const { return agrupacion_; }
    void setAgrupacion(int32_t agrupacion) { agrupacion_ = agrupacion; }
    QString getModeloSistema() const { return modeloSistema_; }
    void setModeloSistema(const QString& modeloSistema) { modeloSistema_ = modeloSistema; }

private:
    QString acronimo_;
    QString fabricante_;
    int32_t idProtocolo_ = 0;
    QString protocolo_;
    int32_t refTemp_ = -1;
    int32_t agrupacion_ = 0;
    QString modeloSistema_;
};

using TSistemaAmericanoPtr = std::shared_ptr<TSistemaAmericano>;

} // namespace korvex
