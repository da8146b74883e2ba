// Opening a PDF document with the desktop's viewer. Whether a viewer is set up is asked of
// "xdg-mime query default application/pdf" (an argument list, never a shell); the file is then handed to
// the desktop as a local file URL. Tests install an opener of their own that records what it is asked.
#pragma once

#include <QString>

#include <memory>

namespace korvex {

class TAbridorDocumentos {
public:
    virtual ~TAbridorDocumentos() = default;
    // True when the desktop names a viewer for PDF documents.
    virtual bool hayVisorPdf();
    // Hands the file to the desktop; false when the desktop refuses it.
    virtual bool abrir(const QString& ruta);

    // The opener in use (the desktop's unless one was installed).
    static TAbridorDocumentos& instancia();
    // Installs an opener; null puts the desktop's back.
    static void establecer(std::shared_ptr<TAbridorDocumentos> abridor);
};

} // namespace korvex
