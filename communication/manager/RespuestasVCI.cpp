/*
 * Turns one received reply into fields of the shared record and a call that continues the
 * communication. The dispatch converts the bytes to text, finds the first table row whose test
 * passes and runs that row's parser with a context of references. Parsers for simple replies store
 * their fields, then set the code and run the active state; message, value and fault frames go to
 * the frame-sequence object instead, if the manager has one. Fault data is let through only while
 * a fault read waits for it.
 */
#include "communication/manager/RespuestasVCI.h"

#include "communication/manager/GestionComunicacion.h"
#include "foundation/types/EKorvex.h"

#include <array>

namespace korvex {

namespace {

using LRespuestasVCI = TLectorCampos;

// Empieza tests a prefix and Igual the whole text; Primera compares one character only, so just
// the first character of clave counts there.
enum class Prueba { Empieza, Igual, Primera };

// Holds references only, among them the text local to despachar, so a parser must not keep the
// context after it returns.
struct Contexto {
    TGestionComunicacion& g;
    TDatos_Comunicacion& d;
    const QByteArray& bytes;
    const QString& texto;
};

using Parser = void (*)(Contexto&);

struct FilaRespuestasVCI {
    Prueba prueba;
    const char* clave;
    Parser parser;
};

// Sets the code and hands it to the active state object.
void entregar(Contexto& c, int32_t codigo)
{
    // The code is stored before the state runs, and parsers store their fields before calling
    // here, so the state finds the complete reply.
    c.d.checkRecibir = codigo;
    c.g.gestionarEstado();
}

template <int32_t Codigo> void soloCodigo(Contexto& c)
{
    entregar(c, Codigo);
}

// Sets no reply code and does not run the state itself; without a frame-sequence object the reply
// has no effect.
void mdres(Contexto& c)
{
    if (ITramasMensajes* t = c.g.tramasMensajes())
        t->tramaMDRES(c.g);
}

void accionesPresentes(Contexto& c)
{
    // Positions passed to copiar count from 1. "AP0200150016" gives n = 2 and the codes "0015" at
    // position 5 and "0016" at position 9.
    const int32_t n = LRespuestasVCI::numero(LRespuestasVCI::copiar(c.texto, 3, 2));
    QStringList codigos;
    for (int32_t i = 0; i < n; ++i)
        codigos << LRespuestasVCI::copiar(c.texto, 5 + 4 * i, 4);
    c.d.listaAccPre = codigos;
    entregar(c, 14);
}

void identificacionLarga(Contexto& c)
{
    // The extra letter of the keyword moves the length to position 5 and the text to 7, one
    // further than in the short form; both end in code 52.
    const int32_t n = LRespuestasVCI::numero(LRespuestasVCI::copiar(c.texto, 5, 2));
    c.d.parametroIdentificacion = LRespuestasVCI::recortar(LRespuestasVCI::copiar(c.texto, 7, n));
    entregar(c, 52);
}

void identificacion(Contexto& c)
{
    const int32_t n = LRespuestasVCI::numero(LRespuestasVCI::copiar(c.texto, 4, 2));
    c.d.parametroIdentificacion = LRespuestasVCI::recortar(LRespuestasVCI::copiar(c.texto, 6, n));
    entregar(c, 52);
}

void sistemasPresentes(Contexto& c)
{
    const int32_t n = LRespuestasVCI::numero(LRespuestasVCI::copiar(c.texto, 4, 2));
    QStringList sistemas, errores;
    // "SPV-1" carries a count of -1, passed on as the single entry "-1" with an empty error list.
    // A count of 0 leaves both lists empty.
    if (n == -1) {
        sistemas << QStringLiteral("-1");
    } else {
        for (int32_t i = 0; i < n; ++i) {
            // Each entry takes 7 characters, 4 for the system and 3 for its errors, so the second
            // entry starts at 13 and its errors at 17. The two lists share their index.
            sistemas << LRespuestasVCI::recortar(LRespuestasVCI::copiar(c.texto, 6 + 7 * i, 4));
            errores << LRespuestasVCI::copiar(c.texto, 10 + 7 * i, 3);
        }
    }
    c.d.listaSistPre = sistemas;
    c.d.listaNErrores = errores;
    entregar(c, 61);
}

// The message frames: their code and id, the second code of Y and S, then the frame sequence.
template <int32_t Codigo, int32_t PosicionId, bool Interactividad, bool Seleccion> void mensajeRespuestasVCI(Contexto& c)
{
    c.d.checkRecibir = Codigo;
    if (Interactividad)
        c.d.checkInteractividad = LRespuestasVCI::dosDigitosEn2(c.texto);
    if (Seleccion)
        c.d.checkSeleccion = LRespuestasVCI::dosDigitosEn2(c.texto);
    // I, R and L have the id at position 2; Y and S have their two-digit second code there, which
    // pushes the id to 4. A malformed id leaves checkRecibir already changed.
    c.d.IDTrama = LRespuestasVCI::numeroDesde(c.texto, PosicionId);
    if (ITramasMensajes* t = c.g.tramasMensajes())
        t->tramaMensaje(c.g, c.texto);
}

void voltaje(Contexto& c)
{
    // The two raw bytes after "VOLT"; a reply that stops short is no voltage, and answers nothing.
    if (c.bytes.size() < 6) {
        c.g.descartarTrama(TGestionComunicacion::Descarte::VoltajeIncompleto);
        return;
    }
    // Byte indexes count from 0, unlike the positions of copiar, so 4 and 5 are the bytes right
    // behind the four-letter keyword.
    c.d.volt1 = static_cast<uint8_t>(c.bytes.at(4));
    c.d.volt2 = static_cast<uint8_t>(c.bytes.at(5));
    entregar(c, 66);
}

// Whether a fault read waits for a record or its value frames: the list was sized by the count and
// "NEXT" went out for a record not yet stored. Fault records and their value frames at any other time
// (a VCI that sends them unasked, or late after the read ended) belong to no process.
bool lecturaErroresEnCurso(const Contexto& c)
{
    // With a list of 3 records, positions 0 to 2 pass; 3 means the last one is stored.
    return c.d.leyendoErrorDiagnosis && c.g.pos_Errores >= 0 &&
           c.g.pos_Errores < static_cast<int32_t>(c.d.errores_Diagnosis.size());
}

void valor(Contexto& c)
{
    // A value frame while the last frame was a fault record fills that record.
    if (c.g.estado_Valor == 1 && !lecturaErroresEnCurso(c)) {
        c.g.descartarTrama(TGestionComunicacion::Descarte::FueraDeLectura);
        return;
    }
    if (ITramasMensajes* t = c.g.tramasMensajes())
        t->tramaValor(c.g, c.texto);
}

void medidasDinamicas(Contexto& c)
{
    c.d.medidasDinamicas = LRespuestasVCI::resto(c.texto, 4);
    entregar(c, 28);
}

void error(Contexto& c)
{
    if (!lecturaErroresEnCurso(c)) {
        c.g.descartarTrama(TGestionComunicacion::Descarte::FueraDeLectura);
        return;
    }
    if (ITramasMensajes* t = c.g.tramasMensajes())
        t->tramaError(c.g, c.texto);
}

void versionPIC(Contexto& c)
{
    c.d.version_PIC = LRespuestasVCI::numero(LRespuestasVCI::copiar(c.texto, 5, 2));
    entregar(c, 55);
}

void referencia(Contexto& c)
{
    const int32_t n = LRespuestasVCI::numero(LRespuestasVCI::copiar(c.texto, 4, 3));
    c.d.referenciaECU = LRespuestasVCI::copiar(c.texto, 7, n);
    entregar(c, 43);
}

void protocolo(Contexto& c)
{
    c.d.protocolo = LRespuestasVCI::numero(LRespuestasVCI::resto(c.texto, 2));
    entregar(c, 16);
}

void macBluetooth(Contexto& c)
{
    // 22 characters are 5 before the address and 17 of address. Any other length stores an empty
    // address but still delivers code 45.
    c.d.MAC_VCI = c.texto.size() == 22 ? LRespuestasVCI::copiar(c.texto, 6, 17) : QString();
    entregar(c, 45);
}

void jds(Contexto& c)
{
    c.d.JDS = LRespuestasVCI::resto(c.texto, 4);
    entregar(c, 56);
}

// Order decides: "PIC_MD" stops at row 22, "PIC_07" falls to row 24 and "P5" to row 31. S must
// likewise stay behind SPCD, SPC and SPV. Keep kNumFilas equal to the number of rows: with fewer
// rows the array still compiles, and the remaining entries get a null parser.
const std::array<FilaRespuestasVCI, TRespuestasVCI::kNumFilas> kTabla = {{
    {Prueba::Empieza, "OKINIT", soloCodigo<1>},                  // 1
    {Prueba::Igual, "OKDESCON", soloCodigo<6>},                  // 2
    {Prueba::Igual, "MDRES", mdres},                             // 3
    {Prueba::Empieza, "AP", accionesPresentes},                  // 4
    {Prueba::Empieza, "SPCD", identificacionLarga},              // 5
    {Prueba::Empieza, "SPC", identificacion},                    // 6
    {Prueba::Empieza, "SPV", sistemasPresentes},                 // 7
    {Prueba::Primera, "I", mensajeRespuestasVCI<3, 2, false, false>},         // 8
    {Prueba::Empieza, "VOLT", voltaje},                          // 9
    {Prueba::Primera, "V", valor},                               // 10
    {Prueba::Empieza, "MDP", medidasDinamicas},                  // 11
    {Prueba::Empieza, "MF", soloCodigo<57>},                     // 12
    {Prueba::Igual, "MODO2", soloCodigo<58>},                    // 13
    {Prueba::Primera, "M", soloCodigo<2>},                       // 14
    {Prueba::Primera, "C", error},                               // 15
    {Prueba::Igual, "OKPIC", soloCodigo<46>},                    // 16
    {Prueba::Igual, "NOKPIC", soloCodigo<47>},                   // 17
    {Prueba::Igual, "OK", soloCodigo<50>},                       // 18
    {Prueba::Igual, "NOK", soloCodigo<51>},                      // 19
    {Prueba::Igual, "OKFINPIC", soloCodigo<48>},                 // 20
    {Prueba::Igual, "NOKFINPIC", soloCodigo<49>},                // 21
    {Prueba::Igual, "PIC_MD", soloCodigo<53>},                   // 22
    {Prueba::Igual, "PIC_NP", soloCodigo<54>},                   // 23
    {Prueba::Empieza, "PIC_", versionPIC},                       // 24
    {Prueba::Primera, "Y", mensajeRespuestasVCI<7, 4, true, false>},          // 25
    {Prueba::Empieza, "REF", referencia},                        // 26
    {Prueba::Primera, "R", mensajeRespuestasVCI<4, 2, false, false>},         // 27
    {Prueba::Primera, "L", mensajeRespuestasVCI<9, 2, false, false>},         // 28
    {Prueba::Primera, "S", mensajeRespuestasVCI<11, 4, false, true>},         // 29
    {Prueba::Primera, "D", soloCodigo<13>},                      // 30
    {Prueba::Primera, "P", protocolo},                           // 31
    {Prueba::Igual, "OKVRT", soloCodigo<44>},                    // 32
    {Prueba::Empieza, "BT1", macBluetooth},                      // 33
    {Prueba::Empieza, "JDS", jds},                               // 34
    {Prueba::Igual, "OKDISCONNECT", soloCodigo<63>},             // 35
}};

bool cumple(const FilaRespuestasVCI& f, const QString& texto)
{
    const QLatin1StringView clave(f.clave);
    switch (f.prueba) {
    case Prueba::Empieza:
        return texto.startsWith(clave);
    case Prueba::Igual:
        return texto == clave;
    case Prueba::Primera:
        // The empty test must come first, because at(0) needs a character. An empty text therefore
        // passes no row.
        return !texto.isEmpty() && texto.at(0) == QLatin1Char(f.clave[0]);
    }
    return false;
}

} // namespace

int32_t TRespuestasVCI::filaRespuesta(const QString& texto)
{
    for (size_t i = 0; i < kTabla.size(); ++i)
        if (cumple(kTabla[i], texto))
            return static_cast<int32_t>(i + 1);
    // Rows count from 1 so that 0 can mean no match; despachar subtracts 1 again to index the
    // table.
    return 0;
}

int32_t TRespuestasVCI::despachar(TGestionComunicacion& gestion, const QByteArray& bytes)
{
    const QString texto = QString::fromLatin1(bytes);
    const int32_t fila = filaRespuesta(texto);
    if (fila == 0)
        return 1;
    Contexto c{gestion, gestion.datos_Comunicacion, bytes, texto};
    // The parser also runs the state or the frame sequence, so an ETramaNoValida thrown there
    // gives -1 as well.
    try {
        kTabla[static_cast<size_t>(fila - 1)].parser(c);
    } catch (const ETramaNoValida&) {
        return -1;
    }
    return 1;
}

} // namespace korvex
