// Child process of the crash test of user-defined models: opens the user database given on the command
// line (folder ending with "/", file name) and saves two models "<TAG> a" and "<TAG> b", each with three
// trade names and two engines, through the user-data manager. Before its KILL-th write statement it
// kills itself with SIGKILL (0: never), so that the parent can look at what an interrupted save left.
#include "catalogue/userdata/DenComercialPersonal.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Motorizacion.h"
#include "foundation/utils/InyeccionFallos.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FOLDER/ DATABASE TAG KILL\n", argv[0]);
        return 2;
    }
    using namespace korvex;
    try {
        TDataModule_BD modulo;
        TDataModule_BD::setInstancia(&modulo);
        if (modulo.crear_ConexionBDMant(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) != 0) {
            std::fprintf(stderr, "connect failed\n");
            return 3;
        }
        const QString tag = QString::fromLocal8Bit(argv[3]);
        const int matarEn = std::atoi(argv[4]);
        int escritas = 0;
        establecerInyeccionFallos([&](const QString&) {
            if (++escritas == matarEn)
                ::kill(::getpid(), SIGKILL);
            return false;
        });
        for (const char* sufijo : {"a", "b"}) {
            TModeloPersonal modelo(0, tag + QLatin1Char(' ') + QLatin1String(sufijo));
            auto dens = std::make_shared<TLista>();
            for (int32_t id : {1004, 1005, 1006}) {
                auto den = std::make_shared<TDenComercialPersonal>(id, QString());
                den->setImagen(modelo.getNombre().toUtf8());
                dens->setElemento(den);
            }
            auto motores = std::make_shared<TLista>();
            for (int32_t id : {9001, 9002})
                motores->setElemento(std::make_shared<TMotorizacion>(id, QString()));
            modelo.setDenComerciales(dens);
            modelo.setMotorizaciones(motores);
            if (TGestionPersonalizados::insertarModeloPersonal(TGestionPersonalizados::kIdMarcaPersonal,
                                                               modelo) != 1) {
                std::fprintf(stderr, "model %s not saved\n", sufijo);
                return 5;
            }
        }
        establecerInyeccionFallos({});
        std::printf("%d\n", escritas);
        TDataModule_BD::setInstancia(nullptr);
    } catch (const EKorvex& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 4;
    }
    return 0;
}
