// The troubleshooting steps of a symptom or a procedure (PASOSSINTOMATOLOGIA) in the technical-data
// viewer: one closed title row per step, top steps and their children by parent id, each step's text as
// the viewer's mark-up with its step and symptom links, its pictures, components with their wiring
// diagrams, bulletins and technical-data section. A step link marks its target with an arrow back; a
// symptom link loads that symptom's steps and Back returns along the visited symptoms.
#pragma once

#include "foundation/template/InforAplicacion.h"
#include "foundation/types/Lista.h"
#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/flow/FramesFlujoInformacion.h"
#include "mainwindow/form/FrameBase.h"
#include "platform/tms/PictureContainer.h"
#include "techinfo/screens/SINTOMATOLOGIA/Frame_Sintomatologia.h"

#include <QStringList>

#include <cstdint>
#include <memory>

class QLabel;

namespace korvex {

class THeaderPanel;
class TAyuda;
class TComponente;
class TPasoSintomatologia;
class TSeccion;
class TVisor_DatosTecnicos;
class TListGrid_DatosTecnicos;
class TObjetoDatosTecnicos;

class TFrame_PasosSintomatologia : public TFrameBase,
                                   public IFrameCargaSimple,
                                   public IFrame_PasosSintomatologiaFlujo,
                                   public IFrame_PasosSintomatologiaAtras,
                                   public IFrame_PasosSintomatologiaSeleccion {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_PasosSintomatologia";

    explicit TFrame_PasosSintomatologia(QWidget* owner);
    ~TFrame_PasosSintomatologia() override;

    void setObjetoSeleccionado(const std::shared_ptr<TObjetoGridSimple>& objetoSel) override;
    void resetearFrame() override;
    // The steps of the chosen symptom (read once and kept in the symptom).
    int32_t cargarFrame() override;
    // Given steps, of a fault (2) or a procedure (3 engine, 4 system technical data).
    int32_t cargarFrame(const TListaPtr& listaPasos, int32_t tipoPasos) override;
    int32_t tamanoPilaVolver() const override { return int32_t(pilaVolver_.size()); }
    void volver_pilaVolver() override;
    int32_t tipoPasos() const override { return tipoPasos_; }

    // The viewer's mark-up of a step description. Names, titles and codes are escaped so that
    // reference text never adds a tag.
    static QString marcadoDescripcion(const std::shared_ptr<TAyuda>& descripcion);

    // What the tests look at.
    TVisor_DatosTecnicos* visor() const { return visor_; }
    QString nombreSintomaSel() const { return nombreSintomaSel_; }
    QString nombreSintomaPaso() const { return nombreSintomaPaso_; }
    const QStringList& pilaVolver() const { return pilaVolver_; }
    const TGDIPPictureContainer& contenedorImagenes() const { return imagenes_; }
    // A click on a link of a row: a bulletin or configuration (empty href), a step link or back arrow
    // ("#" and a step id), or a symptom link (its id, "_" and its name).
    void clickHipervinculo(TObjetoDatosTecnicos* fila, const TObjectPtr& objeto, int32_t idComponente,
                           int32_t idSistema, const QString& href);
    void clickImagen(const TObjectPtr& objeto);
    // How many step lists were read from the database.
    int32_t lecturas() const { return lecturas_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void mostrarPasos(const TListaPtr& pasos, const QString& nombreSintomaPaso);
    void anadirPaso(const std::shared_ptr<TPasoSintomatologia>& paso, int32_t profundidad);
    std::unique_ptr<TObjetoDatosTecnicos> fila(const QString& texto, int32_t puntos, bool negrita, bool subrayado,
                                               int32_t tab, const TObjectPtr& objeto, TColor color) const;
    void anadirImagen(TObjetoDatosTecnicos& titulo, const TObjectPtr& imagen, int32_t tab) const;
    void anadirComponente(TObjetoDatosTecnicos& titulo, const std::shared_ptr<TComponente>& c);
    void anadirSeccion(TObjetoDatosTecnicos& titulo, const std::shared_ptr<TSeccion>& seccion) const;
    // The steps of a linked symptom shown with that header, inside a wait; false when none were read.
    bool mostrarSintomaEnlazado(int32_t id, const QString& cabecera);
    void seguirEnlacePaso(TObjetoDatosTecnicos* fila, const QString& href);
    void colocar();
    int32_t idModelo() const;

    TInforAplicacion info_;
    THeaderPanel* cabecera_ = nullptr;
    QLabel* panelCabecera_ = nullptr;
    QLabel* cabSintoma_ = nullptr;
    TVisor_DatosTecnicos* visor_ = nullptr;

    QString nombreSintomaSel_;
    std::shared_ptr<TObjetoGridSimple> objeto_;
    TGDIPPictureContainer imagenes_;
    QString etiquetaPaso_;
    QString etiquetaConfiguraciones_;
    QString nombreSintoma_;
    TListaPtr listaPasos_;
    // The steps of the linked symptom shown, owned here while they are shown.
    TListaPtr pasosEnlazados_;
    QString nombreSintomaPaso_;
    int32_t tipoPasos_ = 1;
    QStringList pilaVolver_;
    int32_t lecturas_ = 0;
};

void registrarFrame_PasosSintomatologia();

} // namespace korvex
