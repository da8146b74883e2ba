/*
 * Asks the desktop whether a PDF viewer is set and opens files with it, through an installed
 * opener or, when there is none, a built-in static one.
 */
#include "platform/desktop/AbridorDocumentos.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace korvex {

namespace {

constexpr int kEsperaConsultaMs = 3000;

std::shared_ptr<TAbridorDocumentos>& instalado()
{
    static std::shared_ptr<TAbridorDocumentos> a;
    return a;
}

} // namespace

bool TAbridorDocumentos::hayVisorPdf()
{
    QProcess p;
    p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    if (!p.waitForFinished(kEsperaConsultaMs)) {
        p.kill();
        p.waitForFinished(kEsperaConsultaMs);
        return false;
    }
    // A clean exit with nothing printed means no default viewer, so the output is checked too.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           !p.readAllStandardOutput().trimmed().isEmpty();
}

bool TAbridorDocumentos::abrir(const QString& ruta)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

TAbridorDocumentos& TAbridorDocumentos::instancia()
{
    static TAbridorDocumentos escritorio;
    return instalado() ? *instalado() : escritorio;
}

void TAbridorDocumentos::establecer(std::shared_ptr<TAbridorDocumentos> abridor)
{
    // The former opener may be destroyed here; don't keep a reference from instancia across this
    // call.
    instalado() = std::move(abridor);
}

} // namespace korvex
