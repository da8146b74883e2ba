// Dispatch generated from the member table: each row of a class's table names the member's typed
// accessors; the row's calls convert the variant arguments to the accessor's parameter types and the
// result back, so dispatch by name and by DISPID reach exactly the typed members the table names.
#pragma once

#include "platform/com/FontDisp.h"
#include "platform/com/Interfaces.h"

#include <functional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

namespace korvex::com {

// Conversions between variants and the parameter types of typed members.
template <typename A> struct Conv;

template <> struct Conv<int32_t> {
    static bool from(const Variant& v, int32_t* o)
    {
        Variant c = v;
        if (!c.changeType(VT_I4))
            return false;
        *o = static_cast<int32_t>(c.toInt64());
        return true;
    }
    static Variant to(int32_t v) { return Variant::i4(v); }
};

template <> struct Conv<int16_t> {
    static bool from(const Variant& v, int16_t* o)
    {
        Variant c = v;
        if (!c.changeType(VT_I2))
            return false;
        *o = static_cast<int16_t>(c.toInt64());
        return true;
    }
    static Variant to(int16_t v) { return Variant::i2(v); }
};

template <> struct Conv<uint32_t> {
    static bool from(const Variant& v, uint32_t* o)
    {
        Variant c = v;
        if (c.vt() == VT_I4) { // a colour written as a signed 32-bit value keeps its bits
            *o = static_cast<uint32_t>(static_cast<int32_t>(c.toInt64()));
            return true;
        }
        if (!c.changeType(VT_UI4))
            return false;
        *o = static_cast<uint32_t>(c.toInt64());
        return true;
    }
    static Variant to(uint32_t v) { return Variant::ui4(v); }
};

template <> struct Conv<bool> {
    static bool from(const Variant& v, bool* o)
    {
        Variant c = v;
        if (!c.changeType(VT_BOOL))
            return false;
        *o = c.toBool();
        return true;
    }
    static Variant to(bool v) { return Variant::boolean(v); }
};

template <> struct Conv<QString> {
    static bool from(const Variant& v, QString* o)
    {
        Variant c = v;
        if (!c.changeType(VT_BSTR))
            return false;
        *o = c.toText();
        return true;
    }
    static Variant to(const QString& v) { return Variant::bstr(v); }
};

template <> struct Conv<Variant> {
    static bool from(const Variant& v, Variant* o)
    {
        *o = v;
        return true;
    }
    static Variant to(const Variant& v) { return v; }
};

template <> struct Conv<FontDispPtr> {
    static bool from(const Variant& v, FontDispPtr* o)
    {
        *o = v.toFont();
        return v.vt() == VT_DISPATCH;
    }
    static Variant to(const FontDispPtr& v) { return Variant::font(v); }
};

// A call of one accessor of a member: arguments in declaration order, result may be null.
template <class T> using Llamada = std::function<HRESULT(T&, std::span<Variant>, Variant*)>;

template <class T> struct FilaMiembro {
    MemberInfo info;
    Llamada<T> get, put, putref, method;
};

namespace detail {

template <class T, class... P, size_t... I>
HRESULT llamarMetodo(T& o, HRESULT (T::*m)(P...), std::span<Variant> args, Variant* r, std::index_sequence<I...>)
{
    (void)args; // methods without parameters
    using Tipos = std::tuple<std::decay_t<P>...>;
    std::tuple<std::tuple_element_t<I, Tipos>...> valores;
    const bool ok = (Conv<std::tuple_element_t<I, Tipos>>::from(args[I], &std::get<I>(valores)) && ...);
    if (!ok)
        return DISP_E_TYPEMISMATCH;
    Variant local;
    return (o.*m)(std::get<I>(valores)..., r ? r : &local);
}

} // namespace detail

// A method whose last parameter is its out/retval VARIANT.
template <class T, class... P> Llamada<T> metodo(HRESULT (T::*m)(P...))
{
    static_assert(sizeof...(P) >= 1, "a method ends with its result");
    return [m](T& o, std::span<Variant> args, Variant* r) -> HRESULT {
        constexpr size_t n = sizeof...(P) - 1;
        if (args.size() != n)
            return DISP_E_BADPARAMCOUNT;
        return detail::llamarMetodo(o, m, args, r, std::make_index_sequence<n>{});
    };
}

// A property getter HRESULT get(V* out).
template <class T, class V> Llamada<T> getter(HRESULT (T::*m)(V*))
{
    return [m](T& o, std::span<Variant> args, Variant* r) -> HRESULT {
        if (!args.empty())
            return DISP_E_BADPARAMCOUNT;
        V v{};
        const HRESULT hr = (o.*m)(&v);
        if (r && succeeded(hr))
            *r = Conv<V>::to(v);
        return hr;
    };
}

// A property setter HRESULT put(V value) or put(const V& value).
template <class T, class V> Llamada<T> setter(HRESULT (T::*m)(V))
{
    return [m](T& o, std::span<Variant> args, Variant*) -> HRESULT {
        if (args.size() != 1)
            return DISP_E_BADPARAMCOUNT;
        std::decay_t<V> v{};
        if (!Conv<std::decay_t<V>>::from(args[0], &v))
            return DISP_E_TYPEMISMATCH;
        return (o.*m)(v);
    };
}

// The dispatch of one interface over its table.
template <class T> class TablaDespacho {
public:
    explicit TablaDespacho(std::vector<FilaMiembro<T>> filas) : filas_(std::move(filas))
    {
        for (const auto& f : filas_)
            info_.push_back(f.info);
    }

    const std::vector<MemberInfo>& miembros() const { return info_; }

    HRESULT getIDOfName(const QString& name, int32_t* dispid) const
    {
        for (const auto& f : filas_)
            if (f.info.name.compare(name, Qt::CaseInsensitive) == 0) {
                if (dispid)
                    *dispid = f.info.dispid;
                return S_OK;
            }
        return DISP_E_UNKNOWNNAME;
    }

    HRESULT invoke(T& o, int32_t dispid, InvokeKind kind, std::span<Variant> args, Variant* result) const
    {
        const FilaMiembro<T>* fila = nullptr;
        for (const auto& f : filas_)
            if (f.info.dispid == dispid)
                fila = &f;
        if (!fila)
            return DISP_E_MEMBERNOTFOUND;
        const Llamada<T>* llamada = nullptr;
        switch (kind) {
        case DISPATCH_METHOD:
            llamada = &fila->method;
            // A property read may come as a method call without arguments, as late-bound hosts do.
            if (!*llamada && args.empty())
                llamada = &fila->get;
            break;
        case DISPATCH_PROPERTYGET:
            llamada = &fila->get;
            break;
        case DISPATCH_PROPERTYPUT:
            llamada = &fila->put;
            break;
        case DISPATCH_PROPERTYPUTREF:
            llamada = &fila->putref;
            break;
        }
        if (!llamada || !*llamada)
            return DISP_E_MEMBERNOTFOUND;
        return (*llamada)(o, args, result);
    }

private:
    std::vector<FilaMiembro<T>> filas_;
    std::vector<MemberInfo> info_;
};

} // namespace korvex::com
