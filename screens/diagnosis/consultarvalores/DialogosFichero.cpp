/*
 * Lets the user choose a file to save or open and works out the names and filters around that
 * choice. Callers reach the dialogs through dialogosFichero(), which returns the installed set or,
 * without one, a Qt set built on first use. Both Qt dialogs are configured separately and then run
 * through the same modal step, which turns a cancel into an empty result. The functions below them
 * are independent of the dialogs: they look up the filter of an extension, build the backup path
 * and check a chosen path.
 */
#include "screens/diagnosis/consultarvalores/DialogosFichero.h"

#include "foundation/utils/Unit_Utils.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace korvex {

namespace {

// Non-native dialogs: the same on every desktop, and their widgets can be named and driven.
class TDialogosFicheroQt : public IFileDialogs {
public:
    // The suffix is appended by Qt when the typed name has none, so "datos" with the suffix "zcf"
    // comes back as "datos.zcf".
    std::optional<QString> guardar(QWidget* padre, const QString& sufijo, const QString& filtro) override
    {
        QFileDialog d(padre);
        d.setObjectName(QStringLiteral("SaveDialog_FicheroParametros"));
        d.setOption(QFileDialog::DontUseNativeDialog, true);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        // Setting this option to false keeps Qt's question before an existing file is chosen for
        // overwriting.
        d.setOption(QFileDialog::DontConfirmOverwrite, false);
        d.setDefaultSuffix(sufijo);
        d.setNameFilter(filtro);
        return elegido(d);
    }
    std::optional<QString> abrir(QWidget* padre, const QString& carpeta, const QString& filtro) override
    {
        QFileDialog d(padre);
        d.setObjectName(QStringLiteral("OpenDialog_FicheroPar"));
        d.setOption(QFileDialog::DontUseNativeDialog, true);
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
        // An empty folder or filter is not passed on, so the dialog keeps its own start folder and
        // its unfiltered list.
        if (!carpeta.isEmpty())
            d.setDirectory(carpeta);
        if (!filtro.isEmpty())
            d.setNameFilter(filtro);
        return elegido(d);
    }

private:
    // Blocks in the dialog's own event loop until it closes. The test for an empty selection comes
    // before constFirst(), which must not be called on an empty list.
    static std::optional<QString> elegido(QFileDialog& d)
    {
        d.setWindowModality(Qt::ApplicationModal);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return std::nullopt;
        return d.selectedFiles().constFirst();
    }
};

// The installed set lives in a function-local static, so it exists by the first call even when
// that comes from another static initializer.
IFileDialogsPtr& dialogosPuestos()
{
    static IFileDialogsPtr d;
    return d;
}

} // namespace

// The reference returned belongs to the installed set or to the static Qt one. Fetch it anew for
// each use instead of keeping it, since installing another set can destroy the former.
IFileDialogs& dialogosFichero()
{
    static TDialogosFicheroQt qt;
    const IFileDialogsPtr& d = dialogosPuestos();
    return d ? *d : static_cast<IFileDialogs&>(qt);
}

// Passing null removes the installed set and brings the Qt dialogs back.
void establecerDialogosFichero(IFileDialogsPtr dialogos) { dialogosPuestos() = std::move(dialogos); }

namespace consultarvalores {

std::optional<TAperturaFichero> aperturaFichero(const QString& extension)
{
    struct Fila {
        const char* extension;
        bool carpeta;
        const char* filtro;
    };
    static constexpr Fila kTabla[] = {
        {".zcf", true, "*.zcf (*.zcf)"},
        {".trm", false, "*.trm (*.trm)"},
        {".dpf", false, "*.dpf (*.dpf)"},
        {".s19;.cfg", false, "*.s19;*.cfg (*.s19 *.cfg)"},
        {".dpv", false, "*.dpv (*.dpv)"},
        {".ecu", false, "*.ecu (*.ecu)"},
    };
    // The extension is compared as a whole and with its case: ".s19;.cfg" finds its row, while
    // ".s19" alone finds none.
    for (const Fila& f : kTabla)
        if (extension == QLatin1String(f.extension))
            return TAperturaFichero{f.carpeta, QLatin1String(f.filtro)};
    return std::nullopt;
}

QString textoCreacion(const QDateTime& momento)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy  HH:mm:ss"));
}

// The name is trimmed before the moment is joined, so " EBS " starts the file name as "EBS_". Only
// the name goes through the cleaning; the installation path keeps its separators.
QString rutaBackUp(const QString& instalacion, const QString& nombreComercial, const QDateTime& momento)
{
    const QString nombre = nombreComercial.trimmed() + QLatin1Char('_') +
                           momento.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-') +
                           momento.toString(QStringLiteral("HHmmss"));
    // An empty installation stays empty, which gives a relative path; adding the slash regardless
    // would make it start at the root.
    QString base = instalacion;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QLatin1String(kCarpetaBackUp) + QLatin1Char('/') +
           TUtils::limpiarNombreFichero(nombre, QStringLiteral("_")) + QStringLiteral(".zcf");
}

// With the limit of 7, "a/b.zcf" (7 characters) is refused and "C:/a.zcf" (8) passes the length
// test. The folder must exist already, but the file need not.
bool rutaGuardadoValida(const QString& ruta)
{
    const QString r = ruta.trimmed();
    return r.size() > kLongitudMinimaRuta && QFileInfo(r).absoluteDir().exists();
}

} // namespace consultarvalores
} // namespace korvex
