// Named locks shared between processes, in place of the platform's named mutexes and semaphores: an
// exclusive flock on the file "<name>.lock" in the user's lock folder: $XDG_RUNTIME_DIR/korvex, or
// <home>/.korvex-locks when that variable is not set. The folder must be this user's own, a real folder
// (not a link) with mode 0700: one that another user made first, or left open to others, is refused with
// a log line, and no lock is taken there. A lock is released when its holder lets it go or its
// process dies; two holders in one process exclude each other as well (each holds its own open file).
#pragma once

#include <string>
#include <string_view>

namespace korvex::platform {

class NamedLock {
public:
    // nombre: letters, digits and "_" only (it becomes a file name); anything else can never be taken.
    explicit NamedLock(std::string nombre);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // Takes the lock without waiting; false when someone else holds it or the lock file cannot be made.
    bool tryLock();
    void unlock();
    bool locked() const { return fd_ >= 0; }
    const std::string& name() const { return nombre_; }

    // Whether another holder has the lock now (tested by taking and releasing it at once). A name that is
    // not valid, or a lock folder that cannot be made, reads as held: nobody may assume it is free.
    static bool isHeld(std::string_view nombre);
    // The folder of the lock files, created (owner only) when missing. Empty when it cannot be made.
    static std::string folder();
    static bool validName(std::string_view nombre);

    // Where the log lines go ("ERROR --> ..." when the folder or a lock file is refused, "INFO --> ..."
    // when isHeld finds a lock held); standard error until the control installs its log.
    using Aviso = void (*)(const std::string& linea);
    static void setAviso(Aviso aviso);

private:
    std::string nombre_;
    int fd_ = -1;
    bool ocupado_ = false; // the last tryLock found the lock held

};

} // namespace korvex::platform
