/*
 * Connects the frame routines held in tramas_ to the running communication. The constructor starts
 * from the system's services and replaces five of them with calls on the manager and the request
 * builder; after that each override only forwards to tramas_.
 */
#include "communication/frames/TramasMensajes.h"

#include "communication/requests/GestionPeticiones.h"
#include "foundation/types/Variante.h"

namespace korvex {

TTramasMensajes::TTramasMensajes(TGestionComunicacion& gestion, TGestionPeticiones& peticiones)
    : tramas_(TServiciosTramas::delSistema())
{
    TServiciosTramas& s = tramas_.servicios();
    // These lambdas keep references, so the manager and the request builder must both outlive this
    // object.
    s.gestionarEstado = [&gestion](int32_t) { gestion.gestionarEstado(); };
    s.siguienteErrorDiagnosis = [&peticiones] { peticiones.siguienteErrorDiagnosis(); };
    s.estadoCOM = [&gestion] { return gestion.getEstadoCOM(); };
    s.idVarianteContenido = [&gestion] {
        // The pointer is tested on every call; -1 answers for a connection without a content
        // variant, and likewise for the firmware variant below.
        const TVariantePtr v = gestion.datos_Comunicacion.varianteCont;
        return v ? v->getId() : -1;
    };
    s.idVarianteFW = [&gestion] {
        const TVariantePtr v = gestion.datos_Comunicacion.varianteFW;
        return v ? v->getId() : -1;
    };
}

void TTramasMensajes::tramaMensaje(TGestionComunicacion& gestion, const QString&)
{
    tramas_.tramaMensaje(gestion);
}

void TTramasMensajes::tramaValor(TGestionComunicacion& gestion, const QString& texto)
{
    tramas_.tramaValor(gestion, texto);
}

void TTramasMensajes::tramaError(TGestionComunicacion& gestion, const QString& texto)
{
    tramas_.tramaError(gestion, texto);
}

void TTramasMensajes::tramaMDRES(TGestionComunicacion& gestion)
{
    tramas_.resultadosMedidas(gestion);
}

void TTramasMensajes::tiempoEsperaLecturaErrores(TGestionComunicacion& gestion)
{
    tramas_.tiempoLecturaError(gestion);
}

} // namespace korvex
