// Second process for the user-database lock tests: opens the user database given on the command line
// (folder ending with "/", file name), takes the lock, prints "locked", and releases it when a line
// arrives on its standard input (or the input ends), then prints "released".
#include "foundation/database/DataModule_BD.h"
#include "foundation/types/EKorvex.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER/ DATABASE\n", argv[0]);
        return 2;
    }
    try {
        korvex::TDataModule_BD modulo;
        const int8_t r =
            modulo.crear_ConexionBDMant(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        if (r != 0) {
            std::fprintf(stderr, "connect answered %d\n", r);
            return 3;
        }
        {
            korvex::TGuardaBDMant guarda = modulo.EntrarEnCriticalSection();
            std::printf("locked\n");
            std::fflush(stdout);
            std::string linea;
            std::getline(std::cin, linea);
        }
        std::printf("released\n");
        std::fflush(stdout);
    } catch (const korvex::EKorvex& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 4;
    }
    return 0;
}
