/*
 * Passes each received frame along a list of processes until one takes it, and collects what is to
 * be sent back. The order of procesos_ is the priority: the scripted table can answer or swallow a
 * frame before the set-up and tester processes see it. Sending without a request runs beside this:
 * proximoEnvio gives the next due time, and enviarProgramados lets the processes that are due
 * send.
 */
#include "simulator/Simulador.h"

namespace korvex::sim {

namespace {

Salida trama(std::string bytes)
{
    Salida s;
    s.bytes = std::move(bytes);
    return s;
}

// The scenario's scripted table: per request a reply or a named failure.
class ProcesoGuion : public Proceso {
public:
    explicit ProcesoGuion(std::vector<EntradaGuion> guion) : guion_(std::move(guion)) {}

    // A muted VCI takes every frame before the other processes.
    bool acaparaLinea() const override { return mudo_; }

    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (mudo_) {
            // The set-up request wakes it; the set-up process answers it.
            if (t != std::string(Simulador::kPeticionPreparacion, 2))
                return true;
            // The frame is not taken, so recibir offers it again in its second pass, where this
            // process, now awake, checks it against the table before the set-up process gets it.
            mudo_ = false;
            return false;
        }
        for (EntradaGuion& e : guion_) {
            // veces counts the uses left: 0 is used up and a negative number never runs out. An
            // entry with 1 serves one request, and the next one goes to a later match.
            if (e.veces == 0 || !coincide(e, t))
                continue;
            if (e.veces > 0)
                --e.veces;
            if (e.modo == "mute") {
                mudo_ = true;
                return true;
            }
            responder(e, salidas);
            // With pasar the replies stay in salidas, and a later process that takes the frame
            // adds its own after them.
            return !e.pasar;
        }
        return false;
    }

private:
    static bool coincide(const EntradaGuion& e, const std::string& t)
    {
        // An exact frame is compared whole, channel byte included, so canal, peticion and prefijo
        // do not count.
        if (e.tramaExacta)
            return t == *e.tramaExacta;
        if (t.empty() || static_cast<uint8_t>(t[0]) != e.canal)
            return false;
        const std::string_view texto = std::string_view(t).substr(1);
        // With peticion "AB", the text "ABC" matches only when prefijo is set; an empty prefix
        // matches every text on the channel.
        return e.prefijo ? texto.substr(0, e.peticion.size()) == e.peticion : texto == e.peticion;
    }

    static void responder(const EntradaGuion& e, std::vector<Salida>& salidas)
    {
        if (e.modo == "silence") {
            // nothing
        } else if (e.modo == "busy") {
            salidas.push_back(trama(Simulador::tramaCanal(e.canal, "MF")));
        } else if (e.modo == "unplug") {
            Salida s;
            s.tipo = Salida::Tipo::Desenchufar;
            // The unplugging carries the bytes of the first reply frame; the other replies are
            // dropped, and the return below leaves terminar unread.
            for (const Salida& r : e.respuesta)
                if (r.tipo == Salida::Tipo::Trama) {
                    s.bytes = r.bytes;
                    break;
                }
            if (s.bytes.empty())
                s.bytes = Simulador::tramaCanal(e.canal, "UNPLUGGED");
            salidas.push_back(std::move(s));
            return;
        } else {
            if (e.modo == "corrupt") {
                Salida s;
                s.tipo = Salida::Tipo::Corrupta;
                s.corrupcion = e.corrupcion;
                salidas.push_back(std::move(s));
            }
            salidas.insert(salidas.end(), e.respuesta.begin(), e.respuesta.end());
        }
        if (e.terminar) {
            Salida s;
            s.tipo = Salida::Tipo::Terminar;
            salidas.push_back(std::move(s));
        }
    }

    std::vector<EntradaGuion> guion_;
    bool mudo_ = false;
};

// The set-up request 12 00 (no channel byte).
class ProcesoPreparacion : public Proceso {
public:
    explicit ProcesoPreparacion(std::vector<std::string> respuestas) : respuestas_(std::move(respuestas)) {}

    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (t != std::string(Simulador::kPeticionPreparacion, 2))
            return false;
        // The last answer repeats: with "busy", "ok" the first request gets busy and all later
        // ones ok.
        const std::string& r = respuestas_[std::min(siguiente_, respuestas_.size() - 1)];
        ++siguiente_;
        if (r == "ok")
            salidas.push_back(trama(std::string("\x00\x12\x00", 3)));
        else if (r == "busy")
            salidas.push_back(trama(Simulador::tramaCanal(0x00, "MF")));
        else if (r == "refused")
            salidas.push_back(trama(std::string("\x00\x12\x01", 3)));
        // An answer word other than the three above means silence; the frame is still taken, so
        // nothing further on, the echo included, answers it.
        return true;
    }

private:
    std::vector<std::string> respuestas_;
    size_t siguiente_ = 0;
};

// The tester frame "T": any answer keeps the control's silence count at zero.
class ProcesoTester : public Proceso {
public:
    explicit ProcesoTester(std::optional<std::string> respuesta) : respuesta_(std::move(respuesta)) {}

    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        if (t != std::string("\x00T", 2))
            return false;
        if (respuesta_)
            salidas.push_back(trama(Simulador::tramaCanal(0x00, *respuesta_)));
        return true;
    }

private:
    std::optional<std::string> respuesta_;
};

class ProcesoEco : public Proceso {
public:
    bool atender(const std::string& t, std::vector<Salida>& salidas) override
    {
        salidas.push_back(trama(t));
        return true;
    }
};

} // namespace

std::string Simulador::tramaCanal(uint8_t canal, const std::string& texto)
{
    return std::string(1, static_cast<char>(canal)) + texto;
}

Simulador::Simulador(Escenario escenario) : escenario_(std::move(escenario))
{
    // Each process gets its own copy, so counting down veces leaves escenario_ as it was read.
    procesos_.push_back(std::make_unique<ProcesoGuion>(escenario_.guion));
    procesos_.push_back(std::make_unique<ProcesoPreparacion>(escenario_.preparacion));
    procesos_.push_back(std::make_unique<ProcesoTester>(escenario_.tester));
    // Kept out of procesos_, as it takes every frame and would shut out the processes added later.
    if (escenario_.eco)
        eco_ = std::make_unique<ProcesoEco>();
}

void Simulador::agregarProceso(std::unique_ptr<Proceso> proceso)
{
    procesos_.push_back(std::move(proceso));
}

std::vector<Salida> Simulador::recibir(const std::string& t)
{
    std::vector<Salida> salidas;
    for (const auto& p : procesos_)
        if (p->acaparaLinea() && p->atender(t, salidas))
            return salidas;
    // A process that declined the frame while holding the line is asked a second time here.
    for (const auto& p : procesos_)
        if (p->atender(t, salidas))
            return salidas;
    if (eco_)
        eco_->atender(t, salidas);
    return salidas;
}

std::optional<Proceso::Instante> Simulador::proximoEnvio() const
{
    std::optional<Proceso::Instante> r;
    for (const auto& p : procesos_)
        if (const auto t = p->proximoEnvio(); t && (!r || *t < *r))
            r = t;
    return r;
}

std::vector<Salida> Simulador::enviarProgramados(Proceso::Instante ahora)
{
    std::vector<Salida> salidas;
    // Processes that are due send in list order, not by due time. Each is called once, so its
    // enviarProgramado has to clear or move its time, or it is due again on the next call.
    for (const auto& p : procesos_)
        if (const auto t = p->proximoEnvio(); t && *t <= ahora)
            p->enviarProgramado(ahora, salidas);
    return salidas;
}

} // namespace korvex::sim
