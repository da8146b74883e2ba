// The state objects of the classic road, one per communication state that has one: created once when
// the facade creates the manager, registered with it, and kept for its lifetime.
#pragma once

namespace korvex {

class TGestionComunicacion;
class TGestionPeticiones;

void crearEstadosClasicos(TGestionComunicacion& gestion, TGestionPeticiones& peticiones);

} // namespace korvex
