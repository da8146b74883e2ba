// The host's main window: loads the control's library through the registration file, creates the
// control, places its widget, connects a sink that logs every event with its arguments (and writes back
// the values a script sets into by-reference arguments), and passes the window's key events through
// manageKey in the host toolkit's encoding.
#pragma once

#include "platform/com/Interfaces.h"

#include <QMainWindow>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <optional>

namespace korvex::host {

// A key as the host toolkit encodes it: keys without a character have key codes 2^24 plus the key's
// number; Alt is 2^16, Shift 2^17, Ctrl 2^18.
struct TeclaHost {
    int32_t character = 0;
    int32_t keyCode = 0;
    int32_t stateMask = 0;
};
// False for keys the encoding has no code for (a modifier alone).
bool codificarTecla(int key, Qt::KeyboardModifiers mods, const QString& texto, TeclaHost* out);

class SumideroHost;

class VentanaHost : public QMainWindow {
    Q_OBJECT
public:
    explicit VentanaHost(QTextStream& salida, QWidget* parent = nullptr);
    ~VentanaHost() override;

    // Loads the library the ProgID is registered with and creates the control. False with error().
    bool crearControl(const QString& progId);
    // Releases the control and creates a new one from the loaded library, as a host that places the
    // control again does. False with error().
    bool nuevoControl();
    void conectarSumidero(bool conectar);
    // Late-bound call of a member by name.
    com::HRESULT llamar(const QString& nombre, com::InvokeKind kind, std::vector<com::Variant>& args,
                        com::Variant* result);

    com::IControlLike* control() const { return control_.get(); }
    // From now on the sink writes `valor` into the by-reference argument `argumento` of `evento` (names
    // of the type library) before it returns; without a value it stops doing so. False with error().
    bool reescribir(const QString& evento, const QString& argumento, const std::optional<com::Variant>& valor);
    // Events logged since the last call.
    QStringList tomarEventos();
    const QString& error() const { return error_; }
    // Releases the control and unloads the library once the server allows it.
    void liberar();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QTextStream& salida_;
    bool crearInstancia();

    void* biblioteca_ = nullptr;
    com::Guid clsid_{};
    com::IControlLikePtr control_;
    std::shared_ptr<SumideroHost> sumidero_;
    QString error_;
    const QEvent* ultimaTecla_ = nullptr;
    quint64 ultimoInstante_ = 0;
};

// Loads a library by absolute path and calls its DllRegisterServer or DllUnregisterServer.
com::HRESULT registrarBiblioteca(const QString& ruta, bool registrar, QString* error);

} // namespace korvex::host
