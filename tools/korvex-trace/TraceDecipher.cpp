#include "tools/korvex-trace/TraceDecipher.h"

#include "platform/maker/trace/SessionTrace.h"

namespace korvex::trace {

std::function<QString(const QString&)> makeTraceDecipher(const QString& keyFile)
{
    throw ETrace(QString("cannot decipher with %1: no cipher available").arg(keyFile));
}

} // namespace korvex::trace
