// The graph report of a function's step summaries: the report lines the graph summary screen prints (the
// headline, each step's texts, graph and measurements, a thin separator between steps) and the title of
// the printed document.
#pragma once

#include "reports/informe/Informe.h"
#include "screens/overview/displaylib/resumen/PasoResumen.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace korvex::grafica {

// Report line types of the graph report.
enum TTipoLineaGrafica : int32_t {
    tlgTitulo = 7,
    tlgTexto = 9,
    tlgSubtitulo = 14,
    tlgImagen = 16,
    tlgSeparador = 27,
    tlgTituloGrafica = 30,
    tlgCabeceraTabla = 42,
    tlgFilaTabla = 43,
};

// A report line of a type and its value texts.
TLineaInformePtr linea(int32_t tipo, const QStringList& valores);

// The column titles of the measurement table: name, actual value, minimum, maximum.
struct TTitulosTabla {
    QString nombre, actual, minimo, maximo;
};

// The lines of one print, in order. `lineasGrafica` adds the lines of a step's graph (its title line
// and picture line); without it a graph adds nothing.
TListaPtr lineasInforme(const QString& titular, const std::vector<TPasoResumenPtr>& pasos, const TTitulosTabla& titulos,
                        const std::function<void(const TGraficaResumen&, TLista&)>& lineasGrafica = {});

// The report of the lines (a new header and body) handed to the installed graph report builder: its
// document stream; none while no builder is installed or when it builds none.
std::optional<QByteArray> documentoInforme(const TListaPtr& lineas);

// The document title: the trade name, "_" and the date and time "DDMMYYYYHHMMSS", reduced to the part
// after the last "\" or ":" and cut before the last "." after them.
QString tituloInforme(const QString& denComercial, const QDateTime& momento);

} // namespace korvex::grafica
