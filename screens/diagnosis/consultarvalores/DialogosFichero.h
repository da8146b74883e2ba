// The file dialogs of the live-values screen's save and open steps, behind a seam: non-native Qt file
// dialogs in the control, a recording stand-in in the tests. Also the rules that name a saved parameter
// file's backup copy and choose the open dialog's filter.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

namespace korvex {

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // The save dialog: default suffix, one filter entry, overwrite confirmed; the path chosen, or none when
    // the user cancelled.
    virtual std::optional<QString> guardar(QWidget* padre, const QString& sufijo, const QString& filtro) = 0;
    // The open dialog in a start folder (empty: the dialog's default) with a filter (empty: every file).
    virtual std::optional<QString> abrir(QWidget* padre, const QString& carpeta, const QString& filtro) = 0;
};
using IFileDialogsPtr = std::shared_ptr<IFileDialogs>;

// The dialogs the screen uses: the installed ones, else the Qt dialogs.
IFileDialogs& dialogosFichero();
void establecerDialogosFichero(IFileDialogsPtr dialogos);

namespace consultarvalores {

inline constexpr const char* kSufijoParametros = "zcf";
inline constexpr const char* kFiltroParametros = "*.zcf (*.zcf)";
inline constexpr const char* kCarpetaBackUp = "Trailer_Datasets";
inline constexpr const char* kCarpetaParametros = "Files Parameters";
// A chosen save path must be longer than this, without its outer blanks.
inline constexpr int32_t kLongitudMinimaRuta = 7;

// The open dialog of an extension: whether it starts in the parameter folder and its filter; none for
// an extension outside the table (the dialog keeps its filter).
struct TAperturaFichero {
    bool carpetaParametros = false;
    QString filtro;
};
std::optional<TAperturaFichero> aperturaFichero(const QString& extension);

// The saved file's creation text, "dd/mm/yyyy  hh:mm:ss" (two blanks).
QString textoCreacion(const QDateTime& momento);
// The backup copy: the installation, the backup folder, the trimmed trade name with the moment
// ("_DDMMYYYY-HHMMSS"), characters a file name cannot hold replaced by "_", and ".zcf".
QString rutaBackUp(const QString& instalacion, const QString& nombreComercial, const QDateTime& momento);
// Whether a chosen save path can be used: longer than kLongitudMinimaRuta without its outer blanks and
// in a folder that exists.
bool rutaGuardadoValida(const QString& ruta);

} // namespace consultarvalores
} // namespace korvex
