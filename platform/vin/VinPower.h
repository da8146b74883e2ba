// The VIN decoder server. IVinDecoder is the interface the control calls; VinPower answers it from a
// small data folder of tab-separated text files:
//
//   wmi.txt     one line per world manufacturer identifier (VIN characters 1 to 3):
//               WMI, Make, Manufacturer, Plant Country, Vehicle Type, Light ("yes" when the
//               identifier builds light vehicles: passenger cars, multipurpose passenger vehicles,
//               trucks of 10 000 lb or less, whose character 7 tells the 30-year cycle of the model year)
//   models.txt  a header line naming the columns, then one line per model pattern: the first two
//               columns are the WMI and the pattern of VIN characters 4 to 8 ("*" matches any
//               character), the optional column "Years" limits the pattern to model years ("2010-2016",
//               "2017-" or empty); every other column is a named value of the decoded vehicle.
//
// Lines starting with "#" and empty lines are skipped. A decode checks the VIN (17 characters of the VIN
// alphabet, letters in either case), its check digit when the check-digit switch is on, the WMI and the
// model year of character 10 (CodigoAnio.h: by character 7 for light vehicles, else by the current year),
// and fills the value table of GetAllValues: one row per named value
// ("name", TAB, "value", CR LF), or "Object Error..." when the last decode failed.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvex::vin {

class IVinDecoder {
public:
    virtual ~IVinDecoder() = default;

    // Decodes a VIN; DecodedValues receives a one-line summary ("<year> <make> <model>") when the
    // status is one of the decoded statuses (kDecodificado, kDigitoControl, kParcial).
    virtual int32_t DecodeVIN(const QString& vin_number, QString& DecodedValues) = 0;
    // The message of a status.
    virtual QString Get_DecodeStatusMsg(int32_t MsgNumber) const = 0;
    // The value table of the last decode. ReturnType 0: "name<TAB>value" rows; 1: "name: value" rows.
    // ShowAll lists the names without a value as well.
    virtual QString GetAllValues(int32_t ReturnType = 0, bool ShowAll = false) const = 0;

    // The error object: 53 while no data folder has been loaded, 0 afterwards.
    virtual int32_t errorNumber() const = 0;
    // Loads the data files of a folder; the error number tells whether it worked.
    virtual void setDataFolder(const QString& carpeta) = 0;
    virtual QString dataFolder() const = 0;
    // Check-digit switch: -1 (true) checks character 9 of every VIN.
    virtual void setCheckDigit(int16_t valor) = 0;
    virtual int16_t checkDigit() const = 0;
};

using IVinDecoderPtr = std::unique_ptr<IVinDecoder>;

class VinPower : public IVinDecoder {
public:
    // Statuses of DecodeVIN.
    static constexpr int32_t kDecodificado = 0;
    static constexpr int32_t kLongitud = 1;
    static constexpr int32_t kCaracteres = 2;
    static constexpr int32_t kFabricante = 3;
    static constexpr int32_t kSinDatos = 5;
    static constexpr int32_t kDigitoControl = 12; // decoded, but the check digit does not match
    static constexpr int32_t kParcial = 13;       // decoded without a model pattern or model year
    static constexpr int32_t kErrorArchivo = 53;
    static constexpr const char* kErrorObjeto = "Object Error...";

    // A decoder with no data folder yet: errorNumber() is 53 until setDataFolder loads one.
    VinPower();

    int32_t DecodeVIN(const QString& vin_number, QString& DecodedValues) override;
    QString Get_DecodeStatusMsg(int32_t MsgNumber) const override;
    QString GetAllValues(int32_t ReturnType = 0, bool ShowAll = false) const override;
    int32_t errorNumber() const override { return error_; }
    void setDataFolder(const QString& carpeta) override;
    QString dataFolder() const override { return carpeta_; }
    void setCheckDigit(int16_t valor) override { digitoControl_ = valor; }
    int16_t checkDigit() const override { return digitoControl_; }

    // The check digit (character 9) a 17-character VIN should have; '\0' when a character has no value.
    static QChar digitoControl(const QString& vin);

    // The current year for the model years of vehicles that are not light; the control hands in its
    // clock service. Until set, the system date's year.
    void setAnioActual(std::function<int32_t()> anioActual) { anioActual_ = std::move(anioActual); }

private:
    struct Fabricante {
        QString make, manufacturer, country, vehicleType;
        bool ligero = false;
    };
    struct Modelo {
        QString wmi, patron;
        int32_t desde = 0, hasta = 0;
        QList<QPair<QString, QString>> valores;
    };
    bool cargar(const QString& carpeta, QString& error);

    QString carpeta_;
    int32_t error_ = kErrorArchivo;
    int16_t digitoControl_ = 0;
    std::function<int32_t()> anioActual_;
    QHash<QString, Fabricante> fabricantes_;
    QList<Modelo> modelos_;
    QStringList columnas_; // value names of models.txt in file order

    bool decodificado_ = false;
    QList<QPair<QString, QString>> tabla_;
};

} // namespace korvex::vin
