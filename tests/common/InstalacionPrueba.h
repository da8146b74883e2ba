// The installations of the tests, each built once per test program by the installation builder: the
// demo installation as korvex-mkinstall builds it (InstalacionDemo), and the test installation, the demo
// content with a few extra rows (InstalacionPrueba); tests that write take a copy of their own.
#pragma once

#include "common/InstalacionCompartida.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace korvex::test {

inline void copiarCarpeta(const QString& origen, const QString& destino)
{
    QDir().mkpath(destino);
    QDirIterator it(origen, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = QDir(origen).relativeFilePath(f);
        if (QFileInfo(f).isDir())
            QDir().mkpath(destino + "/" + rel);
        else
            QFile::copy(f, destino + "/" + rel);
    }
}

// Extra rows of the test installation, on top of the demo content.
inline QMap<QString, QStringList> contenidoPrueba()
{
    QMap<QString, QStringList> extra;
    // File 2 also names Spanish in English: the language list keeps file 1's entry.
    extra["x1Korvex2"]
        << "INSERT INTO TDB47 (FLD01, FLD03) VALUES (3, 'es2');"
           "INSERT INTO TDB114 (FLD01, FLD02, FLD03, FLD04) VALUES (10, 'Spanish (second file)', 3, 1);";
    // A message with a French text only (in file 1, whose languages are English and Spanish); a control
    // text of the wrong kind (a label text for a button) before a valid one; a caption of the main form
    // with an ampersand and a tag, shown as it is.
    extra["x1Korvex1"] << "INSERT INTO TDB29 (FLD01, FLD02, FLD03, FLD04, FLD05, FLD06) VALUES "
                          "(60, 0, '', 'Mensaje_SoloFrances', 0, 3001), "
                          "(130, 7, 'AXKorvex_Truck', 'PanelBotonera.BitBtnContinuar', 2, 3030), "
                          "(131, 7, 'AXKorvex_Truck', 'PanelBotonera.BitBtnAyuda', 1, 3031), "
                          "(132, 7, 'FormOpciones', 'GroupBoxCanal', 8, 3032), "
                          "(133, 7, 'formopciones', 'GroupBoxCanal', 8, 3033), "
                          "(134, 7, 'AXKorvex_Truck', 'Panel_Mensaje2.RoundButton_Aceptar', 21, 3034);"
                          "INSERT INTO TDB60 (FLD01, FLD02, FLD03, FLD04) VALUES "
                          "(9001, 'Seulement en français', 3001, 4), "
                          "(9002, 'WRONG KIND', 3030, 1), "
                          "(9003, 'Help', 3031, 1), "
                          "(9004, 'Channel', 3032, 1), "
                          "(9005, 'lower-case owner', 3033, 1), "
                          "(9006, 'Yes & <b>go</b>', 3034, 1);";
    return extra;
}

// The installation built once; copia() gives a fresh copy in its own temporary folder.
class InstalacionPrueba {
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
            korvex::test::construirInstalacionCompartida(o);
            ruta = carpeta->path() + "inst/";
        }
        return ruta;
    }

    InstalacionPrueba() { copiarCarpeta(plantilla(), path()); }
    QString path() const { return tmp_.path() + "inst/"; }
    QString file(const QString& nombre) const { return path() + nombre; }

private:
    TempFolder tmp_;
};

// The demo installation exactly as korvex-mkinstall builds it from data/, built once per test program.
// Tests that only read use plantilla() itself (its reference databases open read-only); a test that
// writes (the user database, settings) takes a copy: InstalacionDemo demo; demo.path().
class InstalacionDemo {
public:
    struct Plantilla {
        QString ruta; // ends with "/"
        mkinstall::TInformeInstalacion informe;
    };
    static const Plantilla& plantilla()
    {
        // Removed with its contents when the test program ends.
        static std::unique_ptr<TempFolder> carpeta;
        static Plantilla p;
        if (!carpeta) {
            carpeta = std::make_unique<TempFolder>();
            mkinstall::TOpcionesInstalacion o;
            o.carpetaDatos = sourceDir() + "/data";
            o.destino = carpeta->path() + "demo/";
            p.informe = korvex::test::construirInstalacionCompartida(o);
            p.ruta = o.destino;
        }
        return p;
    }
    static const QString& ruta() { return plantilla().ruta; }

    InstalacionDemo() { copiarCarpeta(ruta(), path()); }
    QString path() const { return tmp_.path() + "demo/"; }

private:
    TempFolder tmp_;
};

} // namespace korvex::test
