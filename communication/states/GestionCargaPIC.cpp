/*
 * Checks a firmware file and sends it record by record through the VCI. iniciarPIC stores the two
 * mode flags and runs cargar, whose order is fixed: file checks, switch-off, start, version
 * comparison, load request, records, end. Each awaited step clears mutex, sends and pumps messages
 * until gestionar, through poner, turns a reply into 1, 2 or -1; a mutex still 0 means that the
 * limit passed. informe decides how a failure reaches the user and which result the caller gets.
 */
#include "communication/states/GestionCargaPIC.h"

#include "communication/errors/ErrorComunicacion.h"
#include "communication/interface/GestionInterfaz.h"
#include "communication/wait/GestionEspera.h"
#include "foundation/log/FicheroLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/MessagePump.h"
#include "foundation/utils/RutaContenido.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace korvex {

namespace {

int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Why a record (":" ... CR LF) is not a sound record; empty when it is.
QString defectoRegistro(const QByteArray& registro)
{
    // Removes the colon and the closing CR LF, three characters in all: ":00000001FF" with its CR
    // LF has 13, which leaves 10 digits or 5 bytes.
    const QByteArray cuerpo = registro.mid(1, registro.size() - 3);
    if (cuerpo.size() % 2 != 0)
        return QStringLiteral("an odd number of hexadecimal digits");
    QByteArray bytes;
    for (qsizetype i = 0; i < cuerpo.size(); i += 2) {
        const int alto = valorHex(cuerpo.at(i));
        const int bajo = valorHex(cuerpo.at(i + 1));
        if (alto < 0 || bajo < 0)
            return QStringLiteral("a character that is not a hexadecimal digit");
        bytes.append(static_cast<char>(alto * 16 + bajo));
    }
    // Count, address (2), type and checksum at least.
    if (bytes.size() < 5)
        return QStringLiteral("too short");
    // The five bytes outside the data are count, two of address, type and checksum, so a count of
    // 0x10 needs 21 bytes. The cast keeps counts from 0x80 up from turning negative where char is
    // signed.
    if (static_cast<uint8_t>(bytes.at(0)) != bytes.size() - 5)
        return QStringLiteral("its byte count does not match its data");
    uint32_t suma = 0;
    for (const char b : bytes)
        suma += static_cast<uint8_t>(b);
    // The checksum byte brings the sum of the whole record to a multiple of 256: 00 00 00 01 FF
    // adds up to 0x100, whose low byte is 0.
    if ((suma & 0xFFu) != 0)
        return QStringLiteral("a wrong checksum");
    return QString();
}

void terminarCualquierEspera()
{
    if (const comunicacion::TGestionEsperaPtr e = comunicacion::esperaComunicacion())
        e->terminarCualquierEspera();
}

} // namespace

TFicheroPIC TFicheroPIC::leer(const QByteArray& contenido)
{
    TFicheroPIC f;
    // valorHex also accepts the letters A to F, hence the upper bound of 9. The size test comes
    // first because at() must not read past the end.
    if (contenido.size() < 3 || valorHex(contenido.at(1)) < 0 || valorHex(contenido.at(1)) > 9 ||
        valorHex(contenido.at(2)) < 0 || valorHex(contenido.at(2)) > 9) {
        f.motivo = QStringLiteral("its second and third characters are not a version number");
        return f;
    }
    f.version = (contenido.at(1) - '0') * 10 + (contenido.at(2) - '0');
    // Lines end with CR LF; their numbers count from the file's start, so that a reason names the line
    // a reader sees.
    int32_t lineaFichero = 1 + static_cast<int32_t>(contenido.left(5).count("\r\n"));
    qsizetype inicioLinea = 5;
    for (qsizetype i = 5; i < contenido.size(); ++i) {
        // Only CR LF ends a line, so a lone LF stays inside it. The length test makes sure that
        // the CR belongs to the current line and not to the bytes before it.
        if (contenido.at(i) != '\n' || i - inicioLinea + 1 < 2 || contenido.at(i - 1) != '\r')
            continue;
        const QByteArray linea = contenido.mid(inicioLinea, i + 1 - inicioLinea);
        inicioLinea = i + 1;
        // Lines without a leading colon are skipped but still counted, which keeps the line number
        // in a reason correct.
        if (linea.startsWith(':')) {
            const QString defecto = defectoRegistro(linea);
            if (!defecto.isEmpty()) {
                // One bad record empties the whole list, so a refused file never hands over part
                // of its records.
                f.registros.clear();
                f.motivo = QStringLiteral("the record of line %1 has %2").arg(lineaFichero).arg(defecto);
                return f;
            }
            f.registros.append(linea);
        }
        ++lineaFichero;
    }
    f.valido = true;
    return f;
}

TGestionCargaPIC::TGestionCargaPIC(TGestionComunicacion& gestion) : gestion_(gestion) {}

void TGestionCargaPIC::anotar(const QString& texto)
{
    if (const TFicheroLogPtr log = ficheroLog())
        log->escribirLogFile(texto);
}

QString TGestionCargaPIC::rutaEnCarpetaFirmware(const QString& ruta, QString& motivo)
{
    TConfiguracion* hub = TConfiguracion::instancia();
    if (!hub) {
        motivo = QStringLiteral("there is no installation");
        return QString();
    }
    const QString carpeta = QDir(hub->getPath()).absoluteFilePath(QLatin1String(kCarpetaFirmware));
    if (ruta.isEmpty()) {
        motivo = QStringLiteral("no file was named");
        return QString();
    }
    if (!QFileInfo(ruta).isAbsolute()) {
        const TRutaContenido r = TRutaContenido::resolver(carpeta, ruta);
        if (!r.encontrada())
            motivo = r.motivo();
        return r.encontrada() ? r.ruta() : QString();
    }
    // Canonical paths have links and ".." resolved, so the comparison below works on the real
    // locations. The result is empty for a path that does not exist.
    const QString canonica = QFileInfo(ruta).canonicalFilePath();
    const QString carpetaCanonica = QFileInfo(carpeta).canonicalFilePath();
    if (canonica.isEmpty()) {
        motivo = QStringLiteral("the file does not exist");
        return QString();
    }
    // The added slash stops a sibling folder from matching by its first letters: "/a/fw2/x" starts
    // with "/a/fw" but not with "/a/fw/".
    if (carpetaCanonica.isEmpty() || !canonica.startsWith(carpetaCanonica + QLatin1Char('/'))) {
        motivo = QStringLiteral("the file is not in the firmware folder %1").arg(carpeta);
        return QString();
    }
    if (!QFileInfo(canonica).isFile()) {
        motivo = QStringLiteral("not a file");
        return QString();
    }
    return canonica;
}

int32_t TGestionCargaPIC::enviar(int32_t checkEnviar, const QByteArray& texto)
{
    gestion_.datos_Comunicacion.checkEnviar = checkEnviar;
    return gestion_.enviarPeticion(texto);
}

bool TGestionCargaPIC::esperar(int32_t ms)
{
    return MessagePump::esperarHasta([this] { return mutex != 0; }, ms);
}

void TGestionCargaPIC::apagarPIC(bool esperada)
{
    // When the caller does not wait for the answer to this switch-off, that answer may arrive
    // during the next request; the flag tells poner to drop it.
    apagadoPendiente_ = !esperada;
    enviar(43, "OFF_PIC");
    Clock::current()->sleepMs(kPausaApagado);
}

int32_t TGestionCargaPIC::informe(int32_t codigo, int32_t resultado)
{
    // A silent load reports by result alone, and a PIC-only load also raises the error code.
    // Otherwise the user is asked: a yes returns 1, the same value as a finished load, and a no
    // closes the waits and the communication screen.
    if (silent_)
        return resultado;
    if (onlyPIC_) {
        gestionarErrorComunicacion(codigo);
        return resultado;
    }
    if (gestionInterfaz().preguntarAyudaJ1850())
        return 1;
    terminarCualquierEspera();
    gestionInterfaz().cerrarComunicacion();
    return resultado;
}

int32_t TGestionCargaPIC::iniciarPIC(bool silent, bool onlyPIC)
{
    silent_ = silent;
    onlyPIC_ = onlyPIC;
    apagadoPendiente_ = false;
    // An exception on the way becomes the result -1, so callers deal only with codes.
    try {
        return cargar(silent, onlyPIC);
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TGestionCargaPIC::cargar(bool silent, bool /*onlyPIC*/)
{
    TDatos_Comunicacion& d = gestion_.datos_Comunicacion;

    // 1. The file: only from the firmware folder, read whole and checked before anything is sent.
    QString motivo;
    const QString ruta = rutaEnCarpetaFirmware(d.fichero_PIC, motivo);
    if (ruta.isEmpty()) {
        anotar(QStringLiteral("Firmware file \"%1\" refused: %2").arg(d.fichero_PIC, motivo));
        return informe(42, -3);
    }
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        anotar(QStringLiteral("Firmware file \"%1\" refused: %2").arg(ruta, f.errorString()));
        return informe(42, -3);
    }
    // Tested before readAll, so an oversized file is never read into memory.
    if (f.size() > kTamanoMaximo) {
        anotar(QStringLiteral("Firmware file \"%1\" refused: larger than %2 bytes").arg(ruta).arg(kTamanoMaximo));
        return informe(41, kFicheroNoValido);
    }
    const TFicheroPIC fichero = TFicheroPIC::leer(f.readAll());
    f.close();
    if (!fichero.valido) {
        anotar(QStringLiteral("Firmware file \"%1\" refused: %2").arg(ruta, fichero.motivo));
        return informe(41, kFicheroNoValido);
    }

    // 2. The PIC off; 3. the answer to "MODO2".
    mutex = 0;
    d.checkEnviar = 42;
    apagarPIC(true);
    // The outcome is not tested: a refused or unanswered switch-off does not stop the load, and
    // mutex is cleared again before the start.
    esperar(kEsperaApagado);
    // gestionar leaves mutex alone for code 58, so this reply is recognised from the record after
    // the wait has run out.
    if (d.checkRecibir == 58) {
        mutex = 0;
        enviar(d.checkEnviar, "ST71");
        esperar(kEsperaRespuesta);
        d.checkEnviar = 42;
        apagarPIC(false);
    }

    // 4. The start.
    mutex = 0;
    if (enviar(d.checkEnviar, "ST_PIC") != 1)
        return -5;
    // The switch-off goes out only after an answer. Its own answer is marked as pending, so a late
    // 50 or 51 does not replace the result tested below.
    if (esperar(kEsperaRespuesta))
        apagarPIC(false);
    switch (mutex) {
    case 1:
        break;
    case 2:
        return 3;
    case -1:
        return informe(40, -4);
    default:
        return informe(43, -6);
    }

    // 5. The version gate.
    if (fichero.version <= d.version_PIC)
        return 4;

    // 6. The load.
    mutex = 0;
    if (enviar(38, "PIC") != 1)
        return -5;
    esperar(kEsperaRespuesta);
    switch (mutex) {
    case 1:
        break;
    case 2:
        // The VCI reports the "MD" case to the load itself: as to the start, nothing more is sent.
        return 3;
    case -1:
        apagarPIC(false);
        return informe(41, -4);
    default:
        return informe(43, -6);
    }

    // 7. The records, each acknowledged before the next.
    bool fallo = false;
    // Holds the outcome of the last wait. A refused record is followed by a switch-off, while
    // silence sends nothing more; if writing a later record fails, the value is still true from
    // the record before it.
    bool respuesta = false;
    for (const QByteArray& registro : fichero.registros) {
        // Without this reset the 1 of the previous record would count as the acknowledgement of
        // this one.
        mutex = 0;
        if (enviar(39, registro) != 1) {
            fallo = true;
            break;
        }
        respuesta = esperar(kEsperaRespuesta);
        // Only 1 lets the next record go. A refusal, a passed limit and also the value 2 end the
        // load with -8.
        if (mutex != 1) {
            fallo = true;
            break;
        }
    }
    // 8. A record failed.
    if (fallo) {
        if (respuesta)
            apagarPIC(false);
        return informe(41, -8);
    }

    // 9. The end.
    mutex = 0;
    if (enviar(40, "FINPIC") != 1)
        return -5;
    if (esperar(kEsperaRespuesta))
        apagarPIC(false);
    switch (mutex) {
    case 1:
        if (!silent)
            terminarCualquierEspera();
        gestion_.terminarConexion(false);
        gestion_.setEstadoCOM(ecINICIAL, -1, QString(), QString(), QString());
        return 1;
    case 2:
        return 3;
    case -1:
        return informe(41, -4);
    default:
        return informe(43, -6);
    }
}

void TGestionCargaPIC::poner(int32_t valor)
{
    const int32_t codigo = gestion_.datos_Comunicacion.checkRecibir;
    // Only the first reply after such a switch-off is examined, and the flag falls whatever it is.
    // If "PIC" has been sent and a 50 arrives first, it is dropped; the 46 that follows sets mutex
    // to 1. Any code other than 50 or 51 counts at once as the answer to the request.
    if (apagadoPendiente_) {
        apagadoPendiente_ = false;
        // The answer to the "OFF_PIC" sent before this request, not the answer to the request.
        if (codigo == 50 || codigo == 51)
            return;
    }
    mutex = valor;
}

void TGestionCargaPIC::gestionar(int32_t checkRecibir)
{
    switch (checkRecibir) {
    case 46: // OKPIC
    case 48: // OKFINPIC
    case 50: // OK
    case 55: // PIC_ and the version
        poner(1);
        return;
    case 47: // NOKPIC
    case 49: // NOKFINPIC
    case 51: // NOK
    case 54: // PIC_NP
        poner(-1);
        return;
    case 53: // PIC_MD
        poner(2);
        return;
    case 57:
        // Busy: the request goes again and its wait runs on (a busy VCI never counts as an answer).
        apagadoPendiente_ = false;
        gestion_.reenviarPeticion();
        return;
    default:
        return;
    }
}

} // namespace korvex
