/*
 * Converts class identifiers to and from their braced text form, and finds member and event rows
 * by DISPID with a linear search.
 */
#include "platform/com/TablaTipos.h"

#include <QRegularExpression>

namespace korvex::com {

QString Guid::toString() const
{
    QString s = QStringLiteral("{%1-%2-%3-").arg(data1, 8, 16, QLatin1Char('0')).arg(data2, 4, 16, QLatin1Char('0'))
                    .arg(data3, 4, 16, QLatin1Char('0'));
    for (int i = 0; i < 8; ++i) {
        // The first two bytes of data4 make the fourth group and the other six the fifth.
        if (i == 2)
            s += QLatin1Char('-');
        s += QStringLiteral("%1").arg(data4[static_cast<size_t>(i)], 2, 16, QLatin1Char('0'));
    }
    return s.toUpper() + QLatin1Char('}');
}

bool Guid::parse(const QString& text, Guid* out)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\{?([0-9A-Fa-f]{8})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})-([0-9A-Fa-f]{12})\\}?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    Guid g;
    g.data1 = m.captured(1).toUInt(nullptr, 16);
    g.data2 = static_cast<uint16_t>(m.captured(2).toUInt(nullptr, 16));
    g.data3 = static_cast<uint16_t>(m.captured(3).toUInt(nullptr, 16));
    // Joined, the last two groups hold 16 digits, two per byte of data4: "C000" and "000000000046"
    // give C0, six zero bytes and 46.
    const QString resto = m.captured(4) + m.captured(5);
    for (int i = 0; i < 8; ++i)
        g.data4[static_cast<size_t>(i)] = static_cast<uint8_t>(resto.mid(i * 2, 2).toUInt(nullptr, 16));
    // Written after a full match, so a failed parse leaves the target as it was; a null target
    // just tests the text.
    if (out)
        *out = g;
    return true;
}

const MemberInfo* TypeLibInfo::member(int32_t dispid) const
{
    // The pointer leads into the vector and dangles once the vector is changed.
    for (const auto& m : members)
        if (m.dispid == dispid)
            return &m;
    return nullptr;
}

const EventInfo* TypeLibInfo::event(int32_t dispid) const
{
    for (const auto& e : events)
        if (e.dispid == dispid)
            return &e;
    return nullptr;
}

} // namespace korvex::com
