// A stand-in for the classic communication road: records the current action, answers configured
// variants and an unrecognised-unit flag, and answers selection requests from a table of action codes.
#pragma once

#include "foundation/types/FComunicacion.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace korvex::test {

class ComunicacionFalsa : public TFComunicacion {
public:
    void setAccion(TAccionPtr accion) override
    {
        accion_ = std::move(accion);
        ++llamadasSetAccion;
    }
    TAccionPtr getAccion() const override { return accion_; }
    TVariantePtr getVarianteContenido() const override { return varianteContenido; }
    TVariantePtr getVarianteFirmware() const override { return varianteFirmware; }
    bool esECUDesconocida() const override { return ecuDesconocida; }
    QString getEtiqueta(int32_t index) override { return etiquetas.value(index); }
    int32_t getNumEtiquetas() override { return static_cast<int32_t>(etiquetas.size()); }
    int32_t peticionAccionesPresentes(const TAccionPtr& accion, TNodoPtr& nodoAccion) override
    {
        peticiones << accion->getCodigo();
        if (respuesta != 1)
            return respuesta;
        for (const TAccionPtr& hija : presentes.value(accion->getCodigo()))
            nodoAccion->addChild(std::make_shared<TNodo>(hija));
        return 1;
    }

    TVariantePtr varianteContenido;
    TVariantePtr varianteFirmware;
    bool ecuDesconocida = false;
    QStringList etiquetas;
    int32_t respuesta = 1;
    // Present sub-actions per selection-request action code.
    QMap<int32_t, QList<TAccionPtr>> presentes;
    QList<int32_t> peticiones;
    int32_t llamadasSetAccion = 0;

private:
    TAccionPtr accion_;
};

} // namespace korvex::test
