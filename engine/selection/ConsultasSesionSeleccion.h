// The session engine's database questions answered by the selection data facade's queries.
#pragma once

#include "engine/core/ConsultasSesionDataCom.h"

namespace korvex {

class TGestionDatosSeleccionDATA_COM;

class TConsultasSesionSeleccion : public IConsultasSesion_DATA_COM {
public:
    // `datos` is not owned: the session facade owns it and this together, and outlives both uses.
    explicit TConsultasSesionSeleccion(TGestionDatosSeleccionDATA_COM& datos) : datos_(datos) {}

    bool tieneJuegoDatos() override;
    QString obtenerValorJuegoDatos(const QString& tabla, const QString& registro) override;
    TVarianteDataComPtr obtenerVarianteByValorSistema(const QString& referencia, int32_t tipo) override;
    TVarianteDataComPtr obtenerVarianteByRangoSistema(const QString& referencia, int32_t tipo) override;
    TVarianteDataComPtr obtenerVarianteBase() override;
    // One id: that variant; two: the two-variant form; three: all three; none or more: nothing.
    std::vector<int32_t> obtenerAccionesDeVariantes(int32_t refSistema, const std::vector<int32_t>& ids) override;
    std::vector<int32_t> obtenerMedidasDeVariantes(int32_t refSistema, const std::vector<int32_t>& ids) override;
    int32_t obtenerReferenciaSistemaPadreMedidas(int32_t refSistema) override;
    void tratarMedidasRTCom(const QString& texto) override;
    TPasoPtr obtenerPaso(int32_t idAccion, int32_t codPaso) override;

private:
    TGestionDatosSeleccionDATA_COM& datos_;
};

} // namespace korvex
