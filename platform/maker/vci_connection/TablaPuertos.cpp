/*
 * Reads and edits the text table that maps a port key to a device path. Lookups go through lineas
 * and entrada to a map, reading the file anew each time, so an edit takes effect at the next
 * lookup. Edits take a lock, reread the file, change the lines of one key and swap in the whole
 * new text by renaming. Lookups take no lock and rely on that rename to see either the old table
 * or the new one.
 */
#include "platform/maker/vci_connection/TablaPuertos.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex::vci {

namespace {

// Carriage returns are trimmed too, so a file with CRLF line ends reads the same.
std::string recortar(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// One entry of a line, or nothing for comments, blanks and malformed lines.
std::optional<std::pair<std::string, std::string>> entrada(const std::string& linea)
{
    const std::string l = recortar(linea);
    // Tested after trimming, so an indented "#" also starts a comment.
    if (l.empty() || l[0] == '#')
        return std::nullopt;
    // Splits at the first "=", so a path may contain more of them: " 3 = /dev/a=b " gives "3" and
    // "/dev/a=b".
    const size_t igual = l.find('=');
    if (igual == std::string::npos)
        return std::nullopt;
    std::string clave = recortar(l.substr(0, igual));
    std::string ruta = recortar(l.substr(igual + 1));
    if (!TablaPuertos::claveValida(clave) || !TablaPuertos::dispositivoValido(ruta))
        return std::nullopt;
    return std::make_pair(std::move(clave), std::move(ruta));
}

// The file's lines. Only a regular file is read: the descriptor is opened without blocking and checked,
// so a FIFO or a device of that name is refused at once instead of holding the caller for ever.
std::vector<std::string> lineas(const std::string& fichero)
{
    std::vector<std::string> r;
    const int fd = ::open(fichero.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A file that cannot be opened gives no lines, just as an empty one does.
    if (fd < 0)
        return r;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return r;
    }
    std::string texto;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        texto.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    std::istringstream f(texto);
    std::string l;
    // A last line without a newline is still returned; reescribir then writes it with one.
    while (std::getline(f, l))
        r.push_back(l);
    return r;
}

// Absent, or a regular file once links are followed.
bool ausenteORegular(const std::string& fichero)
{
    struct stat st {};
    return ::stat(fichero.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

// Holds an exclusive lock between processes for as long as the object lives. It sits on a separate
// ".lock" file because the rename puts a new file in the table's place, and a lock on the old one
// would no longer keep anyone out.
class Bloqueo {
public:
    explicit Bloqueo(const std::string& fichero)
    {
        fd_ = ::open((fichero + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            // A signal can interrupt the wait for another holder, so the call is repeated.
            int r;
            do
                r = ::flock(fd_, LOCK_EX);
            while (r != 0 && errno == EINTR);
        }
    }
    ~Bloqueo()
    {
        // Closing the descriptor releases the lock. The ".lock" file stays, since removing it
        // could let two processes lock different files of the same name.
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool tomado() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

bool escribirEntero(const std::string& fichero, const std::string& texto, std::string* error)
{
    // The temporary lies beside the table, so the rename stays within one directory. Its name is
    // fixed, so callers must hold Bloqueo, or two writers would share it.
    const std::string temporal = fichero + ".tmp";
    {
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        f << texto;
        // Flushed before the test, because a full disk may only show once the buffered text is
        // written out.
        f.flush();
        if (!f) {
            if (error)
                *error = "cannot write " + temporal;
            return false;
        }
    }
    if (std::rename(temporal.c_str(), fichero.c_str()) != 0) {
        if (error)
            *error = "cannot replace " + fichero + ": " + std::strerror(errno);
        std::remove(temporal.c_str());
        return false;
    }
    return true;
}

// The file with the entry of `clave` replaced by `nueva` (or removed when `nueva` is empty).
std::string reescribir(const std::string& fichero, const std::string& clave, const std::string& nueva)
{
    std::string texto;
    bool puesta = false;
    const std::vector<std::string> ls = lineas(fichero);
    for (const std::string& l : ls) {
        // Comments and malformed lines give no entry and are copied through as they are.
        const auto e = entrada(l);
        if (e && e->first == clave) {
            // The new entry takes the place of the first match and later duplicates are dropped:
            // with "3=/dev/a" and "3=/dev/b", setting /dev/c leaves a single "3=/dev/c".
            if (!nueva.empty() && !puesta) {
                texto += clave + "=" + nueva + "\n";
                puesta = true;
            }
            continue;
        }
        texto += l + "\n";
    }
    // With no lines to keep, the table starts from the explanatory header.
    if (ls.empty())
        texto = TablaPuertos::textoInicial();
    // The key had no line yet, so its entry goes at the end.
    if (!nueva.empty() && !puesta)
        texto += clave + "=" + nueva + "\n";
    return texto;
}

} // namespace

std::string TablaPuertos::textoInicial()
{
    return "# Ports of the VCI connection library: <port>=<device path>.\n"
           "# <port> is the port number of the connection (0..255), or USB for the USB channels.\n";
}

std::string TablaPuertos::clave(uint8_t canal, uint8_t puerto)
{
    // The port byte is ignored for these channels: clave(3, 7) is "USB", while clave(1, 7) is "7".
    if (canal == 3 || canal == 5)
        return kUSB;
    return std::to_string(puerto);
}

bool TablaPuertos::claveValida(const std::string& clave)
{
    if (clave == kUSB)
        return true;
    // Leading zeros are refused so that each port has one spelling: an entry "07" would never be
    // found by a lookup of "7". The limit of three characters, with the digit check below, also
    // keeps std::stoi from throwing.
    if (clave.empty() || clave.size() > 3 || (clave.size() > 1 && clave[0] == '0'))
        return false;
    for (const char c : clave)
        if (c < '0' || c > '9')
            return false;
    return std::stoi(clave) <= 255;
}

bool TablaPuertos::dispositivoValido(const std::string& ruta)
{
    // The minimum of two characters rules out "/" alone.
    if (ruta.size() < 2 || ruta[0] != '/' || ruta.size() > 4096)
        return false;
    for (const char c : ruta)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

std::map<std::string, std::string> TablaPuertos::leer(const std::string& fichero)
{
    std::map<std::string, std::string> r;
    for (const std::string& l : lineas(fichero))
        if (auto e = entrada(l))
            r.insert_or_assign(e->first, e->second);
    return r;
}

std::optional<std::string> TablaPuertos::buscar(const std::string& fichero, const std::string& clave)
{
    const auto t = leer(fichero);
    const auto it = t.find(clave);
    if (it == t.end())
        return std::nullopt;
    return it->second;
}

bool TablaPuertos::registrar(const std::string& fichero, const std::string& clave, const std::string& dispositivo,
                             std::string* error)
{
    if (!claveValida(clave)) {
        if (error)
            *error = "not a port: \"" + clave + "\"";
        return false;
    }
    if (!dispositivoValido(dispositivo)) {
        if (error)
            *error = "not a device path: \"" + dispositivo + "\"";
        return false;
    }
    // Checked before locking, so a refused target gets no ".lock" file beside it.
    if (!ausenteORegular(fichero)) {
        if (error)
            *error = fichero + " is not a regular file";
        return false;
    }
    Bloqueo b(fichero);
    if (!b.tomado()) {
        if (error)
            *error = "cannot lock " + fichero;
        return false;
    }
    // The table is read inside the lock, so an entry another process has just registered is
    // carried over instead of being overwritten.
    return escribirEntero(fichero, reescribir(fichero, clave, dispositivo), error);
}

bool TablaPuertos::quitar(const std::string& fichero, const std::string& clave, const std::string& dispositivo)
{
    if (!ausenteORegular(fichero))
        return false;
    Bloqueo b(fichero);
    if (!b.tomado())
        return false;
    const auto actual = buscar(fichero, clave);
    // An entry that is already gone, or that now names another device, is left alone and counts as
    // success. If one program registered /dev/pts/4 and another has since put /dev/pts/5 there,
    // the first one's removal keeps the newer entry.
    if (!actual || *actual != dispositivo)
        return true;
    // The empty path tells reescribir to drop the key's lines and add none.
    return escribirEntero(fichero, reescribir(fichero, clave, std::string()), nullptr);
}

} // namespace korvex::vci
