// The automation variant: a type tag with the value kinds the control's members and events pass.
// Booleans travel as VARIANT_BOOL (-1 true, 0 false); the font travels as a font object of its own.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <variant>

namespace korvex::com {

enum VarType : uint16_t {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI4 = 19,
};

// Name of a type as scripts and logs write it ("VT_I4").
const char* varTypeName(VarType vt);
// The type of a name; false when the name is unknown.
bool varTypeFromName(const QString& name, VarType* vt);

constexpr int16_t VARIANT_TRUE = -1;
constexpr int16_t VARIANT_FALSE = 0;

class FontDisp; // platform/com/FontDisp.h

class Variant {
public:
    Variant() = default;

    static Variant i1(int8_t v) { return Variant(VT_I1, static_cast<int32_t>(v)); }
    static Variant ui1(uint8_t v) { return Variant(VT_UI1, static_cast<int32_t>(v)); }
    static Variant i2(int16_t v) { return Variant(VT_I2, static_cast<int32_t>(v)); }
    static Variant i4(int32_t v) { return Variant(VT_I4, v); }
    static Variant ui4(uint32_t v);
    static Variant boolean(bool v) { return Variant(VT_BOOL, v ? int32_t(VARIANT_TRUE) : int32_t(VARIANT_FALSE)); }
    static Variant bstr(const QString& v);
    static Variant font(std::shared_ptr<FontDisp> f);
    // A code fixed in the method, in the narrowest integer type that holds it: 0 to 255 as VT_UI1,
    // -128 to -1 as VT_I1, then VT_I2, then VT_I4.
    static Variant fixedCode(int32_t v);

    VarType vt() const { return vt_; }
    bool isEmpty() const { return vt_ == VT_EMPTY; }
    bool isInteger() const;
    void clear() { *this = Variant(); }

    // The integer value of an integer or Boolean variant, or of a text that reads as a decimal integer.
    int64_t toInt64(bool* ok = nullptr) const;
    // Booleans from the host: true when not 0.
    bool toBool(bool* ok = nullptr) const;
    // Integers in decimal, Booleans as "True" / "False", texts as they are, empty as "".
    QString toText() const;
    std::shared_ptr<FontDisp> toFont() const;

    // Converts in place to another type as the automation layer coerces arguments; false (and the variant
    // unchanged) when the value does not fit the type or cannot be read as it.
    bool changeType(VarType vt);

    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }

    // "VT_I4 -2", "VT_BSTR \"text\"", "VT_EMPTY": the form the host's logs and scripts use.
    QString describe() const;

private:
    Variant(VarType vt, int32_t v) : vt_(vt), valor_(static_cast<int64_t>(v)) {}

    VarType vt_ = VT_EMPTY;
    std::variant<std::monostate, int64_t, QString, std::shared_ptr<FontDisp>> valor_;
};

} // namespace korvex::com
