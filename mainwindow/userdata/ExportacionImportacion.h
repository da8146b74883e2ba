// Export and import of the user's own models and measurement groups through the window's export/import
// box: the box keeps its prompt, asks, chooses a folder or a file, and exports the user database, or
// merges the chosen file's models or groups into a working copy on a worker thread, replacing the user
// database only after a successful merge. One export or import at a time.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QComboBox;
class QTimer;

namespace korvex {

class TVentanaPrincipal;

// The dialogs the export and import use; each has the window's own form by default (the question and
// information panels, Qt's folder and file dialogs started at the desktop).
struct TDialogosExportImport {
    std::function<bool(const QString& texto)> preguntar;
    std::function<void(const QString& texto)> informar;
    std::function<QString()> elegirCarpeta;
    std::function<QString()> elegirFichero;
};

class TExportImportUsuario : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kExportGrupos = "av_filter_export";
    static constexpr const char* kExportModelos = "vehicle_list_export";

    // The window's export and import, made on first use and wired to its box.
    static TExportImportUsuario& de(TVentanaPrincipal& ventana);

    TDialogosExportImport& dialogos() { return dialogos_; }

    void JvComboBox_ExportImportChange();
    void Timer_ExportImportTimer();
    // The prompt "Mensaje_ImportExport" cut to the box, shown while the chosen index is kept.
    void escribirPrompt();
    void realizarExportacion(const QString& nombre);
    void realizarImportacionModelos();
    void realizarImportacionGrupos();

    bool enCurso() const { return enCurso_; }
    QTimer* timer() const { return timer_; }
    QComboBox* caja() const;
    // The user database's file name in the installation ("x2Korvex", "x2KorvexNafta").
    QString nombreBDMant() const;

signals:
    // Queued from the worker when its merge has ended.
    void importacionTerminada();

private:
    explicit TExportImportUsuario(TVentanaPrincipal& ventana);
    enum class TTipo { Modelos, Grupos };
    void realizarImportacion(TTipo tipo);
    // Runs `trabajo` with the box disabled and the dialog flag set; a second start is refused.
    bool empezar();
    void terminar();

    TVentanaPrincipal& v_;
    TDialogosExportImport dialogos_;
    QTimer* timer_ = nullptr;
    bool enCurso_ = false;
};

} // namespace korvex
