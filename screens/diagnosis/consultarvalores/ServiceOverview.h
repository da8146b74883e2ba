// The service overview of a step table: which of the table's columns a system hands to the workshop
// program, read from the installation's enciphered definition "swtemplate", and the XML text Store sends
// while the table is shown.
#pragma once

#include "foundation/types/Lista.h"
#include "foundation/types/Object.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace korvex {

class TListGridSimple;

class TServiceOverview : public TObject {
public:
    explicit TServiceOverview(int32_t columnaService) : columnaService_(columnaService) {}
    int32_t getColumnaService() const { return columnaService_; }
    void setColumnaService(int32_t v) { columnaService_ = v; }
    // One TOpcion per table column after the name column: id 1 writes the column, its name is the
    // definition's element name.
    TListaPtr getListaAttr() const { return listaAttr_; }
    void setListaAttr(TListaPtr lista) { listaAttr_ = std::move(lista); }

private:
    int32_t columnaService_;
    TListaPtr listaAttr_;
};
using TServiceOverviewPtr = std::unique_ptr<TServiceOverview>;

namespace consultarvalores {

inline constexpr const char* kFicheroServiceOverview = "swtemplate";

// The definition of one system in a plain definition document; none when the document cannot be parsed
// or holds no element with children for the system.
TServiceOverviewPtr leerServiceOverview(const QByteArray& documento, int32_t referencia);
// The definition of one system in the installation's enciphered file; none when the file is missing,
// cannot be deciphered or holds none for the system.
TServiceOverviewPtr cargarServiceOverview(const QString& rutaInstalacion, const QString& nombreFichero,
                                          int32_t referencia);
// The XML text of a step table: empty without a definition or without a table; every name, header and
// value escaped.
QString textoServiceOverview(const TListGridSimple& tabla, const TServiceOverview* definicion);

} // namespace consultarvalores
} // namespace korvex
