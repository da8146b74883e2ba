// The catalogue fixture with the rows of the variant, connection and engine tests
// (tests/catalogue/fixture_conexiones.sql), and a way to make a read fail half-way: once `averiar` is
// called, deciphering a text whose plain form is "BOOM" throws, as a damaged row would.
#pragma once

#include "FixtureCatalogo.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "catalogue/queries/FamiliaVCI.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Lista.h"

#include <QFile>
#include <QList>
#include <QStringList>

namespace korvex::test {

inline QString filasConexiones()
{
    QFile f(sourceDir() + QStringLiteral("/tests/catalogue/fixture_conexiones.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw EKorvex("cannot read fixture_conexiones.sql");
    return QString::fromUtf8(f.readAll());
}

class FixtureConexiones : public FixtureCatalogo {
public:
    FixtureConexiones() : FixtureCatalogo(filasConexiones())
    {
        TFamiliaVCI::setFuente([this] { return familia; });
    }
    ~FixtureConexiones() { TFamiliaVCI::setFuente({}); }

    void averiar()
    {
        auto original = TEntornoCatalogo::instancia().desencriptar;
        TEntornoCatalogo::instancia().desencriptar = [original](const QString& t, bool filtro) {
            const QString r = original(t, filtro);
            if (r == QLatin1String("BOOM"))
                throw EKorvex("damaged row");
            return r;
        };
    }

    int32_t familia = 1;
};

template <class T> QList<int32_t> idsDe(const TListaPtr& lista)
{
    QList<int32_t> r;
    for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
        r << lista->getElemento<T>(i)->getId();
    return r;
}

} // namespace korvex::test
