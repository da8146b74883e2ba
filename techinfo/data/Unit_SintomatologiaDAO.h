// Symptom troubleshooting and repair times of the reference database: the symptom trees of a model, a
// system type of a model and a system of a model; the links and steps of a symptom with everything a
// step shows; the repair times of a model and engine with their notes. Every routine catches its own
// failures: trees and the symptom id of a fault answer -1, checks false, list reads null.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Nodo.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TDocumentoDAO;

class TSintomatologiaDAO {
public:
    // The model's own symptoms first (by name), then a node per system type with symptoms: the type's
    // own symptoms (prefixed with the type name) and a node per system (trade name; its symptoms
    // prefixed with it). A type without symptoms is left out; the node handed in always stays.
    static int32_t obtenerSintomatologiaModelo(const TNodoPtr& nodo, int32_t idModelo);
    static int32_t obtenerSintomatologiaTipoSistema(const TNodoPtr& nodo, int32_t idModelo, int32_t idTipoSistema);
    static int32_t obtenerSintomatologiaSistema(const TNodoPtr& nodo, int32_t idModelo, int32_t idSistema);
    static bool existeSintomatologiaModelo(int32_t idModelo);
    static bool existeSintomatologiaTipoSistema(int32_t idModelo, int32_t idTipoSistema);
    static bool existeSintomatologiaSistema(int32_t idModelo, int32_t idSistema);
    // The symptom of a fault code of a system, the code compared in its enciphered form.
    static bool existeSintomatologiaError(int32_t idSistema, const QString& codigoError);
    static int32_t obtenerIdSintomatologiaError(int32_t idSistema, const QString& codigoError);
};

class TPasoSintomatologiaDAO {
public:
    // TLista of THipervinculoSintoma; a link to a symptom named only in other languages is left out.
    static TListaPtr obtenerHipervinculosSintomatologia(int32_t idSintomatologia);
    // TLista of TPasoSintomatologia in step order (steps untitled in the language left out), each with
    // its text (links of `hipervinculos` attached), components for the model, bulletins (read through
    // `documentos`), section and pictures.
    static TListaPtr obtenerPasosSintomatologia(int32_t idSintomatologia, int32_t idModelo,
                                                const TListaPtr& hipervinculos, TDocumentoDAO& documentos);
    // TLista of TImagenInfo by position, each picture's help attached.
    static TListaPtr obtenerImagenesPaso(int32_t idPaso);
};

class TTiempoReparacionDAO {
public:
    static bool existenTiemposReparacionParaModelo(int32_t idModelo);
    static bool existenTiemposReparacionParaModelosByMarca(int32_t idMarca);
    static bool existenTiempoReparacionSinMotorizacion(int32_t idModelo);
    static bool existenTiemposReparacionMotorizacion(int32_t idMotorizacion);
    // TLista of TTiempoReparacion (by id) of the model for the engine and for every engine, each with its
    // note lines; a note read that fails leaves that repair time without notes.
    static TListaPtr obtenerTiemposReparacion(int32_t idModelo, int32_t idMotorizacion);
};

} // namespace korvex
