// The class-server layer: variant types and conversions, GUID texts, the registration file's sections.
#include "platform/com/Hresult.h"
#include "platform/com/ServidorClases.h"
#include "platform/com/TablaTipos.h"
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

using namespace korvex::com;

TEST(Variant, FixedCodesTakeTheNarrowestIntegerType)
{
    // A type per code, from the edges of each range: codes from 0 to 255 stay unsigned, -128 still
    // fits VT_I1, -129 needs VT_I2, and 256 goes to VT_I2, not to an unsigned type.
    struct Caso {
        int32_t codigo;
        VarType vt;
    } casos[] = {{1, VT_UI1},   {0, VT_UI1},   {255, VT_UI1}, {-1, VT_I1},   {-2, VT_I1}, {-11, VT_I1},
                 {-128, VT_I1}, {-129, VT_I2}, {256, VT_I2},  {70000, VT_I4}};
    for (const auto& c : casos) {
        const Variant v = Variant::fixedCode(c.codigo);
        EXPECT_EQ(v.vt(), c.vt) << c.codigo;
        EXPECT_EQ(v.toInt64(), c.codigo);
    }
    // An explicit constructor keeps the type it names, though fixedCode(1) gives VT_UI1.
    EXPECT_EQ(Variant::i4(1).vt(), VT_I4);
}

TEST(Variant, TextsAndBooleansAsTheHostReadsThem)
{
    EXPECT_EQ(Variant::fixedCode(-10).toText(), "-10");
    EXPECT_EQ(Variant::bstr("VL8").toText(), "VL8");
    EXPECT_EQ(Variant().toText(), "");
    EXPECT_EQ(Variant::boolean(true).toInt64(), -1);
    EXPECT_EQ(Variant::boolean(false).toInt64(), 0);
    Variant v = Variant::i4(5);
    // Any non-zero number turns into the one true value: 5 becomes -1, so it equals boolean(true)
    // and does not keep its 5.
    ASSERT_TRUE(v.changeType(VT_BOOL));
    EXPECT_EQ(v, Variant::boolean(true));
    EXPECT_EQ(Variant::i1(-2).describe(), "VT_I1 -2");
    EXPECT_EQ(Variant::bstr("x").describe(), "VT_BSTR \"x\"");
}

TEST(Variant, ConversionsRefuseWhatDoesNotFit)
{
    Variant v = Variant::i4(300);
    EXPECT_FALSE(v.changeType(VT_UI1));
    // A refused conversion leaves both type and value as they were; 300 is above the 255 that
    // VT_UI1 holds.
    EXPECT_EQ(v, Variant::i4(300));
    Variant t = Variant::bstr("12");
    ASSERT_TRUE(t.changeType(VT_I4));
    EXPECT_EQ(t, Variant::i4(12));
    Variant n = Variant::bstr("doce");
    EXPECT_FALSE(n.changeType(VT_I4));
    Variant e;
    ASSERT_TRUE(e.changeType(VT_BSTR));
    EXPECT_EQ(e, Variant::bstr(""));
}

TEST(Guid, TextRoundTrip)
{
    const Guid g{0x66eb4c9a, 0xa68c, 0x4641, {0x92, 0x65, 0xE8, 0xB2, 0xF0, 0x1A, 0x76, 0x40}};
    // Output is braced and in upper case, while parse also takes bare lower-case text.
    EXPECT_EQ(g.toString(), "{66EB4C9A-A68C-4641-9265-E8B2F01A7640}");
    Guid r;
    ASSERT_TRUE(Guid::parse("66eb4c9a-a68c-4641-9265-e8b2f01a7640", &r));
    EXPECT_EQ(r, g);
    EXPECT_FALSE(Guid::parse("{66EB4C9A-A68C-4641-9265}", &r));
    EXPECT_EQ(IID_IDispatch.toString(), "{00020400-0000-0000-C000-000000000046}");
}

TEST(RegistrationFile, SectionsGoWithoutTouchingTheRest)
{
    const QByteArray texto = "; other servers\n[CLSID/{A}]\nInprocServer=/a.so\n\n[ProgID/X.Y]\nCLSID={A}\n"
                             "[clsid/{b}]\nk=v\n[Other]\nz=1";
    // Section names match without case, so {B} removes [clsid/{b}] up to the next header. The
    // blank line before [ProgID/X.Y] counts as part of the section above it and goes only with
    // that one, as the next check shows.
    EXPECT_EQ(quitarSecciones(texto, {"CLSID/{B}"}),
              QByteArray("; other servers\n[CLSID/{A}]\nInprocServer=/a.so\n\n[ProgID/X.Y]\nCLSID={A}\n[Other]\nz=1"));
    EXPECT_EQ(quitarSecciones(texto, {"CLSID/{A}", "ProgID/X.Y", "CLSID/{B}", "Other"}), QByteArray("; other servers\n"));
    // With no match the text comes back unchanged, its unterminated last line included.
    EXPECT_EQ(quitarSecciones(texto, {"None"}), texto);
}

TEST(Hresult, Values)
{
    EXPECT_EQ(static_cast<uint32_t>(DISP_E_MEMBERNOTFOUND), 0x80020003u);
    EXPECT_EQ(static_cast<uint32_t>(RPC_E_WRONG_THREAD), 0x8001010Eu);
    EXPECT_EQ(static_cast<uint32_t>(E_UNEXPECTED), 0x8000FFFFu);
    EXPECT_STREQ(hresultName(DISP_E_MEMBERNOTFOUND), "DISP_E_MEMBERNOTFOUND");
}
