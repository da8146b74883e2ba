/*
 * Builds, reads, converts, compares and prints tagged values. Integers and Booleans share one
 * int64 slot and differ in the tag alone, so code that must tell them apart tests vt_ before the
 * stored value. The readers toInt64, toText and toFont look at what is stored and report failure
 * through a flag or an empty result; changeType and describe are built on them. changeType
 * finishes its checks before it writes, which is what leaves a value untouched when a conversion
 * fails.
 */
#include "platform/com/Variant.h"

#include "platform/com/FontDisp.h"
#include "platform/com/Hresult.h"

#include <limits>

namespace korvex::com {

namespace {

struct NombreTipo {
    VarType vt;
    const char* nombre;
};

constexpr NombreTipo kNombres[] = {
    {VT_EMPTY, "VT_EMPTY"}, {VT_I2, "VT_I2"},     {VT_I4, "VT_I4"},           {VT_BSTR, "VT_BSTR"},
    {VT_DISPATCH, "VT_DISPATCH"}, {VT_BOOL, "VT_BOOL"}, {VT_VARIANT, "VT_VARIANT"}, {VT_I1, "VT_I1"},
    {VT_UI1, "VT_UI1"}, {VT_UI4, "VT_UI4"},
};

// Range test made before a value is stored under a narrower tag. Types that hold no integer fall
// to the default and are refused.
bool cabe(VarType vt, int64_t v)
{
    switch (vt) {
    case VT_I1:
        return v >= std::numeric_limits<int8_t>::min() && v <= std::numeric_limits<int8_t>::max();
    case VT_UI1:
        return v >= 0 && v <= std::numeric_limits<uint8_t>::max();
    case VT_I2:
    case VT_BOOL:
        return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
    case VT_I4:
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    case VT_UI4:
        return v >= 0 && v <= std::numeric_limits<uint32_t>::max();
    default:
        return false;
    }
}

} // namespace

const char* hresultName(HRESULT hr)
{
    switch (hr) {
    case S_OK: return "S_OK";
    case S_FALSE: return "S_FALSE";
    case E_UNEXPECTED: return "E_UNEXPECTED";
    case E_NOTIMPL: return "E_NOTIMPL";
    case E_NOINTERFACE: return "E_NOINTERFACE";
    case E_POINTER: return "E_POINTER";
    case E_FAIL: return "E_FAIL";
    case E_INVALIDARG: return "E_INVALIDARG";
    case CLASS_E_NOAGGREGATION: return "CLASS_E_NOAGGREGATION";
    case CLASS_E_CLASSNOTAVAILABLE: return "CLASS_E_CLASSNOTAVAILABLE";
    case REGDB_E_CLASSNOTREG: return "REGDB_E_CLASSNOTREG";
    case SELFREG_E_CLASS: return "SELFREG_E_CLASS";
    case DISP_E_MEMBERNOTFOUND: return "DISP_E_MEMBERNOTFOUND";
    case DISP_E_TYPEMISMATCH: return "DISP_E_TYPEMISMATCH";
    case DISP_E_UNKNOWNNAME: return "DISP_E_UNKNOWNNAME";
    case DISP_E_BADPARAMCOUNT: return "DISP_E_BADPARAMCOUNT";
    case RPC_E_WRONG_THREAD: return "RPC_E_WRONG_THREAD";
    default: return "";
    }
}

const char* varTypeName(VarType vt)
{
    for (const auto& n : kNombres)
        if (n.vt == vt)
            return n.nombre;
    return "VT_?";
}

// The match is exact and case-sensitive; `vt` is left alone when no name fits.
bool varTypeFromName(const QString& name, VarType* vt)
{
    for (const auto& n : kNombres)
        if (name == QLatin1String(n.nombre)) {
            *vt = n.vt;
            return true;
        }
    return false;
}

Variant Variant::ui4(uint32_t v)
{
    Variant r;
    r.vt_ = VT_UI4;
    r.valor_ = static_cast<int64_t>(v);
    return r;
}

Variant Variant::bstr(const QString& v)
{
    Variant r;
    r.vt_ = VT_BSTR;
    r.valor_ = v;
    return r;
}

Variant Variant::font(std::shared_ptr<FontDisp> f)
{
    Variant r;
    r.vt_ = VT_DISPATCH;
    r.valor_ = std::move(f);
    return r;
}

// The order of the tests picks the type: 200 becomes VT_UI1, -5 VT_I1, 300 and -200 VT_I2, and
// 40000 VT_I4.
Variant Variant::fixedCode(int32_t v)
{
    if (v >= 0 && v <= 255)
        return ui1(static_cast<uint8_t>(v));
    if (v >= -128 && v < 0)
        return i1(static_cast<int8_t>(v));
    if (v >= -32768 && v <= 32767)
        return i2(static_cast<int16_t>(v));
    return i4(v);
}

// VT_BOOL is left out although its value is stored as an integer too.
bool Variant::isInteger() const
{
    switch (vt_) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_I4:
    case VT_UI4:
        return true;
    default:
        return false;
    }
}

// A text is trimmed and must be a whole decimal number: " 42 " gives 42, while "4.5" fails. Empty
// variants and fonts fail as well, and a failure returns 0, so a caller that must tell it from a
// real 0 has to pass `ok`.
int64_t Variant::toInt64(bool* ok) const
{
    bool bien = false;
    int64_t r = 0;
    if (const auto* i = std::get_if<int64_t>(&valor_)) {
        bien = true;
        r = *i;
    } else if (const auto* s = std::get_if<QString>(&valor_)) {
        r = s->trimmed().toLongLong(&bien);
    }
    if (ok)
        *ok = bien;
    return bien ? r : 0;
}

bool Variant::toBool(bool* ok) const
{
    bool bien = false;
    const int64_t v = toInt64(&bien);
    if (ok)
        *ok = bien;
    return bien && v != 0;
}

QString Variant::toText() const
{
    // This test comes first because a Boolean also sits in the int64 slot and would otherwise
    // print as -1.
    if (vt_ == VT_BOOL)
        return toInt64() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto* i = std::get_if<int64_t>(&valor_))
        return QString::number(*i);
    if (const auto* s = std::get_if<QString>(&valor_))
        return *s;
    return QString();
}

std::shared_ptr<FontDisp> Variant::toFont() const
{
    if (const auto* f = std::get_if<std::shared_ptr<FontDisp>>(&valor_))
        return *f;
    return nullptr;
}

bool Variant::changeType(VarType vt)
{
    // VT_VARIANT accepts a value of whatever type, so the tag stays as it is.
    if (vt == vt_ || vt == VT_VARIANT)
        return true;
    if (vt == VT_EMPTY) {
        clear();
        return true;
    }
    if (vt == VT_BSTR) {
        if (vt_ == VT_DISPATCH)
            return false;
        *this = bstr(toText());
        return true;
    }
    if (vt == VT_DISPATCH)
        return false;
    bool ok = false;
    int64_t v = 0;
    // An empty variant converts to 0, or to False for VT_BOOL.
    if (vt_ == VT_EMPTY) {
        ok = true;
    } else if (vt_ == VT_BSTR && vt == VT_BOOL) {
        // The words are accepted in any case; other texts must read as a number, so "5" becomes
        // True and "yes" fails.
        const QString s = toText().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            ok = true;
            v = -1;
        } else if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            ok = true;
        } else {
            v = toInt64(&ok);
        }
    } else {
        v = toInt64(&ok);
    }
    if (!ok)
        return false;
    // Handled before the range check: any value but 0 counts as true, even 100000, and is stored
    // as -1.
    if (vt == VT_BOOL) {
        *this = boolean(v != 0);
        return true;
    }
    // A VT_UI4 of 4000000000 is refused here for VT_I4, with the variant still unchanged.
    if (!cabe(vt, v))
        return false;
    vt_ = vt;
    valor_ = v;
    return true;
}

// The tags must match, so a VT_I2 of 5 differs from a VT_I4 of 5. Fonts compare by content, not by
// pointer; a null font equals just another null font.
bool Variant::operator==(const Variant& o) const
{
    if (vt_ != o.vt_)
        return false;
    const auto fa = toFont();
    const auto fb = o.toFont();
    if (fa || fb)
        return fa && fb && *fa == *fb;
    return valor_ == o.valor_;
}

QString Variant::describe() const
{
    const QString tipo = QLatin1String(varTypeName(vt_));
    switch (vt_) {
    case VT_EMPTY:
        return tipo;
    case VT_BSTR:
        return tipo + QStringLiteral(" \"") + toText() + QLatin1Char('"');
    case VT_DISPATCH: {
        const auto f = toFont();
        return f ? tipo + QStringLiteral(" font(%1,%2)").arg(f->name).arg(f->size) : tipo + QStringLiteral(" nil");
    }
    // Booleans come through here as well and print their stored number, as in "VT_BOOL -1".
    default:
        return tipo + QLatin1Char(' ') + QString::number(toInt64());
    }
}

} // namespace korvex::com
