// The model year of a VIN from its year code (character 10). The code repeats every 30 years, so each
// code stands for two years: one of 1980 to 2009 and one of 2010 to 2039. For light vehicles (passenger
// cars, multipurpose passenger vehicles, trucks of 10 000 lb or less) the North-American VIN rule fixes
// character 7: a digit for the model years 1980 to 2009, a letter for 2010 to 2039. For other vehicles,
// and where the vehicle type is unknown, the later year is taken unless it lies after next year.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>

namespace korvex::vin {

struct TCandidatosAnio {
    int32_t anterior = 0;  // 1980 to 2009; 0 when the character is no year code
    int32_t posterior = 0; // anterior + 30
    bool valido() const { return anterior != 0; }
};

// The two years of a year code; none for I, O, Q, U, Z, the digit 0 and small letters.
TCandidatosAnio candidatosAnio(QChar codigo);

// The model year of a light vehicle's 17-character VIN by its character 7; 0 without a year code.
int32_t anioModeloLigero(const QString& vin);

// The model year of a year code when the vehicle type does not decide: the later year unless it lies after
// anioActual + 1, then the earlier; 0 without a year code.
int32_t anioModeloPorReloj(QChar codigo, int32_t anioActual);

} // namespace korvex::vin
