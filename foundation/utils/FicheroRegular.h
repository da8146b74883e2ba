// Every file the control opens from the installation or from data (databases, the key file, the
// settings file, the template, content files, pictures, trace files) must be a regular file once its
// links are resolved: opening a FIFO blocks for ever, a device or a folder reads as endless garbage.
#pragma once

#include <QFile>
#include <QString>

namespace korvex {

// Empty when `ruta` (links followed) is a regular file or does not exist at all (each caller reports a
// missing file in its own words); otherwise what is there instead: "a FIFO", "a folder", "a device",
// "a socket".
QString tipoNoRegular(const QString& ruta);

// The reason a file is refused, for error texts and log lines: "<ruta> is a FIFO, not a regular file".
QString motivoNoRegular(const QString& ruta, const QString& tipo);

// True when `ruta` is a regular file or absent. Otherwise writes
// "ERROR --> <que> <ruta> is <tipo>, not a regular file; not opened" to the log and answers false.
bool admitirFichero(const QString& ruta, const QString& que);

// Opens `ruta` read-only into `f` when it is a regular file. The check is made on the opened
// descriptor (opened without blocking), so a FIFO put in place between a check and the open is refused
// too. False with `error` set otherwise (also when the file is missing or cannot be read).
bool abrirFicheroRegular(QFile& f, const QString& ruta, QString& error);

} // namespace korvex
