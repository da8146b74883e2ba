// Our connection library behind the calls of vqgcn25.h. The calls go to one implementation: the serial
// line (LineaSerie.h) unless another is installed (the in-process fake of the unit tests). What the
// calls do on the serial line:
//   openConnectionEx  looks the port up in the port table (TablaPuertos.h) set with
//                     establecerTablaPuertos: the port number for channels 1, 2 and 4, "USB" for 3 and 5;
//                     opens that character device in raw mode and starts the reader thread. Results:
//                     1 open (also when it was already open), -2 no such port in the table (or no table),
//                     -3 the device cannot be opened or is not a terminal, -4 bad arguments.
//   closeConnection   wakes and joins the reader thread and closes the device: 1; 0 when nothing was
//                     open; -1 when called on the reader thread itself (inside the read callback), which
//                     would wait for itself. After it returns no read callback runs.
//   writeData         one frame on the line (Slip.h): 1 written; 0 not open, line gone, too long or not
//                     written within the write limit.
//   directCommand     writes its bytes as one frame, as writeData.
//   presentByUSBEx    true when the table has a "USB" entry naming an existing character device.
//   setStack          1, or 0 while refusals are switched on (establecerRechazoPila).
//   getAPIBluetooth   1 with the four flags 0: no Bluetooth stack of that platform exists here.
// The read callback gets every whole frame on the reader thread; frames the line damaged are dropped
// and counted (tramasPerdidas); an empty frame comes with a valid pointer and size 0. When the line goes away
// under an open connection (the device closed or unplugged) the callback gets (nullptr, 0) once, from
// the same thread. The callback must return quickly and must not call closeConnection.
#pragma once

#include "platform/maker/vqgcn25.h"

#include <cstdint>
#include <memory>
#include <string>

namespace korvex::vci {

// The calls of the library, as an implementation provides them.
class Implementacion {
public:
    virtual ~Implementacion() = default;
    virtual int8_t openConnectionEx(uint8_t canal, uint8_t puerto, const char* macDevice, uint8_t* puertoToshiba,
                                    uint8_t typeCOM, const char* pin, const int32_t* productIds,
                                    int32_t numProductIds) = 0;
    virtual int8_t closeConnection() = 0;
    virtual int8_t writeData(const uint8_t* trama, int32_t longitud) = 0;
    virtual uint8_t directCommand(const uint8_t* comando, int32_t longitud) = 0;
    virtual bool presentByUSBEx(const int32_t* productIds, int32_t numProductIds) = 0;
    virtual uint8_t getAPIBluetooth(uint8_t* microsoft, uint8_t* hp, uint8_t* bluesoleil, uint8_t* toshiba) = 0;
    virtual uint8_t setStack(uint8_t stack) = 0;
};

// Installs the implementation the calls go to; nullptr puts the serial line back. The one replaced is
// closed first.
void instalarImplementacion(std::shared_ptr<Implementacion> impl);
std::shared_ptr<Implementacion> implementacion();

// The read callback registered with setCallBackRead; implementations hand every frame to it.
void entregarTrama(const uint8_t* datos, int32_t cantidad);

// Settings of the serial line.
void establecerTablaPuertos(const std::string& fichero);
std::string tablaPuertos();
void establecerRechazoPila(bool rechazar);
// Frames of the serial line dropped as damaged since the start.
uint64_t tramasPerdidas();

} // namespace korvex::vci
