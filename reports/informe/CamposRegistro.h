// One getter and one setter per field of the workshop report records, as plain data.
#pragma once

#include <QString>

#include <cstdint>

#define KORVEX_REGISTRO_TEXTO(Nombre, campo)                                                                 \
    QString get##Nombre() const { return campo; }                                                            \
    void set##Nombre(const QString& v) { campo = v; }
#define KORVEX_REGISTRO_ENTERO(Nombre, campo)                                                                \
    int32_t get##Nombre() const { return campo; }                                                            \
    void set##Nombre(int32_t v) { campo = v; }
