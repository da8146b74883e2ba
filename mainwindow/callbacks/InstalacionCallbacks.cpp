// The form's faces that hand out its session-engine callbacks and scans: the connection face's
// interfaces, the communication side's Bluetooth stack, and the window's silent disconnect and end of
// the session.
#include "mainwindow/callbacks/CallbacksVentana.h"
#include "mainwindow/form/FormularioVentana.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/scans/ScansVentana.h"

namespace korvex {

namespace {

template <class I> std::shared_ptr<I> como(TVentanaPrincipal& v)
{
    const TCallbacksVentanaPtr c = TCallbacksVentana::de(v);
    return std::shared_ptr<I>(c, static_cast<I*>(c.get()));
}

} // namespace

IErrores_DATA_COMPtr TFormularioConexionVentana::iErrores()
{
    return como<IErrores_DATA_COM>(v_);
}

IAspectosGraficos_DATA_COMPtr TFormularioConexionVentana::iAspectosGraficos()
{
    return como<IAspectosGraficos_DATA_COM>(v_);
}

IPasoConexion_DATA_COMPtr TFormularioConexionVentana::iPasoConexion()
{
    return como<IPasoConexion_DATA_COM>(v_);
}

ISeleccion_DATA_COMPtr TFormularioConexionVentana::iSeleccion()
{
    return como<ISeleccion_DATA_COM>(v_);
}

IExtraTest_DATA_COMPtr TFormularioConexionVentana::iExtraTest()
{
    return como<IExtraTest_DATA_COM>(v_);
}

IMedidas_DATA_COMPtr TFormularioConexionVentana::iMedidas()
{
    return como<IMedidas_DATA_COM>(v_);
}

IDatosVCI_DATA_COMPtr TFormularioConexionVentana::iDatosVCI()
{
    return como<IDatosVCI_DATA_COM>(v_);
}

int32_t TFormularioVentana::getPilaBT() const
{
    return TScansVentana::de(v_).getPilaBT();
}

void TVentanaPrincipal::desconectarSilencioso()
{
    TScansVentana::de(*this).desconectarSilencioso();
}

void TVentanaPrincipal::finalizarConexion()
{
    TCallbacksVentana::de(*this)->finalizarConexion();
}

} // namespace korvex
