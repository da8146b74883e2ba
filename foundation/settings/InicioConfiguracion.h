// The foundation's part of the start of a session on an installation folder: creates the cipher front
// end, the wait manager, the database module, the settings hub, the application template and the
// settings file in the start order, opens the user database and the reference database of the requested
// language (falling back to the settings file's language, then to English), and loads the stored
// configuration. Each stage appends one line to the call log, which is written to the plain-text log
// when the call ends. The objects are installed as the singletons of the running control and removed
// again when this object goes (or when the start fails).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvex {

class TConfiguracion;
class TDataModule_BD;
class TEncriptacion;
class TFicheroLog;
class TGestionCFG;
class TGestionEspera;
class TgXML;
class TGestionLog;
class TGestionConversion;

// Steps of the other subsystems that the control's start runs between the foundation's own, so that
// every object is created in the start order. A step may append lines (anadirLinea); an exception ends
// the start as a failure.
struct TPasosInicio {
    std::function<void()> trasCifrado;    // after the cipher front end
    std::function<void()> trasFicheroCFG; // after the settings file
    std::function<void()> gestores;       // after the stored configuration, before the North-American setup project
    std::function<void()> antesDeTraza;   // before the session trace begins
    std::function<void()> trasTraza;      // after the session trace began, before the unit converter
};

class TInicioConfiguracion {
public:
    static constexpr const char* kPlantilla = "designtemplate";
    static constexpr const char* kCFG = "cfg";

    TInicioConfiguracion();
    ~TInicioConfiguracion();
    TInicioConfiguracion(const TInicioConfiguracion&) = delete;
    TInicioConfiguracion& operator=(const TInicioConfiguracion&) = delete;

    // The first start. 1: started in the requested language; -3: started in a fallback language; -1: the
    // installation cannot be started (missing or damaged folder, key file, template, settings file or
    // database); the reason is in the log line and in error(). A language of 97 means 123.
    int32_t iniciar(const QString& path, int32_t language, bool nafta);
    // Whether the start begins a session trace (on unless switched off before iniciar); with the trace
    // off the trace library is never called.
    void setTrazaSesion(bool activa) { trazaSesion_ = activa; }
    // The steps of the other subsystems (set before iniciar).
    void setPasos(TPasosInicio pasos) { pasos_ = std::move(pasos); }
    // With the lines kept for the caller, a successful start (and cargarIdiomaInicio) writes nothing and
    // adds no result line: the caller continues the block and writes it. A failed start writes its block.
    void setLineasAlLlamador(bool alLlamador) { lineasAlLlamador_ = alLlamador; }
    // Appends one line to the call's block.
    void anadirLinea(const QString& texto) { linea(texto); }
    // A start after -3: the language step alone with another language, then the configuration reloaded.
    int32_t cargarIdiomaInicio(int32_t language);

    // Language step: look for the reference database of a language. 1 found, -3 not found, -1 failure.
    int32_t buscarBDIdioma(int32_t language);

    bool iniciado() const { return iniciado_; }
    const QStringList& lineas() const { return lineas_; }
    const QString& error() const { return error_; }
    const QString& path() const { return path_; }

    TConfiguracion* configuracion() const { return hub_.get(); }
    TDataModule_BD* dataModule() const { return bd_.get(); }
    TGestionCFG* gestionCFG() const { return cfg_.get(); }
    TgXML* gXML() const { return xml_.get(); }
    TGestionLog* gestionLog() const { return gestionLog_.get(); }

private:
    int32_t pasoIdioma(int32_t language, bool repetido);
    void limpiarCopiaImportacion();
    void linea(const QString& texto);
    void escribirLineas();
    void desmontar();

    std::shared_ptr<TFicheroLog> log_;
    std::shared_ptr<TEncriptacion> cifrado_;
    std::shared_ptr<TGestionEspera> espera_;
    std::unique_ptr<TDataModule_BD> bd_;
    std::unique_ptr<TConfiguracion> hub_;
    std::unique_ptr<TgXML> xml_;
    std::shared_ptr<TGestionCFG> cfg_;
    std::shared_ptr<TGestionLog> gestionLog_;
    std::shared_ptr<TGestionConversion> conversion_;
    bool trazaSesion_ = true;
    bool lineasAlLlamador_ = false;
    TPasosInicio pasos_;
    bool fuenteMensajes_ = false;
    QString path_;
    bool nafta_ = false;
    bool iniciado_ = false;
    QStringList lineas_;
    QString error_;
    QString claseError_; // the class of the exception that ended the start
};

} // namespace korvex
