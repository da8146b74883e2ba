// The technical-data screen (DATOSTECNICOSSISTEMA, DATOSTECNICOSMOTORIZACION and the component screens):
// the sections of a technical-data type, or a list of components, on the left, and on the right the
// paragraphs of the selected section or component in the paragraph viewer; or the note of one component
// alone. Pictures, procedures and wiring-diagram configurations open from their rows.
#pragma once

#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"
#include "techinfo/services/FramesImpresion.h"
#include "techinfo/viewers/Visor_DatosTecnicos.h"

#include "foundation/template/InforAplicacion.h"
#include "foundation/types/Lista.h"
#include "techinfo/data/Componente.h"
#include "techinfo/data/TipoDatoTecnico.h"

class QLineEdit;
class QTextEdit;

namespace korvex {

class TComponente;
class TDatoTecnico;
class THeaderPanel;
class TListGridSimple;
class TSeccion;
class TTipoDatoTecnico;

class TFrame_TechnicalData : public TFrameBase, public IFrame_TechnicalDataFlujo, public IFrame_TechnicalData {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_TechnicalData";
    // The box every picture row is fitted into.
    static constexpr int32_t kAnchoImagen = 435;
    static constexpr int32_t kAltoImagen = 381;

    explicit TFrame_TechnicalData(QWidget* owner);
    ~TFrame_TechnicalData() override;

    // IFrame_TechnicalDataFlujo.
    int32_t cargarFrame(const std::shared_ptr<TTipoDatoTecnico>& tipo, int32_t idSeccion) override;
    int32_t cargarFrameComponentes(const TListaPtr& listaComponentes, int32_t idComponente,
                                   bool mostrarEsquemas) override;
    int32_t cargarInformacion(const std::shared_ptr<TComponente>& componente) override;
    void liberarFrame() override;

    // IFrame_TechnicalData (the host's print data).
    TObjectPtr tipoDatoTecnico() const override { return tipoDatoTecnico_; }
    TComponentePtr componenteSel() const override { return componenteSel_; }

    void ListGridSimple_SeccionesClick();
    void RoundButton_SearchClick();
    void AdvTabSheet_DatosTecnicosClick();

    TVisor_DatosTecnicos* visor() const { return visor_; }
    TListGridSimple* lista() const { return lista_; }
    bool listaVisible() const;
    bool informacionVisible() const;
    QString textoInformacion() const;

    // The texts of the rows, as the screen writes them.
    static QString textoDato(const TDatoTecnico& dato);
    static QString textoNota(const TListaPtr& nota);
    static QString textoConfiguracion(const QString& nombre, const QString& verEsquema);
    // Whether a name holds the search text: both upper-cased for the letters a to z only, the text as typed.
    static bool coincide(const QString& nombre, const QString& texto);
    // A picture of the installation's "files" folder, deciphered, decoded and fitted into the picture box;
    // a null picture when the name is refused, the file is missing or cannot be read or decoded.
    static QImage cargarImagen(const QString& ruta);
    // A paragraph in the template's font of that size and style, its colour, tab, kind and object.
    static std::unique_ptr<TObjetoDatosTecnicos> nuevaFila(const TInforAplicacion& info, const QString& texto,
                                                           int32_t puntos, TColor color, bool negrita, bool subrayado,
                                                           int32_t tab, TTipoParrafo tipo, TObjectPtr objeto);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void colocar();
    void llenarLista(const std::vector<TObjectPtr>& entradas, int32_t idSeleccion);
    std::vector<TObjectPtr> entradasActuales() const;
    void mostrarSeccion(const std::shared_ptr<TSeccion>& seccion);
    void mostrarComponente(const std::shared_ptr<TComponente>& componente);
    void anadirFila(const QString& texto, int32_t puntos, TColor color, bool negrita, bool subrayado,
                    int32_t tab, TTipoParrafo tipo, TObjectPtr objeto);
    void anadirImagen(const TObjectPtr& imagenInfo, int32_t tab);
    void anadirDato(const std::shared_ptr<TDatoTecnico>& dato, int32_t puntos, int32_t tabDato, int32_t puntosInfo,
                    int32_t tabInfo, bool conProcedimiento);
    void mostrarLista(bool visible);
    void clickImagen(const TObjectPtr& objeto);
    void clickHipervinculo(const TObjectPtr& objeto);
    QString mensaje(const char* clave) const;

    TInforAplicacion info_;
    THeaderPanel* cabecera_ = nullptr;
    QWidget* panelSecciones_ = nullptr;
    QWidget* botonBuscar_ = nullptr;
    QLineEdit* editSeccion_ = nullptr;
    TListGridSimple* lista_ = nullptr;
    QWidget* splitter_ = nullptr;
    QWidget* panelVisor_ = nullptr;
    TVisor_DatosTecnicos* visor_ = nullptr;
    QWidget* pestana_ = nullptr;
    QWidget* panelInformacion_ = nullptr;
    THeaderPanel* cabeceraInformacion_ = nullptr;
    QTextEdit* richInformacion_ = nullptr;
    QLineEdit* editAux_ = nullptr;
    TGDIPPictureContainer imagenes_;

    std::shared_ptr<TTipoDatoTecnico> tipoDatoTecnico_;
    std::shared_ptr<TComponente> componenteSel_;
    TListaPtr listacomponentes_;
    int32_t idModelo_ = 0;
    int32_t idFabricante_ = -1;
    int32_t idSistema_ = 0;
    bool mostrarEsquemas_ = false;
    bool listaOculta_ = false;
};

void registrarFrame_TechnicalData();

} // namespace korvex
