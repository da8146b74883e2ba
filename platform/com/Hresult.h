// Result codes of the class-server layer, with the values the host side expects of them.
#pragma once

#include <cstdint>

namespace korvex::com {

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
// Not negative, so succeeded() accepts it: a yes/no call such as canUnloadNow answers "no" with
// this value, and its caller must compare with S_OK.
constexpr HRESULT S_FALSE = 1;
// The literal is unsigned with its top bit set; the cast keeps the bits and makes the value
// negative, so 0x8000FFFF becomes -2147418113. Each failure code below relies on this.
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT RPC_E_WRONG_THREAD = static_cast<HRESULT>(0x8001010Eu);

// The sign bit alone separates failure from success: S_FALSE (1) passes, E_FAIL (0x80004005) is
// negative and does not.
inline bool succeeded(HRESULT hr)
{
    return hr >= 0;
}

// "0x8000FFFF" and the like, for logs and scripts.
const char* hresultName(HRESULT hr);

} // namespace korvex::com
