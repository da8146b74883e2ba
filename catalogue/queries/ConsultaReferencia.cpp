/*
 * Builds one parameterised read, runs it on the reference database and turns its cells into
 * numbers, flags and plain or deciphered text. The binding calls append to valores_ in placeholder
 * order and answer the object itself, so they can be chained. After that, ejecutar keeps a whole
 * result in filas_ for siguiente to step through, while recorrer may instead point fila_ at a row
 * that is valid only during the callback. The column readers go through tabla, which chooses
 * between the two. Cipher and current language come from TEntornoCatalogo.
 */
#include "catalogue/queries/ConsultaReferencia.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "foundation/types/EKorvex.h"

namespace korvex {

namespace {

TEntornoCatalogo& entorno()
{
    return TEntornoCatalogo::instancia();
}

} // namespace

TConsultaReferencia::TConsultaReferencia(const QString& sql) : sql_(sql) {}

TConsultaReferencia& TConsultaReferencia::conEntero(int32_t valor)
{
    valores_.append(QVariant(valor));
    return *this;
}

// Takes one placeholder per element, so the SQL needs marcadores(valores.size()) at this position;
// an empty list binds nothing.
TConsultaReferencia& TConsultaReferencia::conEnteros(const QList<int32_t>& valores)
{
    for (int32_t v : valores)
        valores_.append(QVariant(v));
    return *this;
}

TConsultaReferencia& TConsultaReferencia::conTextoCifrado(const QString& valorPlano)
{
    valores_.append(QVariant(cifrar(valorPlano)));
    return *this;
}

TConsultaReferencia& TConsultaReferencia::conIdioma()
{
    return conEntero(idiomaActual());
}

TConsultaReferencia& TConsultaReferencia::conValores(const QList<QVariant>& valores)
{
    valores_.append(valores);
    return *this;
}

QString TConsultaReferencia::cifrar(const QString& valorPlano)
{
    if (!entorno().encriptar)
        throw EKorvex("catalogue: no database cipher configured");
    return entorno().encriptar(valorPlano);
}

int32_t TConsultaReferencia::idiomaActual()
{
    if (!entorno().idioma)
        throw EKorvex("catalogue: no current language configured");
    return entorno().idioma();
}

void TConsultaReferencia::ejecutar()
{
    if (!entorno().consultaReferencia)
        throw EKorvex("catalogue: no reference database configured");
    filas_ = entorno().consultaReferencia(sql_, valores_);
    if (!filas_)
        throw EKorvex("catalogue: the reference database gave no result");
    // Running again starts before the first row of the new result.
    empezada_ = false;
}

bool TConsultaReferencia::siguiente()
{
    if (!filas_)
        return false;
    // After ejecutar the result already stands on its first row, so the first call must not
    // advance or that row would be skipped.
    if (empezada_)
        filas_->next();
    empezada_ = true;
    return !filas_->eof();
}

void TConsultaReferencia::recorrer(const std::function<void()>& porFila)
{
    if (!entorno().referenciaDelSistema()) {
        ejecutar();
        while (siguiente())
            porFila();
        return;
    }
    // Clears fila_ on every way out, an exception from porFila included; otherwise tabla would go
    // on answering a pointer to a row whose walk is over.
    struct Fin {
        const TConsultaBD*& fila;
        ~Fin() { fila = nullptr; }
    } fin{fila_};
    TDataModule_BD::instalado().recorrer_ConsultaBD(sql_, valores_, [&](const TConsultaBD& fila) {
        fila_ = &fila;
        porFila();
    });
}

const TConsultaBD& TConsultaReferencia::tabla() const
{
    // The walked row takes precedence, because filas_ may still hold the result of an earlier
    // ejecutar.
    if (fila_)
        return *fila_;
    if (!filas_)
        throw EKorvex("catalogue: no rows");
    return *filas_;
}

// Cells are read in place: no cell is copied to read it.
const QVariant& TConsultaReferencia::celda(int columna) const
{
    return tabla().celda(columna);
}

bool TConsultaReferencia::nulo(int columna) const
{
    return celda(columna).isNull();
}

int32_t TConsultaReferencia::entero(int columna) const
{
    const QVariant& v = celda(columna);
    // SQLite's integers come as 64-bit numbers: read without a conversion (a null one holds 0).
    if (v.typeId() == QMetaType::LongLong)
        return int32_t(*static_cast<const qlonglong*>(v.constData()));
    if (v.isNull())
        return 0;
    // Text must convert as a whole: "12" gives 12, while "12a" throws.
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok)
        throw EKorvex(QStringLiteral("catalogue: column %1 is not a whole number").arg(columna));
    return int32_t(n);
}

bool TConsultaReferencia::booleano(int columna) const
{
    return entero(columna) != 0;
}

QString TConsultaReferencia::texto(int columna) const
{
    // Read in place: the cell is not copied, a text cell's string is shared.
    const TConsultaBD& t = tabla();
    return t.esNulo(columna) ? QString() : t.asString(columna);
}

QString TConsultaReferencia::descifrado(int columna, bool filtro) const
{
    const QVariant& v = celda(columna);
    const auto& desencriptar = entorno().desencriptar;
    // A text cell is handed on in place (a null one holds a null text); other cells are read as text first.
    if (v.typeId() == QMetaType::QString) {
        const QString& t = *static_cast<const QString*>(v.constData());
        // Empty and NULL cells return before the cipher is looked at, so they can be read with
        // none configured; a null text stays distinct from an empty one.
        if (t.isEmpty())
            return v.isNull() ? QString() : t;
        if (!desencriptar)
            throw EKorvex("catalogue: no database cipher configured");
        return desencriptar(t, filtro);
    }
    if (v.isNull())
        return QString();
    const QString t = tabla().asString(columna);
    if (t.isEmpty())
        return t;
    if (!desencriptar)
        throw EKorvex("catalogue: no database cipher configured");
    return desencriptar(t, filtro);
}

QString TConsultaReferencia::cifrado(int columna) const
{
    const QVariant& v = celda(columna);
    if (v.typeId() == QMetaType::QString)
        return v.isNull() ? QString() : *static_cast<const QString*>(v.constData());
    if (v.isNull())
        return QString();
    return tabla().asString(columna);
}

void TConsultaReferencia::descifrarVarios(std::vector<QString>& textos, bool filtro)
{
    // Only non-empty texts go into the batch, and donde remembers where each came from. For {"a",
    // "", "b"} the batch is {"a", "b"} with donde {0, 2}, so the results go back to places 0 and 2
    // and place 1 stays empty.
    std::vector<QString> cifrados;
    std::vector<size_t> donde;
    cifrados.reserve(textos.size());
    donde.reserve(textos.size());
    for (size_t i = 0; i < textos.size(); ++i)
        if (!textos[i].isEmpty()) {
            cifrados.push_back(std::move(textos[i]));
            donde.push_back(i);
        }
    if (cifrados.empty())
        return;
    entorno().desencriptarVarios(cifrados.data(), cifrados.size(), filtro);
    for (size_t k = 0; k < donde.size(); ++k)
        textos[donde[k]] = std::move(cifrados[k]);
}

QString TConsultaReferencia::marcadores(qsizetype n)
{
    QString s;
    s.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) {
        // The comma precedes every mark but the first, so 3 gives "?,?,?" and 0 gives an empty
        // text.
        if (i)
            s += QLatin1Char(',');
        s += QLatin1Char('?');
    }
    return s;
}

} // namespace korvex
