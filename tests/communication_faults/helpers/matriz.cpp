// Prints the fault-injection matrix from the cells the state tests wrote: states down, fault kinds
// across, each cell "pass", "FAIL", "n.a.", "OPEN" (a known fault of the product left open; the cell's
// details say which), "SKIP" (a cell the suite cannot run yet, with the reason) or "-" (its state's test did not write it). Writes the same
// text to matrix.txt in the folder. Exit code 0 when no cell failed (a state's test that did not run, as
// under a filter, fails by itself).
#include "communication_faults/MatrizFallos.h"

#include <QFile>
#include <QMap>
#include <QTextStream>

#include <cstdio>

using namespace korvex::test;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvex_test_matriz_fallos FOLDER\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    QString texto;
    QTextStream out(&texto);
    QStringList detalles;
    int fallidas = 0;
    int faltan = 0;
    int pasan = 0;
    int noAplica = 0;
    int abiertas = 0;
    out << QStringLiteral("%1").arg("state \\ fault", -18);
    for (const QString& f : matriz::fallos())
        out << QStringLiteral("%1").arg(f, -9);
    out << "\n";
    for (const QString& e : matriz::estados()) {
        QMap<QString, QString> celdas;
        QFile fichero(matriz::fichero(carpeta, e));
        if (fichero.open(QIODevice::ReadOnly)) {
            for (const QString& l : QString::fromUtf8(fichero.readAll()).split('\n', Qt::SkipEmptyParts)) {
                const QString cabeza = l.section('\t', 0, 0);
                celdas[cabeza.section(' ', 0, 0)] = cabeza.section(' ', 1, 1);
                if (cabeza.section(' ', 1, 1) == QLatin1String("fail") || cabeza.section(' ', 1, 1) == QLatin1String("open") ||
                    cabeza.section(' ', 1, 1) == QLatin1String("skip"))
                    detalles << e + " x " + cabeza.section(' ', 0, 0) + ": " + l.section('\t', 1);
            }
        }
        out << QStringLiteral("%1").arg(e, -18);
        for (const QString& f : matriz::fallos()) {
            QString c = celdas.value(f, QStringLiteral("-"));
            if (c == QLatin1String("pass"))
                ++pasan;
            else if (c == QLatin1String("n.a."))
                ++noAplica;
            else if (c == QLatin1String("fail"))
                ++fallidas, c = QStringLiteral("FAIL");
            else if (c == QLatin1String("open"))
                ++abiertas, c = QStringLiteral("OPEN");
            else if (c == QLatin1String("skip"))
                ++faltan, c = QStringLiteral("SKIP");
            else
                ++faltan;
            out << QStringLiteral("%1").arg(c, -9);
        }
        out << "\n";
    }
    out << QStringLiteral("%1 pass, %2 fail, %3 open, %4 n.a., %5 not run\n")
               .arg(pasan)
               .arg(fallidas)
               .arg(abiertas)
               .arg(noAplica)
               .arg(faltan);
    for (const QString& d : detalles)
        out << d << "\n";
    out.flush();
    QFile salida(carpeta + QStringLiteral("/matrix.txt"));
    if (salida.open(QIODevice::WriteOnly))
        salida.write(texto.toUtf8());
    std::fputs(texto.toUtf8().constData(), stdout);
    return fallidas == 0 ? 0 : 1;
}
