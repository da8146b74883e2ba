// The report manager's searches and path updates that the settings hub's customer portfolio uses: the
// stored diagnosis (TDB03), service (TDB05), end-of-line test (TDB20) and repair-times (TDB28) reports of
// the user database. The reports subsystem installs its manager (a subclass that answers every operation
// from the report tables) through setInstancia; until it does, every list is none and every update -1.
//
// Lists are new TLista objects of new records (the reports subsystem's TInforme for a diagnosis report,
// TInformeMantenimiento, TInformeTestFinLinea, TInformeTiemposReparacion), each a TRegistroArchivoInforme
// with its row id and its deciphered file path; none when the read fails.
#pragma once

#include "foundation/records/RegistroArchivoInforme.h"
#include "foundation/types/Lista.h"

#include <cstdint>
#include <memory>

namespace korvex {

class TInformeMantenimiento;
class TInformeTestFinLinea;
class TInformeTiemposReparacion;

// The four kinds of stored report, in the order the portfolio handles them.
enum class TTipoInforme { Diagnosis, Mantenimiento, TestFinLinea, TiemposReparacion };

class TGestionInforme {
public:
    virtual ~TGestionInforme() = default;

    // The manager in use: the installed one, else a shared instance of this class.
    static TGestionInforme& instancia();
    static void setInstancia(std::shared_ptr<TGestionInforme> gestion);

    // Live reports whose file exists, highest id first; -1 for every customer / vehicle, numInformes -1
    // (or 0 for the diagnosis list) for no limit.
    virtual TListaPtr searchInforme(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    virtual TListaPtr searchInformeMant(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    virtual TListaPtr searchInformeLQT(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    virtual TListaPtr searchInformeTRep(int32_t idCliente, int32_t idVehiculo);

    // Every row of the database being imported (connected as the user database), highest id first,
    // without the state and file conditions.
    virtual TListaPtr searchInformeImportacion(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    virtual TListaPtr searchInformeMantImportacion(int32_t numInformes, int32_t idCliente,
                                                   int32_t idVehiculo);
    virtual TListaPtr searchInformeLQTImportacion(int32_t numInformes, int32_t idCliente, int32_t idVehiculo);
    virtual TListaPtr searchInformeTRepImportacion();

    // Stores the report's current file path (enciphered) in its row. 1, or -1 on failure.
    virtual int32_t actualizarRutaInforme(const TRegistroArchivoInforme& informe);
    virtual int32_t actualizarRutaInformeMant(const TInformeMantenimiento& informe);
    virtual int32_t actualizarRutaInformeLQT(const TInformeTestFinLinea& informe);
    virtual int32_t actualizarRutaInformeTRep(const TInformeTiemposReparacion& informe);

    // --- The same by kind, for code that walks the four kinds.
    TListaPtr buscar(TTipoInforme tipo);            // searchInforme... (-1, -1, -1)
    TListaPtr buscarImportacion(TTipoInforme tipo); // search...Importacion (-1, -1, -1)
    // 1, or -1 when the record is not of that kind or the update fails.
    virtual int32_t actualizarRuta(TTipoInforme tipo, const TObjectPtr& informe);
    static QString nombreArchivo(const TObjectPtr& informe);
    static void setNombreArchivo(const TObjectPtr& informe, const QString& nombre);
};
using TGestionInformePtr = std::shared_ptr<TGestionInforme>;

} // namespace korvex
