// The technical data of the reference database: the types of a system or an engine, their sections and
// their items with pictures, procedures, composed information and formats, and the sorts of those lists.
// Every read catches its own failures and answers none (the existence check false); a nested read that
// fails leaves its place empty.
#pragma once

#include "foundation/types/Lista.h"
#include "techinfo/data/TipoDatoTecnico.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace korvex {

class TDatoTecnicoDAO {
public:
    // The items of a system section (information line ends as CR LF), of an engine section (as stored),
    // and of an engine section with its formats and parent ids; sorted by order, the first header first.
    static TListaPtr obtenerDatosTecnicosSeccion(int32_t idSeccion);
    static TListaPtr obtenerDatosTecnicosSeccionMotorizacion(int32_t idSeccion);
    static TListaPtr obtenerDatosTecnicosSeccionMotorizacionFormato(int32_t idSeccion);
    // The paragraphs of a composed information text, joined: a CR LF paragraph gives CR, a one-blank
    // paragraph a blank, any other its trimmed text.
    static QString obtenerInfoCompuesta(int32_t idInfoCompuesta);
    static void ordenarDatosTecnicos(const TListaPtr& lista);
};

class TSeccionDAO {
public:
    // The sections holding items of a system type's link, with their items; sorted by order or by name.
    static TListaPtr obtenerSeccionesTipoDatoTecnicoSistema(int32_t idTipo, bool ordenar);
    // The same restricted to the given ids (none given: no restriction), orders 0, sorted by name.
    static TListaPtr obtenerSeccionesTipoDatoTecnicoSistemaFiltradas(int32_t idTipo, const QList<int32_t>& secciones);
    static TListaPtr obtenerSeccionesTipoDatoTecnicoMotorizacion(int32_t idTipo, bool ordenar);
    static TListaPtr obtenerSeccionesTipoDatoTecnicoMotorizacionFormato(int32_t idTipo, bool ordenar);
    // One system section with its items; none without it.
    static TSeccionPtr obtenerSeccion(int32_t idSeccion);
    static void ordenarSeccionesPorNombre(const TListaPtr& lista);
    static void ordenarSeccionesPorOrden(const TListaPtr& lista);
};

class TTipoDatoTecnicoDAO {
public:
    static bool existenTiposDatoTecnicoSistema(int32_t idSistema);
    // The system's types; unless lazy, with their sections, types without sections dropped.
    static TListaPtr obtenerTiposDatoTecnicoSistema(int32_t idSistema, bool ordenar, bool lazy);
    static TListaPtr obtenerTiposDatoTecnicoMotorizacion(int32_t idMotorizacion, bool ordenar);
    static TListaPtr obtenerTiposDatoTecnicoRelevantesMotorizacion(int32_t idMotorizacion, bool ordenar);
    static TTipoDatoTecnicoPtr obtenerTipoDatoTecnicoMotorizacionPorClase(int32_t idMotorizacion, int32_t clase,
                                                                        bool lazy);
    // The system types owning any of the sections, each with only those sections; none for no ids.
    static TListaPtr obtenerTiposDatoTecnicoSecciones(const QList<int32_t>& secciones);
    static void ordenarTiposDatoTecnico(const TListaPtr& lista);
};

} // namespace korvex
