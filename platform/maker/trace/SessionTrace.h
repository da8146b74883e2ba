// Session-trace library (calls declared in platform/maker/vqgesRT102.h): starts or continues a ".vtrx"
// trace file and appends its header and event records. The texts handed in are already enciphered by
// the caller; the library stores them as they come. One trace file is open at a time for the whole
// process; every call is safe from several threads (each record is appended whole, under one lock, in
// a single write).
//
// createRTCom creates a file that must not exist yet; on failure the current trace stays current and
// ETrace is raised. changeRTCOM continues an existing trace: a torn last record left by a crash is cut
// off first; ETrace when the file cannot be opened or is not a trace. The record writers return 1 when
// the record was appended, 0 when no trace file is open, -1 on a write error; they never raise.
#pragma once

#include "platform/maker/vqgesRT102.h"

#include <QString>
#include <cstdint>
#include <stdexcept>

namespace korvex {

// Raised by createRTCom and changeRTCOM, and by the trace readers.
class ETrace : public std::runtime_error {
public:
    explicit ETrace(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& mensaje() const noexcept { return message_; }

private:
    QString message_;
};

namespace trace {

// Closes the current trace file (all records are already on disk); later writes return 0.
void closeTrace();
// Full name of the current trace file, empty when none is open.
QString currentTraceFile();
// Number of calls made into the library so far (the calls of vqgesRT102.h).
uint64_t libraryCalls();

} // namespace trace
} // namespace korvex
