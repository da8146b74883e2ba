/*
 * Takes and releases exclusive locks between processes through flock on files in a private folder.
 * tryLock checks the name, has folder() find, create and check the directory, then opens the file
 * and keeps its descriptor, which is the sign that the lock is held. isHeld runs the same path on
 * a temporary object and reads its ocupado_ to tell a busy lock from another failure. Refusals of
 * the folder or file go to one process-wide log routine.
 */
#include "platform/namedlock/NamedLock.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex::platform {

namespace {

void avisoError(const std::string& linea)
{
    std::fprintf(stderr, "%s\n", linea.c_str());
}

// Never null, since setAviso puts avisoError in place of a null pointer; avisar relies on this and
// calls it untested.
std::atomic<NamedLock::Aviso> aviso{&avisoError};

void avisar(const std::string& linea)
{
    aviso.load()(linea);
}

// Why the lock folder `ruta` (made owner-only when missing) cannot be used; empty when it can.
std::string motivoCarpeta(const std::string& ruta)
{
    // An existing entry is no failure here; the checks below decide whether it can be used.
    if (::mkdir(ruta.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string("cannot be created: ") + std::strerror(errno);
    struct stat st {};
    // lstat examines a link itself, where stat would report the folder behind it.
    if (::lstat(ruta.c_str(), &st) != 0)
        return std::string("cannot be read: ") + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return S_ISLNK(st.st_mode) ? "is a link, not a folder" : "is not a folder";
    if (st.st_uid != ::geteuid())
        return "belongs to user " + std::to_string(st.st_uid) + ", not to this user (" +
               std::to_string(::geteuid()) + ")";
    // Masks the group and other bits: 0750 leaves 050 and is refused, 0700 leaves 0.
    if ((st.st_mode & 077) != 0) {
        char modo[8];
        std::snprintf(modo, sizeof modo, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return std::string("is open to other users (mode ") + modo + ", not 0700)";
    }
    return {};
}

std::string carpetaInicio()
{
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return home;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir && *pw->pw_dir == '/')
        return pw->pw_dir;
    return {};
}

} // namespace

void NamedLock::setAviso(Aviso a)
{
    aviso.store(a ? a : &avisoError);
}

std::string NamedLock::folder()
{
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    std::string ruta;
    // An empty or relative value counts as unset, so the home folder is used.
    if (xdg && *xdg == '/') {
        ruta = std::string(xdg) + "/korvex";
    } else {
        const std::string inicio = carpetaInicio();
        if (inicio.empty()) {
            avisar("ERROR --> named locks: no runtime folder and no home folder; no lock can be taken");
            return {};
        }
        ruta = (inicio.back() == '/' ? inicio : inicio + "/") + ".korvex-locks";
    }
    if (const std::string motivo = motivoCarpeta(ruta); !motivo.empty()) {
        avisar("ERROR --> named locks: the folder " + ruta + " " + motivo + "; no lock is taken there");
        return {};
    }
    return ruta;
}

bool NamedLock::validName(std::string_view nombre)
{
    // Without "/" or "." in the allowed set, the name cannot lead out of the lock folder.
    if (nombre.empty() || nombre.size() > 64)
        return false;
    for (const char c : nombre)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

NamedLock::NamedLock(std::string nombre) : nombre_(std::move(nombre)) {}

NamedLock::~NamedLock()
{
    unlock();
}

bool NamedLock::tryLock()
{
    ocupado_ = false;
    // Repeated calls are not counted: one unlock() releases the lock however often tryLock()
    // succeeded.
    if (fd_ >= 0)
        return true;
    if (!validName(nombre_))
        return false;
    const std::string carpeta = folder();
    if (carpeta.empty())
        return false;
    const std::string ruta = carpeta + "/" + nombre_ + ".lock";
    // O_CLOEXEC matters because a descriptor inherited through exec would keep the flock alive
    // after this process ends.
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        avisar("ERROR --> named lock " + ruta + " cannot be opened: " + std::strerror(errno));
        return false;
    }
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        // Saved first, as close may change errno.
        const int e = errno;
        ::close(fd);
        // Held by another holder: the caller says so in its own words (isHeld says it in the log).
        ocupado_ = e == EWOULDBLOCK;
        if (!ocupado_)
            avisar("ERROR --> named lock " + ruta + " cannot be locked: " + std::strerror(e));
        return false;
    }
    fd_ = fd;
    return true;
}

// The file stays on disk: deleting it would let a newcomer lock a fresh file of the same name
// while another process still holds the old one.
void NamedLock::unlock()
{
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

bool NamedLock::isHeld(std::string_view nombre)
{
    // If the test takes the lock, the destructor releases it on return.
    NamedLock prueba{std::string(nombre)};
    if (prueba.tryLock())
        return false;
    if (prueba.ocupado_)
        avisar("INFO --> named lock " + folder() + "/" + prueba.nombre_ + ".lock is held by another holder");
    return true;
}

} // namespace korvex::platform
