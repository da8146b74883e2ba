// One step of the runtime's state machine with the texts the screens show for it.
#pragma once

#include "engine/entities/Coleccion.h"
#include "engine/entities/Propiedad.h"

#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korvex {

// A technical bulletin; the technical-information subsystem defines it.
class TDocumento;
using TDocumentoPtr = std::shared_ptr<TDocumento>;

class TEtiquetaDesarrollo : public TObject {
public:
    TEtiquetaDesarrollo(int32_t id, const QString& texto) : id_(id), texto_(texto) {}

    KX_PROPIEDAD(int32_t, id_, getId, setId)
    KX_PROPIEDAD(QString, texto_, getTexto, setTexto)
    KX_PROPIEDAD(int32_t, nBotones_, getNumeroBotones, setNumeroBotones)
    KX_PROPIEDAD(int32_t, nSegInfo_, getNumeroSegInfo, setNumeroSegInfo)
    // Placeholders of the texts that the runtime fills.
    KX_PROPIEDAD(int32_t, nVariables_, getNumeroVariables, setNumeroVariables)
    KX_PROPIEDAD(bool, tieneCabecera_, getCabecera, setCabecera)
    KX_PROPIEDAD(int32_t, nOpcMenu_, getNumeroOpcMenu, setNumeroOpcMenu)
    KX_PROPIEDAD(QStringList, textoBotones_, getTextoBotones, setTextoBotones)
    KX_PROPIEDAD(QStringList, textoEtiquetas_, getTextoEtiquetas, setTextoEtiquetas)
    KX_PROPIEDAD(QString, textoCabecera_, getTextoCabecera, setTextoCabecera)
    KX_PROPIEDAD(QStringList, textosMenu_, getTextosMenu, setTextosMenu)
};

using TEtiquetaDesarrolloPtr = std::shared_ptr<TEtiquetaDesarrollo>;

class TPaso : public TObject {
public:
    TPaso(TEtiquetaDesarrolloPtr etiquetaDesarrollo, int32_t codPaso)
        : etiquetaDesarrollo_(std::move(etiquetaDesarrollo)), codPaso_(codPaso)
    {
    }

    KX_PROPIEDAD(TEtiquetaDesarrolloPtr, etiquetaDesarrollo_, getEtiquetaDesarrollo, setEtiquetaDesarrollo)
    KX_PROPIEDAD(int32_t, codPaso_, getCodPaso, setCodPaso)
    // Which screen layout shows the step.
    KX_PROPIEDAD(int32_t, idRepresentacion_, getIdRepresentacion, setIdRepresentacion)
    // Lists of TMedidaDataCom, TDatosTabla, TErrorDiagnosis_DataCom and TColeccion; absent until stored.
    KX_PROPIEDAD(TListaPtr, medidasPaso_, getMedidasPaso, setMedidasPaso)
    KX_PROPIEDAD(TListaPtr, medidasPasoTabla_, getMedidasPasoTabla, setMedidasPasoTabla)
    KX_PROPIEDAD(TListaPtr, datosTabla_, getDatosTabla, setDatosTabla)
    KX_PROPIEDAD(TListaPtr, erroresPaso_, getErroresPaso, setErroresPaso)
    KX_PROPIEDAD(bool, medidasAdicionales_, getMedidasAdicionales, setMedidasAdicionales)
    KX_PROPIEDAD(TListaPtr, coleccionesPaso_, getColeccionesPaso, setColeccionesPaso)
    KX_PROPIEDAD(bool, mostrarConversor_, getMostrarConversor, setMostrarConversor)
    // The two collections of a two-collection step.
    KX_PROPIEDAD(TColeccionPtr, coleccionDependiente_, getColeccionDependiente, setColeccionDependiente)
    KX_PROPIEDAD(TColeccionPtr, coleccionIndependiente_, getColeccionIndependiente, setColeccionIndependiente)
    KX_PROPIEDAD(QString, tituloTabla_, getTituloTabla, setTituloTabla)
    KX_PROPIEDAD(TDocumentoPtr, comunicadoTecnico_, getComunicadoTecnico, setComunicadoTecnico)
    // File extension of the step's open-file dialog.
    KX_PROPIEDAD(QString, extensionFichero_, getExtensionFicheroOpenDialog, setExtensionFicheroOpenDialog)
    KX_PROPIEDAD(QString, tituloGrafica_, getTituloGrafica, setTituloGrafica)
};

using TPasoPtr = std::shared_ptr<TPaso>;

} // namespace korvex
