/*
 * Carries frames over a terminal device found through the port table. Opening looks up the path,
 * puts the device in raw mode and starts a reader thread, which feeds received bytes to a SLIP
 * decoder and passes whole frames on. Writing encodes a frame and sends it on the caller's thread.
 * mLlamadas_ orders opening and closing, while mEscritura_ guards the descriptor against writers;
 * where both are needed, mLlamadas_ is taken first. The table path, the stack refusal and the
 * count of lost frames belong to the process, not to one connection.
 */
#include "platform/maker/vci_connection/LineaSerie.h"

#include "platform/maker/vci_connection/Escritura.h"
#include "platform/maker/vci_connection/Slip.h"
#include "platform/maker/vci_connection/TablaPuertos.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvex::vci {

namespace {

// Guards rutaTabla only; the two atomics below stand alone and need no lock.
std::mutex mAjustes;
std::string rutaTabla;
std::atomic<bool> rechazoPila{false};
std::atomic<uint64_t> perdidas{0};

void cerrarFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool dispositivoCaracter(const std::string& ruta)
{
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

} // namespace

void establecerTablaPuertos(const std::string& fichero)
{
    std::lock_guard<std::mutex> l(mAjustes);
    rutaTabla = fichero;
}

std::string tablaPuertos()
{
    std::lock_guard<std::mutex> l(mAjustes);
    return rutaTabla;
}

void establecerRechazoPila(bool rechazar)
{
    rechazoPila.store(rechazar);
}

uint64_t tramasPerdidas()
{
    return perdidas.load();
}

std::shared_ptr<Implementacion> lineaSerie()
{
    static const std::shared_ptr<Implementacion> linea = std::make_shared<LineaSerie>();
    return linea;
}

LineaSerie::~LineaSerie()
{
    std::lock_guard<std::mutex> l(mLlamadas_);
    if (std::this_thread::get_id() != idLector_.load())
        cerrar();
}

int8_t LineaSerie::openConnectionEx(uint8_t canal, uint8_t puerto, const char*, uint8_t*, uint8_t, const char*,
                                    const int32_t* productIds, int32_t numProductIds)
{
    // The product list is checked for shape but selects nothing: the device follows from canal and
    // puerto alone.
    if (numProductIds < 0 || (numProductIds > 0 && !productIds))
        return -4;
    std::lock_guard<std::mutex> l(mLlamadas_);
    if (fd_ >= 0) {
        // A live connection is kept and answered with 1, whatever port this call names. Only a
        // line that was cut is closed and opened afresh.
        if (!cortada())
            return 1;
        // Closing joins the reader, and a thread cannot join itself.
        if (std::this_thread::get_id() == idLector_.load())
            return -1;
        cerrar();
    }
    const std::string tabla = tablaPuertos();
    if (tabla.empty())
        return -2;
    const auto ruta = TablaPuertos::buscar(tabla, TablaPuertos::clave(canal, puerto));
    if (!ruta)
        return -2;
    // Checked before opening, so that a FIFO or an ordinary file named in the table is not opened
    // at all.
    if (!dispositivoCaracter(*ruta))
        return -3;
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the device from
    // becoming the process's controlling terminal.
    int fd = ::open(ruta->c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -3;
    termios t{};
    if (!::isatty(fd) || ::tcgetattr(fd, &t) != 0) {
        cerrarFd(fd);
        return -3;
    }
    // Kept so that cerrar can give the device back with the settings it had.
    original_ = t;
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    // With a minimum of one byte, a read that finds nothing fails with EAGAIN; leer would take a
    // return of 0 for the end of the line.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, B115200);
    ::cfsetospeed(&t, B115200);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        cerrarFd(fd);
        return -3;
    }
    ::tcflush(fd, TCIFLUSH); // what an earlier session left unread
    if (::pipe2(despertar_, O_CLOEXEC | O_NONBLOCK) != 0) {
        cerrarFd(fd);
        return -3;
    }
    {
        // writeData and abierta read fd_ under this lock alone, without mLlamadas_.
        std::lock_guard<std::mutex> e(mEscritura_);
        fd_ = fd;
    }
    // Cleared before the reader starts: the reader may find the line cut at once, and a later
    // reset would wipe that out.
    cortada_.store(false, std::memory_order_release);
    lector_ = std::thread([this] { leer(); });
    return 1;
}

int8_t LineaSerie::closeConnection()
{
    // Tested before the lock is taken: another thread may hold mLlamadas_ while it waits for this
    // reader to end.
    if (std::this_thread::get_id() == idLector_.load())
        return -1;
    std::lock_guard<std::mutex> l(mLlamadas_);
    if (fd_ < 0)
        return 0;
    cerrar();
    return 1;
}

// Under mLlamadas_, never on the reader thread.
void LineaSerie::cerrar()
{
    if (fd_ < 0)
        return;
    // One byte in the pipe wakes the reader from a poll that has no time limit.
    if (despertar_[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] const ssize_t r = ::write(despertar_[1], &c, 1);
    }
    // Joined before mEscritura_ is taken, because the reader may be inside a callback that is
    // calling writeData and needs that lock. Only after the join can the descriptors be closed, as
    // the reader uses them without a lock.
    if (lector_.joinable())
        lector_.join();
    idLector_.store(std::thread::id());
    std::lock_guard<std::mutex> e(mEscritura_);
    // After a cut there is no working device left to restore.
    if (!cortada())
        ::tcsetattr(fd_, TCSANOW, &original_);
    cerrarFd(fd_);
    cerrarFd(despertar_[0]);
    cerrarFd(despertar_[1]);
}

void LineaSerie::leer()
{
    // Lets the open, the close and the destructor recognise a call made from within a read
    // callback. Salida clears it on every way out of the function.
    idLector_.store(std::this_thread::get_id());
    struct Salida {
        std::atomic<std::thread::id>& id;
        ~Salida() { id.store(std::thread::id()); }
    } salida{idLector_};
    DecodificadorSlip decodificador;
    uint8_t buffer[8192];
    // (nullptr, 0) is the notice of a lost line: an empty frame comes with a pointer all the same.
    static const uint8_t vacia = 0;
    auto entregar = [](const uint8_t* p, size_t n) { entregarTrama(n > 0 ? p : &vacia, static_cast<int32_t>(n)); };
    auto perder = [](Perdida) { perdidas.fetch_add(1); };
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {despertar_[0], POLLIN, 0}};
        const int r = ::poll(fds, 2, -1);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        // A requested close comes before pending data and returns directly, so it raises neither
        // the cut flag nor the lost-line notice.
        if (fds[1].revents)
            return;
        // POLLIN is looked at before the hang-up flags, since both can be set together and the
        // last bytes should still be read.
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                decodificador.alimentar(buffer, static_cast<size_t>(n), entregar, perder);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
        } else if (!(fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            continue;
        }
        break; // the line went away
    }
    // A frame half received when the line goes counts as one lost frame.
    if (decodificador.cortar())
        perdidas.fetch_add(1);
    // Set ahead of the notice, so whoever reacts to the notice already finds cortada() true.
    cortada_.store(true, std::memory_order_release);
    // The readers learn that nothing more will come (the runtime raises its lost-connection error).
    entregarTrama(nullptr, 0);
}

bool LineaSerie::abierta() const
{
    std::lock_guard<std::mutex> e(mEscritura_);
    return fd_ >= 0;
}

int8_t LineaSerie::writeData(const uint8_t* trama, int32_t longitud)
{
    // A length of 0 is accepted even with a null pointer and sends an empty frame.
    if (longitud < 0 || static_cast<size_t>(longitud) > kMaxTrama || (longitud > 0 && !trama))
        return 0;
    // Held for the whole write so that frames from two threads cannot mix on the wire. A slow line
    // therefore holds up other writers, and abierta, for up to kLimiteEscrituraMs.
    std::lock_guard<std::mutex> e(mEscritura_);
    if (fd_ < 0 || cortada())
        return 0;
    linea_.clear(); // keeps its storage for the next frame
    codificarSlip(trama, static_cast<size_t>(longitud), linea_);
    return escribirTodo(fd_, linea_.data(), linea_.size(), kLimiteEscrituraMs) ? 1 : 0;
}

uint8_t LineaSerie::directCommand(const uint8_t* comando, int32_t longitud)
{
    return static_cast<uint8_t>(writeData(comando, longitud));
}

bool LineaSerie::presentByUSBEx(const int32_t* productIds, int32_t numProductIds)
{
    if (numProductIds < 0 || (numProductIds > 0 && !productIds))
        return false;
    const std::string tabla = tablaPuertos();
    if (tabla.empty())
        return false;
    // Looks only at the table's USB entry and the kind of file it names; the device is not opened.
    const auto ruta = TablaPuertos::buscar(tabla, TablaPuertos::kUSB);
    return ruta && dispositivoCaracter(*ruta);
}

uint8_t LineaSerie::getAPIBluetooth(uint8_t* microsoft, uint8_t* hp, uint8_t* bluesoleil, uint8_t* toshiba)
{
    for (uint8_t* f : {microsoft, hp, bluesoleil, toshiba})
        if (f)
            *f = 0;
    return 1;
}

uint8_t LineaSerie::setStack(uint8_t)
{
    return rechazoPila.load() ? 0 : 1;
}

} // namespace korvex::vci
