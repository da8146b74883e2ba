// A recording stand-in for the screen frames the host interface reads: each frame answers the texts a
// test stores and records every call, in order, as "frame.operation()". A frame can be left out
// (null) to act as not created.
#pragma once

#include "mainwindow/services/FramesHost.h"

#include <QStringList>

#include <memory>

namespace korvex::test {

// The frames are public members, so a test stores its answers in them directly, while the code
// under test reaches them through the accessors. The twelve general frames are there from the
// start; the four print-data frames answer null until `framesImpresion` is set.
class FramesHostGrabador : public IFramesHost {
public:
    struct Diagnosis : IFrame_DiagnosisHost {
        // Points back to the owner of the call list. It has no initial value of its own and is set
        // by the outer constructor, so a frame created apart must be given one before
        // obtenerValores is called.
        FramesHostGrabador* g;
        QString valores;
        // The comma operator runs `anotar` first and then yields the stored text, so the call is
        // recorded even when that text is empty.
        QString obtenerValores() override { return g->anotar("frame_Diagnosis.obtenerValores()"), valores; }
    };
    struct ConsultarValores : IFrame_ConsultarValoresHost {
        FramesHostGrabador* g;
        QString valores, tablas;
        bool tabla = false;
        QString obtenerValores() override { return g->anotar("frame_ConsultarValores.obtenerValores()"), valores; }
        QString obtenerValoresTablas() override
        {
            // Does not look at `tabla`: the table text is returned and the call recorded whether
            // or not the panel counts as visible.
            return g->anotar("frame_ConsultarValores.obtenerValoresTablas()"), tablas;
        }
        // Answered from the field without an entry, so asking for visibility does not show in the
        // recorded order.
        bool panelTablaVisible() const override { return tabla; }
    };
    struct MedirValores : IFrame_MedirValoresHost {
        FramesHostGrabador* g;
        QString valores;
        QString obtenerValores() override { return g->anotar("frame_MedirValores.obtenerValores()"), valores; }
    };
    struct Interaccion : IFrame_InteraccionHost {
        FramesHostGrabador* g;
        QString valores;
        QString obtenerValores() override { return g->anotar("frame_Interaccion.obtenerValores()"), valores; }
    };
    // Has no pointer to the recorder: its two getters only answer, and a test can't tell from the
    // list whether they were called.
    struct TipoAccion : IFrame_TipoAccionHost {
        int32_t agrupacion = 0;
        QString ruta;
        int32_t getAgrupacion() const override { return agrupacion; }
        QString seleccionAccion() const override { return ruta; }
    };
    struct Service : IFrame_Service {
        TTipoServicioPtr tipo;
        // Starts as an empty list rather than null, so it can be walked without preparation,
        // whereas `tipo` starts null.
        TListaPtr tipos = std::make_shared<TLista>();
        TTipoServicioPtr tipoServicio() const override { return tipo; }
        TListaPtr listaTiposServicios() const override { return tipos; }
    };
    // One override of obtenerValores serves the five interfaces, whichever of them the call comes
    // through. As the five frames share this type, `nombre` is what tells their entries apart.
    struct Texto : IFrame_SystemOverview, IFrame_SystemScan, IFrame_VinInfo, IFrame_InfError, IFrame_BasicLiveData {
        FramesHostGrabador* g;
        QString nombre, valores;
        QString obtenerValores() override { return g->anotar(nombre + ".obtenerValores()"), valores; }
    };
    struct Identificacion : IFrame_IdentificacionAutomaticaHost {
        FramesHostGrabador* g;
        // Two separate texts, one for each reading method; `vista` does not choose between them,
        // it is only reported by vistaOverview.
        QString scan, overview;
        bool vista = false;
        QString obtenerValores() override
        {
            return g->anotar("frame_IdentificacionAutomatica.obtenerValores()"), scan;
        }
        QString obtenerValoresSystemOverview() override
        {
            return g->anotar("frame_IdentificacionAutomatica.obtenerValoresSystemOverview()"), overview;
        }
        bool vistaOverview() const override { return vista; }
    };

    // The technical-information screens' print data.
    struct EsquemaElectrico : IFrame_EsquemaElectrico {
        // The three pointers start null, so making the print frames available is not enough: a
        // test also stores the data it wants printed.
        TConfiguracionSistemaPtr configuracion;
        TEsquemaElectricoPtr esquema;
        TListaPtr componentes;
        TConfiguracionSistemaPtr configuracionSistema() const override { return configuracion; }
        TEsquemaElectricoPtr esquemaElectrico() const override { return esquema; }
        TListaPtr listaComponentes() const override { return componentes; }
    };
    struct TechnicalData : IFrame_TechnicalData {
        TComponentePtr componente;
        TObjectPtr tipo;
        TComponentePtr componenteSel() const override { return componente; }
        TObjectPtr tipoDatoTecnico() const override { return tipo; }
    };
    struct NotaTecnica : IFrame_NotaTecnica {
        bool placa = false;
        int32_t nota = 0, comunicado = 0;
        // A plain pointer that this frame neither creates nor deletes; the test that sets it keeps
        // the viewer alive while the frame is used.
        IVisor_FicheroXML* visorDocumento = nullptr;
        bool getEsPlaca() const override { return placa; }
        int32_t notaTecnica() const override { return nota; }
        int32_t comunicadoTecnico() const override { return comunicado; }
        IVisor_FicheroXML* visor() override { return visorDocumento; }
    };
    struct InfComponenteComunicado : IFrame_InfComponenteComunicado {
        TComponenteComunicadoPtr componente;
        TComponenteComunicadoPtr componenteComunicadoTecnico() const override { return componente; }
    };

    FramesHostGrabador()
    {
        // The nested structs have no link to the enclosing object by themselves, so each one that
        // records gets it here. Those left out, such as `tipoAccion` and `service`, never call
        // `anotar`.
        diagnosis.g = consultar.g = medir.g = interaccion.g = identificacion.g = this;
        for (Texto* t : {&overview, &scan, &vin, &infError, &bld})
            t->g = this;
        // The names start the recorded entries: reading this frame gives
        // "frame_SystemOverview.obtenerValores()".
        overview.nombre = "frame_SystemOverview";
        scan.nombre = "frame_SystemScan";
        vin.nombre = "frame_VinInfo";
        infError.nombre = "frame_InfError";
        bld.nombre = "frame_BasicLiveData";
    }

    // In a copy the back pointers would still lead to the first object, so calls on the copy's
    // frames would be recorded there.
    FramesHostGrabador(const FramesHostGrabador&) = delete;
    FramesHostGrabador& operator=(const FramesHostGrabador&) = delete;

    IFrame_DiagnosisHost* frame_Diagnosis() override { return &diagnosis; }
    IFrame_ConsultarValoresHost* frame_ConsultarValores() override { return &consultar; }
    IFrame_MedirValoresHost* frame_MedirValores() override { return &medir; }
    IFrame_InteraccionHost* frame_Interaccion() override { return &interaccion; }
    IFrame_TipoAccionHost* frame_TipoAccion() override { return &tipoAccion; }
    IFrame_Service* frame_Service() override { return &service; }
    // This accessor and the four others that return a Texto convert the same type to different
    // base interfaces; the member chosen decides the text and the name.
    IFrame_SystemOverview* frame_SystemOverview() override { return &overview; }
    IFrame_SystemScan* frame_SystemScan() override { return &scan; }
    IFrame_IdentificacionAutomaticaHost* frame_IdentificacionAutomatica() override { return &identificacion; }
    IFrame_VinInfo* frame_VinInfo() override { return &vin; }
    IFrame_InfError* frame_InfError() override { return &infError; }
    IFrame_BasicLiveData* frame_BasicLiveData() override { return &bld; }
    // The print-data frames exist only when a test says so (framesImpresion).
    IFrame_EsquemaElectrico* frame_EsquemaElectrico() override { return framesImpresion ? &esquema : nullptr; }
    IFrame_TechnicalData* frame_TechnicalData() override { return framesImpresion ? &datosTecnicos : nullptr; }
    IFrame_NotaTecnica* frame_NotaTecnica() override { return framesImpresion ? &nota : nullptr; }
    IFrame_InfComponenteComunicado* frame_InfComponenteComunicado() override
    {
        return framesImpresion ? &componenteComunicado : nullptr;
    }

    // Entries are appended in call order across the frames, so a test can check which frame was
    // read first.
    void anotar(const QString& llamada) { llamadas << llamada; }

    Diagnosis diagnosis;
    ConsultarValores consultar;
    MedirValores medir;
    Interaccion interaccion;
    TipoAccion tipoAccion;
    Service service;
    Texto overview, scan, vin, infError, bld;
    Identificacion identificacion;
    // One switch for the four print-data frames together; they can't be made available one by one.
    bool framesImpresion = false;
    EsquemaElectrico esquema;
    TechnicalData datosTecnicos;
    NotaTecnica nota;
    InfComponenteComunicado componenteComunicado;
    // Belongs to this object and is public, so a test can compare it directly or clear it between
    // two steps.
    QStringList llamadas;
};

} // namespace korvex::test
