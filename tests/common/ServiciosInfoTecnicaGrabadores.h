// Recording stand-ins for what the communication side, the session engine and the print data read of the
// technical information: every call kept as "operation(arguments)", answered with the documents a test stores.
#pragma once

#include "reports/services/VisorDocumento.h"
#include "techinfo/data/DocumentoDAO.h"
#include "techinfo/services/ExistenciaInformacionTecnica.h"
#include "techinfo/services/InformacionTecnicaImpresion.h"

#include <QMap>
#include <QStringList>

namespace korvex::test {

// The call is recorded before the lookup, so a test sees requests for unknown ids as well as those
// that found a document.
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

    // Documents by id. The stored pointers must not be null, since a hit is copied by
    // dereferencing them; leave an id out to have it answered with null.
    QMap<int32_t, TDocumentoPtr> comunicados;
    QStringList llamadas;
};

} // namespace korvex::test

namespace korvex::test {

// What the print data read of the technical-information manager: calls kept, answers from maps.
class InformacionTecnicaImpresionGrabador : public IInformacionTecnicaImpresion {
public:
    // Only idIntervalo selects the answer; the other two arguments show up in llamadas and nowhere
    // else.
    TListaPtr obtenerSeccionServiciosMotorizaciones(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                                    int32_t idIntervalo) override
    {
        llamadas << QStringLiteral("obtenerSeccionServiciosMotorizaciones(%1, %2, %3)")
                        .arg(idMotorizacionModelo).arg(idTipoServicio).arg(idIntervalo);
        // An interval with nothing stored gives a new empty list, not null. A stored list is
        // handed out itself, not as a copy, so changes made by the caller stay visible in later
        // answers.
        return secciones.value(idIntervalo, std::make_shared<TLista>());
    }
    TListaPtr obtenerServiciosMotorizaciones(int32_t idMotorizacionModelo, int32_t idTipoServicio,
                                             int32_t idIntervalo, int32_t idSeccionServicios) override
    {
        llamadas << QStringLiteral("obtenerServiciosMotorizaciones(%1, %2, %3, %4)")
                        .arg(idMotorizacionModelo).arg(idTipoServicio).arg(idIntervalo).arg(idSeccionServicios);
        // Chosen by the service section alone, with the same empty-list answer for an unknown id
        // as the section lookup above.
        return servicios.value(idSeccionServicios, std::make_shared<TLista>());
    }
    TComponentePtr obtenerComponente(int32_t idComponente, int32_t idModelo, int32_t idFabricante) override
    {
        llamadas << QStringLiteral("obtenerComponente(%1, %2, %3)").arg(idComponente).arg(idModelo).arg(idFabricante);
        // value() gives a null pointer for an unknown id, so a missing component and one stored as
        // null are both answered with null. A hit is returned as a new TComponente, which keeps
        // the caller from replacing the stored one's own fields.
        const auto c = componentes.value(idComponente);
        return c ? std::make_shared<TComponente>(*c) : nullptr;
    }
    bool tieneSeccionesComponente(int32_t idComponente) override
    {
        llamadas << QStringLiteral("tieneSeccionesComponente(%1)").arg(idComponente);
        // The key alone counts: a component entered with a null list still reports that it has
        // sections.
        return tiposPorComponente.contains(idComponente);
    }
    // The caller passes section ids, not a component id, so the answer is found backwards: through
    // the component whose own section ids equal the ones asked for.
    TListaPtr obtenerTiposDatosTecnicosSecciones(const QList<int32_t>& ids) override
    {
        QStringList t;
        for (int32_t id : ids)
            t << QString::number(id);
        // The ids are joined without spaces, so 4 and 7 are recorded as
        // "obtenerTiposDatosTecnicosSecciones(4,7)".
        llamadas << QStringLiteral("obtenerTiposDatosTecnicosSecciones(%1)").arg(t.join(QLatin1Char(',')));
        // A component must be in both maps to match, and its sections must be equal in order as
        // well as content: 4, 7 does not match 7, 4. QMap iterates by ascending key, so of two
        // components with equal sections the lower id answers.
        for (auto it = tiposPorComponente.cbegin(); it != tiposPorComponente.cend(); ++it)
            if (componentes.value(it.key()) && componentes.value(it.key())->getSecciones() == ids)
                return it.value();
        // No match gives null, unlike the two service lookups, which give an empty list.
        return nullptr;
    }

    QMap<int32_t, TListaPtr> secciones;          // by interval id
    QMap<int32_t, TListaPtr> servicios;          // by service-section id
    QMap<int32_t, TComponentePtr> componentes;   // by component id
    // Its keys decide tieneSeccionesComponente; for its lists to be found by section ids, the same
    // component must also be in componentes.
    QMap<int32_t, TListaPtr> tiposPorComponente; // components with linked sections: their types
    QStringList llamadas;
};

// The technical-note screen's document viewer: hands out the pages a test stores, keeps the watermark.
class VisorFicheroXMLGrabador : public IVisor_FicheroXML {
public:
    std::vector<QByteArray> obtenerListaPaginas() override
    {
        // The entry carries the watermark setting at the moment of the fetch, so a test can tell
        // whether SetShowMarcaAgua came before it. The pages themselves are the same either way.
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
    // Starts as true, so a fetch with no earlier SetShowMarcaAgua is recorded with marca=true.
    bool marcaAgua = true;
    QStringList llamadas;
};

} // namespace korvex::test

namespace korvex::test {

// The existence checks of the technical information: every call kept as "operation(arguments)"; the
// answer is true for the operations named in `existen`, the troubleshooting kind from `tipoTroubleShooting`.
class ExistenciaInformacionTecnicaGrabador : public IExistenciaInformacionTecnica {
public:
    // Both overloads of an operation share one name, so a single entry in existen turns both on;
    // the number of recorded arguments tells which was called.
    bool existenDatosTecnicos(const TDenominacionComercialPtr& d) override { return den("existenDatosTecnicos", d); }
    bool existenDatosTecnicos(int32_t s, int32_t m, int32_t f) override { return tres("existenDatosTecnicos", s, m, f); }
    bool existenEsquemasElectricos(const TDenominacionComercialPtr& d) override
    {
        return den("existenEsquemasElectricos", d);
    }
    bool existenEsquemasElectricos(int32_t s, int32_t m, int32_t f) override
    {
        return tres("existenEsquemasElectricos", s, m, f);
    }
    bool existenComponentes(const TDenominacionComercialPtr& d) override { return den("existenComponentes", d); }
    bool existenComponentes(int32_t s, int32_t m, int32_t f) override { return tres("existenComponentes", s, m, f); }
    bool existenComunicadosTecnicosSistema(int32_t id) override { return uno("existenComunicadosTecnicosSistema", id); }
    bool existeErroresDiagnosis(const TDenominacionComercialPtr& d) override { return den("existeErroresDiagnosis", d); }
    bool existeErroresDiagnosis(int32_t id) override { return uno("existeErroresDiagnosis", id); }
    bool existeSintomatologiaSistema(int32_t m, int32_t s) override
    {
        // Calls anotar() directly because the helpers cover one or three ids, not two.
        return anotar(QStringLiteral("existeSintomatologiaSistema(%1, %2)").arg(m).arg(s), "existeSintomatologiaSistema");
    }
    bool existenDatosTecnicosMotorizaciones(int32_t id) override { return uno("existenDatosTecnicosMotorizaciones", id); }
    bool existenTipoServiciosMotorizaciones(int32_t id) override { return uno("existenTipoServiciosMotorizaciones", id); }
    bool existenComunicadosTecnicosKorvex(int32_t ma, int32_t fa, int32_t mo) override
    {
        return tres("existenComunicadosTecnicosKorvex", ma, fa, mo);
    }
    bool existeSintomatologiaModelo(int32_t id) override { return uno("existeSintomatologiaModelo", id); }
    int32_t existeTroubleShooting(int32_t s, int32_t n, const QString& t, int32_t m) override
    {
        llamadas << QStringLiteral("existeTroubleShooting(%1, %2, %3, %4)").arg(s).arg(n).arg(t).arg(m);
        return tipoTroubleShooting;
    }

    // Bare operation names, without parentheses or arguments; the match is exact and
    // case-sensitive.
    QStringList existen;
    int32_t tipoTroubleShooting = 0;
    QStringList llamadas;

private:
    // Records the full call but decides by op alone. With "existenComponentes" in existen,
    // existenComponentes(1, 2, 3) is kept with its arguments and answered true, as it would be for
    // other ids.
    bool anotar(const QString& llamada, const char* op)
    {
        llamadas << llamada;
        return existen.contains(QLatin1String(op));
    }
    bool den(const char* op, const TDenominacionComercialPtr& d)
    {
        // A null trade name is recorded as "none" and does not change the answer, which still
        // depends on existen.
        return anotar(QStringLiteral("%1(%2)").arg(QLatin1String(op), d ? QString::number(d->getId()) : QStringLiteral("none")), op);
    }
    bool uno(const char* op, int32_t a) { return anotar(QStringLiteral("%1(%2)").arg(QLatin1String(op)).arg(a), op); }
    bool tres(const char* op, int32_t a, int32_t b, int32_t c)
    {
        return anotar(QStringLiteral("%1(%2, %3, %4)").arg(QLatin1String(op)).arg(a).arg(b).arg(c), op);
    }
};

} // namespace korvex::test

#include "techinfo/services/GestionAyuda.h"
#include "techinfo/services/InformacionTecnicaErrores.h"

namespace korvex::test {

// The fault-code reads of the technical information: every call kept as "operation(arguments)", answers
// from what a test stores.
class InformacionTecnicaErroresGrabador : public IInformacionTecnicaErrores {
public:
    TListaPtr obtenerComponentes(int32_t s, int32_t n, const QString& t, const QString& f, int32_t m, int32_t fa,
                                 int32_t vc, int32_t vf, int32_t ve) override
    {
        // arg(t, f) fills %3 and %4 in one pass, so a percent sequence inside t cannot be taken
        // for the place of f.
        llamadas << QStringLiteral("obtenerComponentes(%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                        .arg(s).arg(n).arg(t, f).arg(m).arg(fa).arg(vc).arg(vf).arg(ve);
        return componentes;
    }
    TListaPtr obtenerComponentesPrincipales(int32_t s, int32_t m, int32_t f) override
    {
        llamadas << QStringLiteral("obtenerComponentesPrincipales(%1, %2, %3)").arg(s).arg(m).arg(f);
        return principales;
    }
    TComponentePtr obtenerComponente(int32_t id, int32_t m, int32_t f) override
    {
        llamadas << QStringLiteral("obtenerComponente(%1, %2, %3)").arg(id).arg(m).arg(f);
        // Searches componentes, not principales, and a null list simply finds nothing. Entries
        // that are not a TComponente are skipped, and the first with the id wins. The stored
        // object itself is returned, not a copy.
        for (int32_t i = 0; componentes && i < componentes->numElementos(); ++i)
            if (auto c = std::dynamic_pointer_cast<TComponente>(componentes->getElemento(i)); c && c->getId() == id)
                return c;
        return nullptr;
    }
    TDocumentoPtr obtenerAyudaDiagnosisManualKorvex(int32_t idDen) override
    {
        llamadas << QStringLiteral("obtenerAyudaDiagnosisManualKorvex(%1)").arg(idDen);
        return documento;
    }
    TListaPtr obtenerErroresDiagnosis(int32_t idDen, const QString& cod, const QString& fmi, int32_t n) override
    {
        llamadas << QStringLiteral("obtenerErroresDiagnosis(%1, %2, %3, %4)").arg(idDen).arg(cod, fmi).arg(n);
        return errores;
    }
    int32_t obtenerIdSintomatologiaError(int32_t s, const QString& c) override
    {
        llamadas << QStringLiteral("obtenerIdSintomatologiaError(%1, %2)").arg(s).arg(c);
        return idSintomatologia;
    }
    TListaPtr obtenerPasosSintomatologia(int32_t id, int32_t m, bool aviso) override
    {
        llamadas << QStringLiteral("obtenerPasosSintomatologia(%1, %2, %3)").arg(id).arg(m).arg(aviso ? "true" : "false");
        return pasos;
    }

    // These lists stay null until a test sets them, so an unset answer is null and not an empty
    // list.
    TListaPtr componentes, principales, errores, pasos;
    TDocumentoPtr documento;
    int32_t idSintomatologia = 0;
    QStringList llamadas;
};

// The help service: the fault helps a test stores, every fault call kept.
class GestionAyudaGrabador : public IGestionAyuda {
public:
    // This and the other lookups not tied to a fault code give fixed answers and leave no entry in
    // llamadas.
    TAyudaPtr obtenerAyudaAccion() override { return nullptr; }
    bool existeAyudaAccion() override { return false; }
    TListaPtr obtenerImagenesAccion() override { return nullptr; }
    TAyudaPtr obtenerAyuda(int32_t, int32_t) override { return nullptr; }
    TListaPtr obtenerImagenesAyuda(int32_t) override { return nullptr; }
    TAyudaPtr obtenerAyudaTexto(int32_t) override { return nullptr; }
    TAyudaPtr obtenerAyudaSistema(int32_t) override { return nullptr; }
    TAyudaPtr obtenerAyudaError(int32_t s, int32_t t, const QString& c, const QString& f, int32_t a, int32_t b,
                                int32_t v) override
    {
        llamadas << QStringLiteral("obtenerAyudaError(%1, %2, %3, %4, %5, %6, %7)")
                        .arg(s).arg(t).arg(c, f).arg(a).arg(b).arg(v);
        // The same help is returned whatever the arguments, even for a code that is not in
        // codigosConAyuda.
        return ayuda;
    }
    bool existeAyudaError(int32_t t, const QString& c, const QString& f, int32_t a, int32_t b, int32_t v) override
    {
        llamadas << QStringLiteral("existeAyudaError(%1, %2, %3, %4, %5, %6)").arg(t).arg(c, f).arg(a).arg(b).arg(v);
        // Only the code c decides; the other arguments are recorded but do not affect the answer.
        return codigosConAyuda.contains(c);
    }
    bool existeAyudaErrorSistema(int32_t, int32_t, int32_t, const QString&, const QString&, int32_t, int32_t,
                                 int32_t) override
    {
        // Fixed and unrecorded: adding a code to codigosConAyuda has no effect here.
        return false;
    }

    TAyudaPtr ayuda;
    // Independent of ayuda: a test that needs a help both reported and delivered has to set the
    // two of them.
    QStringList codigosConAyuda;
    QStringList llamadas;
};

} // namespace korvex::test
