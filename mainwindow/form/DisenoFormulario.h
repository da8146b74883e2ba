// The layout table of the main form (its bar buttons excepted: mainwindow/bar).
#pragma once

#include "mainwindow/form/Diseno.h"

#include <span>

namespace korvex {

inline constexpr int kAnchoFormulario = 784;
inline constexpr int kAltoFormulario = 513;

std::span<const TElementoDiseno> disenoFormulario();

} // namespace korvex
