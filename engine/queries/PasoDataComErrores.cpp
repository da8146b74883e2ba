// Fault texts, visible codes, FMI texts, long-duration flags and the fault relations of variants.
#include "engine/queries/Unit_PasoDataComDAO.h"

#include "engine/queries/LecturaDataCom.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"
#include "foundation/settings/Unit_Configuracion.h"

namespace korvex {

namespace {

// Component type bound for FMI texts; codigoVisible also leaves its list of codes unfilled for
// this type.
constexpr int32_t kTipoFmi = 6;
// Faults of this type are searched again as kTipoSimple when their own code is not found.
constexpr int32_t kTipoMixto = 7;
// Kept as text because textoError takes the component type as text and converts it itself.
const QString kTipoSimple = QStringLiteral("1");

// The variants that narrow a fault search. The functions below take a pointer to it with three
// cases: a null pointer means no narrowing, a struct with at least one variant narrows by those
// present, and a struct with none gives an empty result without a query.
struct TVariantes {
    TVarianteDataComPtr cont, fw, edicion;
    bool alguna() const { return cont || fw || edicion; }
};

// The fault must be related to every variant given: one sub-selection per variant (firmware, content,
// edition), each bound to that variant's id.
QString restriccion(const TVariantes* v, QList<int32_t>& ids)
{
    // Each id is appended together with its placeholder, so the two stay in step. With firmware id
    // 12, no content and edition id 40, the result has two conditions and ids gains 12, 40. The
    // text goes after the fixed conditions, so these ids must be bound last.
    QString r;
    if (!v)
        return r;
    for (const TVarianteDataComPtr& x : {v->fw, v->cont, v->edicion}) {
        if (!x)
            continue;
        r += QStringLiteral(" AND TDB117.FLD01 IN (SELECT TDB164.FLD03 FROM TDB164 WHERE TDB164.FLD02 = ?)");
        ids.append(x->getId());
    }
    return r;
}

QString mensajeCodigoDesconocido()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    // Without a configuration object the message is empty, and the caller shows only the code.
    return hub ? hub->obtenerMensaje(QStringLiteral("Mensaje_CodigoErrorDesconocido")) : QString();
}

// Searches by the main code, then once by the alternative code, and finally falls back to the
// unknown-code message. The first text found is returned, and every text found is appended to
// multiplesTextos, which is never cleared here. A failure, such as a component type that is not a
// number, gives an empty text.
QString textoError(int32_t refSistema, const QString& codigoAlternativo, const QString& codigo,
                   const QString& tipoComponente, const QString& codigoMostrado, QStringList& multiplesTextos,
                   const TVariantes* variantes)
{
    try {
        if (variantes && !variantes->alguna())
            return QString();
        QList<int32_t> ids;
        const QString condicion = restriccion(variantes, ids);
        TLecturaDataCom q(
            QStringLiteral(
                "SELECT TDB117.FLD09, TDB154.FLD02 FROM TDB117 INNER JOIN TDB28 ON TDB117.FLD02 = "
                "TDB28.FLD01 "
                "INNER JOIN TDB154 ON TDB117.FLD09 = TDB154.FLD03 "
                "WHERE TDB28.FLD03 = ? AND TDB154.FLD04 = ? AND TDB117.FLD03 = ? AND TDB117.FLD08 = ?") +
            condicion + QStringLiteral(" ORDER BY TDB117.FLD01"));
        const int32_t tipo = textoAEntero32(tipoComponente);
        q.conEntero(refSistema)
            .conIdioma()
            .conTextoCifrado(codigo)
            .conEntero(tipo)
            .conEnteros(ids)
            .ejecutar();
        if (q.siguiente()) {
            // siguiente already stands on the first row, so the loop reads before it advances. The
            // first text is therefore both returned and the first one appended.
            const QString primero = q.descifrado(1);
            do
                multiplesTextos.append(q.descifrado(1));
            while (q.siguiente());
            return primero;
        }
        // An empty alternative ends the search, and this is also how the second search stops,
        // because both calls below pass an empty one. The message carries codigoMostrado and not
        // the code searched for; multiplesTextos gets nothing.
        if (codigoAlternativo.isEmpty())
            return mensajeCodigoDesconocido() + QLatin1Char(' ') + codigoMostrado;
        // The flag is cleared as soon as the mixed code is not found, before the alternative code
        // is searched and whatever that search gives.
        if (tipo == kTipoMixto) {
            if (TGestionDatosSeleccionDATA_COM* g = gestionDatosSeleccionDATA_COM())
                g->setEncontradoCodigoTipoMixto(false);
            return textoError(refSistema, QString(), codigoAlternativo, kTipoSimple, codigoMostrado,
                              multiplesTextos, variantes);
        }
        return textoError(refSistema, QString(), codigoAlternativo, tipoComponente, codigoMostrado,
                          multiplesTextos, variantes);
    } catch (...) {
        return QString();
    }
}

// Same search as textoError with the type fixed, but with no second code and no unknown-code
// message: a missing FMI gives an empty text.
QString textoFmi(int32_t refSistema, const QString& codigo, const TVariantes* variantes)
{
    try {
        if (variantes && !variantes->alguna())
            return QString();
        QList<int32_t> ids;
        const QString condicion = restriccion(variantes, ids);
        TLecturaDataCom q(
            QStringLiteral(
                "SELECT TDB117.FLD09, TDB154.FLD02 FROM TDB117 INNER JOIN TDB28 ON TDB117.FLD02 = "
                "TDB28.FLD01 "
                "INNER JOIN TDB154 ON TDB117.FLD09 = TDB154.FLD03 "
                "WHERE TDB28.FLD03 = ? AND TDB154.FLD04 = ? AND TDB117.FLD03 = ? AND TDB117.FLD08 = ?") +
            condicion + QStringLiteral(" ORDER BY TDB117.FLD01"));
        q.conEntero(refSistema)
            .conIdioma()
            .conTextoCifrado(codigo)
            .conEntero(kTipoFmi)
            .conEnteros(ids)
            .ejecutar();
        return q.siguiente() ? q.descifrado(1) : QString();
    } catch (...) {
        return QString();
    }
}

// Finds the code to show for a fault. A fault without a row gives back the code received and
// leaves multiplesCodigos untouched; a failed read gives an empty string. No text table is joined,
// so the language plays no part.
QString codigoVisible(int32_t refSistema, const QString& codigo, const QString& tipoComponente,
                      QStringList& multiplesCodigos, const TVariantes* variantes)
{
    try {
        if (variantes && !variantes->alguna())
            return QString();
        QList<int32_t> ids;
        const QString condicion = restriccion(variantes, ids);
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB117.FLD10 FROM TDB117 INNER JOIN TDB28 ON TDB117.FLD02 = TDB28.FLD01 "
                           "WHERE TDB28.FLD03 = ? AND TDB117.FLD08 = ? AND TDB117.FLD03 = ?") +
            condicion + QStringLiteral(" ORDER BY TDB117.FLD01"));
        const int32_t tipo = textoAEntero32(tipoComponente);
        // The type is bound before the code here, the reverse of the text searches, because this
        // statement has its placeholders in that order. The variant ids still come last.
        q.conEntero(refSistema).conEntero(tipo).conTextoCifrado(codigo).conEnteros(ids).ejecutar();
        if (!q.siguiente())
            return codigo;
        // Reads the current row. A visible code that is empty or only blanks is replaced by the
        // code received, and no term replacement is applied, which could alter a code.
        const auto visible = [&] {
            const QString v = q.descifrado(0, false).trimmed();
            return v.isEmpty() ? codigo : v;
        };
        // Taken before the loop, which moves the reader past the first row.
        const QString resultado = visible();
        if (tipo != kTipoFmi) {
            do
                multiplesCodigos.append(visible());
            while (q.siguiente());
        }
        return resultado;
    } catch (...) {
        return QString();
    }
}

} // namespace

QString TPasoDataComDAO::getTextoError(int32_t refSistema, const QString& codigoAlternativo,
                                       const QString& codigo, const QString& tipoComponente,
                                       const QString& codigoMostrado, QStringList& multiplesTextos)
{
    // The null pointer asks for the search without variants.
    return textoError(refSistema, codigoAlternativo, codigo, tipoComponente, codigoMostrado, multiplesTextos,
                      nullptr);
}

QString TPasoDataComDAO::getTextoErrorVariantes(int32_t refSistema, const QString& codigoAlternativo,
                                                const QString& codigo, const QString& tipoComponente,
                                                const QString& codigoMostrado, QStringList& multiplesTextos,
                                                const TVarianteDataComPtr& varianteCont,
                                                const TVarianteDataComPtr& varianteFW,
                                                const TVarianteDataComPtr& varianteEdicion)
{
    // The values fill the struct in its field order: content, firmware, edition. All three have
    // the same type, so a changed order would still compile. If all are null the result is empty
    // and not the unknown-code message.
    const TVariantes v{varianteCont, varianteFW, varianteEdicion};
    return textoError(refSistema, codigoAlternativo, codigo, tipoComponente, codigoMostrado, multiplesTextos,
                      &v);
}

QString TPasoDataComDAO::getTextoErrorFmi(int32_t refSistema, const QString& codigo)
{
    return textoFmi(refSistema, codigo, nullptr);
}

QString TPasoDataComDAO::getTextoErrorFmiVariantes(int32_t refSistema, const QString& codigo,
                                                   const TVarianteDataComPtr& varianteCont,
                                                   const TVarianteDataComPtr& varianteFW,
                                                   const TVarianteDataComPtr& varianteEdicion)
{
    const TVariantes v{varianteCont, varianteFW, varianteEdicion};
    return textoFmi(refSistema, codigo, &v);
}

QString TPasoDataComDAO::getCodigoVisible(int32_t refSistema, const QString& codigo,
                                          const QString& tipoComponente, QStringList& multiplesCodigos)
{
    return codigoVisible(refSistema, codigo, tipoComponente, multiplesCodigos, nullptr);
}

QString TPasoDataComDAO::getCodigoVisibleVariantes(int32_t refSistema, const QString& codigo,
                                                   const TVarianteDataComPtr& varianteCont,
                                                   const TVarianteDataComPtr& varianteFW,
                                                   const TVarianteDataComPtr& varianteEdicion,
                                                   const QString& tipoComponente,
                                                   QStringList& multiplesCodigos)
{
    const TVariantes v{varianteCont, varianteFW, varianteEdicion};
    return codigoVisible(refSistema, codigo, tipoComponente, multiplesCodigos, &v);
}

// idSistema is compared directly with TDB117.FLD02, the column the other searches join to
// TDB28.FLD01, while their refSistema is matched against TDB28.FLD03. The two kinds of system
// number are therefore not interchangeable.
bool TPasoDataComDAO::getLargaDuracion(int32_t idSistema, int32_t ntipoComponente, const QString& codigo)
{
    try {
        TLecturaDataCom q(
            QStringLiteral("SELECT TDB117.FLD14 FROM TDB117 WHERE TDB117.FLD02 = ? AND TDB117.FLD03 = ? "
                           "AND TDB117.FLD08 = ? ORDER BY TDB117.FLD01"));
        q.conEntero(idSistema).conTextoCifrado(codigo).conEntero(ntipoComponente).ejecutar();
        // Only the first row counts; no row or a NULL flag gives false.
        return q.siguiente() && q.booleano(0);
    } catch (...) {
        return false;
    }
}

// Tells whether each variant given has at least one related fault. With firmware and edition
// given, one row for each is enough, even if the rows name different faults; a search narrowed by
// restriccion can then still find nothing.
bool TPasoDataComDAO::existeRelacionVarianteErrorSistema(const TVarianteDataComPtr& varianteCont,
                                                         const TVarianteDataComPtr& varianteFW,
                                                         const TVarianteDataComPtr& varianteEdicion)
{
    try {
        bool alguna = false;
        for (const TVarianteDataComPtr& v : {varianteFW, varianteCont, varianteEdicion}) {
            if (!v)
                continue;
            alguna = true;
            TLecturaDataCom q(
                QStringLiteral("SELECT TDB164.FLD01 FROM TDB164 WHERE TDB164.FLD02 = ? LIMIT 1"));
            // One variant without relations decides the answer, so the remaining ones are not
            // queried.
            if (!q.conEntero(v->getId()).ejecutar().siguiente())
                return false;
        }
        // With no variants given the loop does nothing, and the answer is false.
        return alguna;
    } catch (...) {
        return false;
    }
}

} // namespace korvex
