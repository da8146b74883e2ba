// The VIN decoder reads the data files of its folder (wmi.txt, models.txt) and decodes VIN texts typed by
// the user or read from the vehicle. The input is the two files and the VIN texts, separated by the byte
// 0x1E (wmi.txt, then models.txt, then one VIN a line).
#include "FuzzSupport.h"
#include "catalogue/vin/Gestion_VINDecoder.h"
#include "platform/vin/VinPower.h"

#include <QDir>
#include <QFile>

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

namespace {

void escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> partes = fuzz::bytes(data, size).split('\x1e');
    const QString carpeta = fuzz::scratchFolder() + QLatin1String(TGestion_VINDecoder::kCarpetaDatos) + "/";
    QDir().mkpath(carpeta);
    escribir(carpeta + "wmi.txt", partes.value(0));
    escribir(carpeta + "models.txt", partes.value(1));
    const QList<QByteArray> vins = partes.value(2).split('\n');

    // The decoder server on its own, with and without the check digit.
    vin::VinPower servidor;
    servidor.setDataFolder(carpeta);
    for (int16_t digito : {int16_t(0), int16_t(-1)}) {
        servidor.setCheckDigit(digito);
        for (const QByteArray& v : vins) {
            QString resumen;
            const int32_t estado = servidor.DecodeVIN(QString::fromUtf8(v), resumen);
            (void)servidor.Get_DecodeStatusMsg(estado);
            (void)servidor.GetAllValues(0, true);
            (void)servidor.GetAllValues(1, false);
        }
    }
    // The control's wrapper over the same folder.
    TGestion_VINDecoder gestion(fuzz::scratchFolder());
    for (const QByteArray& v : vins) {
        QStringList info;
        gestion.obtenerVINDATA(QString::fromUtf8(v), info);
        (void)gestion.obtenerSeleccion(QString::fromLatin1(v));
    }
    return 0;
}
