// Recording stand-ins for what the communication side, the session engine and the print data read of the
// technical information: every call kept as "operation(arguments)", answered with the documents a test stores.
#pragma once

#include "reports/services/VisorDocumento.h"
#include "techinfo/data/DocumentoDAO.h"
#include "techinfo/services/InformacionTecnicaImpresion.h"

#include <QMap>
#include <QStringList>

namespace korvex::test {

class DocumentoDAOGrabador : public TDocumentoDAO {
public:
    TDocumentoPtr getComunicadoTecnicoById(int32_t idComunicado) override
    {
        llamadas << QStringLiteral("getComunicadoTecnicoById(%1)").arg(idComunicado);
        const auto it = comunicados.constFind(idComunicado);
        if (it == comunicados.constEnd())
            return nullptr;
        // A new document each time, as the reader gives one.
        return std::make_shared<TDocumento>(**it);
    }

    QMap<int32_t, TDocumentoPtr> comunicados;
    QStringList llamadas;
};

} // namespace korvex::test

namespace korvex::test {

// What the print data read of the technical-information manager: calls kept, answers from maps.
class InformacionTecnicaImpresionGrabador : public IInformacionTecnicaImpresion {
public:
    TListaPtr obtenerSeccionServiciosMotorizaciones(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                                    int32_t idIntervalo) override
    {
        llamadas << QStringLiteral("obtenerSeccionServiciosMotorizaciones(%1, %2, %3)")
                        .arg(idMotorizacionModelo).arg(idTipoServicio).arg(idIntervalo);
        return secciones.value(idIntervalo, std::make_shared<TLista>());
    }
    TListaPtr obtenerServiciosMotorizaciones(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                             int32_t idIntervalo, int32_t idSeccionServicios) override
    {
        llamadas << QStringLiteral("obtenerServiciosMotorizaciones(%1, %2, %3, %4)")
                        .arg(idMotorizacionModelo).arg(idTipoServicio).arg(idIntervalo).arg(idSeccionServicios);
        return servicios.value(idSeccionServicios, std::make_shared<TLista>());
    }
    TComponentePtr obtenerComponente(int32_t idComponente, int32_t idModelo, int32_t idFabricante) override
    {
        llamadas << QStringLiteral("obtenerComponente(%1, %2, %3)").arg(idComponente).arg(idModelo).arg(idFabricante);
        const auto c = componentes.value(idComponente);
        return c ? std::make_shared<TComponente>(*c) : nullptr;
    }
    bool tieneSeccionesComponente(int32_t idComponente) override
    {
        llamadas << QStringLiteral("tieneSeccionesComponente(%1)").arg(idComponente);
        return tiposPorComponente.contains(idComponente);
    }
    TListaPtr obtenerTiposDatosTecnicosSecciones(const QList<int32_t>& ids) override
    {
        QStringList t;
        for (int32_t id : ids)
            t << QString::number(id);
        llamadas << QStringLiteral("obtenerTiposDatosTecnicosSecciones(%1)").arg(t.join(QLatin1Char(',')));
        for (auto it = tiposPorComponente.cbegin(); it != tiposPorComponente.cend(); ++it)
            if (componentes.value(it.key()) && componentes.value(it.key())->getSecciones() == ids)
                return it.value();
        return nullptr;
    }

    QMap<int32_t, TListaPtr> secciones;          // by interval id
    QMap<int32_t, TListaPtr> servicios;          // by service-section id
    QMap<int32_t, TComponentePtr> componentes;   // by component id
    QMap<int32_t, TListaPtr> tiposPorComponente; // components with linked sections: their types
    QStringList llamadas;
};

// The technical-note screen's document viewer: hands out the pages a test stores, keeps the watermark.
class VisorFicheroXMLGrabador : public IVisor_FicheroXML {
public:
    std::vector<QByteArray> obtenerListaPaginas() override
    {
        llamadas << QStringLiteral("obtenerListaPaginas() marca=%1").arg(marcaAgua ? "true" : "false");
        return paginas;
    }
    void SetShowMarcaAgua(bool value) override
    {
        llamadas << QStringLiteral("SetShowMarcaAgua(%1)").arg(value ? "true" : "false");
        marcaAgua = value;
    }
    bool GetShowMarcaAgua() const override { return marcaAgua; }

    std::vector<QByteArray> paginas;
    bool marcaAgua = true;
    QStringList llamadas;
};

} // namespace korvex::test
