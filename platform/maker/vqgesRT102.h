// Session-trace library: the calls the control makes, and the records they take by value.
// Every text field of a record arrives already enciphered by the caller. The bodies live in
// platform/maker/trace.
#pragma once

#include <QString>
#include <cstdint>

namespace korvex::vqgesRT102 {

// One event of the session.
struct RCOM {
    int32_t tipo = 0;
    int32_t nivel = 0;
    int32_t id = 0;
    QString nombre;
    QString v1;
    QString v2;
    QString v3;
    QString v4;
    QString v5;
    QString v6;
    QString v7;
    QString v8;
};

// Header records, written once at the start of a trace.
struct RInfoCreacion {
    QString horaCreacion;
    QString fechaCreacion;
};

struct RInfoSoftware {
    QString versionSoft;
    QString rutaAplicacion;
    QString idiomaAplicacion;
};

struct RInfoHardware {
    QString procesador;
    QString idBios;
    QString memoriaFisica;
    QString SNDiscoDuro;
    QString infoAdaptadoresRed;
    QString tarjetaGrafica;
};

struct RInfoWindows {
    QString version;
    QString resolucion;
};

struct RInfoDispositivo {
    QString modoComunicacion;
    QString mac;
    QString PN;
    QString FW;
    QString FW_ARM;
    QString SN;
};

struct RInfoEmpresa {
    QString nombre;
    QString direccion;
    QString CIF;
    QString telefono;
};

struct RInfoUsuario {
    QString id;
    QString nombre;
    QString apellidos;
    QString usuario;
    QString rol;
};

struct RInfoProyecto {
    QString idProyecto;
};

struct RInfoVersiones {
    QString contenido;
    QString syssgl;
    QString managerUpdate;
    QString vqdes20;
    QString vqgesRT102;
    QString vqgcn25;
    QString vqwsv27;
    QString vqra16;
    QString bdReferencia;
};

// Starts a new trace file (the control always passes mode 2).
void createRTCom(QString fichero, uint8_t modo);
// Continues an existing trace file.
void changeRTCOM(QString fichero);

int32_t writeInfoCreacion(RInfoCreacion info);
int32_t writeInfoSoftware(RInfoSoftware info);
int32_t writeInfoHardware(RInfoHardware info);
int32_t writeInfoWindows(RInfoWindows info);
int32_t writeInfoDispositivo(RInfoDispositivo info);
int32_t writeInfoEmpresa(RInfoEmpresa info);
int32_t writeInfoUsuario(RInfoUsuario info);
int32_t writeInfoProyecto(RInfoProyecto info);
int32_t writeInfoVersiones(RInfoVersiones info);

int32_t writeProceso(RCOM registro);
int32_t writeThread(RCOM registro);
int32_t writeRequest(RCOM registro);
int32_t writeEstado(RCOM registro);
int32_t writeTrama(RCOM registro);
int32_t writeError(RCOM registro);
int32_t writeComentario(RCOM registro);
int32_t writeComentarioEspecial(RCOM registro);
int32_t writeMarcaValidacion(RCOM registro);
int32_t writeInfoErroresDiagnosis(RCOM registro);
int32_t writeAccion(RCOM registro);
int32_t writePaso(RCOM registro);
int32_t writeMedida(RCOM registro);
int32_t writeInfoConexion(RCOM registro);

} // namespace korvex::vqgesRT102
