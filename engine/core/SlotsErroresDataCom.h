// The layout of a fault list in the runtime's value slots: slot 0 the number of faults, then per fault
// seven slots (kind, occurrence, presence, alternative code, code, FMI, number of pairs) and two per pair
// of additional information (code, raw value).
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace korvex {

struct TFalloSlots {
    QString tipo, ocurrencia, presencia, alternativo, codigo, fmi, pares;
    std::vector<std::pair<QString, QString>> info;
};

// The faults of `numSlots` slots read with `slot`. A count or a number of pairs that is not a whole
// number reads as 0, a negative one as 0; the walk ends with the slots (a fault needs its seven slots,
// a pair its two). `textoN`: the count's slot as written.
std::vector<TFalloSlots> leerSlotsErrores(const std::function<QString(int32_t)>& slot, int32_t numSlots,
                                          QString& textoN);

// A slot that should hold a whole number: its value, 0 when it holds none.
int32_t enteroSlot(const QString& texto);

} // namespace korvex
