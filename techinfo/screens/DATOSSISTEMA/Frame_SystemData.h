// The technical-information menu of one system (DATOSSISTEMA): its wiring-diagram configurations, its
// technical data and components, or its bulletins with the dosing-system document, as a tree. Continue or
// a double click opens the chosen row's screen, bulletin or document.
#pragma once

#include "mainwindow/actions/FramesAcciones.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/FrameBase.h"

#include "foundation/types/Lista.h"
#include "foundation/types/Nodo.h"

namespace korvex {

class TComponente;
class THeaderPanel;
class TListGridSimple;
class TObjetoGridSimple;

// The dosing-system document of a system: the system's reference and the folder of its documents.
class TSistema_Kelvaro : public TObject {
public:
    TSistema_Kelvaro(int32_t id, const QString& ruta) : id_(id), ruta_(ruta) {}
    int32_t getId() const { return id_; }
    QString getRuta() const { return ruta_; }

private:
    int32_t id_;
    QString ruta_;
};

class TFrame_SystemData : public TFrameBase, public IFrame_SystemDataAcciones, public IFrame_OpcionInformacionTecnicaFlujo {
    Q_OBJECT
public:
    static constexpr const char* kClase = "TFrame_SystemData";
    // Row kinds (the rows' ids).
    enum TFila : int32_t {
        kGrupo = 0, kTipo = 1, kSeccion = 2, kConfiguracion = 3, kGrupoComunicados = 8, kComunicado = 9,
        kDocumentoKelvaro = 10, kComponente = 11
    };
    static constexpr int32_t kIdiomaBase = 123;

    explicit TFrame_SystemData(QWidget* owner);

    int32_t cargarFrame(int32_t idModelo, int32_t idSistema, int32_t tipoVisualizacion, bool kelvaro,
                        const std::shared_ptr<TComponente>& componente) override;
    void cargarOpcionInformacionTecnica() override;
    void ListGridSimple_SystemDataClick() override;
    void ListGridSimple_SystemDataDblClick();
    void seleccionarConfiguracion(int32_t id);

    TListGridSimple* lista() const { return lista_; }
    // The message key of a dosing-system document row, empty for a reference without document.
    static QString claveKelvaro(int32_t referencia);
    // Opens the dosing-system PDF of a reference in a language, with the fall-back to the base language;
    // the message key shown when it is not opened, empty when it is.
    static QString abrirDocumentoKelvaro(const TSistema_Kelvaro& documento, int32_t idioma);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int32_t llenarDatosTecnicos(std::vector<std::shared_ptr<TObjetoGridSimple>>& raices);
    int32_t llenarComunicados(std::vector<std::shared_ptr<TObjetoGridSimple>>& raices);
    std::shared_ptr<TObjetoGridSimple> filaSeleccionada() const;
    bool componenteConContenido(const std::shared_ptr<TComponente>& c) const;
    void mensajeInformacion(const QString& clave);

    THeaderPanel* cabecera_ = nullptr;
    TListGridSimple* lista_ = nullptr;
    int32_t idModelo_ = 0;
    int32_t idSistema_ = 0;
    int32_t tipoVisualizacion_ = 0;
    bool sistemaKelvaro_ = false;
    std::shared_ptr<TComponente> componente_;
    TListaPtr listaComponentes_;
    TListaPtr listaTiposDatosTecnicos_;
};

void registrarFrame_SystemData();

} // namespace korvex
