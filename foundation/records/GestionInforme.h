// The report manager's searches and path updates that the settings hub's customer portfolio uses: the
// stored diagnosis (TDB03), service (TDB05), end-of-line test (TDB20) and repair-times (TDB28) reports of
// the user database. The reports subsystem installs its full manager (a subclass) through setInstancia;
// until it does, this class serves the lists and updates below directly from the user database.
//
// Lists are new TLista objects of new records (a TInformeTestFinLinea for an end-of-line test report, a
// TRegistroArchivoInforme for the three others) with their row id and their deciphered file path; none
// when the read fails. The reports subsystem's report records (the diagnosis report model, the maintenance
// and repair-times reports) derive from TRegistroArchivoInforme, so they pass wherever the base is taken.
#pragma once

#include "foundation/cipher/CifradoBD.h"
#include "foundation/records/InformeTestFinLinea.h"
#include "foundation/records/RegistroArchivoInforme.h"
#include "foundation/types/Lista.h"

#include <cstdint>

namespace korvex {

class TDataModule_BD;

// The four kinds of stored report, in the order the portfolio handles them.
enum class TTipoInforme { Diagnosis, Mantenimiento, TestFinLinea, TiemposReparacion };

class TGestionInforme {
public:
    // modulo null: the running control's database module. cifrado empty: the cipher front end's.
    explicit TGestionInforme(TDataModule_BD* modulo = nullptr, TCifradoBD cifrado = {});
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
    virtual int32_t actualizarRutaInformeMant(const TRegistroArchivoInforme& informe);
    virtual int32_t actualizarRutaInformeLQT(const TInformeTestFinLinea& informe);
    virtual int32_t actualizarRutaInformeTRep(const TRegistroArchivoInforme& informe);

    // --- The same by kind, for code that walks the four kinds.
    TListaPtr buscar(TTipoInforme tipo);            // searchInforme... (-1, -1, -1)
    TListaPtr buscarImportacion(TTipoInforme tipo); // search...Importacion (-1, -1, -1)
    // 1, or -1 when the record is not of that kind (an end-of-line test report only for its own kind)
    // or the update fails.
    int32_t actualizarRuta(TTipoInforme tipo, const TObjectPtr& informe);
    static QString nombreArchivo(const TObjectPtr& informe);
    static void setNombreArchivo(const TObjectPtr& informe, const QString& nombre);

protected:
    TListaPtr listar(TTipoInforme tipo, int32_t numInformes, int32_t idCliente, int32_t idVehiculo,
                     bool importacion);
    int32_t guardarRuta(TTipoInforme tipo, int32_t id, const QString& ruta);

private:
    TDataModule_BD& modulo() const;
    TDataModule_BD* modulo_;
    TCifradoBD cifrado_;
};
using TGestionInformePtr = std::shared_ptr<TGestionInforme>;

} // namespace korvex
