// VCI connection library: the calls the communication channel makes. All results are one byte;
// signed results are sign-extended by the caller (0xFF reads as -1). The bodies live in
// platform/maker/vci_connection.
#pragma once

#include <cstdint>

namespace korvex::vqgcn25 {

// Called on the library's own thread with the bytes received from the VCI.
using TCallbackRead = void (*)(const uint8_t* datos, int32_t cantidad);

// canal: 1 RS-232, 2 Bluetooth, 3 USB, 4 internal Bluetooth, 5 USB Bluetooth.
// puertoToshiba: one-byte port value the library may change; the caller copies it back.
// productIds/numProductIds: the accepted products (a null pointer and 0 for none).
int8_t openConnectionEx(uint8_t canal, uint8_t puerto, const char* macDevice, uint8_t* puertoToshiba,
                        uint8_t typeCOM, const char* pin, const int32_t* productIds, int32_t numProductIds);
int8_t closeConnection();
// trama: the frame, channel byte first.
int8_t writeData(const uint8_t* trama, int32_t longitud);
uint8_t directCommand(const uint8_t* comando, int32_t longitud);
bool presentByUSBEx(const int32_t* productIds, int32_t numProductIds);
// 1 when the four flags are valid.
uint8_t getAPIBluetooth(uint8_t* microsoft, uint8_t* hp, uint8_t* bluesoleil, uint8_t* toshiba);
void setCallBackRead(TCallbackRead callback);
// 1 when the stack was accepted.
uint8_t setStack(uint8_t stack);

} // namespace korvex::vqgcn25
