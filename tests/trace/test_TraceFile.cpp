// The ".vtrx" format: round trip through the library, torn files, foreign bytes, continuing a trace.
#include "common/TestSupport.h"
#include "platform/maker/trace/SessionTrace.h"
#include "platform/maker/trace/TraceFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace korvex;
using namespace korvex::vqgesRT102;
using korvex::trace::RecordKind;

namespace {

QByteArray leer(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A failed ASSERT here leaves only this helper, not the calling test. The QFile destructor closes
// the file, so the bytes are written out before the caller goes on.
void escribir(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The fields not set here keep their defaults; texts that stay empty are stored but left out of
// the printed line.
RCOM evento(int32_t id, const QString& nombre, const QString& v1 = {})
{
    RCOM r;
    r.id = id;
    r.nombre = nombre;
    r.v1 = v1;
    return r;
}

class TraceFileTest : public ::testing::Test {
protected:
    // The current trace is shared by the whole process, so a test that fails midway must not leave
    // it open for the next one.
    void TearDown() override { trace::closeTrace(); }
    test::TempFolder dir;
};

} // namespace

TEST_F(TraceFileTest, RecordsReadBackInOrderWithEveryField)
{
    const QString f = dir.file("a.vtrx");
    createRTCom(f, 2);
    EXPECT_EQ(trace::currentTraceFile(), f);
    EXPECT_EQ(writeInfoCreacion({"10:11:12", "16/12/2026"}), 1);
    EXPECT_EQ(writeInfoVersiones({"1", "2", "3", "4", "5", "6", "7", "8", "9"}), 1);
    RCOM r;
    // A negative number and the largest int32_t check that the integers keep sign and full width.
    r.tipo = -3;
    r.nivel = 7;
    r.id = 2147483647;
    // Accents, line breaks, a tab, quotes and a character that needs two UTF-16 units must all
    // survive the round trip.
    r.nombre = QString::fromUtf8("IDENTIFICACIÓN \r\n\t\"x\" 😀");
    r.v8 = "last";
    EXPECT_EQ(writeProceso(r), 1);
    EXPECT_EQ(writeMedida(evento(0, "12.5 bar")), 1);
    trace::closeTrace();
    // Without an open trace a write returns 0 and does not throw; the count of four records below
    // shows that it also left the closed file alone.
    EXPECT_EQ(writeMedida(evento(0, "after close")), 0);

    const trace::TraceContents t = trace::readTraceFile(f);
    EXPECT_EQ(t.mode, 2);
    EXPECT_EQ(t.tornBytes, 0);
    ASSERT_EQ(t.records.size(), 4u);
    EXPECT_EQ(t.records[0].kind, uint8_t(RecordKind::InfoCreacion));
    EXPECT_EQ(t.records[0].texts, QStringList({"10:11:12", "16/12/2026"}));
    EXPECT_EQ(t.records[1].texts.size(), 9);
    EXPECT_EQ(t.records[1].texts[8], "9");
    EXPECT_EQ(t.records[2].kind, uint8_t(RecordKind::Proceso));
    EXPECT_EQ(t.records[2].ints, (std::vector<int32_t>{-3, 7, 2147483647}));
    EXPECT_EQ(t.records[2].texts[0], r.nombre);
    // The name is text 0 and v1 to v8 follow, so index 8 is v8.
    EXPECT_EQ(t.records[2].texts[8], "last");
    EXPECT_EQ(t.records[3].kind, uint8_t(RecordKind::Medida));

    // One line per record, control characters escaped, empty event texts left out.
    const QString line = trace::formatRecord(t.records[2], {});
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_TRUE(line.contains(QString::fromUtf8(
        " Proceso tipo=-3 nivel=7 id=2147483647 nombre=\"IDENTIFICACIÓN \\r\\n\\t\\\"x\\\" 😀\" v8=\"last\"")))
        << line.toStdString();
    // The function passed in is applied to each text as it is printed, which is how deciphering is
    // plugged in; an empty one, as above, prints the stored texts.
    EXPECT_TRUE(trace::formatRecord(t.records[0], [](const QString& s) { return "<" + s + ">"; })
                    .endsWith(" InfoCreacion horaCreacion=\"<10:11:12>\" fechaCreacion=\"<16/12/2026>\""));
}

TEST_F(TraceFileTest, FileCutAtAnyByteReadsUpToItsLastWholeRecord)
{
    const QString f = dir.file("cut.vtrx");
    createRTCom(f, 2);
    // The second text grows from 0 to 35 characters, so the records differ in length and the cuts
    // fall at varied places.
    for (int i = 0; i < 6; ++i)
        writeComentario(evento(i, QString("comment %1").arg(i), QString(i * 7, 'x')));
    trace::closeTrace();
    const QByteArray whole = leer(f);
    const trace::TraceContents full = trace::parseTrace(whole, f);
    ASSERT_EQ(full.records.size(), 6u);

    // Records know only where they start, so the end of one is taken from the start of the next,
    // and the file size closes the last.
    std::vector<int64_t> ends;
    for (const auto& r : full.records)
        ends.push_back(r.offset);
    ends.push_back(whole.size());
    ends.erase(ends.begin()); // end of record i = start of record i + 1

    // Both limits count: a cut at 0 must give an empty result without a throw, and a cut at the
    // full size must give all six records.
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        const trace::TraceContents t = trace::parseTrace(whole.left(cut), f);
        size_t expected = 0;
        // A record counts only when its last byte is there: a cut at ends[0] - 1 expects no
        // record, a cut at ends[0] expects one.
        while (expected < ends.size() && ends[expected] <= cut)
            ++expected;
        ASSERT_EQ(t.records.size(), expected) << "cut at " << cut;
        for (size_t i = 0; i < expected; ++i)
            ASSERT_EQ(t.records[i].texts[0], QString("comment %1").arg(i));
        // Each byte is either valid or torn, also when the cut falls inside the header.
        EXPECT_EQ(t.validBytes + t.tornBytes, cut);
    }
}

TEST_F(TraceFileTest, ForeignBytesAreRefusedWithAClearMessage)
{
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator rng(1234);
    QByteArray random(4096, '\0');
    for (char& c : random)
        c = static_cast<char>(rng.bounded(256));
    const QString f = dir.file("random.vtrx");
    escribir(f, random);
    try {
        trace::readTraceFile(f);
        FAIL() << "random bytes accepted";
    } catch (const ETrace& e) {
        EXPECT_TRUE(e.mensaje().contains("is not a session trace file")) << e.what();
    }
    // A damaged header is refused too, and so is continuing such a file.
    QByteArray damaged = trace::encodeHeader(2);
    damaged[9] = 'Z';
    EXPECT_THROW(trace::parseTrace(damaged, "x"), ETrace);
    // The file is refused before it is touched; the comparison at the end of the test shows its
    // bytes unchanged.
    EXPECT_THROW(changeRTCOM(f), ETrace);
    EXPECT_THROW(trace::readTraceFile(dir.file("missing.vtrx")), ETrace);
    EXPECT_EQ(leer(f), random);
}

TEST_F(TraceFileTest, ContinuingATornTraceCutsTheTornRecordAndAppends)
{
    const QString f = dir.file("torn.vtrx");
    createRTCom(f, 2);
    writeComentario(evento(1, "first"));
    writeComentario(evento(1, "second"));
    trace::closeTrace();
    QByteArray bytes = leer(f);
    escribir(f, bytes.left(bytes.size() - 3)); // the crash tore the second record

    // Continuing first cuts the file back to its last whole record. Appended behind the torn
    // bytes, "third" could not be reached by a reader that stops at the first damaged record.
    changeRTCOM(f);
    writeComentario(evento(1, "third"));
    trace::closeTrace();
    const trace::TraceContents t = trace::readTraceFile(f);
    EXPECT_EQ(t.tornBytes, 0);
    ASSERT_EQ(t.records.size(), 2u);
    EXPECT_EQ(t.records[0].texts[0], "first");
    EXPECT_EQ(t.records[1].texts[0], "third");

    // A file cut inside its header gets its header back.
    const QString g = dir.file("short.vtrx");
    // Five correct bytes of a header count as a torn file and not as a foreign one, so continuing
    // is allowed here, while the random bytes in the test above are refused.
    escribir(g, trace::encodeHeader(2).left(5));
    changeRTCOM(g);
    writeComentario(evento(1, "only"));
    trace::closeTrace();
    ASSERT_EQ(trace::readTraceFile(g).records.size(), 1u);
}

TEST_F(TraceFileTest, CreatingOverAnExistingFileFailsAndKeepsTheCurrentTrace)
{
    const QString f = dir.file("one.vtrx");
    const QString other = dir.file("other.vtrx");
    escribir(other, "keep me");
    createRTCom(f, 2);
    // Both calls fail, one because the file exists and one because its folder does not. The open
    // trace must be given up only once the new file is there, so writing to the first one still
    // works.
    EXPECT_THROW(createRTCom(other, 2), ETrace);
    EXPECT_THROW(createRTCom(dir.file("no/such/folder.vtrx"), 2), ETrace);
    EXPECT_EQ(trace::currentTraceFile(), f);
    EXPECT_EQ(writeComentario(evento(1, "still here")), 1);
    trace::closeTrace();
    EXPECT_EQ(trace::readTraceFile(f).records.size(), 1u);
    EXPECT_EQ(leer(other), "keep me");
}

// Changes one byte at a time in a good file. The reader may stop early or refuse the file, but it
// must not return a record whose texts differ from those written.
TEST_F(TraceFileTest, DamagedBytesNeverGiveAnInventedRecord)
{
    const QString f = dir.file("dam.vtrx");
    createRTCom(f, 2);
    for (int i = 0; i < 8; ++i)
        writeError(evento(i, QString("error %1").arg(i), "detail"));
    trace::closeTrace();
    const QByteArray whole = leer(f);
    const auto original = trace::parseTrace(whole, f).records;
    QRandomGenerator rng(99);
    for (int n = 0; n < 500; ++n) {
        QByteArray bytes = whole;
        const int at = rng.bounded(static_cast<int>(bytes.size()));
        // The mask runs from 1 to 255 and is never 0, so the chosen byte really changes in each
        // round.
        bytes[at] = static_cast<char>(bytes[at] ^ (1 + rng.bounded(255)));
        try {
            const auto t = trace::parseTrace(bytes, f);
            // Whatever is read is an unchanged prefix of what was written.
            ASSERT_LE(t.records.size(), original.size());
            for (size_t i = 0; i < t.records.size(); ++i)
                ASSERT_EQ(t.records[i].texts, original[i].texts) << "byte " << at;
        } catch (const ETrace&) {
            // Damage behind the header must shorten the result and not throw; a throw is accepted
            // only for a position below kHeaderSize.
            ASSERT_LT(at, trace::kHeaderSize); // only a damaged header refuses the file
        }
    }
}
