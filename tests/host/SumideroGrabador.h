// A host's event sink that records every event (DISPID, name from the event table, arguments) and may
// write values back into the by-reference arguments.
#pragma once

#include "host/com/IAXKorvex_TruckEvents.h"

#include <QStringList>

#include <functional>

namespace korvex::test {

class SumideroGrabadorHost final : public com::IDispatchLike {
public:
    com::HRESULT getIDOfName(const QString& name, int32_t* dispid) override
    {
        for (const auto& e : tablaEventosAXKorvex_Truck())
            if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
                *dispid = e.dispid;
                return com::S_OK;
            }
        return com::DISP_E_UNKNOWNNAME;
    }

    com::HRESULT invoke(int32_t dispid, com::InvokeKind, std::span<com::Variant> args, com::Variant*) override
    {
        QString fila = QString::number(dispid);
        for (const auto& e : tablaEventosAXKorvex_Truck())
            if (e.dispid == dispid)
                fila += QLatin1Char(' ') + e.name;
        QStringList a;
        for (const auto& v : args)
            a << v.describe();
        eventos << fila + QLatin1Char('(') + a.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (respuesta)
            respuesta(dispid, args);
        return com::S_OK;
    }

    QStringList eventos;
    std::function<void(int32_t, std::span<com::Variant>)> respuesta;
};

} // namespace korvex::test
