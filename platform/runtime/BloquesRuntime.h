/* The eight memory blocks that the control and the diagnosis runtime share, the routines the control hands
 * the runtime, and the capacities both sides check. Included by the control (C++) and by the runtime
 * library; one definition for both, so a field can never sit at different places on the two sides.
 *
 * Rules of the exchange:
 * - Every 32-bit word of a block is atomic. A status word, flag or count releases what was written before
 *   it: the writer stores the payload first and the word last (release); the reader loads the word first
 *   (acquire) and reads the payload only after it.
 * - Area fields hold the address of an area that the control allocates once, zero-filled, at the size of
 *   the capacity constants below; the control never frees or moves an area, so the runtime may keep the
 *   addresses across re-initialisations.
 * - A text slot holds single-byte characters up to its first zero byte, at most the slot width. Writers
 *   zero-fill the rest of the slot, so a shorter text written over a longer one reads back as written.
 * - No count, index or length read from the other side is trusted: each side clamps it to the capacity.
 */
#ifndef KORVEX_BLOQUES_RUNTIME_H
#define KORVEX_BLOQUES_RUNTIME_H

#ifdef __cplusplus
#include <atomic>
#include <cstdint>
typedef std::atomic<int32_t> kx_palabra;
extern "C" {
#else
#include <stdatomic.h>
#include <stdint.h>
typedef _Atomic int32_t kx_palabra;
#endif

/* ---- Capacities of the areas (bytes, or slots x width) ---- */

enum {
    /* interfaceData */
    KX_VCI_TEXTO_LARGO = 200, /* part number, serial numbers, firmware, and the area at 36 */
    KX_VCI_TEXTO_CORTO = 100, /* the area at 40 and the ARM firmware */

    /* com */
    KX_COM_VARIABLES_BYTES = 25500,
    KX_COM_VARIABLE_ANCHO = 1024,
    KX_COM_VARIABLES_SLOTS = 24, /* whole slots of the variable area */
    KX_COM_MEDIDAS_PASO = 2000,
    KX_COM_CODIGOS_ANCHO = 255,
    KX_COM_CODIGOS_SLOTS = 400, /* selection items, row codes and column codes */

    /* dataProvider */
    KX_DP_ANCHO = 255,
    KX_DP_VALORES_SLOTS = 10000,
    KX_DP_COLECCIONES_SLOTS = 50,
    KX_DP_PETICIONES_SLOTS = 10000,
    KX_DP_RESPUESTA_ANCHO = 511,
    KX_DP_RESPUESTAS_SLOTS = 1000,
    KX_DP_TABLA_SLOTS = 3000,

    /* availableActions */
    KX_AA_MEDIDAS = 10000,
    KX_AA_ACCIONES = 1000,

    /* vssDataProvider */
    KX_VSS_ANCHO = 255,
    KX_VSS_SLOTS = 10000,
    KX_VSS_AREA_BYTES = 40000,

    /* variantInformation */
    KX_VI_REFERENCIA_BYTES = 17850,
    KX_VI_REFERENCIA_LECTURA = 255,
    KX_VI_CODIGO_BYTES = 17850,
    KX_VI_AREA_BYTES = 400,
    KX_VI_MEDIDAS = 10000,
    KX_VI_ACCIONES = 1000,
    KX_VI_DIRECCIONES_BYTES = 255000,

    /* dataConsoleDisplay */
    KX_DCD_TEXTO_BYTES = 255000,

    /* Buffers of the calls that fill a caller's buffer. */
    KX_BUFFER_TEXTO = 100,  /* getVIN, getValorVarianteFirmware */
    KX_BUFFER_ENTEROS = 500 /* getECUAddressesDetected(AndErrors) */
};

/* ---- The blocks ---- */

/* The VCI's identity. */
typedef struct TBloqueInterfaceData {
    kx_palabra estadoConexion; /* 2 when the last connection attempt has ended; written last */
    kx_palabra resultado;      /* outcome of the last attempt, 0 success */
    kx_palabra reservado8;
    kx_palabra experto; /* expert flag of the VCI */
    kx_palabra reservado16;
    char* pn;     /* KX_VCI_TEXTO_LARGO */
    char* sn;     /* KX_VCI_TEXTO_LARGO */
    char* sn2;    /* KX_VCI_TEXTO_LARGO */
    char* fw;     /* KX_VCI_TEXTO_LARGO */
    char* area36; /* KX_VCI_TEXTO_LARGO */
    char* area40; /* KX_VCI_TEXTO_CORTO */
    char* fwArm;  /* KX_VCI_TEXTO_CORTO */
    kx_palabra reservado48;
    kx_palabra reservado52;
} TBloqueInterfaceData;

/* The runtime's step state machine, its errors and the codes of selection and table steps. */
typedef struct TBloqueCom {
    kx_palabra paso;       /* code of the current step */
    kx_palabra estadoPaso; /* runtime writes 0 with a new step (last); the engine acknowledges with 1 */
    kx_palabra error;      /* last error, 0 none; written after the sub-error */
    kx_palabra subError;
    char* variables; /* KX_COM_VARIABLES_BYTES, slot n at n x KX_COM_VARIABLE_ANCHO */
    kx_palabra reservado20;
    kx_palabra reservado24;
    kx_palabra tieneMedidasPaso;
    int32_t* medidasPaso; /* KX_COM_MEDIDAS_PASO integers */
    kx_palabra numMedidasPaso;
    kx_palabra maquinaActiva;
    char* seleccionItems; /* KX_COM_CODIGOS_SLOTS x KX_COM_CODIGOS_ANCHO */
    kx_palabra numSeleccion;
    kx_palabra coleccionSeleccion;
    char* filas; /* KX_COM_CODIGOS_SLOTS x KX_COM_CODIGOS_ANCHO */
    kx_palabra numFilas;
    kx_palabra coleccionFilas;
    char* columnas; /* KX_COM_CODIGOS_SLOTS x KX_COM_CODIGOS_ANCHO */
    kx_palabra numColumnas;
    kx_palabra coleccionColumnas;
    kx_palabra flagSystemDisplay;
    kx_palabra reservado84;
} TBloqueCom;

/* The connection parameters, written by the control at each initialisation. */
typedef struct TBloqueDataCom {
    kx_palabra canal; /* the channel byte in the low byte */
    kx_palabra cero;
    const char* mac;          /* zero-terminated MAC text */
    kx_palabra puertoToshiba; /* in: the stored setting; out: what the connection left there */
} TBloqueDataCom;

/* Values, collections, tables and the request/response exchange (UTF-8 texts). */
typedef struct TBloqueDataProvider {
    kx_palabra numValores; /* count of the last value read; written after the slots */
    char* valores;         /* KX_DP_VALORES_SLOTS x KX_DP_ANCHO */
    /* Sequence of the value slots: our runtime makes it odd before it writes value slots and even again
     * after them (one writer at a time), so that a reader that sees the same even number before and
     * after copying a slot has a whole text. A runtime that leaves it at 0 is read as before. */
    kx_palabra secuenciaValores;
    char* colecciones; /* KX_DP_COLECCIONES_SLOTS x KX_DP_ANCHO */
    char* peticiones;  /* KX_DP_PETICIONES_SLOTS x KX_DP_ANCHO */
    char* respuestas;  /* KX_DP_RESPUESTAS_SLOTS x KX_DP_RESPUESTA_ANCHO */
    char* tabla;       /* KX_DP_TABLA_SLOTS x KX_DP_ANCHO */
} TBloqueDataProvider;

/* What the connected control unit offers. */
typedef struct TBloqueAvailableActions {
    kx_palabra numMedidas;
    int32_t* medidas; /* KX_AA_MEDIDAS integers */
    kx_palabra numAcciones;
    int32_t* acciones;           /* KX_AA_ACCIONES integers */
    kx_palabra deteccionMedidas; /* -1 at allocation and after each VCI connection */
} TBloqueAvailableActions;

/* Vehicle system scan. */
typedef struct TBloqueVSSDataProvider {
    kx_palabra numSistemas;
    char* textos;      /* KX_VSS_SLOTS x KX_VSS_ANCHO */
    char* area8;       /* KX_VSS_AREA_BYTES */
    char* area12;      /* KX_VSS_AREA_BYTES */
    kx_palabra estado; /* status of the scan */
} TBloqueVSSDataProvider;

/* The runtime asks which variant a control unit is. The control copies its answers into the block's own
 * areas (the addresses never change) and writes the lengths clamped to them. */
typedef struct TBloqueVariantInformation {
    kx_palabra estado;   /* runtime 1 = asks; the engine answers and writes 0 */
    char* referenciaEcu; /* KX_VI_REFERENCIA_BYTES */
    kx_palabra longitudCodigo;
    char* codigo;    /* KX_VI_CODIGO_BYTES */
    kx_palabra cero; /* 0, written with every status */
    char* area20;    /* KX_VI_AREA_BYTES */
    kx_palabra numMedidas;
    int32_t* medidas; /* KX_VI_MEDIDAS integers */
    kx_palabra numAcciones;
    int32_t* acciones; /* KX_VI_ACCIONES integers */
    kx_palabra longitudDirecciones;
    char* direcciones; /* KX_VI_DIRECCIONES_BYTES */
} TBloqueVariantInformation;

/* A text that the runtime wants shown. */
typedef struct TBloqueDataConsoleDisplay {
    kx_palabra longitud;
    char* texto;       /* KX_DCD_TEXTO_BYTES */
    kx_palabra estado; /* 1 when a new text is there; the engine shows it and writes 0 */
} TBloqueDataConsoleDisplay;

/* ---- Routines the control hands the runtime (C calling convention, no context pointer) ---- */

/* Opens the VCI link: channel, port name, MAC text, update byte, in-out Toshiba-stack port. */
typedef int32_t (*TOpenCallBack)(uint8_t canal, const char* puerto, const char* mac, uint8_t actualizar,
                                 int32_t* puertoToshiba);
typedef int32_t (*TCloseCallBack)(void);
/* Writes one frame, channel byte first. */
typedef int32_t (*TWriteCallBack)(const uint8_t* datos, int32_t longitud);
/* Takes the oldest queued frame into `datos`, which has room for `capacidad` bytes: 1 and the frame's length
 * in *longitud, or -1 when none is queued. A queued frame longer than the room is dropped, never cut. */
typedef int32_t (*TReadCallBack)(uint8_t* datos, int32_t* longitud, int32_t capacidad);
typedef int32_t (*TDirectCommandCallBack)(const uint8_t* datos, int32_t longitud);
typedef int32_t (*TClearBufferCallBack)(void);
/* The runtime's receiver of the frames meant for it (any first byte but 0x00 and 0x06). */
typedef void (*TCallbackReadRuntime)(const uint8_t* datos, int32_t cantidad);
/* Handed to "initializeResponseFunction": the runtime calls it with its receiver. */
typedef void (*TSetCallbackReadData)(TCallbackReadRuntime receptor);

/* Channel byte of the runtime's own traffic on the VCI link. */
enum { KX_CANAL_RUNTIME = 0x01 };

#ifdef __cplusplus
} /* extern "C" */
static_assert(sizeof(kx_palabra) == 4 && kx_palabra::is_always_lock_free,
              "block words are lock-free 32 bits");
#endif

#endif /* KORVEX_BLOQUES_RUNTIME_H */
