// The state object of the firmware-file loading (state ecFICHEROPIC): a firmware file of the
// installation's firmware folder is loaded into the protocol controller of the VCI ("PIC") record by
// record, each record acknowledged before the next. The whole file is read and every record that will be
// sent is checked (its form and checksum) before the first frame goes out: a file that fails is refused
// whole and the VCI is left untouched. Frames of this state carry the channel byte 0x06 (the manager sees
// to it). User-interface thread only; the waits pump messages, so the replies arrive through nested
// receive ticks.
#pragma once

#include "communication/manager/GestionComunicacion.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace korvex {

// A firmware file as the loading reads it: the version of its first line and the records that will be
// sent, or why it was refused.
struct TFicheroPIC {
    bool valido = false;
    // The decimal number of the file's second and third characters.
    int32_t version = 0;
    // The records sent, each with its ":" and its CR LF.
    QList<QByteArray> registros;
    // Why the file was refused (empty when it is valid).
    QString motivo;

    // The records are collected from the file's sixth byte on (so the rest of the first line, which
    // carries the version, is never sent): every line ended by CR LF that begins with ":" is a record,
    // any other line is dropped, and a last line without CR LF is never sent. A record must be ":" and
    // hexadecimal byte pairs (count, address, type, data, checksum) whose count matches its data and
    // whose bytes add up to 0 modulo 256.
    static TFicheroPIC leer(const QByteArray& contenido);
};

class TGestionCargaPIC : public TEstadoComunicacion, public IGestionCargaPIC {
public:
    // The folder of the installation the firmware files are taken from (the host names its VCI parameter
    // file there).
    static constexpr const char* kCarpetaFirmware = "Files RXP";
    // The largest firmware file read.
    static constexpr qint64 kTamanoMaximo = 8 * 1024 * 1024;
    // The limits of the waits (ms) and the pause after "OFF_PIC".
    static constexpr int32_t kEsperaApagado = 5000;
    static constexpr int32_t kEsperaRespuesta = 15000;
    static constexpr int32_t kPausaApagado = 40;

    // Results of iniciarPIC besides those of IGestionCargaPIC: the file was refused (a record's form or
    // checksum, or its version field); nothing was sent.
    static constexpr int32_t kFicheroNoValido = -9;

    explicit TGestionCargaPIC(TGestionComunicacion& gestion);

    // 1 loaded (or the user chose to go on after a failure); 3 the VCI answered "PIC_MD"; 4 the file is
    // not newer than the VCI's firmware; -3 no such file in the firmware folder (also a path that leads
    // outside it); -4 a request was refused; -5 a request was not written; -6 no reply within the limit;
    // -8 a record was refused or not written; -9 the file was refused before anything was sent; -1 an
    // exception. Errors (42 missing, 40 start refused, 41 load refused, 43 no reply) are raised when not
    // silent and the system needs only this file; otherwise, unless silent, the user is asked whether to go
    // on without it.
    int32_t iniciarPIC(bool silent, bool onlyPIC) override;

    void gestionar(int32_t checkRecibir) override;

    // The file named by `ruta` inside the firmware folder of the installation: an absolute path must lie
    // in it, a relative one is resolved in it. Empty, with the reason, when there is none.
    static QString rutaEnCarpetaFirmware(const QString& ruta, QString& motivo);

    int32_t mutex = 0;

private:
    int32_t cargar(bool silent, bool onlyPIC);
    // mutex := 0, then pumps until it is set or `ms` have passed; true when a reply set it.
    bool esperar(int32_t ms);
    // "OFF_PIC" and the pause. `esperada`: the caller waits for its answer itself; otherwise its answer
    // is taken when it comes and never counts as the answer to the next request.
    void apagarPIC(bool esperada);
    int32_t enviar(int32_t checkEnviar, const QByteArray& texto);
    int32_t informe(int32_t codigo, int32_t resultado);
    void poner(int32_t valor);
    static void anotar(const QString& texto);

    TGestionComunicacion& gestion_;
    bool silent_ = false;
    bool onlyPIC_ = false;
    // An "OFF_PIC" was sent whose answer has not come yet.
    bool apagadoPendiente_ = false;
};

} // namespace korvex
