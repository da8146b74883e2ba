// Trade names: one system as fitted to one model. Readers by id, by model, by system type, for the
// system scan and the system overview; the present trade names of a bus scan; the North-American
// manufacturer candidates; the VIN rule table of North-American systems.
#pragma once

#include "catalogue/queries/FabricanteSAE.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/ImagenInfo.h"
#include "foundation/types/Lista.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace korvex {

class TDenominacionComercialDAO {
public:
    // The trade names of "SELECT <trade name and system columns> <from> <where>", each with a new
    // system object (TSistemaPresente when `presente`). `valores` fill the placeholders of `where` in
    // order. Null when anything fails.
    static TListaPtr getDenComercialesFromWhere(const QString& from, const QString& where,
                                                const QList<QVariant>& valores, bool presente);

    static TDenominacionComercialPtr getDenComercialById(int32_t id);
    // The model's system-scan entry (system type 25) and vehicle-system-scan entry (type 27).
    static TDenominacionComercialPtr getDenComercialSystemScan(int32_t idModelo);
    static TDenominacionComercialPtr getDenComercialVehicleSystemScan(int32_t idModelo);
    // The model's trade names whose system type is (not) one of `tipos`. An empty `tipos` gives null, as
    // the statement with an empty list fails.
    static TListaPtr getDenComercialesTiposSistema(int32_t idModelo, const QList<int32_t>& tipos);
    static TListaPtr getDenComercialesSinTiposSistema(int32_t idModelo, const QList<int32_t>& tipos);
    // The model's trade names; those whose system lists a system type carry that type's trade names.
    static TListaPtr getDenComercialesSystemOverview(int32_t idModelo);
    static int32_t getIdDenComercialByReferencia(const QString& referencia);
    static QString getReferenciaDenComercialDeModelo(int32_t idModelo, int32_t refSistema);
    static TImagenInfoPtr getImagenInfoDenComercial(int32_t idImagenInfo);

    // The model's trade names answering to scanned bus addresses (MIDs, or SAs on J1939), with the
    // fault count of each address; sorted by name. Null when anything fails.
    static TListaPtr getDenComercialesPresentes(const QStringList& ids, const QStringList& nErrores,
                                                bool agrupar, int32_t idProtocolo, int32_t idModelo);
    static TListaPtr getDenComercialesMismoMIDSA(int32_t idMarca, int32_t idSistema, const QString& mid,
                                                 const QString& sa);
    static TListaPtr getDenComercialesMismoMIDSAFabricante(int32_t idMarca, int32_t idSistema,
                                                           int32_t idFabricante, const QString& mid,
                                                           const QString& sa);
    static TListaPtr getFabricantesSAEByModeloSistema(const QString& modeloSistema, int32_t idFabricante,
                                                      int32_t idMarca, int32_t idProtocolo,
                                                      const QString& mid, const QString& sa,
                                                      int32_t idDenParaConexiones);
    static TListaPtr getFabricantesSAEByProtocolo(int32_t idFabricante, int32_t idMarca, int32_t idProtocolo,
                                                  const QString& mid, const QString& sa,
                                                  int32_t idDenParaConexiones);
    // Errors of these two reach the caller.
    static void establecerFabricantesSAE(const TDenominacionComercialPtr& denComercial, int32_t idMarca,
                                         int32_t idDenParaConexiones);
    static void agregarFabricanteGenerico(const TDenominacionComercialPtr& denComercial);
    // The present trade name of a scanned North-American system; null when it cannot be built.
    static TDenominacionComercialPtr
    crearDenComercialSistemaSAE(int32_t idDenComercial, const QString& referencia, const QString& nErrores,
                                const QString& acronimo, const QString& modeloSistema, int32_t idMarca,
                                int32_t idDenParaConexiones);

    // The trade names the VIN rule table gives for a scanned system: 0 when no rule applies or the
    // make holds none of them (out arguments untouched), else the rule's answer (1, or 2 for the
    // fallback rule) with the trade name and its manufacturer, or a pseudo trade name grouping several.
    static int32_t buscarDenComercialesPorVIN(TDenominacionComercialPtr& denComercial,
                                              TFabricanteSAEPtr& fabricante, int32_t refSistema,
                                              const QString& VIN, int32_t idMarca);

    // One row of the VIN rule table.
    struct ReglaVIN {
        char grupo;                 // 'A', 'B' or 'C'
        int32_t refSistema;         // the scanned reference
        QString anos;               // year characters that match; empty: any
        bool noDigito;              // matches a year character that is not a digit 0 to 9 (or none)
        QList<int32_t> referencias; // catalogue references
        int32_t respuesta;
    };
    static const QList<ReglaVIN>& reglasVIN();
    // The rule that applies, or null.
    static const ReglaVIN* buscarReglaVIN(int32_t refSistema, const QString& VIN);

    // The help paragraph of the variant-editing screen: FLD08 of the first trade name of the system and
    // model; 0 when there is none or on failure.
    static int32_t getIdParrafoVarianteEdicion(int32_t idSistema, int32_t idModelo);
};

} // namespace korvex
