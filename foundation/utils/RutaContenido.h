// A file named by stored data (a picture, a document), resolved inside a folder of the installation.
// Stored names use "\" or "/" between folders. A name that is empty, absolute (a leading separator, a
// drive letter, a network share) or that holds a ".." component is refused without touching the disk;
// so is a name that leads outside the folder through a symbolic link. Each component is looked up as
// written first, then without regard to case, since the data spell some folders in two ways.
#pragma once

#include <QString>

namespace korvex {

class TRutaContenido {
public:
    enum class Estado { Encontrada, NoEncontrada, Rechazada };

    // `carpeta`: the folder the name is relative to (an absolute path); `nombre`: the stored name.
    static TRutaContenido resolver(const QString& carpeta, const QString& nombre);
    // True when the name may be resolved at all (the checks that need no disk access).
    static bool nombreAceptable(const QString& nombre);

    Estado estado() const { return estado_; }
    bool encontrada() const { return estado_ == Estado::Encontrada; }
    bool rechazada() const { return estado_ == Estado::Rechazada; }
    // The absolute path of the file found; empty otherwise.
    const QString& ruta() const { return ruta_; }
    // Why the name was refused or not found.
    const QString& motivo() const { return motivo_; }

private:
    TRutaContenido(Estado estado, QString ruta, QString motivo)
        : estado_(estado), ruta_(std::move(ruta)), motivo_(std::move(motivo))
    {
    }

    Estado estado_;
    QString ruta_;
    QString motivo_;
};

} // namespace korvex
