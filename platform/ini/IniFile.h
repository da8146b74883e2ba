// A plain INI file read and written straight through: every call goes to the file, so another
// program's write is seen at once. The parsed lines are kept only while the file's identity (device and
// inode), size and modification and change times are those of the parse; any write, ours or another
// program's, makes the next read parse the file again. Behaves like the private-profile routines
// the settings file was made for:
// - sections "[name]" followed by "key=value" lines; names compare without regard to case, blanks
//   around names and values are ignored, the first matching section and key win;
// - a read gives at most 2047 characters and the empty text for an absent section, key or file;
// - a write replaces the value or adds the key (and the section) and keeps every other line of the
//   file byte for byte; it goes to a temporary file that then replaces the old one, so a failed or
//   interrupted write leaves the file as it was;
// - the file is never created: writing to a missing file fails.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace korvex {

class IniFile {
public:
    // Longest text one read gives back; longer stored values are cut.
    static constexpr int kLongitudMaximaLectura = 2047;

    explicit IniFile(QString fileName);

    const QString& fileName() const { return fileName_; }
    bool exists() const;

    // Stored value of key in section, cut to 2047 characters; empty when absent or unreadable.
    QString readString(const QString& section, const QString& key) const;
    // Whether the key is present (with or without a value).
    bool valueExists(const QString& section, const QString& key) const;
    // Key names of the section in file order (lines with "=" only), as spelt in the file.
    QStringList readSection(const QString& section) const;
    // Section names in file order, as spelt in the file.
    QStringList readSections() const;

    // Replaces or adds the value. False with errorString() set when the file is missing, not
    // writable, or a name or the value cannot be stored on one line.
    bool writeString(const QString& section, const QString& key, const QString& value);
    // Removes every occurrence of the key in the section. A missing file or key is no error.
    bool deleteKey(const QString& section, const QString& key);

    // Writes (a value) and removals (no value) applied in order and stored in one replacement of the
    // file: a reader, or a file left by an interrupted program, holds all of them or none. False with
    // errorString() set as writeString and deleteKey say; then nothing is changed.
    struct Change {
        QString section;
        QString key;
        std::optional<QString> value;
    };
    bool applyChanges(const std::vector<Change>& changes);

    // What went wrong in the last failed write or delete.
    const QString& errorString() const { return error_; }

private:
    struct Lectura;
    bool replaceContent(const QByteArray& content);
    // The parsed file, from the last parse while the file is unchanged.
    std::shared_ptr<const Lectura> leer() const;

    QString fileName_;
    QString error_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const Lectura> lectura_;
};

using IniFilePtr = std::shared_ptr<IniFile>;

} // namespace korvex
