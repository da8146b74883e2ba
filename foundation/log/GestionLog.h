// Session trace: starts or continues the enciphered ".vtrx" trace of a run and writes its header and
// event records through the session-trace library. The plain-text log itself is TFicheroLog.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace korvex {

// VCI device record as the trace header shows it.
struct TDatosDispositivoRT {
    QString mac, PN, FW, FW_ARM, SN;
};

// Workshop company data as stored (apostrophes possibly doubled).
struct TDatosEmpresaRT {
    QString nombre, direccion, CIF, telefono;
};

// The current user of the session.
struct TDatosUsuarioRT {
    int32_t idRed = 0;
    QString nombre, apellidos, usuario;
    int32_t rol = 0;
};

// What the trace needs of the settings hub. The settings hub provides it; every getter may be called
// from any thread that writes a record (the channel name) or from the creating thread (the rest).
class IFuenteRTCom {
public:
    virtual ~IFuenteRTCom() = default;
    // Installation folder, ending with "/".
    virtual QString getPath() const = 0;
    virtual QString getVersionSoft() const = 0;
    virtual int32_t getIdioma() const = 0;
    // Display name of the configured channel with its port or stack.
    virtual QString obtenerNombreModoComunicacion() const = 0;
    virtual TDatosDispositivoRT getDispositivo() const = 0;
    // Empty when the user database holds no company data.
    virtual std::optional<TDatosEmpresaRT> getEmpresa() const = 0;
    // Empty when there is no current user.
    virtual std::optional<TDatosUsuarioRT> getUsuario() const = 0;
    // Setup-project number of the application template's information record.
    virtual int32_t getProyectoSetup() const = 0;
    virtual int32_t getVersionContenido() const = 0;
    virtual QString getManagerUpdateRealName() const = 0;
    virtual int32_t getVersionBDReferencia() const = 0;
    // Version text of a program file, empty when it has none.
    virtual QString versionFichero(const QString& fichero) const = 0;
};
using IFuenteRTComPtr = std::shared_ptr<IFuenteRTCom>;

// Enciphers one trace text (the cipher front end's encriptarRT).
using TCifradoRT = std::function<QString(const QString&)>;

class TGestionLog {
public:
    // With RTCom False nothing is traced and the trace library is never called. Otherwise a parametro
    // that names a ".vtrx" file in the log folder continues that trace; any other parametro starts a new
    // trace with its header. cifrado enciphers every text; when it is empty the installed cipher front
    // end's encriptarRT serves, and without either the trace stays off (no text is traced in the clear).
    TGestionLog(bool RTCom, const QString& parametro, IFuenteRTComPtr fuente, TCifradoRT cifrado);
    ~TGestionLog();
    TGestionLog(const TGestionLog&) = delete;
    TGestionLog& operator=(const TGestionLog&) = delete;

    void cambiarDeRTCom();

    // Appends one entry to the plain-text log through the installed log writer.
    bool escribirLogFile(const QString& valor);

    QString getNombreRTCom() const;
    void setNombreRTCom(const QString& nombre);
    QString getRutaRTCom() const;
    void setRutaRTCom(const QString& ruta);
    int32_t getContImagen() const { return contImagenes_.load(); }
    void setContImagen(int32_t valor) { contImagenes_.store(valor); }
    int32_t getNumSesion() const { return numSesion_.load(); }
    void setNumSesion(int32_t valor) { numSesion_.store(valor); }
    bool getRTCom() const { return RTCom_; }

    // Record writers: the library's result, 0 while the trace is off. Safe from several threads.
    int32_t escribirProceso(int32_t procesoComunicacion, const QByteArray& rutaSeleccion, bool sistemaNuevo,
                            int32_t idModelo, int32_t refSistema, bool systemScan);
    int32_t escribirThread(int32_t id, const QString& nombre, const QString& descripcion);
    int32_t escribirPeticion(int32_t peticion, const QString& estado);
    int32_t escribirEstado(int32_t estadoComunicacion, int32_t idAccion, const QString& nombreAccion,
                           const QString& nombreAccionSPA, const QString& tipoAccion);
    int32_t escribirError(int32_t id, const QString& nombre, const QString& textoError);
    int32_t escribirTramaA(const QByteArray& trama, int32_t tipo);
    int32_t escribirComentario(const QString& texto);
    int32_t escribirComentarioEspecial(const QString& comentario);
    // Start of an action.
    int32_t escribirAccion(int32_t id, int32_t idAccion, const QString& nombreAccion,
                           const QString& nombreAccionSPA, int32_t idSistemaAccion, int32_t codAccion);
    // End of an action.
    int32_t escribirAccion(int32_t id);
    int32_t escribirPaso(int32_t id, int32_t idRepresentacion);
    int32_t escribirMedida(const QByteArray& medida);
    int32_t escribirInfoConexion(const QString& nombre, const QString& valor, int32_t id);
    int32_t escribirInfoErroresDiagnosis(const QString& nombre, const QString& valor, int32_t id);
    void escribirMarcaValidacion(int32_t tipo, int32_t tipoVal, int32_t idSistemaAccion, int32_t codAccion,
                                 const QString& comentario, const QString& ids, const QString& ref1,
                                 const QString& ref2);

    // Name tables by ordinal; an ordinal not listed gives the empty text.
    static QString nombreProceso(int32_t ordinal);
    static QString nombrePeticion(int32_t ordinal);
    static QString nombreEstado(int32_t ordinal);
    static QString nombreTipoAccion(int32_t id);
    static QString nombrePaso(int32_t idRepresentacion);
    // A frame as the trace shows it: "PAR" frames as hexadecimal bytes, the rest unchanged.
    static QByteArray formatearTrama(const QByteArray& trama, int32_t tipo);
    // "RTCom" + DDMMYYYYHHMMSS of the given local time.
    static QString nombreNuevoRTCom(const QDateTime& momento);
    // True when nombre is a bare ".vtrx" file name: no folder part, no "..", nothing outside the folder.
    static bool esNombreRTComValido(const QString& nombre);

private:
    void crearFichero();
    void escribirCabecera();
    QString cifrar(const QString& texto) const;
    QString carpetaLog() const;

    bool RTCom_;
    IFuenteRTComPtr fuente_;
    TCifradoRT cifrado_;
    mutable std::mutex mutex_; // guards the names
    QString nombreRTCom_;
    QString rutaRTCom_;
    std::atomic<int32_t> contImagenes_{0};
    std::atomic<int32_t> numSesion_{0};
};
using TGestionLogPtr = std::shared_ptr<TGestionLog>;

// The one instance: the start-up installs it and keeps it until the control is freed; nullptr while
// none is installed. Safe from any thread.
TGestionLogPtr gestionLog();
void establecerGestionLog(TGestionLogPtr instancia);

} // namespace korvex
