// What the data access of the stored-report tables (TDB03, TDB05, TDB20, TDB28, TDB34) shares: the roles
// of each table's columns, the report numbering, the insert with its new id, the path, delete and update
// statements, the list statement with its workshop-network rule, and the test of a stored file path.
//
// Every value enters as a bound parameter (see AccesoRegistros.h). A stored path is used only when it
// resolves inside one of the installation's report folders: any other path makes its row count as a
// report without file, and is logged once per row without its text.
#pragma once

#include "reports/records/AccesoRegistros.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace korvex {
class TConfinamientoInforme;
}

namespace korvex::guardados {

// Column roles of one report table.
struct TTablaInforme {
    const char* nombre;
    const char* red;          // network id
    const char* estado;       // state (1 live, 2 modified, -1 deleted)
    const char* propietario;  // owner's sale id; null when the table has none
    const char* propVehiculo; // vehicle owner when the report was written; null when the table has none
    bool numeroVacioCifrado;  // the numbering compares with the enciphered empty text (else the plain one)
    bool unionPropietario;    // the lists join the vehicle on its owner too
};

extern const TTablaInforme kTDB03;
extern const TTablaInforme kTDB05;
extern const TTablaInforme kTDB20;
extern const TTablaInforme kTDB28;
extern const TTablaInforme kTDB34;

// The next report number: the newest (highest id, any state) stored number of decimal digits plus 1,
// left-padded with "0" to seven characters. Empty numbers and numbers that are not all digits are
// skipped; none when the table cannot be read (logged).
std::optional<QString> siguienteNumero(const TTablaInforme& t);

// Owner of the report's vehicle: TDB02.FLD13 for a vehicle id of 1 or more (-1 when it does not exist),
// else 0.
int32_t propietarioVehiculo(int32_t idVehiculo);

// Runs the insert and answers the new row's id, read on the same connection within the insert's own lock
// hold; none on failure (logged).
std::optional<int32_t> insertar(const TTablaInforme& t, const registros::TSentencia& insercion);

// The file path for a stored path, when it names a file inside the installation's report folders; none
// when it does not (a refused path is logged once for the row).
std::optional<QString> ficheroInforme(const TTablaInforme& t, int32_t id, const QString& ruta);
// The same with the report folders of one list, resolved once.
std::optional<QString> ficheroInforme(const TTablaInforme& t, int32_t id, const QString& ruta,
                                      TConfinamientoInforme& carpetas);
// The report folders of the running installation (none without a settings hub).
TConfinamientoInforme carpetasInforme();

int32_t obtenerIdRed(const TTablaInforme& t, int32_t id);
int32_t actualizarRuta(const TTablaInforme& t, int32_t id, const QString& ruta);
int32_t marcarNoCompartido(const TTablaInforme& t, int32_t id);
// Network id 0 or -1 (or no such row): the row is removed; any other: its state becomes -1.
void borrar(const TTablaInforme& t, int32_t id);
// Path, vehicle and vehicle owner; state 2 when the row has been shared. 1, or -1 on failure.
int32_t actualizar(const TTablaInforme& t, int32_t id, const QString& ruta, int32_t idVehiculo);

// Which rows a list, existence test or export list reads.
struct TFiltroInforme {
    int32_t numInformes = -1; // TOP n when above 0
    int32_t idCliente = -1;
    int32_t idVehiculo = -1;
};

// The list statement: id, number, path, vehicle id and date, then `modelos` (literal column list, may be
// empty), then, in a workshop network, owner, the owner's network state and reports state. Live rows of
// the filter, this installation's (or, in a network, those whose owner has a permission row of the
// current network), highest id first.
registros::TSentencia sentenciaLista(const TTablaInforme& t, const char* modelos, const TFiltroInforme& f,
                                     int32_t idRed);
// Reads the network columns that follow `primera`: 2 for an own row (or outside a network), the owner's
// reports state when it may be shown, 0 when the row is hidden.
int32_t permisosFila(const TConsultaBD& q, int32_t primera, int32_t idRed);

// True at the first live row of the filter (without network conditions) whose file is present.
bool existenInformes(const TTablaInforme& t, const TFiltroInforme& f);

// The texts of a vehicle for a report header: plate, vehicle name, customer name and tax id.
struct TDatosVehiculo {
    QString matricula, modelo, nombreCliente, CIF;
};
// The vehicle's texts when it is live and may be shown (own, or in a network its owner active and
// sharing customers); none otherwise or on failure.
std::optional<TDatosVehiculo> datosVehiculo(int32_t idVehiculo);
// The same for many vehicles at once (a few statements for a whole list): the vehicles that give texts.
std::map<int32_t, TDatosVehiculo> datosVehiculos(const std::vector<int32_t>& ids);

// The database text cipher of the report tables: the one the database module was set up with (the cipher
// front end's in the running control), else the front end's. Enciphering throws EKorvex without one.
QString cifrar(const QString& texto);
QString descifrar(const QString& almacenado);

// One warning line of a failed operation on a report table, never a value.
void avisarFallo(const char* operacion, const TTablaInforme& t);

} // namespace korvex::guardados
