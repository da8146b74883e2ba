// Conversion of measured values into the unit the user chose for their unit group.
//
// Values arrive in the unit the reference database gives them. For each unit group the settings file
// holds the user's unit; the converter keeps one entry per group with that unit and a cache of the
// formulas from every other unit of the group that was asked for. A formula is read and deciphered once
// per (entry, source unit) and then only evaluated; a pair without a formula is remembered as "ERROR".
//
// A formula that cannot be evaluated for a value (malformed, a division by zero, a result that is not a
// finite number) never yields a number: the value passes unconverted and the call answers false, as for
// a pair without a formula. The first such failure of each cached formula is written to the log.
//
// User-interface thread only.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"
#include "foundation/units/Unidad.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace korvex {

class TGestionCFG;

// One row of a unit configuration while it is applied.
class TUnidadGrupo : public TObject {
public:
    TUnidadGrupo(int32_t idGrupo, int32_t idUnidad) : idGrupo_(idGrupo), idUnidad_(idUnidad) {}
    int32_t getIdGrupo() const { return idGrupo_; }
    int32_t getIdUnidad() const { return idUnidad_; }

private:
    int32_t idGrupo_;
    int32_t idUnidad_;
};

// The chosen unit of one group and the formulas into it, indexed by source unit id.
class TGrupoConversion : public TObject {
public:
    static constexpr const char* kSinFormula = "ERROR";

    explicit TGrupoConversion(TUnidadPtr unidad) : unidad(std::move(unidad)) {}

    TUnidadPtr unidad;
    // Empty = not looked up yet; the deciphered formula; or "ERROR" when there is none.
    std::vector<QString> factorConversion;
    // Source units whose formula already failed once (logged once).
    std::vector<bool> falloRegistrado;
};

using TGrupoConversionPtr = std::shared_ptr<TGrupoConversion>;

class TGestionConversion;
using TGestionConversionPtr = std::shared_ptr<TGestionConversion>;

class TGestionConversion : public TObject {
public:
    // cfg is the settings file (not owned; null = the installed one); idioma gives the current
    // language for magnitude names (by default the settings hub's).
    explicit TGestionConversion(TGestionCFG* cfg = nullptr, std::function<int32_t()> idioma = {});

    // The converter of a session start: the unit configuration of the settings file (the template's
    // when the file has none) put in force and conversion switched on. Installed as the running
    // control's converter. Read failures throw.
    static TGestionConversionPtr iniciar(TGestionCFG* cfg, std::function<int32_t()> idioma = {});

    // Puts a unit configuration in force: the configuration's unit for every group the user has no valid
    // unit for, then the table from the settings file and the switch. Read failures throw.
    void verificarConfiguracion(int32_t idConfiguracionUnidades);
    int32_t getIdConfiguracionUnidades() const { return idConfiguracionUnidades_; }

    bool getConversionMedidas() const { return conversionMedidas_; }
    // Stores the switch and writes it to the settings file.
    void setConversionMedidas(bool conversionMedidas);

    // The group's chosen unit; null when the group has no entry.
    TUnidadPtr getUnidadSelGrupo(int32_t idGrupoUnidad) const;
    // A new unit read by id; null when unknown.
    TUnidadPtr getUnidad(int32_t idUnidad) const;
    TListaPtr getMagnitudesConversion() const;
    TListaPtr getGrupoUnidades(int32_t idMagnitud, int32_t sistemaUnidades) const;
    TListaPtr getUnidadesConfiguracion(int32_t sistemaUnidades) const;
    // Writes each unit as its group's choice, then rebuilds the table from the list. Returns 1.
    int32_t guardarUnidades(const TLista& listaUnidades);

    // Numeric value: true when the value is in the group's chosen unit (converted or already there).
    bool conversion(const TUnidadPtr& fromUnidad, double fromValue, TUnidadPtr& toUnidad, double& value);
    bool conversion(const TUnidadPtr& fromUnidad, double fromValue, double& value);
    // Text value, possibly with a suffix from its first ":" (kept as it is).
    bool conversion(const TUnidadPtr& fromUnidad, const QString& fromValue, TUnidadPtr& toUnidad,
                    QString& value);
    bool conversion(const TUnidadPtr& fromUnidad, const QString& fromValue, QString& value);
    // Only the unit a value of fromUnidad is shown in.
    bool conversion(const TUnidadPtr& fromUnidad, TUnidadPtr& toUnidad);

    // The table as it stands: index = group id, null where a group has no entry.
    const std::vector<TGrupoConversionPtr>& getUnidadesSel() const { return unidadesSel_; }

    // Number text as the converter writes it: up to ten decimals, no trailing zeros, the decimal
    // separator of the format settings in force.
    static QString formatearValor(double valor);

private:
    TGestionCFG& cfg() const;
    void cargarUnidadesSel(const TLista* lista);
    // The group's entry for the unit, or null when there is no conversion to look at.
    TGrupoConversion* entrada(const TUnidadPtr& fromUnidad) const;
    // The cached formula from the unit into the entry's unit (fetched on first use).
    const QString& formula(TGrupoConversion& grupo, int32_t idUnidad);

    TGestionCFG* cfg_;
    std::function<int32_t()> idioma_;
    int32_t idConfiguracionUnidades_ = 0;
    std::vector<TGrupoConversionPtr> unidadesSel_;
    bool conversionMedidas_ = false;
};

// The converter of the running control: the start-up installs it; null before that.
TGestionConversionPtr gestionConversion();
void establecerGestionConversion(TGestionConversionPtr gestion);

} // namespace korvex
