/*
 * Shared helpers for the classic state objects: they answer the two common replies, join reply
 * labels, drive the wait manager, end a connection and pump messages while a state waits. The
 * label helpers read the manager's communication record, so their result follows the reply last
 * stored there. The wait manager and the settings hub are looked up on each call; without them the
 * wait helpers do nothing and mensaje gives an empty text.
 */
#include "communication/states/EstadoClasico.h"

#include "communication/interface/GestionInterfaz.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/MessagePump.h"

namespace korvex {

const TGestionInterfaz& TEstadoClasico::ui()
{
    return gestionInterfaz();
}

bool TEstadoClasico::reaccionComun(int32_t checkRecibir)
{
    switch (checkRecibir) {
    case kRespuestaOcupado:
        gestion_.reenviarPeticion();
        return true;
    case kRespuestaMODO2:
        gestion_.enviarPeticion(QByteArrayLiteral("ST71"));
        return true;
    default:
        return false;
    }
}

QString TEstadoClasico::etiquetasConSalto() const
{
    QString t;
    for (const QString& e : datos().etiquetas)
        t += e + QStringLiteral("\r\n");
    return t;
}

QString TEstadoClasico::etiquetasSinSeparador() const
{
    return datos().etiquetas.join(QString());
}

QString TEstadoClasico::etiqueta(int32_t indice) const
{
    // value() gives an empty text for an index outside the list, a negative one included, so
    // callers need no range check.
    return datos().etiquetas.value(indice);
}

void TEstadoClasico::esperarConEtiquetas(int32_t tipo, int32_t limite) const
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->comenzarEspera(limite, 1, tipo, false, etiquetasSinSeparador());
}

void TEstadoClasico::esperarConexionSistema()
{
    const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion();
    if (!e)
        return;
    // A running wait is kept only if it has a limit. Restarting an endless one would leave it
    // endless, so it is replaced by a wait of 3000 ticks of 40 ms, 120 s.
    if (e->mostrandoEspera() && e->getTpoMax() > 0)
        e->reiniciarEspera();
    else
        e->cambiarEspera(kLimiteEsperaTextos, 2, 3, false);
}

void TEstadoClasico::terminarEspera()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarEspera();
}

void TEstadoClasico::terminarCualquierEspera()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarCualquierEspera();
}

QString TEstadoClasico::mensaje(const char* clave)
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->obtenerMensaje(QString::fromLatin1(clave)) : QString();
}

void TEstadoClasico::desconexionConfirmada()
{
    // Read first: closing the connection resets the shared record.
    const TEstadoCOM inicio = datos().estadoInicio;
    gestion_.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
    gestion_.terminarConexion(false);
    if (inicio == ecINICIAL || inicio == ecREPOSO)
        ui().cerrarComunicacion();
}

int32_t TEstadoClasico::esperarRespuesta(const int32_t& flag, int64_t limiteMs)
{
    // The flag is captured by reference and read again on each poll, so a handler run by the
    // pumped messages can end the wait; a copy would stay 0.
    MessagePump::esperarHasta([&flag] { return flag != 0; }, limiteMs);
    return flag;
}

void TEstadoClasico::pausa(int64_t ms)
{
    MessagePump::esperar(ms);
}

} // namespace korvex
