// Fault and FMI texts looked up through the parent systems, the demo fault list, and the trace frame
// that records what the user sees of a runtime step.
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/entities/InfoAdicionalDataCom.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <set>

namespace korvex {

namespace {

TGestionDatosSeleccionDATA_COM& datosTextosError()
{
    // Callers get a reference that is sure to exist; without the selection data the search ends
    // here with an exception instead of a null pointer.
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    return *s;
}

// What the text queries answer for a code they do not know.
QString textoNoEncontrado(const QString& codigoError)
{
    // Must give exactly the text the queries answer for an unknown code, since the searches
    // compare the whole text: message, one blank, code. Without the configuration only the blank
    // and the code remain.
    TConfiguracion* hub = TConfiguracion::instancia();
    const QString mensaje = hub ? hub->obtenerMensaje(QStringLiteral("Mensaje_CodigoErrorDesconocido")) : QString();
    return mensaje + QLatin1Char(' ') + codigoError;
}

// The walk up the parent systems, then once from the alternative reference. `preguntar` asks for the text
// at a reference (first: the first reference of a chain); a reference met before in the same chain ends
// it as a reference without parent does.
template <class F>
QString recorrer(int32_t refSistema, int32_t refAlternativa, int32_t& refFinal, F preguntar,
                 const std::function<bool(const QString&)>& encontrado)
{
    TGestionDatosSeleccionDATA_COM& s = datosTextosError();
    // Say 30 has parent 20, 20 has none, and the alternative is 50: the order asked is 30, 20, 50,
    // then the parents of 50, stopping at the first text found. refFinal ends at the reference
    // that answered, or at the last one asked.
    refFinal = refSistema;
    bool alternativaProbada = false;
    bool primero = true;
    std::set<int32_t> vistas;
    for (;;) {
        vistas.insert(refFinal);
        const QString texto = preguntar(refFinal, primero);
        primero = false;
        if (encontrado(texto))
            return texto;
        // Parent 0 means none. If 20 named 30 as its parent again, the chain would end at 20 here;
        // without vistas the loop could go round for ever.
        const int32_t padre = s.obtenerReferenciaSistemaPadre(refFinal);
        if (padre != 0 && !vistas.count(padre)) {
            refFinal = padre;
            continue;
        }
        // Gives up once the alternative's chain has run out, or when the first chain ended at the
        // alternative itself. The caller then gets the last answer, which is one that encontrado
        // refused.
        if (alternativaProbada || refFinal == refAlternativa)
            return texto;
        refFinal = refAlternativa;
        alternativaProbada = true;
        // The alternative's own chain is walked whole, whatever the first chain met.
        vistas.clear();
        // The alternative counts as the first of its own chain, so a search by variants uses them
        // for it too.
        primero = true;
    }
}

QString nombreConUnidad(const TMedidaDataCom& m)
{
    QString t = m.getNombre();
    const QString unidad = m.getUnidad() ? m.getUnidad()->getNombre() : QString();
    if (!unidad.isEmpty())
        t += QStringLiteral(" (") + unidad + QLatin1Char(')');
    return t;
}

QString medidasTrama(const TListaPtr& lista)
{
    // Each item ends with the separator, the last one too, as in "Speed (km/h)|#|Gear|#|". A null
    // list gives an empty text.
    QString t;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
        if (const TMedidaDataComPtr m = lista->getElemento<TMedidaDataCom>(i))
            t += nombreConUnidad(*m) + QStringLiteral("|#|");
    return t;
}

// Lines joined each with CR LF, CR LF made LF, blanks around removed.
QString lineas(const QStringList& l)
{
    QString t;
    for (const QString& s : l)
        t += s + QStringLiteral("\r\n");
    // Replacing after the joining also catches a CR LF inside a line. The lines A and B give A,
    // LF, B, because the trim takes the last line end away.
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
}

void infoErroresTextosError(const QString& nombre, const QString& valor, int32_t id)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirInfoErroresDiagnosis(nombre, valor, id);
}

} // namespace

void TGestionDATA_COM::buscarTextoError(int32_t refSistema, int32_t refAlternativa, const QString& codigoAlternativo,
                                        const QString& codigoError, const QString& tipoComponente)
{
    const QString noEncontrado = textoNoEncontrado(codigoError);
    // A code found nowhere leaves the unknown-code message in textError, so a caller cannot tell a
    // failed search by an empty text.
    textError = recorrer(
        refSistema, refAlternativa, refFinal,
        [&](int32_t ref, bool) {
            return datosTextosError().obtenerTextoError(ref, codigoAlternativo, codigoError, tipoComponente, multiplesTextos);
        },
        [&](const QString& t) { return t != noEncontrado; });
}

void TGestionDATA_COM::buscarTextoErrorFMI(int32_t refSistema, int32_t refAlternativa, const QString& codigoError)
{
    // Here an empty text means not found. refFinal is shared with the fault text searches, so the
    // reference they ended at must be used before this call overwrites it.
    textFMI = recorrer(
        refSistema, refAlternativa, refFinal,
        [&](int32_t ref, bool) { return datosTextosError().obtenerTextoErrorFmi(ref, codigoError); },
        [](const QString& t) { return !t.isEmpty(); });
}

void TGestionDATA_COM::buscarTextoErrorVariantes(int32_t refSistema, int32_t refAlternativa,
                                                 const QString& codigoAlternativo, const QString& codigoError,
                                                 const TVarianteDataComPtr& varianteCont,
                                                 const TVarianteDataComPtr& varianteFWDada,
                                                 const TVarianteDataComPtr& varianteEdicionDada,
                                                 const QString& tipoComponente)
{
    const QString noEncontrado = textoNoEncontrado(codigoError);
    textError = recorrer(
        refSistema, refAlternativa, refFinal,
        [&](int32_t ref, bool primero) {
            // The variants count only for the first reference of a chain; its parents are asked
            // without them.
            return primero ? datosTextosError().obtenerTextoErrorVariantes(ref, codigoAlternativo, codigoError, varianteCont,
                                                                varianteFWDada, varianteEdicionDada, tipoComponente,
                                                                multiplesTextos)
                           : datosTextosError().obtenerTextoError(ref, codigoAlternativo, codigoError, tipoComponente,
                                                       multiplesTextos);
        },
        [&](const QString& t) { return t != noEncontrado; });
}

TListaPtr TGestionDATA_COM::obtenerErroresDemo()
{
    listaErrores = datosTextosError().obtenerErroresModoDemo(datosTextosError().idSistema);
    // Callers get an empty list instead of null, and the loop below needs no check.
    if (!listaErrores)
        listaErrores = std::make_shared<TLista>();
    infoErroresTextosError(QStringLiteral("Número de Errores --> "), QString::number(listaErrores->numElementos()), 1);
    for (int32_t i = 0; i < listaErrores->numElementos(); ++i) {
        const TErrorDiagnosis_DataComPtr e = listaErrores->getElemento<TErrorDiagnosis_DataCom>(i);
        if (!e)
            continue;
        infoErroresTextosError(QStringLiteral("Descripción del Error --> "),
                    QStringLiteral("Código Error: ") + e->getCodComponente() + QStringLiteral("; Presencia: ") +
                        QString::number(e->getPresencia()) + QStringLiteral("; Ocurrencia: ") +
                        QString::number(e->getOcurrencia()) + QStringLiteral("; Fmi:") + e->getCodFMI(),
                    2);
        const TListaPtr info = e->getInfoAdicional();
        if (info && !info->vacia()) {
            // With the diagnosis interface an item can read "Speed: 80 km/h; "; without it the
            // item's own value is taken and the unit stays empty.
            QString texto;
            for (int32_t k = 0; k < info->numElementos(); ++k)
                if (const auto item = info->getElemento<TInfoAdicionalDataCom>(k))
                    texto += item->getNombre() + QStringLiteral(": ") +
                             (diagnosis ? diagnosis->getValorInfoAdicional(item) : item->getValue()) +
                             QLatin1Char(' ') + (diagnosis ? diagnosis->getUnidadInfoAdicional(item) : QString()) +
                             QStringLiteral("; ");
            infoErroresTextosError(QStringLiteral("Información adicional al Error --> "), texto, 3);
        }
    }
    // Set for an empty list as well: 1 says that the list is ready, not that it holds faults.
    erroresDisponibles = 1;
    return listaErrores;
}

void TGestionDATA_COM::escribirTramaPaso(const TPasoPtr& paso)
{
    if (!paso || paso->getIdRepresentacion() == 2 || paso->getIdRepresentacion() == 10)
        return;
    QString trama;
    // A table titled T with columns A and B, a row X in V and a row Y without unit, and no
    // measurements, gives "T|2|A|B|1|2|X|V|Y| |13|1". The blank keeps Y's unit field in place.
    if (paso->getIdRepresentacion() == 13) {
        const TListaPtr medidas = paso->getMedidasPasoTabla();
        const bool conMedidas = medidas && !medidas->vacia();
        const TColeccionPtr indep = paso->getColeccionIndependiente();
        const TColeccionPtr dep = paso->getColeccionDependiente();
        const TListaPtr columnas = indep ? indep->getElementosColeccion() : nullptr;
        const TListaPtr filas = dep ? dep->getElementosColeccion() : nullptr;
        // A copy is edited, because replace changes the string it is called on.
        trama += QString(paso->getTituloTabla()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed() +
                 QLatin1Char('|');
        trama += QString::number(columnas ? columnas->numElementos() : 0) + QLatin1Char('|');
        for (int32_t i = 0; columnas && i < columnas->numElementos(); ++i)
            if (const auto e = columnas->getElemento<TElementoColeccion>(i))
                trama += e->getNombre() + QLatin1Char('|');
        bool unidades = false;
        // The units mark stands before the rows in the frame, so the rows are looked through
        // first. One row with a unit is enough to give each row a unit field.
        for (int32_t i = 0; filas && i < filas->numElementos(); ++i)
            if (const auto e = filas->getElemento<TElementoColeccion>(i))
                unidades = unidades || !e->getUnidad().isEmpty();
        trama += QLatin1String(unidades ? "1|" : "0|");
        trama += QString::number(filas ? filas->numElementos() : 0) + QLatin1Char('|');
        for (int32_t i = 0; filas && i < filas->numElementos(); ++i)
            if (const auto e = filas->getElemento<TElementoColeccion>(i)) {
                trama += e->getNombre() + QLatin1Char('|');
                if (unidades)
                    trama += (e->getUnidad().isEmpty() ? QStringLiteral(" ") : e->getUnidad()) + QLatin1Char('|');
            }
        if (conMedidas)
            trama += medidasTrama(medidas);
        trama += QLatin1String(conMedidas ? "14|1" : "13|1");
    } else {
        const TEtiquetaDesarrolloPtr etiqueta = paso->getEtiquetaDesarrollo();
        const bool info = etiqueta && etiqueta->getNumeroSegInfo() > 0;
        const TListaPtr medidas = paso->getMedidasPaso();
        const bool conMedidas = medidas && !medidas->vacia();
        if (info)
            trama += lineas(etiqueta->getTextoEtiquetas()) + QLatin1Char('|');
        trama += medidasTrama(medidas);
        // The number is 5 for texts with measurements, 2 for texts alone, 4 for measurements alone
        // and 0 for neither; a step with neither gives just "0|1".
        trama += QString::number(info ? (conMedidas ? 5 : 2) : (conMedidas ? 4 : 0)) + QStringLiteral("|1");
    }
    if (const TGestionLogPtr log = gestionLog())
        log->escribirTramaA(trama.toLatin1(), 5);
}

} // namespace korvex
