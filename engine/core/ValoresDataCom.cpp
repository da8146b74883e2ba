// The runtime's value texts turned into what the screens show: measurement values with their states and
// exceptions, system-display areas, collection values and table cells, the demo values, and one trace
// record per reading. The readers only read the slots the runtime has written; they never wait.
#include "engine/core/Unit_GestionDATA_COM.h"
#include "engine/core/InterpretacionValorDataCom.h"

#include "engine/entities/MedidaDataCom.h"
#include "engine/entities/SystemDisplay.h"
#include "engine/queries/LecturaDataCom.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"

#include <cmath>
#include <random>

namespace korvex {

namespace {

// The log is fetched at each call, and with none available the record is dropped. The text is
// written as Latin-1, so characters outside that set do not survive.
void trazaMedidaValores(const QString& texto)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirMedida(texto.toLatin1());
}

bool esEntero(const QString& texto, int32_t& valor)
{
    return esEntero32(texto, valor);
}

// The wide numeric test: an integer, or a decimal number with "." or else "," as its decimal point.
// The text handed to the interval test is the one with "." (the interval texts' own decimal point).
bool esNumericoAmplio(const QString& v, QString& comparable)
{
    // Tests run from strict to lenient. On failure `comparable` is left untouched, which is why
    // callers fill it with the raw text beforehand.
    int32_t entero = 0;
    bool ok = false;
    if (esEntero(v, entero)) {
        comparable = v.trimmed();
        return true;
    }
    const double d = v.trimmed().toDouble(&ok);
    if (ok && std::isfinite(d)) {
        comparable = v;
        return true;
    }
    // A comma is only ever a decimal point, never a thousands separator: "3,5" becomes "3.5" and
    // "1,234" is read as 1.234, while "1,234.5" turns into "1.234.5" and is not a number.
    QString conPunto = v;
    conPunto.replace(QLatin1Char(','), QLatin1Char('.'));
    const double e = conPunto.trimmed().toDouble(&ok);
    if (ok && std::isfinite(e)) {
        comparable = conPunto;
        return true;
    }
    return false;
}

std::mt19937& generador()
{
    // Seeded once, at the first draw, then kept, so successive draws continue one sequence instead
    // of restarting it.
    static std::mt19937 g{std::random_device{}()};
    return g;
}

// A whole number from the truncated lower bound (included) to the truncated upper bound (excluded),
// bounds in either order; equal bounds give the bound.
int64_t aleatorioEnRango(double a, double b)
{
    // Truncation is towards zero: bounds 20.9 and 10.2 give 10 and 20, so the draw is 10 to 19.
    // Bounds -0.5 and 0.9 both become 0, and 0 is returned without a draw.
    const auto bajo = static_cast<int64_t>(std::trunc(std::min(a, b)));
    const auto alto = static_cast<int64_t>(std::trunc(std::max(a, b)));
    if (alto <= bajo)
        return bajo;
    // The distribution includes both of its ends, hence `alto - 1`; the test above guarantees that
    // this is not below `bajo`.
    return std::uniform_int_distribution<int64_t>(bajo, alto - 1)(generador());
}

// Copies the list's pointers into a vector; a null list gives an empty one. Null elements are
// kept, so a position here equals the position in the list, which the readers use as the slot
// number. Callers must therefore test each element.
template <class T> std::vector<std::shared_ptr<T>> elementosValores(const TListaPtr& lista)
{
    std::vector<std::shared_ptr<T>> r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
        r.push_back(lista->getElemento<T>(i));
    return r;
}

// The exceptions of a measurement applied to a value; true when one applied (its text shown).
bool aplicarExcepciones(TMedidaDataCom& m, const QString& v, bool numerico, const QString& comparable,
                        QString& traza)
{
    // Cleared before the search so that an exception from an earlier reading does not remain
    // marked when none applies now.
    m.setValorEsExcepcion(false);
    for (const auto& e : elementosValores<TExcepcionDataCom>(m.getExcepciones())) {
        if (!e)
            continue;
        // A number is tested against the exception's interval, other text must equal its code
        // exactly. The first exception that applies ends the search, so list order decides between
        // overlapping intervals.
        const bool aplica = numerico ? TGestionDATA_COM::valorEnIntervalo(e->getIntervalo(), comparable)
                                     : e->getCodExcepcion() == v;
        if (aplica) {
            m.setValor(e->getTextoExcepcion());
            m.setValorEsExcepcion(true);
            traza = QStringLiteral("ID@") + textoTrazaValor(v) + QLatin1Char(':') + e->getTextoExcepcion();
            return true;
        }
    }
    return false;
}

} // namespace

// Escapes the characters that structure a trace record, plus control characters, as "%" and two
// hexadecimal digits: "a|b" becomes "a%7Cb" and a line feed "%0A". "%" is escaped too ("50%" gives
// "50%25"), so an escape cannot be confused with text that already looked like one.
QString textoTrazaValor(const QString& v)
{
    QString r;
    r.reserve(v.size());
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        if (u == u'%' || u == u'|' || u == u'@' || u < 0x20 || u == 0x7F)
            r += QStringLiteral("%%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            r += c;
    }
    return r;
}

// The real value of one measurement; the integer-only test when `amplio` is false. The trace text.
QString interpretarValorMedida(TMedidaDataCom& m, const QString& v, bool amplio)
{
    const QString vt = textoTrazaValor(v);
    QString traza = vt;
    int32_t entero = 0;
    const bool esInt = esEntero(v, entero);
    if (m.getEsEstado()) {
        // The runtime's text itself unless a state applies: never the state of an earlier reading.
        m.setValor(v);
        m.setCodigoEstadoActual(esInt ? entero : 0);
        const auto estados = elementosValores<TEstadoDataCom>(m.getEstados());
        int32_t defecto = 0;
        // The default state is only a fallback for whole-number readings, set before the intervals
        // are tried so that a match can replace it. With default "0" and a reading of 7 that no
        // interval holds, the text and code of state 0 are shown while the trace keeps "7".
        if (esInt && esEntero(m.getCodigoDefecto(), defecto))
            for (const auto& e : estados)
                if (e && e->getCodEstado() == defecto) {
                    m.setValor(e->getTextoEstado());
                    m.setCodigoEstadoActual(defecto);
                }
        // A decimal with "," is matched as with ".", as for the exceptions.
        QString comparable = v;
        // The return value is not needed: for text that is no number, `comparable` simply stays
        // equal to `v`.
        if (amplio)
            esNumericoAmplio(v, comparable);
        // The first matching interval wins here, unlike in the table cells, where the last one
        // does.
        for (const auto& e : estados)
            if (e && TGestionDATA_COM::valorEnIntervalo(e->getIntervalo(), comparable)) {
                traza = QStringLiteral("ID@") + vt + QLatin1Char(':') + e->getTextoEstado();
                m.setValor(e->getTextoEstado());
                // Set again because the default branch may have left its own code behind.
                m.setCodigoEstadoActual(esInt ? entero : 0);
                break;
            }
        return traza;
    }
    // The raw text goes in first; an exception that applies then overwrites it.
    m.setValor(v);
    if (m.getTieneExcepciones()) {
        QString comparable = v;
        // The mode decides how "3,5" is handled: with `amplio` it is a number, tested against the
        // intervals as "3.5"; without it, it is plain text compared with the exception codes.
        const bool numerico = amplio ? esNumericoAmplio(v, comparable) : esInt;
        aplicarExcepciones(m, v, numerico, comparable, traza);
    }
    return traza;
}

namespace {

// The demo value of one measurement (real: the runtime's text, used with a display range of 0 to 0).
QString interpretarDemo(TMedidaDataCom& m, const QString& real, bool nuevos)
{
    if (m.getEsEstado()) {
        const auto estados = elementosValores<TEstadoDataCom>(m.getEstados());
        // Between changes of the demo values the state already drawn stays on display.
        if (estados.empty() || !nuevos) {
            m.setValor(m.getValor());
            return m.getValor();
        }
        std::vector<TEstadoDataComPtr> validos;
        for (const auto& e : estados)
            if (e)
                validos.push_back(e);
        // Must come before the draw: with no usable state, `size() - 1` would wrap round to a huge
        // index.
        if (validos.empty())
            return m.getValor();
        const auto& e =
            validos[std::uniform_int_distribution<size_t>(0, validos.size() - 1)(generador())];
        m.setValor(e->getTextoEstado());
        m.setCodigoEstadoActual(e->getCodEstado());
        return QStringLiteral("ID@") + QString::number(e->getCodEstado()) + QLatin1Char(':') + e->getTextoEstado();
    }
    QString v;
    // A new number is drawn only when `nuevos` is set; otherwise the value shown last is taken
    // again.
    if (m.getRangoVisInicial() != 0.0 || m.getRangoVisFinal() != 0.0)
        v = nuevos ? QString::number(aleatorioEnRango(m.getRangoVisInicial(), m.getRangoVisFinal())) : m.getValor();
    else
        v = real;
    m.setValor(v);
    QString traza = textoTrazaValor(v);
    if (m.getTieneExcepciones()) {
        QString comparable = v;
        const bool numerico = esNumericoAmplio(v, comparable);
        aplicarExcepciones(m, v, numerico, comparable, traza);
    }
    return traza;
}

// Without a selection object the demo counts as off, so real values are read.
bool demoActiva(const ISeleccion_DATA_COMPtr& s)
{
    return s && s->getDemoStatus();
}

} // namespace

void TGestionDATA_COM::getValoresMedidas(bool noDemo)
{
    // The communication object is dereferenced unchecked, so it must exist before any of these
    // readers is called.
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    const bool demo = !noDemo && demoActiva(iSeleccion);
    QString traza;
    const auto medidas = elementosValores<TMedidaDataCom>(listaMedidas);
    for (size_t i = 0; i < medidas.size(); ++i) {
        // Skipping a null entry does not shift the others: slot `i` always belongs to list
        // position `i`.
        if (!medidas[i])
            continue;
        const QString v = x.getString(static_cast<int32_t>(i));
        traza += (demo ? interpretarDemo(*medidas[i], v, cambiaValoresMedidasDemo)
                       : interpretarValorMedida(*medidas[i], v, true)) +
                 QLatin1Char('|');
    }
    // Lowered only after the loop, so that every measurement of this pass gets a new demo value.
    // The area reader uses the same flag, so whichever of the two runs first consumes it.
    if (cambiaValoresMedidasDemo)
        cambiaValoresMedidasDemo = false;
    trazaMedidaValores(traza);
}

// Same pass as for the measurements, but `listaMedidas` holds display areas here, each
// contributing its inner measurement. Real values use the integer-only test, so a decimal reading
// is matched against exception codes rather than intervals.
void TGestionDATA_COM::getValoresMedidasAreas()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    const bool demo = demoActiva(iSeleccion);
    QString traza;
    const auto areas = elementosValores<TAreaSystemDisplayDataCom>(listaMedidas);
    for (size_t i = 0; i < areas.size(); ++i) {
        const TMedidaDataComPtr m = areas[i] ? areas[i]->getMedidaArea() : nullptr;
        if (!m)
            continue;
        const QString v = x.getString(static_cast<int32_t>(i));
        traza += (demo ? interpretarDemo(*m, v, cambiaValoresMedidasDemo) : interpretarValorMedida(*m, v, false)) +
                 QLatin1Char('|');
    }
    if (cambiaValoresMedidasDemo)
        cambiaValoresMedidasDemo = false;
    trazaMedidaValores(traza);
}

void TGestionDATA_COM::getValoresColecciones()
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    const TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    QString traza;
    const auto colecciones = elementosValores<TColeccion>(listaColecciones);
    for (size_t i = 0; i < colecciones.size(); ++i) {
        const QString codigo = x.getStringCollection(static_cast<int32_t>(i));
        // Traced before the null test, so each slot leaves an entry even when its collection is
        // missing.
        traza += textoTrazaValor(codigo) + QStringLiteral("| ");
        if (!colecciones[i])
            continue;
        if (codigo != sCodigoRep) {
            // Without selection data to translate it, the code itself is shown.
            colecciones[i]->setValor(s ? s->getValorColeccion(colecciones[i]->getId(), codigo) : codigo);
            sCodigoRep = codigo;
        }
    }
    trazaMedidaValores(traza);
}

// Each row takes three consecutive slots: kind, value and format, so row 2 reads slots 6, 7 and 8.
// The kind decides the cell: "0" shows the value as it stands, another whole number names the step
// measurement that interprets it, and other text also shows the value directly.
void TGestionDATA_COM::getValoresTablas(int32_t dimensionDatos)
{
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    if (!listaDatosTabla)
        listaDatosTabla = std::make_shared<TLista>();
    // The table slots bound the rows that can be read.
    const int32_t filas = std::clamp(dimensionDatos, 0, static_cast<int32_t>(KX_DP_TABLA_SLOTS / 3));
    // Without a current step this is empty, and a row that names a measurement keeps its empty
    // text.
    const auto medidasPaso = elementosValores<TMedidaDataCom>(pasoActual ? pasoActual->getMedidasPaso() : nullptr);
    QString traza;
    for (int32_t r = 0; r < filas; ++r) {
        const QString a = x.getStringTable(3 * r);
        traza += textoTrazaValor(a) + QStringLiteral(",,");
        auto celda = std::make_shared<TDatosTabla>(r, QString());
        int32_t id = 0;
        // Tested before the integer case, since "0" would otherwise be looked up as a measurement
        // id.
        if (a == QLatin1String("0")) {
            const QString v = x.getStringTable(3 * r + 1);
            traza += textoTrazaValor(v) + QStringLiteral(",,");
            celda->setValor(v);
            celda->setCodigoEstado(0);
        } else if (esEntero(a, id)) {
            // The search goes on after a match, so if several measurements carry the same id, the
            // last one determines the cell.
            for (const auto& m : medidasPaso) {
                if (!m || !m->getEtiquetaDesarrollo() || m->getEtiquetaDesarrollo()->getId() != id)
                    continue;
                const QString v = x.getStringTable(3 * r + 1);
                traza += QStringLiteral("ID@") + textoTrazaValor(v);
                int32_t entero = 0;
                const bool esInt = esEntero(v, entero);
                bool alguno = false;
                if (m->getEsEstado()) {
                    const auto estados = elementosValores<TEstadoDataCom>(m->getEstados());
                    int32_t defecto = 0;
                    // As for single measurements, the default state comes first and a matching
                    // interval below replaces it.
                    if (esInt && esEntero(m->getCodigoDefecto(), defecto))
                        for (const auto& e : estados)
                            if (e && e->getCodEstado() == defecto) {
                                celda->setValor(e->getTextoEstado());
                                celda->setCodigoEstado(defecto);
                            }
                    // Text that is not a whole number is shown raw unless a state's interval takes
                    // it.
                    if (!esInt) {
                        celda->setValor(v);
                        celda->setCodigoEstado(0);
                    }
                    // Every matching state is applied: the last one decides the cell.
                    for (const auto& e : estados)
                        if (e && valorEnIntervalo(e->getIntervalo(), v)) {
                            celda->setValor(e->getTextoEstado());
                            celda->setCodigoEstado(e->getCodEstado());
                            traza += QLatin1Char(':') + e->getTextoEstado() + QStringLiteral(",,");
                            alguno = true;
                        }
                } else if (m->getTieneExcepciones()) {
                    // Only whole numbers reach the intervals here; "3.5" is compared with the
                    // exception codes. The last exception that applies decides the cell.
                    for (const auto& e : elementosValores<TExcepcionDataCom>(m->getExcepciones()))
                        if (e && (esInt ? valorEnIntervalo(e->getIntervalo(), v) : e->getCodExcepcion() == v)) {
                            celda->setValor(e->getTextoExcepcion());
                            celda->setCodigoEstado(0);
                            traza += QLatin1Char(':') + e->getTextoExcepcion() + QStringLiteral(",,");
                            alguno = true;
                        }
                } else {
                    celda->setValor(v);
                    celda->setCodigoEstado(0);
                }
                // Closes the trace field when no state or exception added its own text and
                // separator.
                if (!alguno)
                    traza += QStringLiteral(": ,,");
            }
        } else {
            celda->setValor(x.getStringTable(3 * r + 1));
            celda->setCodigoEstado(0);
            traza += textoTrazaValor(a) + QStringLiteral(",,");
        }
        const QString f = x.getStringTable(3 * r + 2);
        traza += textoTrazaValor(f) + QLatin1Char('|');
        int32_t formato = -1;
        // -1 stands for a missing or non-numeric format; choosing it explicitly avoids relying on
        // what a failed conversion leaves in `formato`.
        celda->setFormato(esEntero(f, formato) ? formato : -1);
        listaDatosTabla->setElemento(celda);
    }
    // One record covers all rows, and it is sent even when there were none.
    trazaMedidaValores(traza);
}

} // namespace korvex
