#include "communication/channel/GestionCanalesCOM.h"

#include "foundation/cipher/Unit_AccesoDLL.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/utils/FicheroRegular.h"
#include "foundation/utils/Unit_Utils.h"
#include "platform/maker/vci_connection/ConexionVCI.h"
#include "platform/namedlock/NamedLock.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace korvex {

namespace {

std::recursive_mutex& seccion()
{
    static std::recursive_mutex m;
    return m;
}

thread_local int profundidadSeccion = 0;

// The readers waiting in esperarTrama. The library's thread wakes them after it queued a frame and left
// the critical section (a woken reader goes straight for it); it takes the lock only while someone waits.
struct Espera {
    std::mutex m;
    std::condition_variable cv;
    std::atomic<int32_t> esperando{0};
};

Espera& espera()
{
    static Espera e;
    return e;
}

// After the frame count was stored: the fence pairs with the waiter's, so that either the waiter sees the
// frame or this sees the waiter.
void avisarEspera()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    Espera& e = espera();
    if (e.esperando.load(std::memory_order_relaxed) == 0)
        return;
    {
        std::lock_guard<std::mutex> l(e.m); // a waiter is either before its check or inside wait
    }
    e.cv.notify_all();
}

TGestionCanalesCOM* canal = nullptr; // guarded by the critical section

// The runtime's routines: each reaches the channel through the global.
int32_t openCallBack(uint8_t canalCOM, const char* puerto, const char* mac, uint8_t actualizar,
                     int32_t* puertoToshiba)
{
    TGestionCanalesCOM* c = TGestionCanalesCOM::instancia();
    if (!c)
        return -1;
    int32_t toshiba = puertoToshiba ? *puertoToshiba : 0;
    const int32_t r = c->openConnection(canalCOM, puerto, mac, actualizar, toshiba, 1);
    if (puertoToshiba)
        *puertoToshiba = toshiba;
    return r;
}

int32_t closeCallBack()
{
    TGestionCanalesCOM* c = TGestionCanalesCOM::instancia();
    return c ? c->closeConnection() : -1;
}

int32_t writeCallBack(const uint8_t* datos, int32_t longitud)
{
    TGestionCanalesCOM* c = TGestionCanalesCOM::instancia();
    return c ? c->escribirTrama(datos, longitud) : -1;
}

int32_t readCallBack(uint8_t* datos, int32_t* longitud, int32_t capacidad)
{
    TBloqueoCanal b;
    TGestionCanalesCOM* c = TGestionCanalesCOM::instancia();
    if (!c || !longitud)
        return -1;
    return c->leerTrama(datos, *longitud, capacidad);
}

int32_t directCommand(const uint8_t* datos, int32_t longitud)
{
    TGestionCanalesCOM* c = TGestionCanalesCOM::instancia();
    return c ? c->comando(datos, longitud) : -1;
}

int32_t clearBuffer()
{
    TBloqueoCanal b;
    if (TGestionCanalesCOM* c = TGestionCanalesCOM::instancia())
        c->borrarBuffer();
    return 0;
}

void setCallbackReadData(TCallbackReadRuntime funcion)
{
    TGestionCanalesCOM::setCallbackReadData(funcion);
}

} // namespace

TBloqueoCanal::TBloqueoCanal()
{
    seccion().lock();
    ++profundidadSeccion;
}

TBloqueoCanal::~TBloqueoCanal()
{
    --profundidadSeccion;
    seccion().unlock();
}

bool TBloqueoCanal::tomadoPorEsteHilo()
{
    return profundidadSeccion > 0;
}

TGestionCanalesCOM::TGestionCanalesCOM(const QString& productos)
    : Products(TUtils::textoAArrayEnteros(QLatin1Char(','), productos))
{
    {
        TBloqueoCanal b;
        if (canal)
            throw EKorvex(QStringLiteral("The VCI channel exists already"));
        canal = this;
    }
    AccesoDLL::setCallBackRead(&TGestionCanalesCOM::alRecibir);
    platform::NamedLock::setAviso([](const std::string& linea) { escribirLog(QString::fromStdString(linea)); });
    establecerRutinasCanalRuntime(rutinasRuntime());
}

TGestionCanalesCOM::~TGestionCanalesCOM()
{
    establecerRutinasCanalRuntime(TRutinasCanalRuntime{});
    TBloqueoCanal b;
    callBackDLLS = nullptr;
    canal = nullptr;
}

TGestionCanalesCOM* TGestionCanalesCOM::instancia()
{
    TBloqueoCanal b;
    return canal;
}

TRutinasCanalRuntime TGestionCanalesCOM::rutinasRuntime()
{
    return {&openCallBack, &closeCallBack, &writeCallBack, &readCallBack,
            &directCommand, &clearBuffer,  &korvex::setCallbackReadData};
}

void TGestionCanalesCOM::setPasoPilaBluetooth(TPasoPilaBluetooth paso)
{
    pasoPila_ = std::move(paso);
}

// Hands the installation's port table to the library. A table that is not a regular file (a FIFO would
// hold the library's read for ever) is refused with a log line, once for as long as it stays so; the
// library then finds no port.
bool TGestionCanalesCOM::ponerTablaPuertos()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    if (!hub)
        return true;
    const QString ruta = hub->getPath() + QLatin1String(kTablaPuertos);
    static std::mutex m;
    static QString rechazada;
    const QString tipo = tipoNoRegular(ruta);
    {
        std::lock_guard<std::mutex> l(m);
        if (!tipo.isEmpty()) {
            if (rechazada != ruta + tipo)
                admitirFichero(ruta, QStringLiteral("port table"));
            rechazada = ruta + tipo;
            vci::establecerTablaPuertos(std::string());
            return false;
        }
        rechazada.clear();
    }
    vci::establecerTablaPuertos(QFile::encodeName(ruta).toStdString());
    return true;
}

int32_t TGestionCanalesCOM::openConnection(uint8_t canalCOM, const char* comPort, const char* macDevice,
                                           uint8_t /*checkUpdate*/, int32_t& toshibaPort, uint8_t typeCOM)
{
    try {
        // 1. Another program that wants the VCI holds the named lock: nothing is opened.
        if (platform::NamedLock::isHeld(kSemaforoVCI))
            return -100;

        // 2. The port byte: 1 for the internal Bluetooth, else the number after "COM".
        uint8_t puerto = 0;
        const QByteArray nombre(comPort ? comPort : "");
        if (canalCOM == 4)
            puerto = 1;
        else if (!nombre.isEmpty())
            puerto = static_cast<uint8_t>(TUtils::textoAEntero(QString::fromLatin1(nombre.mid(3))) & 0xFF);

        // 3. Bluetooth: the stack must be set first.
        if (canalCOM == 2) {
            const bool puesta = pasoPila_ ? pasoPila_() : AccesoDLL::setStack(0) == 1;
            if (!puesta)
                return -7;
        }

        // 4. The pairing PIN of the installation.
        const QByteArray pin = encriptacion().pinBluetooth().toLatin1();

        // 5. The library's open; the Toshiba port byte it leaves comes back to the caller.
        if (!ponerTablaPuertos())
            return -2;
        uint8_t toshiba = static_cast<uint8_t>(toshibaPort & 0xFF);
        const int8_t r = AccesoDLL::openConnectionEx(canalCOM, puerto, macDevice ? macDevice : "", &toshiba, typeCOM,
                                                     pin.constData(), Products.data(),
                                                     static_cast<int32_t>(Products.size()));
        toshibaPort = toshiba;
        return r;
    } catch (...) {
        return -1;
    }
}

int32_t TGestionCanalesCOM::closeConnection()
{
    if (TBloqueoCanal::tomadoPorEsteHilo())
        return -1;
    try {
        return AccesoDLL::closeConnection();
    } catch (...) {
        return -1;
    }
}

int32_t TGestionCanalesCOM::escribirTrama(const uint8_t* data, int32_t longData)
{
    try {
        return AccesoDLL::writeData(data, longData);
    } catch (...) {
        return -1;
    }
}

int32_t TGestionCanalesCOM::leerTrama(uint8_t* data, int32_t& longData, int32_t capacidad)
{
    // An empty queue is answered without the lock: a reader polling it never holds up the library's
    // thread on its way in with a frame.
    if (myBuffer.cuenta() == 0)
        return -1;
    TBloqueoCanal b;
    return myBuffer.leer(data, longData, capacidad);
}

bool TGestionCanalesCOM::esperarTrama(int32_t ms)
{
    if (myBuffer.cuenta() > 0)
        return true;
    if (ms <= 0 || TBloqueoCanal::tomadoPorEsteHilo())
        return false;
    Espera& e = espera();
    const auto plazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock<std::mutex> l(e.m);
    e.esperando.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    const bool hay = e.cv.wait_until(l, plazo, [this] { return myBuffer.cuenta() > 0; });
    e.esperando.fetch_sub(1, std::memory_order_relaxed);
    return hay;
}

void TGestionCanalesCOM::borrarBuffer()
{
    TBloqueoCanal b;
    myBuffer.borrar();
}

bool TGestionCanalesCOM::presenciaUSBVCI()
{
    // The library finds the USB port in the installation's port table, also before any connection opened.
    if (!ponerTablaPuertos())
        return false;
    return AccesoDLL::presentByUSBEx(Products.data(), static_cast<int32_t>(Products.size()));
}

int32_t TGestionCanalesCOM::comando(const uint8_t* data, int32_t longData)
{
    return static_cast<int8_t>(AccesoDLL::directCommand(data, longData));
}

void TGestionCanalesCOM::setCallbackReadData(TCallbackReadRuntime funcion)
{
    TBloqueoCanal b;
    if (canal)
        canal->callBackDLLS = funcion;
}

uint64_t TGestionCanalesCOM::tramasDescartadas() const
{
    TBloqueoCanal b;
    return myBuffer.descartadas();
}

uint64_t TGestionCanalesCOM::tramasDesbordadas() const
{
    TBloqueoCanal b;
    return myBuffer.desbordadas();
}

uint64_t TGestionCanalesCOM::tramasDanadas()
{
    return vci::tramasPerdidas();
}

int32_t TGestionCanalesCOM::tramasEnCola() const
{
    TBloqueoCanal b;
    return static_cast<int32_t>(myBuffer.size());
}

uint64_t TGestionCanalesCOM::tramasRecibidas() const
{
    TBloqueoCanal b;
    return recibidas_;
}

// Library thread: only copies the frame or hands it on.
void TGestionCanalesCOM::alRecibir(const uint8_t* data, int32_t size)
{
    {
        TBloqueoCanal b;
        TGestionCanalesCOM* c = canal;
        if (!c || size < 0 || (size > 0 && !data))
            return;
        if (size < 1 || (data[0] != 0x00 && data[0] != 0x06)) {
            if (c->callBackDLLS)
                c->callBackDLLS(data, size);
            return;
        }
        c->myBuffer.agregar(data, size);
        ++c->recibidas_;
    }
    avisarEspera();
}

} // namespace korvex
