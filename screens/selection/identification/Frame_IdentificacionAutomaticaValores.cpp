// The two texts the host's Store button takes from the identification screen: the systems of the scan and
// the faults read. Both walk the whole result tree, whatever is collapsed on the screen, and write every
// text node escaped (the names come from the catalogue and from the vehicle).
#include "screens/selection/identification/Frame_IdentificacionAutomatica.h"

#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/TipoSistema.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/utils/Unit_Utils.h"
#include "host/adapter/AdaptadorActiveX.h"

#include <QLocale>

#include <cmath>

namespace korvex {

namespace {

using FilaValores = overview::TObjetoGridSimplePtr;

constexpr int32_t kIdUnidadOdometro = 36;

QString mensajeValores(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

// The object a row carries, not its text or level, tells what the row is: a type, a trade name, a
// list of candidates or a fault. A null row, or a message row without an object, fails all of
// these tests.
bool esTipo(const FilaValores& f)
{
    return f && std::dynamic_pointer_cast<TTipoSistema>(f->getObjeto()) != nullptr;
}

bool esSistema(const FilaValores& f)
{
    return f && std::dynamic_pointer_cast<TDenominacionComercial>(f->getObjeto()) != nullptr;
}

bool esCandidatos(const FilaValores& f)
{
    return f && std::dynamic_pointer_cast<TLista>(f->getObjeto()) != nullptr;
}

// The rows of the tree from the top, in order: type rows, system rows and their faults. A fault row's own
// children (the codes of a grouping fault) are not walked: its list holds them.
void recorrerValores(const FilaValores& f, std::vector<FilaValores>& r)
{
    // A parent goes in before its children, and both text builders rely on that: they open an
    // element at the parent's row and fill it from the rows that follow. f must not be null.
    r.push_back(f);
    if (std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(f->getObjeto()))
        return;
    for (const auto& h : f->objetosHijos)
        recorrerValores(h, r);
}

} // namespace

// With recortar, TUtils::escaparXML does the escaping and the loop only drops the characters XML
// does not allow. Without it the loop escapes the five reserved characters itself.
QString TFrame_IdentificacionAutomatica::textoXML(const QString& texto, bool recortar)
{
    QString r;
    const QString base = recortar ? TUtils::escaparXML(texto) : texto;
    r.reserve(base.size());
    for (const QChar c : base) {
        const char16_t u = c.unicode();
        // XML holds no control characters other than tab, line feed and carriage return.
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        // The text is already escaped at this point. Sending it through the switch would escape
        // the ampersand of each entity a second time.
        if (recortar) {
            r += c;
            continue;
        }
        switch (u) {
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        case u'"': r += QStringLiteral("&quot;"); break;
        case u'\'': r += QStringLiteral("&apos;"); break;
        default: r += c;
        }
    }
    return r;
}

// Text that is not a number, including the empty text of an unset hook, gives three dashes; a
// converted value that cannot be read or is not finite gives an empty text. Both readings use the
// default locale, so the conversion has to answer in that format too. Without a conversion
// manager, 1234.9 in a locale with a decimal point comes out as 1234: the fraction is cut, not
// rounded.
QString TFrame_IdentificacionAutomatica::textoOdometro(const QString& distancia)
{
    bool ok = false;
    QLocale().toDouble(distancia, &ok);
    if (!ok)
        return QStringLiteral("---");
    const TGestionConversionPtr g = gestionConversion();
    QString c = distancia;
    if (g)
        g->conversion(g->getUnidad(kIdUnidadOdometro), distancia, c);
    const double v = QLocale().toDouble(c, &ok);
    if (!ok || !std::isfinite(v))
        return {};
    return QString::number(static_cast<qint64>(std::trunc(v)));
}

QString TFrame_IdentificacionAutomatica::obtenerValores()
{
    const QString odometro = textoOdometro(motor_.distTotalRecorrida ? motor_.distTotalRecorrida() : QString());
    QString x = QStringLiteral("<truck_onVehicleSystemScanSaved><odometer>") + odometro +
                QStringLiteral("</odometer><systemTypes>");
    bool sistemas = false, tipo = false;
    std::vector<FilaValores> filas;
    // Only rows of level 0 start a walk. The rows below them are reached through their parents, so
    // starting from an expanded child as well would write it twice.
    for (int32_t i = 0; i < grid_->countObjetos(); ++i)
        if (const FilaValores f = grid_->getObjeto(i); f && f->nivel == 0)
            recorrerValores(f, filas);
    for (const FilaValores& f : filas) {
        // A type row closes the type before it and then opens its own; the code after the loop
        // closes the last one. With an empty grid both flags stay false and nothing is closed.
        if (esTipo(f)) {
            if (sistemas)
                x += QStringLiteral("</systems>");
            if (tipo)
                x += QStringLiteral("</systemType>");
            x += QStringLiteral("<systemType><name>") + textoXML(f->getNombre(), false) +
                 QStringLiteral("</name><systems>");
            sistemas = tipo = true;
        } else if (esSistema(f) || esCandidatos(f)) {
            x += QStringLiteral("<system><name>") + textoXML(f->getNombre(), false) + QStringLiteral("</name></system>");
        }
    }
    if (sistemas)
        x += QStringLiteral("</systems>");
    if (tipo)
        x += QStringLiteral("</systemType>");
    return x + QStringLiteral("</systemTypes></truck_onVehicleSystemScanSaved>");
}

QString TFrame_IdentificacionAutomatica::obtenerValoresSystemOverview()
{
    const TAdaptadorActiveX* a = adaptadorActiveXHost();
    const bool demo = a && a->getFlagDemo() == 1;
    const QString varios = mensajeValores("Mensaje_VariosCodError");
    const QString largaDuracion = mensajeValores("Mensaje_LargaDuracion");
    const QString noSistema = mensajeValores("Mensaje_NoSistema");
    // Read once: every fault's printed code holds it.
    const QString textoCodigo = TErrorDiagnosis_DataCom::textoMensajeCodigo();
    auto info = [&](const TErrorDiagnosis_DataCom& e) {
        QString t = textoXML(e.getTextoComponente(), true);
        if (e.getLargaDuracion())
            t += QStringLiteral(" [") + textoXML(largaDuracion, false) + QStringLiteral("]");
        return QStringLiteral("<textualInfo>") + t + QStringLiteral("</textualInfo>");
    };
    QString x = QStringLiteral("<truck_onErrorsSystemOverviewSaved><systemTypes>");
    bool errores = false, sistema = false, sistemas = false, tipo = false;
    // Closes an element only if it is open and marks it closed, so a row can ask for every level
    // without knowing which ones are open. The calls have to go from the inside out (errors,
    // system, systems, systemType) or the text would not be well formed.
    auto cerrar = [&](bool& abierto, const char* etiqueta) {
        if (abierto)
            x += QLatin1String(etiqueta);
        abierto = false;
    };
    std::vector<FilaValores> filas;
    for (int32_t i = 0; i < grid_->countObjetos(); ++i)
        if (const FilaValores f = grid_->getObjeto(i); f && f->nivel == 0)
            recorrerValores(f, filas);
    // About one fault element a row: one allocation for the whole text as a rule.
    x.reserve(static_cast<qsizetype>(filas.size()) * 192);
    // Candidate rows and plain messages match no branch and leave nothing in this text, whereas
    // obtenerValores writes candidates as systems. Faults need no check for an open list because
    // their system row comes just before them in the walk.
    for (const FilaValores& f : filas) {
        if (const auto e = std::dynamic_pointer_cast<TErrorDiagnosis_DataCom>(f->getObjeto())) {
            x += QStringLiteral("<error><id>") + QString::number(e->getNumError()) + QStringLiteral("</id>");
            // A fault that groups others is written with an empty code and a common text. Its
            // codes then follow as error elements of their own, with id, state and count left
            // empty, so a group of 3 codes gives 4 error elements.
            const TListaPtr codigos = e->getListaErroresMultiples();
            if (codigos && !codigos->vacia())
                x += QStringLiteral("<code></code><textualInfo>") + textoXML(varios, true) +
                     QStringLiteral("</textualInfo>");
            else
                x += QStringLiteral("<code>") + textoXML(e->getCodigoError(textoCodigo), true) + QStringLiteral("</code>") + info(*e);
            // In demo mode the state is -1 for every fault listed as a row, whatever its presence.
            x += QStringLiteral("<state>") + (demo ? QStringLiteral("-1") : QString::number(e->getPresencia())) +
                 QStringLiteral("</state><numberTimes>") + QString::number(e->getOcurrencia()) +
                 QStringLiteral("</numberTimes></error>");
            for (int32_t k = 0; codigos && k < codigos->numElementos(); ++k)
                if (const auto m = codigos->getElemento<TErrorDiagnosis_DataCom>(k))
                    x += QStringLiteral("<error><id></id><code>") + textoXML(m->getCodigoError(textoCodigo), true) +
                         QStringLiteral("</code>") + info(*m) +
                         QStringLiteral("<state></state><numberTimes></numberTimes></error>");
        } else if (esSistema(f)) {
            cerrar(errores, "</errors>");
            cerrar(sistema, "</system>");
            // A row named like the no-system message opens a bare system element without name,
            // count or errors. errores stays false for it, so the next row closes only the system.
            if (f->getNombre() != noSistema) {
                x += QStringLiteral("<system><name>") + textoXML(f->getNombre(), false) +
                     QStringLiteral("</name><numberOfErrors>") + textoXML(f->getValor(2), false) +
                     QStringLiteral("</numberOfErrors><errors>");
                errores = true;
            } else {
                x += QStringLiteral("<system>");
            }
            sistema = true;
        } else if (esTipo(f)) {
            cerrar(errores, "</errors>");
            cerrar(sistema, "</system>");
            cerrar(sistemas, "</systems>");
            cerrar(tipo, "</systemType>");
            x += QStringLiteral("<systemType><name>") + textoXML(f->getNombre(), false) +
                 QStringLiteral("</name><systems>");
            sistemas = tipo = true;
        }
    }
    cerrar(errores, "</errors>");
    cerrar(sistema, "</system>");
    cerrar(sistemas, "</systems>");
    cerrar(tipo, "</systemType>");
    return x + QStringLiteral("</systemTypes></truck_onErrorsSystemOverviewSaved>");
}

} // namespace korvex
