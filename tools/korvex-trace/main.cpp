// korvex-trace: prints a session trace file, one line per record, its texts deciphered with the trace
// key of the installation's key file.
//
//   korvex-trace [--install DIR | --keys FILE] [--raw] FILE
#include "platform/maker/trace/SessionTrace.h"
#include "platform/maker/trace/TraceFile.h"
#include "tools/korvex-trace/TraceDecipher.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

// Writes UTF-8 whatever the console's locale, by byte count rather than as a C string, and adds
// the newline itself, so callers pass text without one.
void print(FILE* to, const QString& text)
{
    const QByteArray b = text.toUtf8();
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), to);
    std::fputc('\n', to);
}

// Returns the exit code 2 so that main can end with "return usage()"; a request for help takes the
// same path.
int usage()
{
    print(stderr, "usage: korvex-trace [--install DIR | --keys FILE] [--raw] FILE\n"
                  "  --install DIR  installation folder whose \"keys\" file deciphers the texts\n"
                  "  --keys FILE    key file that deciphers the texts\n"
                  "  --raw          print the texts as stored, enciphered");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString keyFile, traceFile;
    bool raw = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // After ++i, a still refers to the option, not its value, so the test below works.
        // "--install /opt/k" and "--install /opt/k/" both give "/opt/k/keys". If several key
        // options are given, the last one wins.
        if ((a == "--install" || a == "--keys") && i + 1 < args.size()) {
            keyFile = args[++i];
            if (a == "--install")
                keyFile = keyFile + (keyFile.endsWith('/') ? "" : "/") + "keys";
        } else if (a == "--raw") {
            raw = true;
        } else if (a == "-h" || a == "--help") {
            return usage();
        } else if (a.startsWith("--") || !traceFile.isEmpty()) {
            // Catches unknown options, a second file name, and "--install" or "--keys" left
            // without a value at the end.
            return usage();
        } else {
            traceFile = a;
        }
    }
    if (traceFile.isEmpty())
        return usage();

    try {
        // Stays empty with --raw, and formatRecord receives it that way; any key file given is
        // then not opened.
        std::function<QString(const QString&)> decipher;
        if (!raw) {
            if (keyFile.isEmpty()) {
                print(stderr, "korvex-trace: give --install DIR or --keys FILE to decipher the texts, or --raw");
                return 2;
            }
            // Runs before the trace is read, so an unreadable key file raises ETrace and ends with
            // exit code 1 before anything is printed.
            decipher = korvex::trace::makeTraceDecipher(keyFile);
        }
        const korvex::trace::TraceContents t = korvex::trace::readTraceFile(traceFile);
        print(stdout, QString("trace %1: format %2, mode %3, %4 records")
                          .arg(traceFile)
                          .arg(t.version)
                          .arg(t.mode)
                          .arg(t.records.size()));
        for (const auto& r : t.records)
            print(stdout, korvex::trace::formatRecord(r, decipher));
        // A torn end is not a failure: the whole records are already printed, the notice goes to
        // stderr to keep it out of redirected output, and the exit code stays 0.
        if (t.tornBytes > 0)
            print(stdout, QString("torn end: %1 bytes after the last whole record skipped (%2)")
                              .arg(t.tornBytes)
                              .arg(t.tornReason));
        return 0;
    } catch (const korvex::ETrace& e) {
        print(stderr, "korvex-trace: " + e.mensaje());
        return 1;
    } catch (const std::exception& e) {
        print(stderr, QString("korvex-trace: ") + QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
