// The components of the reference database: one component in full, the components of a system, of a
// diagram and of a fault code, the main components, the areas of a diagram read as components, the
// components of a list of ids, their pictures, location pictures and technical-data sections. Every
// read catches its own failures: a list or single read answers none, a check false, the section read an
// empty array. List reads (all but the read by ids) are sorted by code, ordinally, codes absent first.
#pragma once

#include "foundation/types/Lista.h"
#include "techinfo/data/Componente.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace korvex {

class TComponenteDAO {
public:
    // Code, name and kind, then information lines, pictures, location pictures for idModelo and
    // section ids; none without a component row with a name in the language.
    static TComponentePtr obtenerComponente(int32_t idComponente, int32_t idModelo);
    // The components on the system's diagrams for the model (comments left out), then the system's own
    // components without a code; each with its information and location flags.
    static TListaPtr obtenerComponentes(int32_t idSistemaInfo, int32_t idModelo);
    static bool existenComponentes(int32_t idSistemaInfo, int32_t idModelo);
    // The components on the system's diagrams for the model marked as main components.
    static TListaPtr obtenerComponentesPrincipales(int32_t idSistema, int32_t idModelo);
    // The components on the pages of a diagram: comments left out, or (the print read) included, with
    // their kind.
    static TListaPtr obtenerComponentesEsquemaElectrico(int32_t idEsquemaElectrico, int32_t idModelo);
    static TListaPtr obtenerComponentesEsquemaElectricoAImprimir(int32_t idEsquemaElectrico, int32_t idModelo);
    // Every area of the diagram's pages as a component: area id, area code, the first name followed by
    // " / " and each further name that is not empty.
    static TListaPtr obtenerRelesEsquemaElectrico(int32_t idEsquemaElectrico, int32_t idModelo);
    // The components linked to the fault code of the system: those on the system's diagrams for the
    // model, then those without a code; for a kind other than 7 with an FMI the same for the kind-6 fault
    // of that FMI. A fault counts only when linked to every given variant (ids of -1 are not looked at).
    static TListaPtr obtenerComponentesError(int32_t idSistema, int32_t tipoError, const QString& codigo,
                                             const QString& fmi, int32_t idModelo, int32_t idVarianteCont,
                                             int32_t idVarianteFW, int32_t idVarianteEdicion);
    // True when the fault code of the system (kind tipoError, or for a kind other than 7 with an FMI
    // also the kind-6 fault of that FMI) has a linked component placed on the system's diagrams for the
    // model, or a linked component of type 2. Variant ids of -1 are not looked at. False on failure.
    static bool existeComponentesError(int32_t idSistema, int32_t idModelo, int32_t tipoError, const QString& codigo,
                                       const QString& fmi, int32_t idVariante1, int32_t idVariante2);
    // The components of the ids above 0, in query order and in full (as obtenerComponente, with their
    // system id); none when no id is above 0.
    static TListaPtr obtenerComponentesPorId(const QList<int32_t>& ids, int32_t idModelo);
    static QList<int32_t> obtenerSeccionesComponente(int32_t idComponente);
    static bool tieneSeccionesComponente(int32_t idComponente);
    // Sorts a list of TComponente by code with an ordinal comparison (equal codes in no particular order).
    static void ordenarComponentes(const TListaPtr& lista);
};

class TComponenteImagenDAO {
public:
    // TLista of TImagenInfo ("9Z" and the picture id), numbered from 0, each picture's help attached.
    static TListaPtr obtenerImagenesComponente(int32_t idComponente);
};

class TComponenteUbicacionDAO {
public:
    // TLista of TImagenInfo ("PR" and the picture id) of the model or of every model (0), numbered
    // from 0, each picture's help attached.
    static TListaPtr obtenerUbicacionesComponente(int32_t idComponente, int32_t idModelo);
};

} // namespace korvex
