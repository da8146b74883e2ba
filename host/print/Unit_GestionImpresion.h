// TGestionImpresion: builds the print documents the host asks for, one operation per kind of content.
// Each document is one text (see TDocumentoImpresion); each content picture becomes a Windows bitmap file
// in the temporary folder, named in a "picture" element by its full path. Picture names from content are
// resolved inside the content folder and written inside the temporary folder: a name that is absolute or
// holds ".." is refused. A picture that is refused, missing, does not decipher or does not decode ends
// the operation with EKorvex; no document is returned.
#pragma once

#include "foundation/types/Accion.h"
#include "foundation/types/Ayuda.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Motorizacion.h"
#include "foundation/types/TipoServicio.h"
#include "reports/services/VisorDocumento.h"
#include "techinfo/data/Componente.h"
#include "techinfo/data/EsquemaElectrico.h"
#include "techinfo/data/TipoDatoTecnico.h"
#include "techinfo/services/InformacionTecnicaImpresion.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvex {

class IVentanaPrincipal;
class TDocumentoImpresion;

class TGestionImpresion {
public:
    // Deciphers a stored picture file (the cipher front end's desencriptarArchivo); nullopt on failure.
    using Descifrado = std::function<std::optional<QByteArray>(const QString& fichero)>;

    // Creates the temporary folder (with missing parents) and keeps both folders with a trailing "/".
    TGestionImpresion(const QString& pathTemp, const QString& pathFiles);

    const QString& getPathTemp() const { return pathTemp_; }
    const QString& getPathFiles() const { return pathFiles_; }

    // What the builder reads besides its arguments. Unset, the cipher front end of the control deciphers
    // and the installed main window answers the service screen's questions.
    void setDescifrado(Descifrado descifrado) { descifrado_ = std::move(descifrado); }
    void setInformacionTecnica(IInformacionTecnicaImpresionPtr info) { info_ = std::move(info); }
    // The document viewer of the main window's technical-note screen.
    void setVisorNotaTecnica(std::function<IVisor_FicheroXML*()> visor) { visor_ = std::move(visor); }
    void setVentanaPrincipal(std::function<IVentanaPrincipal*()> ventana) { ventana_ = std::move(ventana); }

    // --- Technical data and services. `tipoDatoTecnico` is a TTipoDatoTecnico or a TLista of them.
    QString infoPrintTechnicalDataType(const TMotorizacionPtr& motorizacion, const TObjectPtr& tipoDatoTecnico);
    QString infoPrintTechnicalDataType(const TDenominacionComercialPtr& denComercial,
                                       const TObjectPtr& tipoDatoTecnico);
    QString infoPrintServiceType(const TMotorizacionPtr& motorizacion, const TTipoServicioPtr& tipoServicio);
    QString infoPrintListServiceType(const TMotorizacionPtr& motorizacion, const TListaPtr& listadoTipoServicio);
    // One "type" element.
    QString infoPrintTipoDatoTecnico(const TTipoDatoTecnicoPtr& tipoDatoTecnico);

    // --- Wiring diagrams, components, technical documents and help.
    QString infoPrintWiringDiagram(const TDenominacionComercialPtr& denComercial,
                                   const TConfiguracionSistemaPtr& configuracionSistema,
                                   const TEsquemaElectricoPtr& esquemaElectrico);
    // Consumes the list: each component leaves it once written.
    QString infoPrintWiringDiagramComponents(const TDenominacionComercialPtr& denComercial,
                                             const TConfiguracionSistemaPtr& configuracionSistema,
                                             const TEsquemaElectricoPtr& esquemaElectrico,
                                             const TListaPtr& listaComponentes);
    // Consumes the list as above.
    QString infoPrintComponents(const TDenominacionComercialPtr& denComercial, const TListaPtr& listaComponentes);
    // `configuracionSistema` may be null.
    QString infoPrintComponent(const TDenominacionComercialPtr& denComercial,
                               const TConfiguracionSistemaPtr& configuracionSistema,
                               const TComponentePtr& componente);
    QString infoPrintTechnicalDocuments(const TDenominacionComercialPtr& denComercial, const TModeloPtr& modelo,
                                        int32_t notaTecnica, bool comunicadoModelo);
    QString infoPrintTechnicalDocumentsTroubleShooting(const TDenominacionComercialPtr& denComercial,
                                                       const TModeloPtr& modelo);
    // `denComercial` may be null.
    QString infoPrintComponentComunicado(const TDenominacionComercialPtr& denComercial, const TModeloPtr& modelo,
                                         const TComponenteComunicadoPtr& componente);
    QString infoPrintHelp(const TDenominacionComercialPtr& denComercial, const TAccionPtr& accion,
                          const TAyudaPtr& ayuda);
    // The component's technical data ("types" with its type elements), or empty.
    QString infoPrintTiposComponente(const TComponentePtr& componente);

    // The bitmap file of a content picture: pathTemp followed by the relative name with "\" as "/" and
    // every "qmx" as "bmp". Raises EKorvex for a refused name.
    QString rutaBitmap(const QString& rutaRelativa) const;

private:
    void tipos(TDocumentoImpresion& doc, const TObjectPtr& tipoDatoTecnico);
    void grupoSistema(TDocumentoImpresion& doc, const TDenominacionComercialPtr& denComercial);
    void tiposServicio(TDocumentoImpresion& doc, const TMotorizacionPtr& motorizacion, const TListaPtr& tipos);
    void tipoServicio(TDocumentoImpresion& doc, const TTipoServicioPtr& tipo);
    void paginasEsquema(TDocumentoImpresion& doc, const TEsquemaElectricoPtr& esquema);
    void componente(TDocumentoImpresion& doc, const TComponentePtr& componente, bool datosTecnicos);
    void componentes(TDocumentoImpresion& doc, const TListaPtr& lista, bool datosTecnicos);
    void imagenes(TDocumentoImpresion& doc, const TListaPtr& imagenes);
    void documentoTecnico(TDocumentoImpresion& doc, const QString& prefijo);

    // Converts a content picture and returns the bitmap file's full path.
    QString convertirImagen(const QString& rutaRelativa);
    // Saves a decoded picture as a Windows bitmap file at `destino` (inside pathTemp).
    void guardarBitmap(const QImage& imagen, const QString& destino, const QString& origen) const;
    IVentanaPrincipal& ventana() const;

    QString pathTemp_;
    QString pathFiles_;
    Descifrado descifrado_;
    IInformacionTecnicaImpresionPtr info_;
    std::function<IVisor_FicheroXML*()> visor_;
    std::function<IVentanaPrincipal*()> ventana_;
};

using TGestionImpresionPtr = std::shared_ptr<TGestionImpresion>;

// The builder of the running control: the adapter creates it on "Temp" and "Files" of the installation
// and keeps it for the life of the control; null while none is installed.
TGestionImpresionPtr gestionImpresion();
void establecerGestionImpresion(TGestionImpresionPtr gestion);

} // namespace korvex
