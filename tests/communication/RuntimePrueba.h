// A copy of the demo installation with the foundation started on it, as the control starts a session, so
// that the runtime is loaded from the installation's own "SYS_SGL" folder.
#pragma once

#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"

#include "common/InstalacionPrueba.h"

#include <QFile>

#include <gtest/gtest.h>


namespace korvex::test {

class SesionRuntime {
public:
    // bibliotecaSustituta: a library put in place of the installation's runtime before the start.
    explicit SesionRuntime(const QString& bibliotecaSustituta = QString())
    {
        if (!bibliotecaSustituta.isEmpty()) {
            QFile::remove(runtime());
            EXPECT_TRUE(QFile::copy(bibliotecaSustituta, runtime()));
        }
        EXPECT_EQ(inicio_.iniciar(inst_.path(), 3, false), 1) << inicio_.error().toStdString();
    }
    const InstalacionPrueba& instalacion() const { return inst_; }
    QString runtime() const { return inst_.path() + "SYS_SGL/libXELN_X0S_SGL.so"; }
    TConfiguracion* hub() const { return inicio_.configuracion(); }
    TInicioConfiguracion& inicio() { return inicio_; }

private:
    InstalacionPrueba inst_;
    TInicioConfiguracion inicio_;
};

} // namespace korvex::test
