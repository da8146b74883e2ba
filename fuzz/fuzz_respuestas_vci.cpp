// The reply dispatch of the classic road over random reply texts, with the manager's shared record, a
// state object and the frame sequences recording what reaches them. The text is handed over in a buffer
// of exactly its size, so a read past the frame is caught; no text crashes the dispatch, and what the
// parsers store keeps to what the text holds.
#include "communication/manager/GestionComunicacion.h"

#include "FuzzSupport.h"

#include <cstdlib>

using namespace korvex;

namespace {

class Estado : public TEstadoComunicacionEspera {
public:
    void gestionar(int32_t codigo) override
    {
        ++entregas;
        ultimo = codigo;
    }
    int32_t entregas = 0;
    int32_t ultimo = 0;
};

class Tramas : public ITramasMensajes {
public:
    void tramaMensaje(TGestionComunicacion& g, const QString&) override
    {
        const int32_t c = g.datos_Comunicacion.checkRecibir;
        if (c != 3 && c != 4 && c != 7 && c != 9 && c != 11)
            std::abort();
        ++llamadas;
    }
    void tramaValor(TGestionComunicacion&, const QString&) override { ++llamadas; }
    void tramaError(TGestionComunicacion&, const QString&) override { ++llamadas; }
    void tramaMDRES(TGestionComunicacion&) override { ++llamadas; }
    void tiempoEsperaLecturaErrores(TGestionComunicacion&) override {}
    int32_t llamadas = 0;
};

struct Montaje {
    Montaje() : g("1,2", "00", false), estado(std::make_shared<Estado>()), tramas(std::make_shared<Tramas>())
    {
        g.registrarEstado(ecDIAGNOSIS, estado);
        g.setEstadoCOM(ecDIAGNOSIS, -1, QString(), QString(), QString());
        g.setTramasMensajes(tramas);
    }
    TGestionComunicacion g;
    std::shared_ptr<Estado> estado;
    std::shared_ptr<Tramas> tramas;
};

Montaje& montaje()
{
    static Montaje* m = new Montaje();
    return *m;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    montaje();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Montaje& m = montaje();
    m.g.datos_Comunicacion = TDatos_Comunicacion();
    m.estado->entregas = 0;
    m.tramas->llamadas = 0;
    const QByteArray texto = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int32_t fila = TRespuestasVCI::filaRespuesta(QString::fromLatin1(texto));
    const int32_t r = TRespuestasVCI::despachar(m.g, texto);
    const TDatos_Comunicacion& d = m.g.datos_Comunicacion;
    if (r != 1 && r != -1)
        std::abort();
    // An unmatched text changes nothing; a failed field hands nothing over; a hand-over carries the code.
    if (fila == 0 && (r != 1 || m.estado->entregas != 0 || m.tramas->llamadas != 0 || d.checkRecibir != 0))
        std::abort();
    if (r == -1 && (m.estado->entregas != 0 || m.tramas->llamadas != 0))
        std::abort();
    if (m.estado->entregas > 1 || (m.estado->entregas == 1 && m.estado->ultimo != d.checkRecibir))
        std::abort();
    // Stored texts are pieces of the reply.
    const qsizetype n = static_cast<qsizetype>(size);
    if (d.MAC_VCI.size() != 0 && (d.MAC_VCI.size() != 17 || n != 22))
        std::abort();
    if (d.parametroIdentificacion.size() > n || d.referenciaECU.size() > n || d.JDS.size() > n ||
        d.medidasDinamicas.size() > n || d.listaAccPre.size() > 99 || d.listaSistPre.size() > 99)
        std::abort();
    return 0;
}
