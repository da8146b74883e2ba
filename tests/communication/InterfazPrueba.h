// Fixtures of the classic road's user-interface tests: a test installation whose reference database
// also holds the message keys the communication side shows (each text is "<key>" in brackets, so a test
// sees which key was used), with the foundation started on it, and the recording main form, host
// adapter and error handler installed; the wait of the communication side on a manual clock.
#pragma once

#include "communication/wait/GestionEspera.h"
#include "foundation/settings/InicioConfiguracion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "common/FormularioPrincipalGrabador.h"
#include "common/InstalacionPrueba.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvex::test {

// The message keys of the communication side.
inline const QStringList& clavesComunicacion()
{
    static const QStringList claves = {
        "Mensaje_SistemasPresentes0", "Mensaje_NoTieneConexiones", "Mensaje_SistemasPresentesConcretos0",
        "mensaje_NoPosModoDemo", "Mensaje_AyudaJ1850_1", "Mensaje_AyudaJ1850_2", "Mensaje_AyudaJ1850_3",
        "Mensaje_AyudaJ1850_4", "Mensaje_DeseaContinuar", "Etiqueta_AtencionMAY", "Mensaje_Continuar",
        "Mensaje_Cancelar", "Mensaje_IdentificandoInterface", "Mensaje_Conectando", "Mensaje_EsperaConexion",
        "Mensaje_ObteniendoDatos", "Mensaje_EsperaPIC", "Mensaje_NoDisponibleAD"};
    return claves;
}

// "[key]": the text a key has in the installation of these tests.
inline QString textoDe(const QString& clave)
{
    return "[" + clave + "]";
}

class InstalacionComunicacion {
public:
    static const QString& plantilla()
    {
        // Removed with its contents when the test program ends.
        static std::unique_ptr<TempFolder> carpeta;
        static QString ruta;
        if (!carpeta) {
            carpeta = std::make_unique<TempFolder>();
            mkinstall::TOpcionesInstalacion o;
            o.carpetaDatos = sourceDir() + "/data";
            o.destino = carpeta->path() + "inst";
            o.contenidoAdicional = contenidoPrueba();
            QString huecos = "INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES ";
            QString textos = "INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES ";
            for (int i = 0; i < clavesComunicacion().size(); ++i) {
                const int id = 7001 + i;
                const QString& c = clavesComunicacion()[i];
                huecos += QString("%1(%2, 0, '', '%3', 0, %2)").arg(i ? ", " : "").arg(id).arg(c);
                textos += QString("%1(%2, '%3', %2, 3), (%4, '%3', %2, 1)")
                              .arg(i ? ", " : "")
                              .arg(id)
                              .arg(textoDe(c))
                              .arg(id + 500);
            }
            o.contenidoAdicional["x1Korvex1"] << huecos + ";" + textos + ";";
            korvex::test::construirInstalacionCompartida(o);
            ruta = carpeta->path() + "inst/";
        }
        return ruta;
    }

    InstalacionComunicacion() { copiarCarpeta(plantilla(), path()); }
    QString path() const { return tmp_.path() + "inst/"; }

private:
    TempFolder tmp_;
};

// The foundation started on the installation, as the control starts a session.
class SesionComunicacion {
public:
    SesionComunicacion() { EXPECT_EQ(inicio_.iniciar(inst_.path(), 3, false), 1) << inicio_.error().toStdString(); }
    TConfiguracion* hub() const { return inicio_.configuracion(); }
    TInicioConfiguracion& inicio() { return inicio_; }
    const InstalacionComunicacion& instalacion() const { return inst_; }

private:
    InstalacionComunicacion inst_;
    TInicioConfiguracion inicio_;
};

// The wait of the communication side on a manual clock, installed for one test.
class EsperaPrueba {
public:
    EsperaPrueba() : reloj(std::make_shared<ManualClock>(1000)), guarda_(reloj), espera(std::make_shared<comunicacion::TGestionEspera>())
    {
        comunicacion::establecerEsperaComunicacion(espera);
    }
    ~EsperaPrueba() { comunicacion::establecerEsperaComunicacion(nullptr); }
    EsperaPrueba(const EsperaPrueba&) = delete;
    EsperaPrueba& operator=(const EsperaPrueba&) = delete;

    // Lets `ms` pass on the clock and runs the wait's due ticks.
    void pasar(int64_t ms)
    {
        reloj->advance(ms);
        espera->Timer_EsperaTimer();
    }

    std::shared_ptr<ManualClock> reloj;

private:
    ScopedClock guarda_;

public:
    comunicacion::TGestionEsperaPtr espera;
};

} // namespace korvex::test
