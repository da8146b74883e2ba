// One wrapper per call of the maker's four libraries (VCI connection, session trace, cipher, key
// derivation), each named as the call it forwards. A wrapper keeps no state and adds no logic: it
// passes its arguments on in order and returns the library's result unchanged. The rest of the
// control reaches the libraries only through these.
#pragma once

#include "platform/maker/cipher/vqdes20.h"
#include "platform/maker/keyderivation/zovo.h"
#include "platform/maker/vqgcn25.h"
#include "platform/maker/vqgesRT102.h"

namespace korvex::AccesoDLL {

// VCI connection library.
using vqgcn25::TCallbackRead;

// macDevice, pin and productIds are read-only here, while puertoToshiba is not const, so the
// library can write through it. canal, puerto and typeCOM share one type, and swapping them would
// compile.
inline int8_t openConnectionEx(uint8_t canal, uint8_t puerto, const char* macDevice, uint8_t* puertoToshiba,
                               uint8_t typeCOM, const char* pin, const int32_t* productIds,
                               int32_t numProductIds)
{
    return vqgcn25::openConnectionEx(canal, puerto, macDevice, puertoToshiba, typeCOM, pin, productIds,
                                     numProductIds);
}
inline int8_t closeConnection()
{
    return vqgcn25::closeConnection();
}
inline int8_t writeData(const uint8_t* trama, int32_t longitud)
{
    return vqgcn25::writeData(trama, longitud);
}
// The result is unsigned, unlike that of writeData: a test for a negative value can never be true
// here, so status checks cannot be copied from one call to the other.
inline uint8_t directCommand(const uint8_t* comando, int32_t longitud)
{
    return vqgcn25::directCommand(comando, longitud);
}
// Takes the same pointer and count pair as openConnectionEx, so one list of product ids can serve
// both calls.
inline bool presentByUSBEx(const int32_t* productIds, int32_t numProductIds)
{
    return vqgcn25::presentByUSBEx(productIds, numProductIds);
}
// The four pointers have one type, so only their order tells the stacks apart; a swap would
// compile and mix up the answers.
inline uint8_t getAPIBluetooth(uint8_t* microsoft, uint8_t* hp, uint8_t* bluesoleil, uint8_t* toshiba)
{
    return vqgcn25::getAPIBluetooth(microsoft, hp, bluesoleil, toshiba);
}
// The callback type is the library's own, brought in by the using declaration above, so its
// signature follows the library header.
inline void setCallBackRead(TCallbackRead callback)
{
    vqgcn25::setCallBackRead(callback);
}
inline uint8_t setStack(uint8_t stack)
{
    return vqgcn25::setStack(stack);
}

// Session-trace library. Records travel by value: the call holds its own copy (its own reference to
// every text), released when the call returns or raises.
using vqgesRT102::RCOM;
using vqgesRT102::RInfoCreacion;
using vqgesRT102::RInfoDispositivo;
using vqgesRT102::RInfoEmpresa;
using vqgesRT102::RInfoHardware;
using vqgesRT102::RInfoProyecto;
using vqgesRT102::RInfoSoftware;
using vqgesRT102::RInfoUsuario;
using vqgesRT102::RInfoVersiones;
using vqgesRT102::RInfoWindows;

// Returns nothing, and neither does changeRTCOM: a caller gets no status code from these two,
// unlike from the write calls below.
inline void createRTCom(const QString& fichero, uint8_t modo)
{
    vqgesRT102::createRTCom(fichero, modo);
}
inline void changeRTCOM(const QString& fichero)
{
    vqgesRT102::changeRTCOM(fichero);
}

// The wrapper itself takes a const reference, so the record is copied once, at the library call,
// and not a second time on the way in.
inline int32_t writeInfoCreacion(const RInfoCreacion& r)
{
    return vqgesRT102::writeInfoCreacion(r);
}
inline int32_t writeInfoSoftware(const RInfoSoftware& r)
{
    return vqgesRT102::writeInfoSoftware(r);
}
inline int32_t writeInfoHardware(const RInfoHardware& r)
{
    return vqgesRT102::writeInfoHardware(r);
}
inline int32_t writeInfoWindows(const RInfoWindows& r)
{
    return vqgesRT102::writeInfoWindows(r);
}
inline int32_t writeInfoDispositivo(const RInfoDispositivo& r)
{
    return vqgesRT102::writeInfoDispositivo(r);
}
inline int32_t writeInfoEmpresa(const RInfoEmpresa& r)
{
    return vqgesRT102::writeInfoEmpresa(r);
}
inline int32_t writeInfoUsuario(const RInfoUsuario& r)
{
    return vqgesRT102::writeInfoUsuario(r);
}
inline int32_t writeInfoProyecto(const RInfoProyecto& r)
{
    return vqgesRT102::writeInfoProyecto(r);
}
inline int32_t writeInfoVersiones(const RInfoVersiones& r)
{
    return vqgesRT102::writeInfoVersiones(r);
}

// From here to writeInfoConexion the calls take the same record type, so the compiler cannot
// notice that the wrong one was chosen.
inline int32_t writeProceso(const RCOM& r)
{
    return vqgesRT102::writeProceso(r);
}
inline int32_t writeThread(const RCOM& r)
{
    return vqgesRT102::writeThread(r);
}
inline int32_t writeRequest(const RCOM& r)
{
    return vqgesRT102::writeRequest(r);
}
inline int32_t writeEstado(const RCOM& r)
{
    return vqgesRT102::writeEstado(r);
}
inline int32_t writeTrama(const RCOM& r)
{
    return vqgesRT102::writeTrama(r);
}
inline int32_t writeError(const RCOM& r)
{
    return vqgesRT102::writeError(r);
}
inline int32_t writeComentario(const RCOM& r)
{
    return vqgesRT102::writeComentario(r);
}
inline int32_t writeComentarioEspecial(const RCOM& r)
{
    return vqgesRT102::writeComentarioEspecial(r);
}
inline int32_t writeMarcaValidacion(const RCOM& r)
{
    return vqgesRT102::writeMarcaValidacion(r);
}
inline int32_t writeInfoErroresDiagnosis(const RCOM& r)
{
    return vqgesRT102::writeInfoErroresDiagnosis(r);
}
inline int32_t writeAccion(const RCOM& r)
{
    return vqgesRT102::writeAccion(r);
}
inline int32_t writePaso(const RCOM& r)
{
    return vqgesRT102::writePaso(r);
}
inline int32_t writeMedida(const RCOM& r)
{
    return vqgesRT102::writeMedida(r);
}
inline int32_t writeInfoConexion(const RCOM& r)
{
    return vqgesRT102::writeInfoConexion(r);
}

// Cipher library.
inline QString es(const QString& valor, const QString& clave)
{
    // There is no try block, so an exception of the library reaches the caller; cifrarConClave
    // catches vqdes20::ECifrado around this call and keeps the input value.
    return vqdes20::es(valor, clave);
}
inline QString es2(const QString& valor, const QString& clave)
{
    return vqdes20::es2(valor, clave);
}
inline QString ds(const QString& valor, const QString& clave)
{
    return vqdes20::ds(valor, clave);
}
// Overloading on the key type lets the templates cifrarConClave and descifrarConClave compile with
// a key text as well as with a prepared vqdes20::ClaveTextos.
inline QString es(const QString& valor, const vqdes20::ClaveTextos& clave)
{
    return vqdes20::es(valor, clave);
}
// TEncriptacion::encriptarRT uses this overload with the trace key, while database texts go
// through es.
inline QString es2(const QString& valor, const vqdes20::ClaveTextos& clave)
{
    return vqdes20::es2(valor, clave);
}
inline QString ds(const QString& valor, const vqdes20::ClaveTextos& clave)
{
    return vqdes20::ds(valor, clave);
}
// A caller that passes no error pointer learns only that the result is empty, not the reason;
// desencriptarArchivo passes one and logs the text.
inline std::optional<QByteArray> dt(const QString& fichero, const QString& clave, QString* error = nullptr)
{
    return vqdes20::dt(fichero, clave, error);
}
// encriptarArchivo reads -1 as a file that could not be written, so the number has to arrive
// unchanged.
inline int32_t ettf(const QByteArray& datos, const QString& fichero, const QString& clave)
{
    return vqdes20::ettf(datos, fichero, clave);
}

// Key-derivation library.
inline void a(const uint8_t* entrada, uint16_t nEntrada, uint8_t* salida, uint16_t* nSalida,
              const uint8_t* clave, uint16_t nClave)
{
    // No size of salida is passed, so the caller must bring a buffer that is large enough;
    // TEncriptacion uses zovo::kTamanoSalida bytes. Callers take a zero in nSalida as failure.
    // Lengths are 16 bits wide, and a larger value would be cut at the call.
    zovo::a(entrada, nEntrada, salida, nSalida, clave, nClave);
}
// claveDerivada hands the output and length received from a to this call as intermedio and
// nIntermedio, together with the same entrada, so the order is a first, then b.
inline void b(const uint8_t* entrada, uint16_t nEntrada, const uint8_t* intermedio, uint16_t nIntermedio,
              uint8_t* salida, uint16_t* nSalida)
{
    zovo::b(entrada, nEntrada, intermedio, nIntermedio, salida, nSalida);
}

} // namespace korvex::AccesoDLL
