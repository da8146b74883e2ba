// Framing of the VCI serial line: each frame travels as END, the frame's bytes followed by their
// CRC-16 (CCITT, initial value 0xFFFF, high byte first), escaped as SLIP escapes them, then END. Every
// byte value passes; an empty frame is its CRC alone, so it is told from the idle END bytes between frames.
// A frame whose escapes are wrong, whose CRC does not match or that grows beyond the limit is dropped;
// the decoder picks up again at the next END.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace korvex::vci {

namespace slip {
constexpr uint8_t END = 0xC0;
constexpr uint8_t ESC = 0xDB;
constexpr uint8_t ESC_END = 0xDC;
constexpr uint8_t ESC_ESC = 0xDD;
} // namespace slip

// The longest frame either side sends or accepts (bytes, channel byte included).
constexpr size_t kMaxTrama = 65536;

uint16_t crc16(const uint8_t* datos, size_t n, uint16_t crc = 0xFFFF);

// Appends the wire form of one frame to `salida`.
void codificarSlip(const uint8_t* trama, size_t n, std::string& salida);
std::string codificarSlip(const uint8_t* trama, size_t n);

// Why a frame was dropped.
enum class Perdida { Escape, Crc, Larga, Corte };

const char* nombrePerdida(Perdida p);

class DecodificadorSlip {
public:
    explicit DecodificadorSlip(size_t maxTrama = kMaxTrama) : max_(maxTrama) {}

    // Feeds received bytes. `trama(const uint8_t*, size_t)` is called with each whole frame (without its
    // CRC), `perdida(Perdida)` with each frame dropped.
    template <typename FTrama, typename FPerdida>
    void alimentar(const uint8_t* datos, size_t n, FTrama&& trama, FPerdida&& perdida)
    {
        size_t i = 0;
        while (i < n) {
            if (fallo_) {
                // Skipping to the next END.
                const void* fin = std::memchr(datos + i, slip::END, n - i);
                if (!fin)
                    return;
                i = static_cast<size_t>(static_cast<const uint8_t*>(fin) - datos);
            }
            const uint8_t b = datos[i];
            if (b == slip::END) {
                terminar(trama, perdida);
                ++i;
                continue;
            }
            if (escape_) {
                escape_ = false;
                ++i;
                if (b == slip::ESC_END)
                    anadir(&slip::END, 1);
                else if (b == slip::ESC_ESC)
                    anadir(&slip::ESC, 1);
                else
                    fallar(Perdida::Escape);
                continue;
            }
            if (b == slip::ESC) {
                escape_ = true;
                ++i;
                continue;
            }
            // A run of bytes that stand for themselves goes in at once.
            size_t j = i + 1;
            while (j < n && datos[j] != slip::END && datos[j] != slip::ESC)
                ++j;
            anadir(datos + i, j - i);
            i = j;
        }
    }

    // The line went away: a frame begun is dropped (true when there was one).
    bool cortar();

    // Frames delivered and dropped so far.
    uint64_t tramas() const { return tramas_; }
    uint64_t perdidas() const { return perdidas_; }

private:
    template <typename FTrama, typename FPerdida> void terminar(FTrama& trama, FPerdida& perdida)
    {
        if (fallo_ || escape_) {
            ++perdidas_;
            perdida(fallo_ ? motivo_ : Perdida::Escape);
        } else if (buffer_.size() == 1) {
            ++perdidas_;
            perdida(Perdida::Crc);
        } else if (buffer_.size() >= 2) {
            const size_t n = buffer_.size() - 2;
            const uint16_t esperado = static_cast<uint16_t>((buffer_[n] << 8) | buffer_[n + 1]);
            if (crc16(buffer_.data(), n) == esperado) {
                ++tramas_;
                trama(static_cast<const uint8_t*>(buffer_.data()), n);
            } else {
                ++perdidas_;
                perdida(Perdida::Crc);
            }
        }
        buffer_.clear();
        escape_ = false;
        fallo_ = false;
        motivo_ = Perdida::Escape;
    }
    // Bytes of the frame; past the limit (the frame and its CRC) the frame is dropped.
    void anadir(const uint8_t* p, size_t k)
    {
        if (buffer_.size() + k > max_ + 2) {
            fallar(Perdida::Larga);
            return;
        }
        buffer_.insert(buffer_.end(), p, p + k);
    }
    void fallar(Perdida p)
    {
        fallo_ = true;
        motivo_ = p;
        buffer_.clear();
        escape_ = false;
    }

    size_t max_;
    std::vector<uint8_t> buffer_;
    bool escape_ = false;
    bool fallo_ = false;
    Perdida motivo_ = Perdida::Escape;
    uint64_t tramas_ = 0;
    uint64_t perdidas_ = 0;
};

} // namespace korvex::vci
