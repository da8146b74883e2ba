// The automation layer's argument handling: variants of every type the host can pass (texts as they
// come), coerced to each parameter type and handed to typed members through the dispatch table, by
// DISPID and by name, with any argument count; then the method frame of each of the control's methods
// around a work that stores one of those variants as its result or fails with it, in any session state.
#include "FuzzSupport.h"
#include "foundation/types/EKorvex.h"
#include "host/frame/MarcoMetodo.h"
#include "platform/com/Despacho.h"
#include "platform/com/Variant.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

using namespace korvex;
using namespace korvex::com;

namespace {

struct Objeto {
    HRESULT entero(int32_t a, Variant* r)
    {
        *r = Variant::i4(a);
        return S_OK;
    }
    HRESULT corto(int16_t a, bool b, Variant* r)
    {
        *r = Variant::i4(b ? a : -a);
        return S_OK;
    }
    HRESULT texto(QString t, uint32_t n, Variant* r)
    {
        *r = Variant::bstr(t.left(static_cast<qsizetype>(n % 64)));
        return S_OK;
    }
    HRESULT cualquiera(Variant v, Variant* r)
    {
        *r = v;
        return S_OK;
    }
    HRESULT getValor(int32_t* v)
    {
        *v = valor;
        return S_OK;
    }
    HRESULT putValor(int32_t v)
    {
        valor = v;
        return S_OK;
    }
    int32_t valor = 0;
};

const TablaDespacho<Objeto>& tabla()
{
    static const TablaDespacho<Objeto> t({
        {MemberInfo{1, "entero", DISPATCH_METHOD, {}, {}, false}, {}, {}, {}, metodo(&Objeto::entero)},
        {MemberInfo{2, "corto", DISPATCH_METHOD, {}, {}, false}, {}, {}, {}, metodo(&Objeto::corto)},
        {MemberInfo{3, "texto", DISPATCH_METHOD, {}, {}, false}, {}, {}, {}, metodo(&Objeto::texto)},
        {MemberInfo{4, "cualquiera", DISPATCH_METHOD, {}, {}, false}, {}, {}, {}, metodo(&Objeto::cualquiera)},
        {MemberInfo{5, "valor", DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT, {}, {}, false}, getter(&Objeto::getValor), setter(&Objeto::putValor), {}, {}},
    });
    return t;
}

constexpr std::array<VarType, 9> kTipos = {VT_EMPTY, VT_I1, VT_UI1, VT_I2, VT_I4, VT_UI4, VT_BOOL, VT_BSTR, VT_VARIANT};

// One variant from the input: a type byte, then four bytes of value or a length byte and a text.
Variant leerVariant(const uint8_t*& p, const uint8_t* fin)
{
    if (p >= fin)
        return Variant();
    const uint8_t tipo = *p++;
    const auto entero = [&]() {
        uint32_t v = 0;
        for (int i = 0; i < 4 && p < fin; ++i)
            v = (v << 8) | *p++;
        return v;
    };
    switch (tipo % 8) {
    case 0:
        return Variant();
    case 1:
        return Variant::i1(static_cast<int8_t>(entero()));
    case 2:
        return Variant::ui1(static_cast<uint8_t>(entero()));
    case 3:
        return Variant::i2(static_cast<int16_t>(entero()));
    case 4:
        return Variant::i4(static_cast<int32_t>(entero()));
    case 5:
        return Variant::ui4(entero());
    case 6:
        return Variant::boolean(entero() & 1);
    default: {
        size_t n = 0;
        if (p < fin) {
            n = *p;
            ++p;
            n = std::min(n, static_cast<size_t>(fin - p));
        }
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(p), static_cast<qsizetype>(n));
        p += n;
        return Variant::bstr(t);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t* p = data + 2;
    const uint8_t* fin = data + size;
    std::vector<Variant> args;
    while (p < fin && args.size() < 8)
        args.push_back(leerVariant(p, fin));
    for (const Variant& v : args) {
        v.toInt64();
        v.toBool();
        v.toText();
        v.describe();
        for (const VarType t : kTipos) {
            Variant c = v;
            if (c.changeType(t))
                c.describe();
        }
    }
    Objeto o;
    Variant r;
    const auto kind = static_cast<InvokeKind>(1u << (data[1] % 4));
    tabla().invoke(o, data[0] % 7, kind, args, &r);
    r.describe();
    int32_t dispid = 0;
    if (!args.empty() && tabla().getIDOfName(args[0].toText(), &dispid) == S_OK)
        tabla().invoke(o, dispid, DISPATCH_METHOD, std::span<Variant>(args).subspan(1), &r);

    // The frame: a row chosen by the input, a session started or not, open or not, the firmware tool
    // running or not; no VCI-sharing lock, so a row that needs it answers busy.
    const auto& filas = tablaMarcos();
    const TFilaMarco& fila = filas[data[0] % filas.size()];
    TEstadoMarco estado;
    constexpr std::array<int32_t, 4> kInicios = {0, 1, -3, 2};
    estado.checkStart = kInicios[(data[1] >> 2) % 4];
    estado.checkVisible = data[1] & 0x10;
    const bool herramienta = data[1] & 0x20;
    estado.herramientaFirmware = [herramienta] { return herramienta; };
    const Variant dato = args.empty() ? r : args[data[0] % args.size()];
    Variant resultado = Variant::bstr(QStringLiteral("previous"));
    TMarcoMetodo m(fila, estado, &resultado);
    bool trabajado = false;
    bool fallado = false;
    const HRESULT hr = m.ejecutar([&](TMarcoMetodo& mm) {
        trabajado = true;
        mm.linea(QStringLiteral("INFO --> work: ") + dato.toText());
        switch (data[1] >> 6) {
        case 1:
            fallado = true;
            throw EKorvex(dato.toText());
        case 2:
            fallado = true;
            throw std::runtime_error(dato.toText().toStdString());
        default:
            mm.resultado() = dato;
        }
    });
    if (estado.ocultarError)
        __builtin_trap(); // the frame always gives the error display back
    if (hr != S_OK && !(hr == E_UNEXPECTED && fallado && fila.excepciones == TPoliticaExcepcion::Plataforma))
        __builtin_trap(); // only a failure under the platform's policy leaves the frame as an error
    if (trabajado && !fallado) {
        if (!(resultado == dato))
            __builtin_trap(); // the work's result is handed back as it stored it
        const QString ultima = QStringLiteral("RESULT --> %1: %2\r\n").arg(fila.nombreResultado, dato.toText());
        if (fila.lineaResultado && !m.buffer().endsWith(ultima))
            __builtin_trap(); // and is the last line of the call's log block
    }
    return 0;
}
