/*
 * Answers the classic road's questions to the reference database: a lookup writes a statement with
 * ? marks, hands it with its values to leer, and turns the rows into values or objects by column
 * number. The SELECT list and the numbers passed to asInteger, asFloat and descifrar therefore
 * have to change together. Texts used as search keys go through cifrar first, because they are
 * compared with enciphered columns. The hooks of TEntornoCatalogo must be set beforehand; the
 * helpers raise EKorvex when the one they need is missing.
 */
#include "communication/lookups/ConsultasMedidasCOM.h"

#include "catalogue/selection/EntornoCatalogo.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Etiqueta.h"
#include "foundation/types/Opcion.h"
#include "screens/overview/RangoReferencia.h"
#include "techinfo/data/TipoErrorSistema.h"

namespace korvex {

namespace {

TEntornoCatalogo& entorno()
{
    return TEntornoCatalogo::instancia();
}

// The result is never null: a missing hook or a null result raises here, so the lookups can call
// eof() at once.
TConsultaBDPtr leer(const QString& sql, const TParametrosBD& valores)
{
    if (!entorno().consultaReferencia)
        throw EKorvex("communication: no reference database configured");
    TConsultaBDPtr filas = entorno().consultaReferencia(sql, valores);
    if (!filas)
        throw EKorvex("communication: the reference database gave no result");
    return filas;
}

// The result is compared with "=" in the statements, so a row is found only if the cipher gives
// the same output for the same plain text each time.
QString cifrar(const QString& plano)
{
    if (!entorno().encriptar)
        throw EKorvex("communication: no database cipher configured");
    return entorno().encriptar(plano);
}

// An empty field returns before the cipher is looked at, so a row with blank texts can be read
// even with no cipher configured.
QString descifrar(const TConsultaBD& filas, int32_t campo)
{
    const QString t = filas.asString(campo);
    if (t.isEmpty())
        return t;
    if (!entorno().desencriptar)
        throw EKorvex("communication: no database cipher configured");
    return entorno().desencriptar(t, false);
}

// Asked again at each read rather than kept, so a change of language takes effect with the next
// lookup.
int32_t idioma()
{
    if (!entorno().idioma)
        throw EKorvex("communication: no current language configured");
    return entorno().idioma();
}

// The four numbers are column positions in the row, not values; they differ per statement. The
// live value passes 13, 7, 14, 15 and the additional information 1, 2, 3, 4, for the same four
// TDB150 columns.
TUnidadPtr unidad(const TConsultaBD& f, int32_t id, int32_t nombre, int32_t grupo, int32_t graficable)
{
    auto u = std::make_shared<TUnidad>(f.asInteger(id), descifrar(f, nombre));
    u->setIdGrupoUnidad(f.asInteger(grupo));
    u->setGraficable(f.asInteger(graficable));
    return u;
}

// Both message statements give the text in column 0 and the treatment in column 1; column 2 is the
// key that was not searched by, here the identifier and in the next one the id. The key is bound
// first, the language second.
const QString kMensajePorId = QStringLiteral(
    "SELECT TDB59.FLD02, TDB22.FLD03, TDB22.FLD02 FROM TDB59, TDB22 "
    "WHERE TDB22.FLD01 = ? AND TDB22.FLD01 = TDB59.FLD03 AND TDB59.FLD04 = ?");
const QString kMensajePorIdentificador = QStringLiteral(
    "SELECT TDB59.FLD02, TDB22.FLD03, TDB22.FLD01 FROM TDB59, TDB22 "
    "WHERE TDB22.FLD02 = ? AND TDB22.FLD01 = TDB59.FLD03 AND TDB59.FLD04 = ?");

} // namespace

TMedidaDinamicaPtr TConsultasMedidasCOM::obtenerMedidaDinamica(int32_t idTexto, int32_t idSistemaAccion,
                                                               int32_t idVarianteCont, int32_t idVarianteFW) const
{
    // The LEFT JOINs keep the measurement when it has no matching TDB150 or TDB153 row; an inner
    // join there would make it vanish from the result.
    QString sql = QStringLiteral(
        "SELECT TDB59.FLD02, TDB141.FLD05, TDB141.FLD04, TDB141.FLD08, TDB141.FLD09, TDB141.FLD11, "
        "TDB141.FLD12, TDB150.FLD02, TDB153.FLD02, TDB141.FLD01, TDB141.FLD14, TDB141.FLD15, TDB141.FLD16, "
        "TDB150.FLD01, TDB150.FLD05, TDB150.FLD04 "
        "FROM TDB59 INNER JOIN TDB141 ON TDB59.FLD03 = TDB141.FLD03 "
        "LEFT JOIN TDB150 ON TDB141.FLD07 = TDB150.FLD01 "
        "LEFT JOIN TDB153 ON TDB141.FLD10 = TDB153.FLD01 ");
    TParametrosBD valores;
    const bool cont = idVarianteCont != -1;
    const bool fw = idVarianteFW != -1;
    // Values are bound by position, so each variant id has to be appended in the same step as its
    // join, ahead of those of the WHERE clause. With variants 7 and 9, text 120, language 1 and
    // action 5 the list is 7, 9, 120, 1, 5.
    if (cont) {
        sql += QStringLiteral("INNER JOIN TDB163 ON TDB163.FLD03 = TDB141.FLD01 AND TDB163.FLD02 = ? ");
        valores << idVarianteCont;
    }
    if (fw) {
        // TDB163 joined a second time needs its own alias. With both variants given, the
        // measurement must be linked to both of them to be found.
        sql += cont ? QStringLiteral("INNER JOIN TDB163 AS TDB163_1 ON TDB163_1.FLD03 = TDB141.FLD01 "
                                     "AND TDB163_1.FLD02 = ? ")
                    : QStringLiteral("INNER JOIN TDB163 ON TDB163.FLD03 = TDB141.FLD01 AND TDB163.FLD02 = ? ");
        valores << idVarianteFW;
    }
    sql += QStringLiteral("WHERE TDB59.FLD03 = ? AND TDB59.FLD04 = ? AND TDB141.FLD02 = ?");
    valores << idTexto << idioma() << idSistemaAccion;
    const TConsultaBDPtr f = leer(sql, valores);
    if (f->eof())
        return nullptr;

    auto medida = std::make_shared<TMedidaDinamica>(std::make_shared<TEtiqueta>(idTexto, descifrar(*f, 0)), 0);
    medida->setId(f->asInteger(9));
    medida->setOrdenVisualizacion(f->asInteger(1));
    medida->setIdAyuda(f->asInteger(2));
    medida->setRangoEspInicial(f->asFloat(3));
    medida->setRangoEspFinal(f->asFloat(4));
    medida->setEsEstado(f->asBoolean(5));
    medida->setIdRepresentacion(f->asInteger(6));
    medida->setUnidad(unidad(*f, 13, 7, 14, 15));
    medida->setResolucion(f->asFloat(8));
    medida->setRangoVisInicial(f->asFloat(10));
    medida->setRangoVisFinal(f->asFloat(11));
    medida->setSaltoVisualizacion(f->asFloat(12));

    // Only representations 1 and 2 get reference ranges. This read and the one for the states
    // search by the id taken from column 9, so setId has to come before them.
    if (medida->getIdRepresentacion() == 1 || medida->getIdRepresentacion() == 2) {
        const TConsultaBDPtr r =
            leer(QStringLiteral("SELECT TDB173.FLD03, TDB173.FLD04, TDB173.FLD05 FROM TDB173 "
                                "WHERE TDB173.FLD02 = ? ORDER BY TDB173.FLD01"),
                 {medida->getId()});
        auto rangos = std::make_shared<TLista>();
        for (; !r->eof(); r->next()) {
            auto rango = std::make_shared<TRangoReferencia>();
            rango->setInicio(r->asFloat(0));
            rango->setFin(r->asFloat(1));
            rango->setColor(r->asInteger(2));
            rangos->setElemento(rango);
        }
        medida->setRangosReferencia(rangos);
    }
    if (medida->getEsEstado()) {
        const TConsultaBDPtr e =
            leer(QStringLiteral("SELECT TDB154.FLD02 FROM TDB156 INNER JOIN TDB154 ON TDB156.FLD04 = TDB154.FLD03 "
                                "WHERE TDB156.FLD02 = ? AND TDB154.FLD04 = ? ORDER BY TDB156.FLD01"),
                 {medida->getId(), idioma()});
        auto estados = std::make_shared<TLista>();
        // Every state gets option id 0; what tells one from another is its text and its place in
        // the list, which follows TDB156.FLD01.
        for (; !e->eof(); e->next())
            estados->setElemento(std::make_shared<TOpcion>(0, descifrar(*e, 0)));
        medida->setEstados(estados);
    }
    return medida;
}

// A stored text that is empty gives the same result as a missing row, so a caller cannot tell the
// two apart.
QString TConsultasMedidasCOM::obtenerTexto(int32_t idTexto) const
{
    const TConsultaBDPtr f =
        leer(QStringLiteral("SELECT FLD02 FROM TDB59 WHERE FLD03 = ? AND FLD04 = ?"), {idTexto, idioma()});
    return f->eof() ? QString() : descifrar(*f, 0);
}

// No language is bound, so a message is found here even when it has no text in the current one,
// unlike in the two lookups that follow.
int32_t TConsultasMedidasCOM::obtenerIdMensaje(const QString& identificador) const
{
    const TConsultaBDPtr f =
        leer(QStringLiteral("SELECT TDB22.FLD01 FROM TDB22 WHERE TDB22.FLD02 = ?"), {cifrar(identificador)});
    return f->eof() ? 0 : f->asInteger(0);
}

// The join with TDB59 needs a text in the current language: an id that exists but lacks one also
// gives an empty result.
std::optional<TMensajeCOM> TConsultasMedidasCOM::obtenerMensaje(int32_t idMensaje) const
{
    const TConsultaBDPtr f = leer(kMensajePorId, {idMensaje, idioma()});
    if (f->eof())
        return std::nullopt;
    TMensajeCOM m;
    m.texto = descifrar(*f, 0);
    m.tratamiento = f->asInteger(1);
    // The identifier is trimmed before it is deciphered.
    const QString cifrado = f->asString(2).trimmed();
    // descifrar does not trim, hence the separate path. Without a cipher the identifier stays as
    // stored, which is reached only with an empty message text, since descifrar would have raised
    // above.
    m.identificador = cifrado.isEmpty() || !entorno().desencriptar ? cifrado : entorno().desencriptar(cifrado, false);
    m.id = idMensaje;
    return m;
}

std::optional<TMensajeCOM> TConsultasMedidasCOM::obtenerMensajePorIdentificador(const QString& identificador) const
{
    const TConsultaBDPtr f = leer(kMensajePorIdentificador, {cifrar(identificador), idioma()});
    if (f->eof())
        return std::nullopt;
    TMensajeCOM m;
    m.texto = descifrar(*f, 0);
    m.tratamiento = f->asInteger(1);
    m.id = f->asInteger(2);
    return m;
}

// The code is trimmed before it is enciphered: a stray blank would give another cipher text and
// the comparison would miss the row.
TInfoAdicionalPtr TConsultasMedidasCOM::obtenerInfoAdicional(const QString& codigo, int32_t idSistema) const
{
    const TConsultaBDPtr f = leer(
        QStringLiteral("SELECT TDB154.FLD02, TDB150.FLD01, TDB150.FLD02, TDB150.FLD05, TDB150.FLD04 "
                       "FROM (TDB154 INNER JOIN (TDB171 LEFT JOIN TDB150 ON TDB171.FLD06 = TDB150.FLD01) "
                       "ON TDB154.FLD03 = TDB171.FLD03) INNER JOIN TDB195 ON TDB171.FLD01 = TDB195.FLD03 "
                       "WHERE TDB195.FLD02 = ? AND TDB171.FLD02 = ? AND TDB154.FLD04 = ?"),
        {idSistema, cifrar(codigo.trimmed()), idioma()});
    if (f->eof())
        return nullptr;
    auto info = std::make_shared<TInfoAdicional>(-1, descifrar(*f, 0));
    // Column 1 comes from a LEFT JOIN and is null when the code has no unit; the test keeps an
    // empty unit object from being attached.
    if (!f->esNulo(1))
        info->setUnidad(unidad(*f, 1, 2, 3, 4));
    return info;
}

// The names are read from TDB118 itself, so the result does not depend on the current language.
TListaPtr TConsultasMedidasCOM::obtenerTiposErrorSistema() const
{
    const TConsultaBDPtr f = leer(
        QStringLiteral("SELECT TDB118.FLD01, TDB118.FLD02, TDB118.FLD03 FROM TDB118 ORDER BY TDB118.FLD01"), {});
    auto lista = std::make_shared<TLista>();
    for (; !f->eof(); f->next()) {
        auto tipo = std::make_shared<TTipoErrorSistema>(f->asInteger(0), descifrar(*f, 1));
        tipo->setSeleccionableDM(f->asBoolean(2));
        lista->setElemento(tipo);
    }
    return lista;
}

bool TConsultasMedidasCOM::sinFicherosTipo2y3(int32_t idSistema) const
{
    try {
        const TConsultaBDPtr f =
            leer(QStringLiteral("SELECT TDB169.FLD01 FROM TDB169 WHERE TDB169.FLD01 = ? "
                                "AND ((TDB169.FLD02 = 2) OR (TDB169.FLD02 = 3))"),
                 {idSistema});
        return f->eof();
    } catch (const std::exception&) {
        // A caller cannot tell this answer from that of a system that really has no such file.
        return true;
    }
}

// Counts the system's files in two groups and compares them. Kinds 4 and 5 give 2 and 0, hence 1;
// kinds 4 and 2 give 1 and 1, hence 2; kind 2 alone gives 0 and 1, hence 0.
int32_t TConsultasMedidasCOM::tipoFicheroFirmware(int32_t idSistema) const
{
    try {
        const TConsultaBDPtr f =
            leer(QStringLiteral("SELECT TDB169.FLD02 FROM TDB169 WHERE TDB169.FLD01 = ?"), {idSistema});
        int32_t firmware = 0;
        int32_t otros = 0;
        for (; !f->eof(); f->next()) {
            const int32_t tipo = f->asInteger(0);
            (tipo == 4 || tipo == 5 ? firmware : otros) += 1;
        }
        if (firmware == 0)
            return 0;
        return otros == 0 ? 1 : 2;
    } catch (const std::exception&) {
        return 0;
    }
}

// Name and key are enciphered exactly as passed, with no trimming, so they must match the stored
// plain texts character for character.
QString TConsultasMedidasCOM::obtenerValorJuegoDatos(int32_t idSistema, const QString& nombre,
                                                     const QString& clave) const
{
    const TConsultaBDPtr f = leer(
        QStringLiteral("SELECT TDB177.FLD04 FROM (TDB176 INNER JOIN TDB175 ON TDB176.FLD01 = TDB175.FLD03) "
                       "INNER JOIN TDB177 ON TDB176.FLD01 = TDB177.FLD02 "
                       "WHERE TDB175.FLD02 = ? AND TDB176.FLD03 = ? AND TDB177.FLD03 = ?"),
        {idSistema, cifrar(nombre), cifrar(clave)});
    return f->eof() ? QString() : descifrar(*f, 0);
}

// Built on the first call, which the language makes safe across threads, and valid until the
// program ends.
const TConsultasMedidasCOM& consultasMedidasCOM()
{
    static const TConsultasMedidasCOM g;
    return g;
}

} // namespace korvex
