// The overview's result for the host: the rows shown in the grid as one XML text without declaration or
// whitespace. Every name, code and text is escaped, so a trade name with "&" or "<" keeps the text
// well-formed.
#include "screens/overview/frames/systemoverview/Frame_SystemOverview.h"
#include "screens/overview/frames/ApoyoOverview.h"

#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/utils/Unit_Utils.h"

namespace korvex {

namespace {

// Walks the grid from top to bottom and turns its flat rows into nested XML. The type and system
// elements are opened and closed by a helper object that lives for the whole walk, so the row
// order decides which system a fault belongs to. Fault data comes from the objects attached to the
// rows, not from the displayed texts, and rows without such an object add no error element.
QString esc(const QString& t)
{
    return TUtils::escaparXML(t);
}

// Presence -1 means unknown and gives an empty state even in demo mode. Otherwise demo mode gives
// "-1" and a normal run the number itself, so 1 stays "1".
QString estadoDe(int32_t presencia, bool demo)
{
    if (presencia == -1)
        return QString();
    return demo ? QStringLiteral("-1") : QString::number(presencia);
}

// Escapes the component text itself, so callers append the result as it is.
QString textoDataCom(const TErrorDiagnosis_DataCom& e, const QString& largaDuracion)
{
    QString t = esc(e.getTextoComponente());
    if (e.getLargaDuracion())
        t += QStringLiteral(" [") + largaDuracion + QStringLiteral("]");
    return t;
}

} // namespace

QString TFrame_SystemOverview::obtenerValores()
{
    const bool demo = apoyoOverview::modoDemo();
    const QString noSistema = apoyoOverview::mensaje("Mensaje_NoSistema");
    const QString varios = apoyoOverview::mensaje("Mensaje_VariosCodError");
    const QString larga = apoyoOverview::mensaje("Mensaje_LargaDuracion");
    apoyoOverview::TElementosAbiertos abiertos;
    QString x = QStringLiteral("<truck_onErrorsSystemOverviewSaved><systemTypes>");
    for (int32_t i = 0; i < grid_->countObjetos(); ++i) {
        const overview::TObjetoGridSimplePtr fila = grid_->getObjeto(i);
        // The first null row ends the walk; what has been written so far is still closed properly
        // below.
        if (!fila)
            break;
        if (fila->getId() == kFilaTipo) {
            x += abiertos.abrirTipo(fila->getValor(0));
        } else if (fila->getId() == kFilaSistema) {
            // A row bearing the no-system message is a placeholder and gets the empty form instead
            // of an open system.
            x += fila->getValor(0) == noSistema ? abiertos.sistemaVacio()
                                                : abiertos.abrirSistema(fila->getValor(0), fila->getValor(1));
        } else if (fila->getId() == kFilaError) {
            if (const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(fila->getObjeto())) {
                x += QStringLiteral("<error><id>") + QString::number(e->getNumError()) + QStringLiteral("</id>");
                const TListaPtr m = e->getListaErroresMultiples();
                // The general element has an empty code, as the real codes follow in elements of
                // their own.
                if (m && !m->vacia())
                    x += QStringLiteral("<code></code><textualInfo>") + esc(varios) + QStringLiteral("</textualInfo>");
                else
                    x += QStringLiteral("<code>") + esc(e->getCodigoError()) + QStringLiteral("</code><textualInfo>") +
                         textoDataCom(*e, larga) + QStringLiteral("</textualInfo>");
                x += QStringLiteral("<state>") + estadoDe(e->getPresencia(), demo) + QStringLiteral("</state><numberTimes>") +
                     QString::number(e->getOcurrencia()) + QStringLiteral("</numberTimes></error>");
                // The codes are written as siblings after the general element, so a fault with two
                // codes gives three error elements. They come from the fault's list; their own
                // grid rows have another id and match no branch, so nothing is written twice.
                for (int32_t k = 0; m && k < m->numElementos(); ++k)
                    if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(m->getElemento(k)))
                        x += QStringLiteral("<error><id></id><code>") + esc(c->getCodigoError()) +
                             QStringLiteral("</code><textualInfo>") + textoDataCom(*c, larga) +
                             QStringLiteral("</textualInfo><state></state><numberTimes></numberTimes></error>");
            } else if (const auto c = std::dynamic_pointer_cast<TErrorDiagnosis>(fila->getObjeto())) {
                x += QStringLiteral("<error><id>") + QString::number(c->getNumError()) + QStringLiteral("</id><code>") +
                     esc(c->getCodigoError()) + QStringLiteral("</code><textualInfo>") + esc(c->getText()) +
                     QStringLiteral("</textualInfo><state>") + estadoDe(c->getPresencia(), demo) +
                     QStringLiteral("</state><numberTimes>") + esc(c->getOcurrencia()) +
                     QStringLiteral("</numberTimes></error>");
            }
        }
    }
    // Closes the system and type still open from the last rows, which must happen before the
    // closing tag of systemTypes.
    x += abiertos.cerrarTodo();
    return x + QStringLiteral("</systemTypes></truck_onErrorsSystemOverviewSaved>");
}

} // namespace korvex
