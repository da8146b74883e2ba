// The help texts of the reference database: a help by id, by paragraph, by system action and model, by
// fault code or for a troubleshooting step, and the pictures of a measurement or a system action. Every
// routine catches its own failures and answers none (readers) or false (checks); a help without a
// paragraph in the current language has no line and is none (the fault help excepted: it is always a
// help with id -1, possibly without lines).
#pragma once

#include "foundation/types/Ayuda.h"
#include "foundation/types/Lista.h"

#include <QString>

#include <cstdint>

namespace korvex {

class TAyudaDAO {
public:
    // Lines only; TAyuda id = idAyuda.
    static TAyudaPtr obtenerAyuda(int32_t idAyuda);
    // The lines and, when there are lines, the measurement's pictures.
    static TAyudaPtr obtenerAyudaConImagenes(int32_t idAyuda, int32_t idMedida);
    // The one paragraph; TAyuda id = idTexto.
    static TAyudaPtr obtenerAyudaTexto(int32_t idTexto);
    // The model-specific help of the action (no pictures), else its general help with its pictures;
    // TAyuda id = the first paragraph's id.
    static TAyudaPtr obtenerAyudaSistemaModelo(int32_t idModelo, int32_t idSistemaAccion);
    // True when the action has model-specific or general paragraphs or pictures.
    static bool existeAyudaSistemaModelo(int32_t idModelo, int32_t idSistemaAccion);
    // The fault help (id -1): the code's lines, then for a kind other than 7 with an FMI a paragraph
    // break and the FMI's lines. Variant ids of -1 are not looked at.
    static TAyudaPtr obtenerAyudaError(int32_t idSistema, int32_t tipoError, const QString& codigo,
                                       const QString& fmi, int32_t idVarianteA, int32_t idVarianteB,
                                       int32_t idVarianteC);
    // True when the fault has a help row with a help id above 0, else whether it has linked components.
    static bool existeAyudaError(int32_t idSistema, int32_t idModelo, int32_t tipoError, const QString& codigo,
                                 const QString& fmi, int32_t idVarianteA, int32_t idVarianteB, int32_t idVarianteC);
    // The lines with their composition row ids; each line gets the first link of `hipervinculos`
    // (TLista of THipervinculoSintoma) of step idPaso that names its row.
    static TAyudaPtr obtenerAyudaPaso(int32_t idAyuda, int32_t idPaso, const TListaPtr& hipervinculos);
    // TLista of TImagenInfo (possibly empty), the pictures' own helps attached; none on failure.
    static TListaPtr obtenerImagenesAyuda(int32_t idMedida);
    static TListaPtr obtenerImagenesSistema(int32_t idSistemaAccion);
};

} // namespace korvex
