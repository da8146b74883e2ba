// Deciphering of trace texts for the reader tool.
#pragma once

#include <QString>
#include <functional>

namespace korvex::trace {

// A function that deciphers one trace text with the trace key of the key file. Raises korvex::ETrace
// when the key file cannot be read.
std::function<QString(const QString&)> makeTraceDecipher(const QString& keyFile);

} // namespace korvex::trace
