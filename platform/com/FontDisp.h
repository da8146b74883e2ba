// The font object passed through the Font property: the attributes of a font, copied on every put and
// get so that a later change of one side's object never reaches the other.
#pragma once

#include <QString>

#include <memory>

namespace korvex::com {

class FontDisp {
public:
    QString name = QStringLiteral("Arial");
    double size = 8.0; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int16_t charset = 1;

    bool operator==(const FontDisp&) const = default;
};

using FontDispPtr = std::shared_ptr<FontDisp>;

} // namespace korvex::com
