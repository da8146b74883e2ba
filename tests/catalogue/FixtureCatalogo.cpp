#include "FixtureCatalogo.h"

#include "catalogue/EntornoCatalogo.h"
#include "foundation/EKorvex.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace korvex::test {

namespace {

QString leer(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw EKorvex(QStringLiteral("cannot read %1").arg(ruta));
    return QString::fromUtf8(f.readAll());
}

void ejecutar(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw EKorvex(QStringLiteral("fixture statement failed: %1\n%2").arg(q.lastError().text(), sql));
}

} // namespace

QString FixtureCatalogo::encriptar(const QString& plano) {
    QByteArray b = plano.toUtf8();
    for (char& c : b)
        c = char(c ^ 0x5A);
    return QStringLiteral("Qz") + QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString FixtureCatalogo::desencriptar(const QString& cifrado, bool filtro) {
    if (!cifrado.startsWith(QStringLiteral("Qz")))
        return cifrado;
    QByteArray b = QByteArray::fromBase64(cifrado.mid(2).toLatin1(), QByteArray::Base64UrlEncoding);
    for (char& c : b)
        c = char(c ^ 0x5A);
    QString t = QString::fromUtf8(b);
    if (filtro)
        t.replace(QLatin1Char('~'), QLatin1Char('*'));
    return t;
}

QStringList FixtureCatalogo::sentencias(const QString& sql) {
    QStringList resultado;
    QString actual;
    bool enComillas = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!enComillas && c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n'))
                ++i;
            actual += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\''))
            enComillas = !enComillas;
        if (!enComillas && c == QLatin1Char(';')) {
            if (!actual.trimmed().isEmpty())
                resultado << actual.trimmed();
            actual.clear();
            continue;
        }
        actual += c;
    }
    if (!actual.trimmed().isEmpty())
        resultado << actual.trimmed();
    return resultado;
}

QMap<QString, QStringList> FixtureCatalogo::columnasCifradas(const QString& esquema) {
    QMap<QString, QStringList> mapa;
    static const QRegularExpression tabla(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression columna(QStringLiteral("^\\s*(\\w+)\\s+\\w+.*--\\s*enc\\b"));
    QString actual;
    for (const QString& linea : esquema.split(QLatin1Char('\n'))) {
        const auto mt = tabla.match(linea);
        if (mt.hasMatch()) {
            actual = mt.captured(1);
            continue;
        }
        const auto mc = columna.match(linea);
        if (mc.hasMatch() && !actual.isEmpty())
            mapa[actual] << mc.captured(1);
    }
    return mapa;
}

void FixtureCatalogo::construir(QSqlDatabase& db, const QString& esquema, const QStringList& datos,
                                QString (*cifrar)(const QString&)) {
    ejecutar(db, QStringLiteral("PRAGMA synchronous = OFF"));
    ejecutar(db, QStringLiteral("PRAGMA journal_mode = MEMORY"));
    db.transaction();
    for (const QString& s : sentencias(esquema))
        ejecutar(db, s);
    db.transaction();
    for (const QString& texto : datos)
        for (const QString& s : sentencias(texto))
            ejecutar(db, s);
    const auto mapa = columnasCifradas(esquema);
    for (auto it = mapa.begin(); it != mapa.end(); ++it) {
        for (const QString& col : it.value()) {
            QSqlQuery sel(db);
            if (!sel.exec(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL").arg(col, it.key())))
                throw EKorvex(sel.lastError().text());
            QList<QPair<qlonglong, QString>> filas;
            while (sel.next())
                filas.append({sel.value(0).toLongLong(), sel.value(1).toString()});
            QSqlQuery upd(db);
            upd.prepare(QStringLiteral("UPDATE %2 SET %1 = ? WHERE rowid = ?").arg(col, it.key()));
            for (const auto& [rowid, valor] : filas) {
                upd.bindValue(0, cifrar(valor));
                upd.bindValue(1, rowid);
                if (!upd.exec())
                    throw EKorvex(upd.lastError().text());
            }
        }
    }
    db.commit();
}

FixtureCatalogo::FixtureCatalogo(const QString& extra) {
    ruta_ = carpeta_.file(QStringLiteral("x1Korvex1"));
    conexion_ = QStringLiteral("fixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion_);
        db.setDatabaseName(ruta_);
        if (!db.open())
            throw EKorvex(db.lastError().text());
        QStringList datos{leer(sourceDir() + QStringLiteral("/tests/catalogue/fixture_catalogo.sql"))};
        if (!extra.isEmpty())
            datos << extra;
        construir(db, leer(sourceDir() + QStringLiteral("/data/schema/reference.sql")), datos, &encriptar);
    }
    auto& e = TEntornoCatalogo::instancia();
    const QString nombre = conexion_;
    e.baseReferencia = [nombre] { return QSqlDatabase::database(nombre, false); };
    e.encriptar = &encriptar;
    e.desencriptar = &desencriptar;
    e.idioma = [this] { return idioma_; };
}

FixtureCatalogo::~FixtureCatalogo() {
    TEntornoCatalogo::instancia() = TEntornoCatalogo{};
    {
        QSqlDatabase db = QSqlDatabase::database(conexion_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(conexion_);
}

QSqlDatabase FixtureCatalogo::db() const { return QSqlDatabase::database(conexion_, false); }

} // namespace korvex::test
