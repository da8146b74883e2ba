/*
 * Exports the user's database to a chosen folder and merges a chosen file into it, both started
 * from a combo box whose meaning depends on the current screen. An import closes the database
 * connection, copies the file to a temporary folder and lets a worker thread merge into that copy
 * while the user-interface thread waits in a nested event loop. The copy replaces the user's file
 * if the merge reports 1, and the connection is opened again on success and failure alike. empezar
 * and terminar bracket every run and keep a second one out. Dialogs go through replaceable
 * functions in dialogos_.
 */
#include "mainwindow/userdata/ExportacionImportacion.h"

#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "screens/selection/services/FramesGruposUsuario.h"
#include "screens/selection/services/FramesModelosUsuario.h"

#include "foundation/database/DataModule_BD.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/GestionEspera.h"
#include "foundation/widgets/UtilsTexto.h"
#include "host/Unit_AXKorvex_Truck.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTimer>

#include <thread>

namespace korvex {

namespace exportacion {

QString texto(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

QString escritorio()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// The user database connection around the import: each step guarded, the callers ignore the result.
// Closing forgets the connection, so opening it again connects the file it was connected to.
int32_t cerrarBDMant(QString& conectadaA)
{
    // Writes conectadaA only when there is a data module; otherwise the caller's value stands and
    // the result is still 1.
    try {
        if (TDataModule_BD* bd = TDataModule_BD::instancia()) {
            // Must be read before closing, which forgets it.
            conectadaA = bd->getBDMant();
            bd->cerrar_ConexionBDMant();
        }
        return 1;
    } catch (...) {
        return -1;
    }
}

int32_t abrirBDMant(const QString& conectadaA)
{
    // The inverse of cerrarBDMant, turning the module's 0 for success into 1 and everything else
    // into -1. An empty path means there is nothing to connect.
    try {
        TDataModule_BD* bd = TDataModule_BD::instancia();
        if (!bd || conectadaA.isEmpty())
            return -1;
        // The module takes folder and file apart, the folder with its closing slash:
        // "/data/x2Korvex" becomes "/data/" and "x2Korvex".
        const QFileInfo fi(conectadaA);
        return bd->crear_ConexionBDMant(fi.absolutePath() + QLatin1Char('/'), fi.fileName()) == 0 ? 1 : -1;
    } catch (...) {
        return -1;
    }
}

bool copiarSobre(const QString& origen, const QString& destino)
{
    // Checked before anything is removed, so a missing source leaves the destination as it was.
    // The destination's folder has to exist; it is not created here.
    if (!QFileInfo(origen).isFile() || !QFileInfo(destino).absoluteDir().exists())
        return false;
    // QFile::copy refuses to overwrite, so an existing destination has to go first.
    if (QFileInfo::exists(destino) && !QFile::remove(destino))
        return false;
    return QFile::copy(origen, destino);
}

// The import job: the chosen file and the worker's result, shared by both threads.
struct TTrabajoImportacion {
    QString fichero;
    // Held without a trailing slash; the file name is joined to it with one.
    QString carpetaTemp;
    // The same file name serves for the user's database and for its copy in the temporary folder.
    QString nombreBD;
    // Written by the worker, read by the user-interface thread after the join. 1 is success; the
    // other values select the failure message.
    std::atomic<int32_t> resultado{0};
};

} // namespace exportacion

// Same pattern as the snapshot tools: one object per window, found among its direct children or
// created as one, and deleted with it.
TExportImportUsuario& TExportImportUsuario::de(TVentanaPrincipal& ventana)
{
    auto* e = ventana.findChild<TExportImportUsuario*>(QString(), Qt::FindDirectChildrenOnly);
    return e ? *e : *new TExportImportUsuario(ventana);
}

TExportImportUsuario::TExportImportUsuario(TVentanaPrincipal& ventana) : QObject(&ventana), v_(ventana)
{
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer_ExportImport"));
    timer_->setInterval(500);
    // The timer repeats by itself; its handler stops it, which makes it fire once per start.
    timer_->setSingleShot(false);
    connect(timer_, &QTimer::timeout, this, [this] { Timer_ExportImportTimer(); });
    // activated is emitted for the user's choices, also for picking the same entry again, and not
    // for changes made by code. That is why setCurrentIndex(-1) in escribirPrompt does not come
    // back here.
    if (QComboBox* c = caja())
        connect(c, &QComboBox::activated, this, [this] { JvComboBox_ExportImportChange(); });
    // The callers use these functions instead of opening dialogs themselves, so another set can
    // stand in for them. This one answers true when the user accepts.
    dialogos_.preguntar = [this](const QString& t) {
        return v_.mostrarMensajeInformativo(exportacion::texto("Etiqueta_Informacion"), t,
                                            exportacion::texto("Mensaje_Aceptar"),
                                            exportacion::texto("Mensaje_Cancelar"));
    };
    dialogos_.informar = [this](const QString& t) { v_.mostrarMensajeInformacion(t, false); };
    // An empty string stands for a cancelled dialog, here and in elegirFichero; the callers then
    // end without a message.
    dialogos_.elegirCarpeta = [this] {
        QFileDialog d(v_.panelWork(), QString(), exportacion::escritorio());
        d.setObjectName(QStringLiteral("JvBrowseForFolderDialog_Export"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
    };
    dialogos_.elegirFichero = [this] {
        QFileDialog d(v_.panelWork(), QString(), exportacion::escritorio());
        d.setObjectName(QStringLiteral("OpenDialog_Importacion"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::ExistingFile);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().front() : QString();
    };
}

QComboBox* TExportImportUsuario::caja() const
{
    // Null when the window has no such component or it is not a combo box, so each caller checks.
    return qobject_cast<QComboBox*>(v_.componente(QStringLiteral("JvComboBox_ExportImport")));
}

// The host's configured name wins; the fixed one serves when none is set. Export and import both
// ask here and so work on the same file.
QString TExportImportUsuario::nombreBDMant() const
{
    const TAXKorvex_Truck& f = v_.formulario();
    if (!f.nombreBDMant.isEmpty())
        return f.nombreBDMant;
    return QStringLiteral("x2Korvex");
}

void TExportImportUsuario::escribirPrompt()
{
    QComboBox* c = caja();
    if (!c)
        return;
    // 20 pixels are kept off the width for the text, so a box of 180 leaves 160; a box narrower
    // than 20 gives 0 instead of a negative width.
    c->setPlaceholderText(TUtilsTexto::recortarTextoAncho(c->font(), std::max(0, c->width() - 20),
                                                          exportacion::texto("Mensaje_ImportExport")));
    // Qt shows the prompt only without a current item; the chosen index is read before this.
    c->setCurrentIndex(-1);
}

void TExportImportUsuario::JvComboBox_ExportImportChange()
{
    QComboBox* c = caja();
    // While a run is in progress its event loop still delivers events, so a choice arriving then
    // is dropped.
    if (!c || enCurso_)
        return;
    // Read before escribirPrompt, which resets the index to -1. Index 0 is import, a higher one
    // export.
    const int indice = c->currentIndex();
    escribirPrompt();
    if (indice < 0)
        return;
    if (v_.frame_Actual == GRUPOSMEDIDASUSUARIO) {
        if (dialogos_.preguntar(exportacion::texto(indice == 0 ? "Mensaje_SelImportGrupos" : "Mensaje_SelExportGrupos"))) {
            if (indice == 0)
                realizarImportacionGrupos();
            else
                realizarExportacion(QLatin1String(kExportGrupos));
        }
        // Writes the prompt once more half a second after the choice has been dealt with, whether
        // it was accepted or refused.
        timer_->start();
    } else if (v_.frame_Actual == CONFIGURACIONMODELO) {
        auto* lista = v_.frameComo<IFrame_ConfiguracionModeloVentana>(fConfiguracionModelo);
        // Only the export needs models of the user's own; an import may start from none. A screen
        // that does not exist counts as having none.
        if (indice == 1 && !(lista && lista->existenModelosPersonalizados())) {
            dialogos_.informar(exportacion::texto("Mensaje_ExportNoModelos"));
        } else if (dialogos_.preguntar(
                       exportacion::texto(indice == 0 ? "Mensaje_SelImportModelos" : "Mensaje_SelExportModelos"))) {
            if (indice == 0)
                realizarImportacionModelos();
            else
                realizarExportacion(QLatin1String(kExportModelos));
        }
        timer_->start();
    }
}

void TExportImportUsuario::Timer_ExportImportTimer()
{
    escribirPrompt();
    timer_->stop();
}

// A true answer obliges the caller to reach terminar on every way out, or the combo box stays
// disabled and later runs are refused. The flag is a plain one, meant for the user-interface
// thread.
bool TExportImportUsuario::empezar()
{
    if (enCurso_)
        return false;
    enCurso_ = true;
    v_.paneles().cuadroDialogoVisible = true;
    if (QComboBox* c = caja())
        c->setEnabled(false);
    return true;
}

// Puts back what empezar changed. It sets fixed values, so calling it twice has the same effect as
// once.
void TExportImportUsuario::terminar()
{
    v_.paneles().cuadroDialogoVisible = false;
    if (QComboBox* c = caja())
        c->setEnabled(true);
    enCurso_ = false;
}

void TExportImportUsuario::realizarExportacion(const QString& nombre)
{
    if (!empezar())
        return;
    try {
        const QString carpeta = dialogos_.elegirCarpeta();
        if (!carpeta.isEmpty()) {
            TConfiguracion* h = TConfiguracion::instancia();
            // 1 is success and -2 restricted access; any other value, including the -1 for missing
            // settings, gives the general error.
            const int32_t r = h ? h->exportarBDMantKorvex(carpeta, nombre, nombreBDMant()) : -1;
            // The run ends before the result is shown, so the combo box is usable again when the
            // message appears.
            terminar();
            dialogos_.informar(exportacion::texto(r == 1 ? "Mensaje_ExportOK"
                                                         : (r == -2 ? "Mensaje_AccesoRestringido" : "Mensaje_Error4")));
            return;
        }
    } catch (...) {
    }
    // Reached after a cancelled dialog and after an exception; both end without a message.
    terminar();
}

void TExportImportUsuario::realizarImportacionModelos() { realizarImportacion(TTipo::Modelos); }
void TExportImportUsuario::realizarImportacionGrupos() { realizarImportacion(TTipo::Grupos); }

void TExportImportUsuario::realizarImportacion(TTipo tipo)
{
    if (!empezar())
        return;
    TConfiguracion* h = TConfiguracion::instancia();
    // Without settings no dialog opens and the run ends like a cancelled one. Past the check
    // below, h is therefore not null.
    const QString fichero = h ? dialogos_.elegirFichero() : QString();
    if (fichero.isEmpty()) {
        terminar();
        return;
    }
    auto trabajo = std::make_shared<exportacion::TTrabajoImportacion>();
    trabajo->fichero = fichero;
    trabajo->nombreBD = nombreBDMant();
    // The installation path is expected to end in a separator: "/k/" gives "/k/Temp", the database
    // "/k/x2Korvex" and the copy "/k/Temp/x2Korvex".
    trabajo->carpetaTemp = h->getPath() + QStringLiteral("Temp");
    const QString bd = h->getPath() + trabajo->nombreBD;
    const QString copia = trabajo->carpetaTemp + QLatin1Char('/') + trabajo->nombreBD;
    QString mensaje;
    // The default for reopening, replaced by the path actually connected when cerrarBDMant finds
    // one.
    QString conectadaA = bd;
    // Tells the common ending whether the success path has already opened the connection, so it is
    // not opened twice.
    bool reabierta = false;
    try {
        // No time limit: the merge takes as long as the file needs.
        gestionEspera().comenzarEspera(-1, 1, 1, false, exportacion::texto("Mensaje_Espera"));
        // Closed before the file is copied, so the copy is taken with this connection out of the
        // way.
        exportacion::cerrarBDMant(conectadaA);
        // The merge works on the copy, so one that fails halfway leaves the user's file unchanged.
        if (!exportacion::copiarSobre(bd, copia)) {
            gestionEspera().terminarEspera();
            mensaje = exportacion::texto("Mensaje_Error4");
        } else {
            // The worker opens and closes its own connections; the user database stays closed and
            // untouched here until its end is signalled.
            QEventLoop espera;
            // Queued, so quit is posted to this thread and runs inside the loop. A worker
            // finishing before exec starts would lose a direct call, and the wait would not end.
            connect(this, &TExportImportUsuario::importacionTerminada, &espera, &QEventLoop::quit, Qt::QueuedConnection);
            std::thread hilo([this, trabajo, h, tipo] {
                int32_t r = -1;
                // An exception leaving a thread function ends the whole program, so it is turned
                // into the general error here.
                try {
                    r = tipo == TTipo::Modelos
                            ? h->importarModelosPersonalizados(trabajo->fichero, trabajo->carpetaTemp, trabajo->nombreBD)
                            : h->importarGruposMedidasPersonalizados(trabajo->fichero, trabajo->carpetaTemp,
                                                                     trabajo->nombreBD);
                } catch (...) {
                    r = -1;
                }
                // Stored before the signal, so the result is in place when the waiting side wakes.
                trabajo->resultado.store(r, std::memory_order_release);
                emit importacionTerminada();
            });
            // Keeps the window painting and responding during the merge, which is why empezar has
            // to block a second run.
            espera.exec();
            // The signal comes from inside the thread function, so the thread may still be
            // finishing; it must be joined before hilo is destroyed.
            hilo.join();
            const int32_t r = trabajo->resultado.load(std::memory_order_acquire);
            if (r == 1) {
                if (exportacion::copiarSobre(copia, bd)) {
                    QFile::remove(copia);
                    // Opened before the screens below reload, so they load with the merged
                    // database connected.
                    exportacion::abrirBDMant(conectadaA);
                    reabierta = true;
                    if (tipo == TTipo::Modelos) {
                        if (auto* l = v_.frameComo<IFrame_ConfiguracionModeloVentana>(fConfiguracionModelo))
                            l->cargarFrame(false);
                    } else if (auto* g = v_.frameComo<IFrame_GruposMedidasUsuarioVentana>(fGruposMedidasUsuario)) {
                        g->setEstado(4);
                        // The group screen reloads with the text and action it already holds.
                        g->cargarFrame(g->textoAccion(), g->accion());
                    }
                    gestionEspera().terminarEspera();
                    mensaje = exportacion::texto("Mensaje_ImportOK");
                } else {
                    gestionEspera().terminarEspera();
                    mensaje = exportacion::texto("Mensaje_Error4");
                }
            } else {
                gestionEspera().terminarEspera();
                // -2 reports an incompatible version and -1 the general error; any other value, 0
                // for instance, says the chosen file is not valid.
                mensaje = exportacion::texto(r == -2 ? "Mensaje_VersionNoCompatible"
                                                     : (r == -1 ? "Mensaje_Error4" : "Mensaje_FicheroSelNoValido"));
            }
        }
    } catch (...) {
        gestionEspera().terminarEspera();
        mensaje = exportacion::texto("Mensaje_FicheroSelNoValido");
    }
    // Every path that did not complete the import comes through here, so the user's database is
    // connected again after a failure too.
    if (!reabierta)
        exportacion::abrirBDMant(conectadaA);
    // As in the export, the run is closed before the one message of this import is shown.
    terminar();
    dialogos_.informar(mensaje);
}

} // namespace korvex
