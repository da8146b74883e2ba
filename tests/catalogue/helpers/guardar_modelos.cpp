// Second process of the concurrency tests of user-defined models: opens the user database given on
// the command line (folder ending with "/", file name), prints "ready", waits for a line on its
// standard input, then saves COUNT models named "<TAG> <n>" (each with one trade name whose picture is
// the name's bytes) through the user-data manager and prints the id of each, one a line. With the TAG
// "ids" it only takes COUNT model ids from the counter and prints them.
#include "catalogue/userdata/DenComercialPersonal.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "catalogue/userdata/Unit_ModeloPersonalDAO.h"
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FOLDER/ DATABASE COUNT TAG\n", argv[0]);
        return 2;
    }
    using namespace korvex;
    try {
        TDataModule_BD modulo;
        TDataModule_BD::setInstancia(&modulo);
        const int8_t r =
            modulo.crear_ConexionBDMant(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        if (r != 0) {
            std::fprintf(stderr, "connect answered %d\n", r);
            return 3;
        }
        const int n = std::atoi(argv[3]);
        const QString tag = QString::fromLocal8Bit(argv[4]);
        std::printf("ready\n");
        std::fflush(stdout);
        std::string linea;
        std::getline(std::cin, linea);
        for (int i = 0; i < n && tag == QLatin1String("ids"); ++i) {
            const int32_t id = TModeloPersonalDAO::siguienteIdModelo();
            if (id < 0) {
                std::fprintf(stderr, "no id %d\n", i);
                return 5;
            }
            std::printf("%d\n", id);
        }
        for (int i = 0; i < n && tag != QLatin1String("ids"); ++i) {
            const QString nombre = QStringLiteral("%1 %2").arg(tag).arg(i);
            TModeloPersonal modelo(0, nombre);
            auto den = std::make_shared<TDenComercialPersonal>(1004, QString());
            den->setImagen(nombre.toUtf8());
            auto dens = std::make_shared<TLista>();
            dens->setElemento(den);
            modelo.setDenComerciales(dens);
            if (TGestionPersonalizados::insertarModeloPersonal(TGestionPersonalizados::kIdMarcaPersonal,
                                                               modelo) != 1) {
                std::fprintf(stderr, "model %d not saved\n", i);
                return 5;
            }
            std::printf("%d\n", modelo.getId());
        }
        std::fflush(stdout);
        TDataModule_BD::setInstancia(nullptr);
    } catch (const EKorvex& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 4;
    }
    return 0;
}
