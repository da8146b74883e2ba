// The control's process-wide instances for one test: installed through the guard, and cleared again when
// the guard goes out of scope (in the reverse order), so that no test leaves a started control behind
// for the next one, whatever way it ends.
#pragma once

#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/FComunicacion.h"

#include <functional>
#include <utility>
#include <vector>

namespace korvex::test {

class SingletonsPrueba {
public:
    SingletonsPrueba() = default;
    SingletonsPrueba(const SingletonsPrueba&) = delete;
    SingletonsPrueba& operator=(const SingletonsPrueba&) = delete;
    ~SingletonsPrueba()
    {
        for (auto it = restaurar_.rbegin(); it != restaurar_.rend(); ++it)
            (*it)();
    }

    void encriptacion(TEncriptacionPtr e)
    {
        establecerEncriptacion(std::move(e));
        alFinal([] { establecerEncriptacion(nullptr); });
    }
    void moduloBD(TDataModule_BD* modulo)
    {
        TDataModule_BD::setInstancia(modulo);
        alFinal([] { TDataModule_BD::setInstancia(nullptr); });
    }
    void configuracion(TConfiguracion* hub)
    {
        TConfiguracion::setInstancia(hub);
        alFinal([] { TConfiguracion::setInstancia(nullptr); });
    }
    void comunicacion(TFComunicacionPtr com)
    {
        establecerFComunicacion(std::move(com));
        alFinal([] { establecerFComunicacion(nullptr); });
    }
    // Any other instance: `deshacer` runs when the guard ends.
    void alFinal(std::function<void()> deshacer) { restaurar_.push_back(std::move(deshacer)); }

private:
    std::vector<std::function<void()>> restaurar_;
};

} // namespace korvex::test
