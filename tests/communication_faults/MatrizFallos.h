// The rows and columns of the fault-injection matrix, shared by its test program and its printer, and
// the file each state's test writes its cells to: one line per fault kind, "<fault> <outcome>" with the
// outcome "pass", "fail", "open" (a known fault left open) or "n.a." (the fault makes no sense in that
// state), then a tab and the details.
#pragma once

#include <QString>
#include <QStringList>

namespace korvex::test::matriz {

// Columns: the fault kinds. "malform": a reply with a letter in a number field in place of the answer
// (of the kind the state gets: I, C, V, SPV, AP, P, PIC_; a VOLT reply without its bytes); "foreign": a
// frame of another state (a fault record) before the answer; "1001B": a frame of 1 001 bytes (past the
// reader's 1 000, within the line's limit) before the answer; "sysconn" and "fwval": on the runtime
// road, a VCI silent at the system connection and at the firmware-value read of a connection.
inline const QStringList& fallos()
{
    static const QStringList f = {"silence", "busy",    "unplug",  "slip",  "overlong", "random", "wrong",
                                  "err7-17", "malform", "foreign", "1001B", "sysconn",  "fwval"};
    return f;
}

// Rows: the communication states the matrix covers, classic road first.
inline const QStringList& estados()
{
    static const QStringList e = {"Identification", "Voltage",        "Connection", "FaultReading",
                                  "FaultErasing",   "PresentSystems", "MAC",        "Overview",
                                  "EOBD",           "LiveValues",     "Measurement", "Interaction",
                                  "PresentActions", "FirmwareLoad",   "RtIdentification", "RtConnection",
                                  "RtSteps",        "RtFaults",       "RtScan",     "RtSnapshot",
                                  "RtLineCut"};
    return e;
}

inline QString fichero(const QString& carpeta, const QString& estado)
{
    return carpeta + QLatin1Char('/') + estado + QStringLiteral(".cells");
}

} // namespace korvex::test::matriz
