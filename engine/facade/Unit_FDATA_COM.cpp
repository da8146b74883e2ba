/*
 * Sets up and tears down the two objects behind a session, the engine and the selection data, and
 * publishes both through global accessors so that other code reaches them without holding the
 * facade. The engine gets its database answers through a query object bound to the selection data.
 * An operation called on this base class ends in an exception unless a derived facade overrides
 * it.
 */
#include "engine/facade/Unit_FDATA_COM.h"

#include "engine/selection/ConsultasSesionSeleccion.h"

#include "foundation/types/EKorvex.h"

namespace korvex {

namespace {

// [[noreturn]] tells the compiler that control does not come back, which is why the int32_t
// operations below need no return statement.
[[noreturn]] void abstracto()
{
    throw EKorvex("Abstract Error");
}

} // namespace

TFDATA_COM::TFDATA_COM(int32_t canal, const QByteArray& mac, int32_t proyectoSetup)
{
    // One published pointer is enough to refuse. Throwing here means the destructor does not run,
    // so the pointers of the facade already in place stay published.
    if (gestionDATA_COM() || gestionDatosSeleccionDATA_COM())
        throw EKorvex("The session facade exists already");
    gestion_ = std::make_unique<TGestionDATA_COM>(canal, mac, proyectoSetup);
    seleccion_ = std::make_unique<TGestionDatosSeleccionDATA_COM>();
    // The engine's database questions go to the selection data facade's queries.
    gestion_->consultas = std::make_shared<TConsultasSesionSeleccion>(*seleccion_);
    // Published last, so a failure while creating either object leaves no pointer to it behind.
    establecerGestionDATA_COM(gestion_.get());
    establecerGestionDatosSeleccionDATA_COM(seleccion_.get());
}

TFDATA_COM::~TFDATA_COM()
{
    // The accessors hold plain pointers, so they are cleared before the unique_ptr members destroy
    // the objects.
    establecerGestionDatosSeleccionDATA_COM(nullptr);
    establecerGestionDATA_COM(nullptr);
}

int32_t TFDATA_COM::conectarSistema(int32_t, int32_t, int32_t, std::shared_ptr<QStringList>,
                                    IAcciones_DATA_COMPtr, IPasoConexion_DATA_COMPtr, IErrores_DATA_COMPtr,
                                    IAspectosGraficos_DATA_COMPtr, const QString&, int32_t,
                                    IDiagnosis_DATA_COMPtr, bool, const QString&, int32_t, const QString&,
                                    const QString&, int32_t, const QString&)
{
    abstracto();
}
int32_t TFDATA_COM::desconectarSistema(IAcciones_DATA_COMPtr, bool, bool)
{
    abstracto();
}
int32_t TFDATA_COM::realizarMedidasDinamicas(int32_t, IMedidas_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::mostrarMedidasSeleccionadas(TListaPtr, ICV_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::validarMedidas(ICV_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::cancelarMedidas(ICV_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::realizarAccionExtraTest(int32_t, int32_t, IExtraTest_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::validarPaso(IExtraTest_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::cancelarPaso(IExtraTest_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::PararMedidas(ICV_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::realizarSeleccion(const QByteArray&, IExtraTest_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::realizarEdit(const QByteArray&, IExtraTest_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::realizarDiagnosis(int32_t, int32_t, IDiagnosis_DATA_COMPtr, IExtraTest_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::validarPasoDiagnosis(IDiagnosis_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::cancelarPasoDiagnosis(IDiagnosis_DATA_COMPtr)
{
    abstracto();
}
int32_t TFDATA_COM::realizarDatosECU(int32_t, ICV_DATA_COMPtr, bool)
{
    abstracto();
}
int32_t TFDATA_COM::realizarSystemDisplay(int32_t, ICV_DATA_COMPtr)
{
    abstracto();
}

} // namespace korvex
