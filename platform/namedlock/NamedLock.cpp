#include "platform/namedlock/NamedLock.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex::platform {

namespace {

bool carpetaPropia(const std::string& ruta)
{
    if (::mkdir(ruta.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return ::lstat(ruta.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

} // namespace

std::string NamedLock::folder()
{
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    std::string ruta;
    if (xdg && *xdg == '/')
        ruta = std::string(xdg) + "/korvex";
    else
        ruta = "/tmp/korvex-" + std::to_string(::getuid());
    return carpetaPropia(ruta) ? ruta : std::string();
}

bool NamedLock::validName(std::string_view nombre)
{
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
    if (fd_ >= 0)
        return true;
    if (!validName(nombre_))
        return false;
    const std::string carpeta = folder();
    if (carpeta.empty())
        return false;
    const std::string ruta = carpeta + "/" + nombre_ + ".lock";
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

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
    NamedLock prueba{std::string(nombre)};
    return !prueba.tryLock();
}

} // namespace korvex::platform
