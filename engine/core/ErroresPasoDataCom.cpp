// The fault list of a fault-reading step: the runtime has written the control unit's faults into the
// value slots (the count, then per fault seven slots and two per additional information); each becomes a
// fault with its visible codes and texts from the reference database, and goes to the session trace.
#include "engine/core/SlotsErroresDataCom.h"
#include "engine/core/Unit_GestionDATA_COM.h"

#include "engine/entities/InfoAdicionalDataCom.h"
#include "engine/queries/LecturaDataCom.h"
#include "engine/selection/Unit_GestionDatosSeleccionDATA_COM.h"

#include "foundation/log/GestionLog.h"

namespace korvex {

namespace {

void infoErrores(const QString& nombre, const QString& valor, int32_t id)
{
    if (const TGestionLogPtr log = gestionLog())
        log->escribirInfoErroresDiagnosis(nombre, valor, id);
}

int32_t entero(const QString& texto)
{
    return enteroSlot(texto);
}

// The value -1 stands for no variant, the same value the fault ids start with when no relation
// applies.
int32_t idVariante(const TVarianteDataComPtr& v)
{
    return v ? v->getId() : -1;
}

} // namespace

// Text that is not accepted as a 32-bit integer counts as 0, so callers cannot tell it from a real
// 0. The raw text stays in the slots for the trace.
int32_t enteroSlot(const QString& texto)
{
    int32_t v = 0;
    return esEntero32(texto, v) ? v : 0;
}

// Walks the slots with a moving index, as faults differ in length. With 20 slots and a count of
// "2", the first fault takes slots 1 to 7; if it has 2 pairs they take 8 to 11, and the second
// fault starts at 12. The function depends only on its arguments, and textoN returns the raw
// count.
std::vector<TFalloSlots> leerSlotsErrores(const std::function<QString(int32_t)>& slot, int32_t numSlots,
                                          QString& textoN)
{
    // An index outside the slots reads as an empty string, so the slot function is never called
    // out of range.
    const auto leer = [&](int32_t i) { return i >= 0 && i < numSlots ? slot(i) : QString(); };
    textoN = leer(0);
    // A negative count is treated as no faults.
    const int32_t n = std::max(enteroSlot(textoN), 0);
    std::vector<TFalloSlots> r;
    int32_t indice = 1;
    // A count beyond what the slots can hold ends with the slots.
    for (int32_t k = 0; k < n && indice + 7 <= numSlots; ++k) {
        TFalloSlots f;
        f.tipo = leer(indice);
        f.ocurrencia = leer(indice + 1);
        f.presencia = leer(indice + 2);
        f.alternativo = leer(indice + 3);
        f.codigo = leer(indice + 4);
        f.fmi = leer(indice + 5);
        f.pares = leer(indice + 6);
        // The pairs a fault can have are bounded by the slots left.
        const int32_t pares = std::clamp(enteroSlot(f.pares), 0, (numSlots - indice - 7) / 2);
        for (int32_t j = 0; j < pares; ++j)
            f.info.emplace_back(leer(indice + 7 + 2 * j), leer(indice + 8 + 2 * j));
        r.push_back(std::move(f));
        // Advances by the limited pair count, not by the one in the slot, so the index stays in
        // step with what was read.
        indice += 7 + 2 * pares;
    }
    return r;
}

// Copies the slots first, then resolves each fault against the database. The text searches are
// followed by reads of the members refFinal, textError and textFMI, so each search has to stay
// directly before the code that uses them. Throws when the selection data are not started.
TListaPtr TGestionDATA_COM::obtenerErroresPaso(int32_t refSistema, int32_t idSistema)
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;

    TAccionPtr accion = s->checkExisteDiagnosis(varianteContenido, varianteFW, varianteEdicion);
    // Without a diagnosis action for the three variants, the selected action decides whether
    // occurrence and presence are used.
    if (!accion && iSeleccion)
        accion = iSeleccion->accionSeleccionada();
    const bool ocurrencia = accion && accion->getOcurrencia();
    const bool presencia = accion && accion->getPresencia();

    QString textoN;
    const std::vector<TFalloSlots> fallos =
        leerSlotsErrores([&x](int32_t i) { return x.getString(i); }, KX_DP_VALORES_SLOTS, textoN);
    infoErrores(QStringLiteral("Número de Errores --> "), textoN, 1);
    // A new list replaces the old one, so a list returned by an earlier call is not changed. The
    // member already points to it while the faults are still being added.
    listaErrores = std::make_shared<TLista>();
    const bool demo = iSeleccion && iSeleccion->getDemoStatus();

    for (size_t k = 0; k < fallos.size(); ++k) {
        const TFalloSlots& f = fallos[k];
        bool relacion = true;
        int32_t idCont = -1, idFW = -1, idEdicion = -1;
        // This flag lives in the selection data and is read at the FMI test below. It is set again
        // for each fault, so a false left by an earlier one does not count here.
        s->setEncontradoCodigoTipoMixto(true);
        auto error = std::make_shared<TErrorDiagnosis_DataCom>();
        error->setNumError(static_cast<int32_t>(k + 1));
        error->setDemo(demo);
        auto info = std::make_shared<TLista>();

        const QString& tipo = f.tipo;
        const QString& alternativo = f.alternativo;
        const QString& codigo = f.codigo;
        error->setNTipoDeComponente(entero(tipo));
        // When the action does not use occurrence, -1 is stored, which keeps it apart from a real
        // 0. Presence follows the same rule.
        error->setOcurrencia(ocurrencia ? entero(f.ocurrencia) : -1);
        error->setPresencia(presencia ? entero(f.presencia) : -1);
        error->setCodigoAlternativo(alternativo);
        error->setCodigoNoVisibleError(codigo);
        // Both lists are members and would otherwise carry codes and texts of the previous fault
        // into the test for multiple faults at the end of the loop.
        multiplesCodigos = QStringList();
        multiplesTextos = QStringList();

        // True when the search ended in a system that is neither the real nor the given reference:
        // with 300 and 200, a refFinal of 100 is an ascendant and 200 is not. It reads refFinal at
        // the moment of the call, so its answer can change after another search.
        const auto ascendente = [&] { return refFinal != referenciaReal && refFinal != refSistema; };
        if (tipoSistema == 1 || !s->existeRelacionVarianteErrorSistema(varianteContenido, varianteFW, varianteEdicion)) {
            relacion = false;
            // Without a variant relation the search uses the system references alone, and the
            // variant ids of the fault stay at -1.
            buscarTextoError(referenciaReal, refSistema, alternativo, codigo, tipo);
            error->setCodComponente(s->obtenerCodigoVisible(refFinal, codigo, tipo, multiplesCodigos));
        } else {
            idCont = idVariante(varianteContenido);
            idFW = idVariante(varianteFW);
            idEdicion = idVariante(varianteEdicion);
            buscarTextoErrorVariantes(referenciaReal, refSistema, alternativo, codigo, varianteContenido, varianteFW,
                                      varianteEdicion, tipo);
            // The variants take part in the visible code only while refFinal is one of the
            // session's own references; for an ascendant system the plain lookup is used.
            error->setCodComponente(
                !ascendente() ? s->obtenerCodigoVisibleVariantes(refFinal, codigo, varianteContenido, varianteFW,
                                                                 varianteEdicion, tipo, multiplesCodigos)
                              : s->obtenerCodigoVisible(refFinal, codigo, tipo, multiplesCodigos));
        }
        // Recorded before the FMI search, which may move refFinal; the FMI keeps its own ascendant
        // system separately.
        if (ascendente())
            error->setSistemaAscendenteError(s->obtenerIdSistemaByReferencia(refFinal));

        const QString& fmi = f.fmi;
        error->setCodigoNoVisibleFMI(fmi);
        // A fault of type 7 whose mixed-type flag is still true gets no FMI lookup: its text stays
        // without an FMI part, and just the raw FMI code is stored.
        if (!(tipo == QLatin1String("7") && s->getEncontradoCodigoTipoMixto())) {
            // Searches the FMI by system reference and appends its text to the fault's after a
            // space. The visible FMI code comes from the same lookup as fault codes, with
            // component type 6.
            const auto comoSinRelacion = [&] {
                buscarTextoErrorFMI(referenciaReal, refSistema, fmi);
                if (ascendente())
                    error->setSistemaAscendenteErrorFmi(s->obtenerIdSistemaByReferencia(refFinal));
                error->setCodFMI(s->obtenerCodigoVisible(refFinal, fmi, QStringLiteral("6"), multiplesCodigos));
                textError = textError + QLatin1Char(' ') + textFMI;
            };
            if (tipoSistema == 1 || !relacion) {
                comoSinRelacion();
            } else if (s->obtenerReferenciaSistemaPadre(referenciaReal) != 0 && !ascendente()) {
                // Taken only when the fault has a variant relation, the real reference has a
                // parent system and the fault's text did not come from an ascendant. The remaining
                // cases use the plain search.
                error->setCodFMI(s->obtenerCodigoVisibleVariantes(refFinal, fmi, varianteContenido, varianteFW,
                                                                  varianteEdicion, QStringLiteral("6"),
                                                                  multiplesCodigos));
                textError = textError + QLatin1Char(' ') +
                            s->obtenerTextoErrorFmiVariantes(refFinal, fmi, varianteContenido, varianteFW,
                                                             varianteEdicion);
            } else {
                comoSinRelacion();
            }
        }
        // The long-duration lookup uses the ascendant system if one was recorded, otherwise the
        // session's system, together with the raw fault code and not the visible one.
        const int32_t sistemaTexto =
            error->getSistemaAscendenteError() != 0 ? error->getSistemaAscendenteError() : idSistema;
        error->setLargaDuracion(s->obtenerLargaDuracion(sistemaTexto, error->getNTipoDeComponente(), codigo));
        // Set after the FMI block, since that block extends textError.
        error->setTextoComponente(textError);

        QString trazaPares;
        for (const auto& [codInfo, valor] : f.info) {
            // Each pair is traced before its lookup, so pairs unknown to the database still appear
            // in the trace although the fault does not keep them.
            trazaPares += QStringLiteral("|Nombre:") + codInfo + QStringLiteral(",Valor:") + valor;
            const TInfoAdicionalDataComPtr item = s->obtenerInfoAdicional(codInfo, idSistema);
            if (!item)
                continue;
            // For an information item marked as a state, the raw value is translated through the
            // states of that item; otherwise it is kept as read.
            item->setValue(item->getEstado() ? s->obtenerValorEstadoInfoAdicional(valor, item->getId()) : valor);
            info->setElemento(item);
        }
        error->setInfoAdicional(info);
        // Counts the items kept, not the pairs announced: with 3 pairs of which one is unknown,
        // this is 2, while the trace still shows the raw 3.
        error->setParesInformacion(info->numElementos());
        error->setRelacionVarianteErrorSistema(relacion);
        error->setIdVarianteContenido(idCont);
        error->setIdVarianteFW(idFW);
        error->setIdVarianteEdicion(idEdicion);

        // The trace takes the raw slot texts, so occurrence and presence appear here even when the
        // fault holds -1 for them.
        infoErrores(QStringLiteral("Descripción del Error --> "),
                    QStringLiteral("Código Alternativo: ") + alternativo + QStringLiteral(" Código Error: ") + codigo +
                        QStringLiteral("; Tipo Componente: ") + tipo + QStringLiteral("; Presencia: ") +
                        f.presencia + QStringLiteral("; Ocurrencia: ") + f.ocurrencia +
                        QStringLiteral("; FMI: ") + fmi + QStringLiteral(";") + QStringLiteral("ParesInformacion:") +
                        f.pares + trazaPares,
                    2);
        if (!info->vacia()) {
            QString texto;
            // With a diagnosis object, value and unit come from it; without one, the stored value
            // is written and the unit is empty.
            for (int32_t j = 0; j < info->numElementos(); ++j)
                if (const auto item = info->getElemento<TInfoAdicionalDataCom>(j))
                    texto += item->getNombre() + QStringLiteral(": ") +
                             (diagnosis ? diagnosis->getValorInfoAdicional(item) : item->getValue()) +
                             QLatin1Char(' ') + (diagnosis ? diagnosis->getUnidadInfoAdicional(item) : QString()) +
                             QStringLiteral("; ");
            infoErrores(QStringLiteral("Información adicional al Error --> "), texto, 3);
        }
        // Alternatives are attached only for an unknown ECU reference with at least two codes and
        // two texts. This comes after the fault's other fields are set, because the alternatives
        // are copies of it.
        if (multiplesCodigos.size() > 1 && multiplesTextos.size() > 1 && referenciaECUDesconocida)
            construirListaErroresMultiples(error, multiplesCodigos, multiplesTextos);
        else
            error->setListaErroresMultiples(nullptr);
        listaErrores->setElemento(error);
    }
    // Set once the list is complete, also when it holds no faults. An exception in the loop leaves
    // the flag as it was.
    erroresDisponibles = 1;
    return listaErrores;
}

// Makes one copy of the fault per code and hangs the list on the fault itself. With codes A, B, C
// and texts x, y, the copies are A with x, B with y, and C with the fault's own text. Texts beyond
// the number of codes are not used.
void TGestionDATA_COM::construirListaErroresMultiples(const TErrorDiagnosis_DataComPtr& error,
                                                      const QStringList& codigos, const QStringList& textos)
{
    if (!error)
        return;
    auto lista = std::make_shared<TLista>();
    for (qsizetype k = 0; k < codigos.size(); ++k) {
        auto copia = std::make_shared<TErrorDiagnosis_DataCom>(*error);
        copia->setCodComponente(codigos[k]);
        // A code without its own text keeps the fault's.
        copia->setTextoComponente(k < textos.size() ? textos[k] : error->getTextoComponente());
        // A copy carries no alternatives of its own, so the structure stays one level deep.
        copia->setListaErroresMultiples(nullptr);
        lista->setElemento(copia);
    }
    error->setListaErroresMultiples(lista);
}

} // namespace korvex
