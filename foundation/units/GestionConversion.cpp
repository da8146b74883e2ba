/*
 * Converts measured values from the unit they arrive in to the unit selected for that unit's
 * group. The selection lives in unidadesSel_, a table indexed by group id, whose entries hold the
 * target unit and a cache of formulas indexed by source unit id. The text overload of conversion
 * parses the number and hands it to the numeric one, which finds the entry, fetches the formula
 * and evaluates it. iniciar() must run, or an instance be installed, before gestionConversion()
 * returns anything but null.
 */
#include "foundation/units/GestionConversion.h"

#include "foundation/types/EKorvex.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/GestionCFG.h"
#include "foundation/units/GrupoUnidadDAO.h"
#include "foundation/units/MagnitudDAO.h"
#include "foundation/units/UnidadDAO.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Unit_Utils.h"

#include <QLocale>

#include <cmath>
#include <exception>

namespace korvex {

namespace {

// Unit and group ids index the tables directly; ids beyond this come only from a damaged database and
// are treated as having no entry rather than growing a table without bound.
constexpr int32_t kIdMaximoTabla = 1000000;

// Returns a reference so that establecerGestionConversion() can replace the shared instance in
// place; it holds null at first.
TGestionConversionPtr& instanciaGlobal()
{
    static TGestionConversionPtr instancia;
    return instancia;
}

QLocale localeNumerosConversion()
{
    // Group separators are neither written nor accepted when reading, so a number formatted with
    // this locale can be parsed again with it.
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

void registrarErrorConversion(const QString& detalle)
{
    escribirLog(QStringLiteral("ERROR --> TGestionConversion: ") + detalle);
}

} // namespace

TGestionConversionPtr gestionConversion()
{
    return instanciaGlobal();
}

void establecerGestionConversion(TGestionConversionPtr gestion)
{
    // Code still holding the previous instance keeps it alive; passing null leaves none installed.
    instanciaGlobal() = std::move(gestion);
}

TGestionConversion::TGestionConversion(TGestionCFG* cfg, std::function<int32_t()> idioma)
    : cfg_(cfg), idioma_(std::move(idioma))
{
    // Without a callback, the language is read from the configuration at each use, so a later
    // change is noticed; -1 stands for no configuration.
    if (!idioma_) {
        idioma_ = [] {
            const TConfiguracion* hub = TConfiguracion::instancia();
            return hub ? hub->getIdioma() : -1;
        };
    }
}

TGestionConversionPtr TGestionConversion::iniciar(TGestionCFG* cfg, std::function<int32_t()> idioma)
{
    auto gestion = std::make_shared<TGestionConversion>(cfg, std::move(idioma));
    gestion->verificarConfiguracion(gestion->cfg().leer_SistemaUnidadesMedidas());
    // Must follow verificarConfiguracion(), which loads the stored switch: this turns conversion
    // on and writes 1 to the settings, whatever was stored.
    gestion->setConversionMedidas(true);
    establecerGestionConversion(gestion);
    return gestion;
}

TGestionCFG& TGestionConversion::cfg() const
{
    // A settings object given to the constructor wins over the installed one. Only its raw pointer
    // is kept, so it must outlive this object.
    if (cfg_)
        return *cfg_;
    TGestionCFGPtr instalado = gestionCFG();
    if (!instalado)
        throw EKorvex("No settings file");
    return *instalado;
}

void TGestionConversion::verificarConfiguracion(int32_t idConfiguracionUnidades)
{
    idConfiguracionUnidades_ = idConfiguracionUnidades;
    // The configuration is applied to the settings first, because the selected units are then read
    // from those same settings.
    TUnidadDAO::aplicarConfiguracion(cfg(), idConfiguracionUnidades);
    TListaPtr seleccionadas = TUnidadDAO::obtenerUnidadesSeleccionadas(cfg());
    if (seleccionadas)
        cargarUnidadesSel(seleccionadas.get());
    conversionMedidas_ = cfg().leer_ConversionMedidas() != 0;
}

void TGestionConversion::setConversionMedidas(bool conversionMedidas)
{
    conversionMedidas_ = conversionMedidas;
    cfg().escribir_ConversionMedidas(conversionMedidas ? 1 : 0);
}

TUnidadPtr TGestionConversion::getUnidadSelGrupo(int32_t idGrupoUnidad) const
{
    // The id is the index itself, so negative ids, ids past the end and unfilled gaps all give
    // null.
    if (idGrupoUnidad < 0 || static_cast<size_t>(idGrupoUnidad) >= unidadesSel_.size())
        return nullptr;
    const TGrupoConversionPtr& g = unidadesSel_[static_cast<size_t>(idGrupoUnidad)];
    return g ? g->unidad : nullptr;
}

TUnidadPtr TGestionConversion::getUnidad(int32_t idUnidad) const
{
    return TUnidadDAO::obtenerUnidad(idUnidad);
}

TListaPtr TGestionConversion::getMagnitudesConversion() const
{
    return TMagnitudDAO::obtenerMagnitudesGrupos(idioma_());
}

TListaPtr TGestionConversion::getGrupoUnidades(int32_t idMagnitud, int32_t sistemaUnidades) const
{
    return TGrupoUnidadDAO::obtenerGruposUnidades(idMagnitud, sistemaUnidades);
}

TListaPtr TGestionConversion::getUnidadesConfiguracion(int32_t sistemaUnidades) const
{
    return TUnidadDAO::obtenerUnidadesConfiguracion(sistemaUnidades);
}

int32_t TGestionConversion::guardarUnidades(const TLista& listaUnidades)
{
    for (int32_t i = 0; i < listaUnidades.numElementos(); ++i) {
        auto u = listaUnidades.getElemento<TUnidad>(i);
        // Null entries are skipped. The table is refreshed only after the whole list has been
        // stored, so an exception while storing leaves it as it was.
        if (u)
            TUnidadDAO::guardarUnidadGrupo(cfg(), u->getIdGrupoUnidad(), u->getId());
    }
    cargarUnidadesSel(&listaUnidades);
    return 1;
}

// Merges the list into the table: groups that the list does not mention keep their current entry.
void TGestionConversion::cargarUnidadesSel(const TLista* lista)
{
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        auto u = lista->getElemento<TUnidad>(i);
        if (!u)
            continue;
        const int32_t g = u->getIdGrupoUnidad();
        // Tested before the cast and the resize, since a negative id would turn into a huge
        // size_t.
        if (g < 0 || g > kIdMaximoTabla) {
            registrarErrorConversion(
                QStringLiteral("unit %1 has the group id %2, which is out of range").arg(u->getId()).arg(g));
            continue;
        }
        // Group 7 in a table of size 3 grows it to 8, leaving 3 to 6 null.
        if (static_cast<size_t>(g) >= unidadesSel_.size())
            unidadesSel_.resize(static_cast<size_t>(g) + 1);
        // A new entry also drops the cached formulas, which led to the previous target unit, and
        // the record of failures already logged.
        unidadesSel_[static_cast<size_t>(g)] = std::make_shared<TGrupoConversion>(u);
    }
}

// Null when conversion is off, no unit is given or its group has no entry. The table keeps
// ownership, so the pointer must not be held past a reload of the selection.
TGrupoConversion* TGestionConversion::entrada(const TUnidadPtr& fromUnidad) const
{
    if (!conversionMedidas_ || !fromUnidad)
        return nullptr;
    const int32_t g = fromUnidad->getIdGrupoUnidad();
    if (g < 0 || static_cast<size_t>(g) >= unidadesSel_.size())
        return nullptr;
    return unidadesSel_[static_cast<size_t>(g)].get();
}

// Looks the formula up once and caches it. Callers must have checked that grupo.unidad is not
// null. The result may point into the cache, so a later call that grows the same cache can
// invalidate it.
const QString& TGestionConversion::formula(TGrupoConversion& grupo, int32_t idUnidad)
{
    static const QString sinFormula = QString::fromLatin1(TGrupoConversion::kSinFormula);
    if (idUnidad < 0 || idUnidad > kIdMaximoTabla)
        return sinFormula;
    const size_t i = static_cast<size_t>(idUnidad);
    if (i >= grupo.factorConversion.size()) {
        // Both vectors grow together, so one unit id is a valid index in each.
        grupo.factorConversion.resize(i + 1);
        grupo.falloRegistrado.resize(i + 1, false);
    }
    QString& slot = grupo.factorConversion[i];
    // An empty slot means not looked up yet. A failed lookup stores the kSinFormula marker
    // instead, which keeps the database from being asked again for each value.
    if (slot.isEmpty()) {
        slot = TUnidadDAO::obtenerFactorConversion(idUnidad, grupo.unidad->getId());
        if (slot.isEmpty())
            slot = sinFormula;
    }
    return slot;
}

bool TGestionConversion::conversion(const TUnidadPtr& fromUnidad, double fromValue, TUnidadPtr& toUnidad,
                                    double& value)
{
    // Set before the first return, so on false the caller still gets the original value with its
    // original unit.
    value = fromValue;
    toUnidad = fromUnidad;
    TGrupoConversion* grupo = entrada(fromUnidad);
    if (!grupo || !grupo->unidad)
        return false;
    // Already in the selected unit: counts as success, with the value unchanged and no formula
    // needed.
    if (grupo->unidad->getId() == fromUnidad->getId())
        return true;
    const QString& f = formula(*grupo, fromUnidad->getId());
    if (f == QLatin1String(TGrupoConversion::kSinFormula))
        return false;

    QString fallo;
    double resultado = 0.0;
    try {
        resultado = TUtils::evaluarFormula(f, fromValue);
        // Infinity and NaN raise no exception, so they are turned into the same kind of failure as
        // a throw.
        if (!std::isfinite(resultado))
            fallo = QStringLiteral("the result is not a finite number");
    } catch (const std::exception& e) {
        fallo = QString::fromUtf8(e.what());
    }
    if (!fallo.isEmpty()) {
        // The formula stays cached; a later value may evaluate (a division by X at X = 0, say).
        const size_t i = static_cast<size_t>(fromUnidad->getId());
        // Logs one failure per source unit and table entry, so a stream of readings cannot fill
        // the log with the same error.
        if (i < grupo->falloRegistrado.size() && !grupo->falloRegistrado[i]) {
            grupo->falloRegistrado[i] = true;
            registrarErrorConversion(QStringLiteral("formula \"%1\" from unit %2 to unit %3 cannot be evaluated: %4")
                               .arg(f)
                               .arg(fromUnidad->getId())
                               .arg(grupo->unidad->getId())
                               .arg(fallo));
        }
        return false;
    }
    // Value and unit change together, and only after a good result, so a converted number never
    // carries the old unit.
    value = resultado;
    toUnidad = grupo->unidad;
    return true;
}

bool TGestionConversion::conversion(const TUnidadPtr& fromUnidad, double fromValue, double& value)
{
    TUnidadPtr toUnidad;
    return conversion(fromUnidad, fromValue, toUnidad, value);
}

bool TGestionConversion::conversion(const TUnidadPtr& fromUnidad, TUnidadPtr& toUnidad)
{
    // Follows the same steps as the numeric overload but evaluates nothing, so it can return true
    // for a unit whose formula later fails on a particular value.
    toUnidad = fromUnidad;
    TGrupoConversion* grupo = entrada(fromUnidad);
    if (!grupo || !grupo->unidad)
        return false;
    if (grupo->unidad->getId() == fromUnidad->getId())
        return true;
    if (formula(*grupo, fromUnidad->getId()) == QLatin1String(TGrupoConversion::kSinFormula))
        return false;
    toUnidad = grupo->unidad;
    return true;
}

QString TGestionConversion::formatearValor(double valor)
{
    const QLocale l = localeNumerosConversion();
    QString texto = l.toString(valor, 'f', 10);
    const QString separador = l.decimalPoint();
    // Zeros are cut only after a decimal separator, or 100 would shrink to 1. With a point as
    // separator, "2.5000000000" becomes "2.5" and "3.0000000000" becomes "3".
    if (texto.contains(separador)) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(separador))
            texto.chop(separador.size());
    }
    // A value that rounds to zero is written "0", never "-0".
    if (texto == QLatin1String("-0") || texto == l.negativeSign() + QLatin1Char('0'))
        texto = QStringLiteral("0");
    return texto;
}

bool TGestionConversion::conversion(const TUnidadPtr& fromUnidad, const QString& fromValue,
                                    TUnidadPtr& toUnidad, QString& value)
{
    toUnidad = fromUnidad;
    value = fromValue;
    // A missing unit or unit id 0 returns the text exactly as it came, before any parsing.
    if (!fromUnidad || fromUnidad->getId() == 0)
        return false;

    QString numero = fromValue;
    QString sufijo;
    // Only the part before the first colon is converted: "12:30" splits into "12" and ":30", and
    // the suffix is put back at the end.
    const qsizetype dosPuntos = fromValue.indexOf(QLatin1Char(':'));
    const bool conSufijo = dosPuntos >= 0;
    if (conSufijo) {
        sufijo = fromValue.mid(dosPuntos);
        numero = fromValue.left(dosPuntos);
    }

    const QLocale l = localeNumerosConversion();
    const QString separador = l.decimalPoint();
    QString t = numero.trimmed();
    // Point and comma both count as the decimal separator, so "1,234.5" ends up with two of them
    // and is not read as a number.
    t.replace(QLatin1Char('.'), separador);
    t.replace(QLatin1Char(','), separador);
    // Remembered because parsing and formatting lose the sign; it is put back only if the
    // converted value is above zero.
    const bool plus = t.contains(QLatin1Char('+'));

    bool resultado = false;
    bool esNumero = false;
    const double leido = l.toDouble(t, &esNumero);
    if (!esNumero || !std::isfinite(leido)) {
        // Uses the untrimmed part, so with the suffix added again the caller gets the original
        // text.
        value = numero;
    } else if (!conversionMedidas_) {
        // With conversion off, the text keeps its digits but comes back trimmed and with the
        // locale's decimal separator; the return value is false.
        value = t;
    } else {
        double convertido = leido;
        resultado = conversion(fromUnidad, leido, toUnidad, convertido);
        // Also runs when the conversion fails; convertido then still equals the number read, so
        // "5.00" comes back as "5".
        value = formatearValor(convertido);
        if (plus && convertido > 0)
            value.prepend(QLatin1Char('+'));
        // Formatting drops leading zeros, so one is restored when there is a suffix: "05:30"
        // already in the selected unit gives "5", then "05", then "05:30".
        if (t.size() >= 2 && t.startsWith(QLatin1Char('0')) && conSufijo)
            value.prepend(QLatin1Char('0'));
    }
    if (conSufijo)
        value += sufijo;
    return resultado;
}

bool TGestionConversion::conversion(const TUnidadPtr& fromUnidad, const QString& fromValue, QString& value)
{
    // The target unit is discarded; callers that must show it need the overload that returns it.
    TUnidadPtr toUnidad;
    return conversion(fromUnidad, fromValue, toUnidad, value);
}

} // namespace korvex
