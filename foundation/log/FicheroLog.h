// The plain-text log "Log Files/korvexTruck.txt" below the installation folder. Every entry is appended
// and the file closed again; a file that has reached 256001 bytes is first archived as
// "korvexTruck<N>.txt" with the lowest free N. Writing a log line never throws.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvex {

class TFicheroLog {
public:
    static constexpr int64_t kTamanoMaximo = 256001;
    static constexpr const char* kCarpeta = "Log Files/";
    static constexpr const char* kFichero = "korvexTruck.txt";

    // `ruta` gives the installation folder (ending with "/") at each call, so the log follows the path
    // the settings hub holds.
    explicit TFicheroLog(std::function<QString()> ruta);
    // A log on a fixed installation folder.
    explicit TFicheroLog(const QString& ruta);

    // Appends `valor` followed by CR LF and a further CR LF. Creates the log folder when it is missing.
    // True when the entry reached the file; false (never an exception) when it could not be written.
    bool escribirLogFile(const QString& valor) noexcept;

    // Dates the message with the clock service and appends it as one entry:
    // "DD/MM/YYYY HH:MM:SS " + mensaje + CR LF, then the two line ends of escribirLogFile. Callers hand in
    // the bare message ("ERROR --> routine: text"); the date is added here only.
    bool escribir(const QString& mensaje) noexcept;

    // Size in bytes of a file; -1 when it does not exist (or is a folder).
    static int64_t tamanoFicheros(const QString& sFileToExamine);
    // Names (without path) of the files of a folder, folders excluded, in the order the file system
    // lists them; empty when the folder cannot be read.
    static QStringList archivosDirectorio(const QString& ruta);

    QString carpeta() const;
    QString rutaFichero() const;
    // "DD/MM/YYYY HH:MM:SS " + mensaje + CR LF, on the clock service.
    static QString formatearEntrada(const QString& mensaje);

private:

    std::function<QString()> ruta_;
};

using TFicheroLogPtr = std::shared_ptr<TFicheroLog>;

// The log writer of the running control: the start-up installs it before its first stage; nullptr when
// none is installed (then log lines are dropped).
TFicheroLogPtr ficheroLog();
void establecerFicheroLog(TFicheroLogPtr log);

// Writes one message through the installed log writer, if any. Never throws.
bool escribirLog(const QString& mensaje) noexcept;

} // namespace korvex
