// The class server of a library: the classes it serves (registered once when the library loads), the
// count of live objects and server locks that DllCanUnloadNow answers from, and the registration file
// $XDG_CONFIG_HOME/korvex/registry.ini (CLSID -> absolute library path, ProgID, threading model,
// control keys, type library) that DllRegisterServer writes and DllUnregisterServer removes.
#pragma once

#include "platform/com/Interfaces.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace korvex::com {

struct ClaseServida {
    const TypeLibInfo* typeLib = nullptr; // the class's identifiers, ProgID and members
    uint32_t miscStatus = 0;
    int32_t toolboxBitmap = 1;
    QString threadingModel = QStringLiteral("Apartment");
    std::function<IControlLikePtr()> crear;
};

class ServidorClases {
public:
    // Adds a class; a second call for the same CLSID is ignored.
    static void registrarClase(ClaseServida clase);
    static void quitarClases();

    static HRESULT getClassObject(const Guid* clsid, const Guid* iid, void** out);
    // S_OK when no object is alive and no lock is held, else S_FALSE.
    static HRESULT canUnloadNow();
    // Writes (or replaces) the entries of every served class for the library at `libraryPath`.
    static HRESULT registerServer(const QString& libraryPath);
    static HRESULT unregisterServer();

    // Objects call these from their constructor and destructor.
    static void objetoCreado();
    static void objetoDestruido();
    static int objetosVivos();
    static int cerrojos();
    // A server lock taken (true) or given back (false) through a factory.
    static void cerrojo(bool lock);

    // $XDG_CONFIG_HOME/korvex/registry.ini ($HOME/.config when the variable is not set).
    static QString ficheroRegistro();

private:
    struct Estado;
    static Estado& estado();
};

// What a host reads of the registration file.
struct ClaseRegistrada {
    Guid clsid;
    QString libraryPath;
    QString threadingModel;
    uint32_t miscStatus = 0;
};

// Resolves a ProgID through the registration file. False with `error` set when the ProgID or its class
// is not registered or names no absolute library path.
bool resolverProgId(const QString& progId, ClaseRegistrada* out, QString* error);

// Removes the named sections of an INI text, each from its header to the next header, keeping every
// other byte as it was.
QByteArray quitarSecciones(const QByteArray& texto, const QStringList& secciones);

} // namespace korvex::com
