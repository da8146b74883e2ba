// The fault list of a fault-reading step: the runtime has written the control unit's faults into the
// value slots (the count, then per fault seven slots and two per additional information); each becomes a
// fault with its visible codes and texts from the reference database, and goes to the session trace.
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

// A slot that should hold a whole number and does not reads as 0.
int32_t entero(const QString& texto)
{
    int32_t v = 0;
    return esEntero32(texto, v) ? v : 0;
}

int32_t idVariante(const TVarianteDataComPtr& v)
{
    return v ? v->getId() : -1;
}

} // namespace

TListaPtr TGestionDATA_COM::obtenerErroresPaso(int32_t refSistema, int32_t idSistema)
{
    TGestionDatosSeleccionDATA_COM* s = gestionDatosSeleccionDATA_COM();
    if (!s)
        throw EKorvex("The selection data of the session are not started");
    TGestionComunicacionXELNIndividual& x = *gComunicacionXELNIndividual;
    constexpr int32_t kSlots = KX_DP_VALORES_SLOTS;
    const auto slot = [&x](int32_t i) { return i < kSlots ? x.getString(i) : QString(); };

    TAccionPtr accion = s->checkExisteDiagnosis(varianteContenido, varianteFW, varianteEdicion);
    if (!accion && iSeleccion)
        accion = iSeleccion->accionSeleccionada();
    const bool ocurrencia = accion && accion->getOcurrencia();
    const bool presencia = accion && accion->getPresencia();

    const QString textoN = slot(0);
    const int32_t n = std::max(entero(textoN), 0);
    infoErrores(QStringLiteral("Número de Errores --> "), textoN, 1);
    listaErrores = std::make_shared<TLista>();
    const bool demo = iSeleccion && iSeleccion->getDemoStatus();

    int32_t indice = 1;
    // A count beyond what the slots can hold ends with the slots.
    for (int32_t k = 0; k < n && indice + 7 <= kSlots; ++k) {
        bool relacion = true;
        int32_t idCont = -1, idFW = -1, idEdicion = -1;
        s->setEncontradoCodigoTipoMixto(true);
        auto error = std::make_shared<TErrorDiagnosis_DataCom>();
        error->setNumError(k + 1);
        error->setDemo(demo);
        auto info = std::make_shared<TLista>();

        const QString tipo = slot(indice);
        const QString textoOcurrencia = slot(indice + 1);
        const QString textoPresencia = slot(indice + 2);
        const QString alternativo = slot(indice + 3);
        const QString codigo = slot(indice + 4);
        error->setNTipoDeComponente(entero(tipo));
        error->setOcurrencia(ocurrencia ? entero(textoOcurrencia) : -1);
        error->setPresencia(presencia ? entero(textoPresencia) : -1);
        error->setCodigoAlternativo(alternativo);
        error->setCodigoNoVisibleError(codigo);
        multiplesCodigos = QStringList();
        multiplesTextos = QStringList();

        const auto ascendente = [&] { return refFinal != referenciaReal && refFinal != refSistema; };
        if (tipoSistema == 1 || !s->existeRelacionVarianteErrorSistema(varianteContenido, varianteFW, varianteEdicion)) {
            relacion = false;
            buscarTextoError(referenciaReal, refSistema, alternativo, codigo, tipo);
            error->setCodComponente(s->obtenerCodigoVisible(refFinal, codigo, tipo, multiplesCodigos));
        } else {
            idCont = idVariante(varianteContenido);
            idFW = idVariante(varianteFW);
            idEdicion = idVariante(varianteEdicion);
            buscarTextoErrorVariantes(referenciaReal, refSistema, alternativo, codigo, varianteContenido, varianteFW,
                                      varianteEdicion, tipo);
            error->setCodComponente(
                !ascendente() ? s->obtenerCodigoVisibleVariantes(refFinal, codigo, varianteContenido, varianteFW,
                                                                 varianteEdicion, tipo, multiplesCodigos)
                              : s->obtenerCodigoVisible(refFinal, codigo, tipo, multiplesCodigos));
        }
        if (ascendente())
            error->setSistemaAscendenteError(s->obtenerIdSistemaByReferencia(refFinal));

        const QString fmi = slot(indice + 5);
        error->setCodigoNoVisibleFMI(fmi);
        if (!(tipo == QLatin1String("7") && s->getEncontradoCodigoTipoMixto())) {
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
        const int32_t sistemaTexto =
            error->getSistemaAscendenteError() != 0 ? error->getSistemaAscendenteError() : idSistema;
        error->setLargaDuracion(s->obtenerLargaDuracion(sistemaTexto, error->getNTipoDeComponente(), codigo));
        error->setTextoComponente(textError);

        const QString textoPares = slot(indice + 6);
        // The pairs a fault can have are bounded by the slots left.
        const int32_t pares = std::clamp(entero(textoPares), 0, (kSlots - indice - 7) / 2);
        QString trazaPares;
        for (int32_t j = 0; j < pares; ++j) {
            const QString codInfo = slot(indice + 7 + 2 * j);
            const QString valor = slot(indice + 8 + 2 * j);
            trazaPares += QStringLiteral("|Nombre:") + codInfo + QStringLiteral(",Valor:") + valor;
            const TInfoAdicionalDataComPtr item = s->obtenerInfoAdicional(codInfo, idSistema);
            if (!item)
                continue;
            item->setValue(item->getEstado() ? s->obtenerValorEstadoInfoAdicional(valor, item->getId()) : valor);
            info->setElemento(item);
        }
        error->setInfoAdicional(info);
        error->setParesInformacion(info->numElementos());
        error->setRelacionVarianteErrorSistema(relacion);
        error->setIdVarianteContenido(idCont);
        error->setIdVarianteFW(idFW);
        error->setIdVarianteEdicion(idEdicion);

        infoErrores(QStringLiteral("Descripción del Error --> "),
                    QStringLiteral("Código Alternativo: ") + alternativo + QStringLiteral(" Código Error: ") + codigo +
                        QStringLiteral("; Tipo Componente: ") + tipo + QStringLiteral("; Presencia: ") +
                        textoPresencia + QStringLiteral("; Ocurrencia: ") + textoOcurrencia +
                        QStringLiteral("; FMI: ") + fmi + QStringLiteral(";") + QStringLiteral("ParesInformacion:") +
                        textoPares + trazaPares,
                    2);
        if (!info->vacia()) {
            QString texto;
            for (int32_t j = 0; j < info->numElementos(); ++j)
                if (const auto item = info->getElemento<TInfoAdicionalDataCom>(j))
                    texto += item->getNombre() + QStringLiteral(": ") +
                             (diagnosis ? diagnosis->getValorInfoAdicional(item) : item->getValue()) +
                             QLatin1Char(' ') + (diagnosis ? diagnosis->getUnidadInfoAdicional(item) : QString()) +
                             QStringLiteral("; ");
            infoErrores(QStringLiteral("Información adicional al Error --> "), texto, 3);
        }
        if (multiplesCodigos.size() > 1 && multiplesTextos.size() > 1 && referenciaECUDesconocida)
            construirListaErroresMultiples(error, multiplesCodigos, multiplesTextos);
        else
            error->setListaErroresMultiples(nullptr);
        listaErrores->setElemento(error);
        indice += 7 + 2 * pares;
    }
    erroresDisponibles = 1;
    return listaErrores;
}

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
        copia->setListaErroresMultiples(nullptr);
        lista->setElemento(copia);
    }
    error->setListaErroresMultiples(lista);
}

} // namespace korvex
