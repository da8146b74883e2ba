// The opener of the installation's PDF documents (the dosing-system documents): whether a PDF viewer is
// available and opening one file with it. The screens use the opener installed here; without one they
// ask the desktop.
#pragma once

#include <QString>

#include <memory>
#include <mutex>

namespace korvex {

class IAbridorPdf {
public:
    virtual ~IAbridorPdf() = default;
    virtual bool hayVisorPdf() const = 0;
    // False when the file could not be handed to the viewer.
    virtual bool abrir(const QString& ruta) = 0;
};

using IAbridorPdfPtr = std::shared_ptr<IAbridorPdf>;

namespace detail {
inline std::mutex& cerrojoAbridorPdf()
{
    static std::mutex m;
    return m;
}
inline IAbridorPdfPtr& instanciaAbridorPdf()
{
    static IAbridorPdfPtr i;
    return i;
}
} // namespace detail

inline IAbridorPdfPtr abridorPdf()
{
    std::lock_guard<std::mutex> g(detail::cerrojoAbridorPdf());
    return detail::instanciaAbridorPdf();
}

inline void establecerAbridorPdf(IAbridorPdfPtr abridor)
{
    std::lock_guard<std::mutex> g(detail::cerrojoAbridorPdf());
    detail::instanciaAbridorPdf() = std::move(abridor);
}

} // namespace korvex
