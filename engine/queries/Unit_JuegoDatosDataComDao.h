// The data sets of a system: whether it has any, and the value of one record of a data-set table that
// the runtime asks for by table and record name ("---" when there is none, the empty text when the read
// fails). Stateless.
#pragma once

#include <QString>

#include <cstdint>

namespace korvex {

class TJuegoDatosDataComDao {
public:
    static bool tieneJuegoDatos(int32_t refSistema);
    static QString getValorJuegoDatos(int32_t refSistema, const QString& tabla, const QString& registro);
    // What a missing record answers.
    static inline const QString kSinValor = QStringLiteral("---");
};

} // namespace korvex
