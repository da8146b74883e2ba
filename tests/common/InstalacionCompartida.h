// An installation built by korvex-mkinstall from the same options is the same for every process of one
// build of a test program, but for its keys and the folder its user databases name; CTest starts a
// process for every test, and building the installation (reference databases, encryption, pictures) took
// most of a short test's time. The first process builds it into the build tree's "test-installs" folder;
// every process, the first included, gets its own copy of that, whose user databases are written anew.
#pragma once

#include "common/TestSupport.h"
#include "tools/korvex-mkinstall/ConstructorInstalacion.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <unistd.h>

namespace korvex::test {

// Copies a folder's contents into `destino` (made if missing); throws on the first file that fails.
inline void copiarCarpetaComprobada(const QString& origen, const QString& destino)
{
    if (!QDir().mkpath(destino))
        throw std::runtime_error(("cannot create " + destino).toStdString());
    const QDir base(origen);
    QDirIterator it(origen, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString a = destino + "/" + base.relativeFilePath(f);
        const bool hecho = it.fileInfo().isDir() ? QDir().mkpath(a) : QFile::copy(f, a);
        if (!hecho)
            throw std::runtime_error(("cannot copy " + f + " to " + a).toStdString());
    }
}

namespace detalle {

inline void anadirFichero(QCryptographicHash& h, const QFileInfo& f)
{
    h.addData(f.absoluteFilePath().toUtf8());
    h.addData(QByteArray::number(f.exists() ? f.size() : -1));
    h.addData(QByteArray::number(f.exists() ? f.lastModified().toMSecsSinceEpoch() : 0));
    h.addData(QByteArrayView("\n"));
}

inline void escribirInforme(const QString& ruta, const mkinstall::TInformeInstalacion& i)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(("cannot write " + ruta).toStdString());
    QDataStream s(&f);
    s << qint32(i.filasReferencia.size());
    for (auto it = i.filasReferencia.cbegin(); it != i.filasReferencia.cend(); ++it) {
        s << it.key() << qint32(it.value().size());
        for (auto t = it.value().cbegin(); t != it.value().cend(); ++t)
            s << t.key() << qint64(t.value());
    }
    s << i.bdUsuario << i.ficheros;
    if (s.status() != QDataStream::Ok || !f.flush())
        throw std::runtime_error(("cannot write " + ruta).toStdString());
}

inline mkinstall::TInformeInstalacion leerInforme(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + ruta).toStdString());
    QDataStream s(&f);
    mkinstall::TInformeInstalacion i;
    qint32 n = 0;
    s >> n;
    for (qint32 k = 0; k < n && s.status() == QDataStream::Ok; ++k) {
        QString bd;
        qint32 m = 0;
        s >> bd >> m;
        QMap<QString, int64_t>& tablas = i.filasReferencia[bd];
        for (qint32 j = 0; j < m && s.status() == QDataStream::Ok; ++j) {
            QString tabla;
            qint64 filas = 0;
            s >> tabla >> filas;
            tablas[tabla] = filas;
        }
    }
    s >> i.bdUsuario >> i.ficheros;
    if (s.status() != QDataStream::Ok)
        throw std::runtime_error(("cannot read " + ruta).toStdString());
    return i;
}

} // namespace detalle

// Builds the installation of `o` at `o.destino` as korvex-mkinstall builds it, and returns its report:
// a copy of the one built for the same options by this build of this test program. The options, the data
// folder's files (name, size, time) and the runtime library name the build; a new build of the program
// builds anew, and the builds of its earlier versions are removed.
inline mkinstall::TInformeInstalacion construirInstalacionCompartida(const mkinstall::TOpcionesInstalacion& o)
{
    const QString raiz = QDir::cleanPath(binDir() + "/../test-installs");
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    if (o.destino.isEmpty() || !programa.exists() || !QDir().mkpath(raiz))
        return mkinstall::construirInstalacion(o);

    QCryptographicHash sello(QCryptographicHash::Sha1);
    detalle::anadirFichero(sello, programa);
    const QString marca = QString::fromLatin1(sello.result().toHex().left(8));

    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(marca.toLatin1());
    QStringList datos;
    QDirIterator it(o.carpetaDatos, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        datos << it.next();
    std::sort(datos.begin(), datos.end());
    for (const QString& f : datos)
        detalle::anadirFichero(h, QFileInfo(f));
    detalle::anadirFichero(h, QFileInfo(o.bibliotecaRuntime));
    for (auto c = o.contenidoAdicional.cbegin(); c != o.contenidoAdicional.cend(); ++c) {
        h.addData(QByteArray::number(c.key().size()) + ':' + c.key().toUtf8());
        for (const QString& sql : c.value())
            h.addData(QByteArray::number(sql.size()) + ':' + sql.toUtf8());
        h.addData(QByteArrayView("\n"));
    }
    const QString prefijo = programa.fileName() + "-";
    const QString nombre = prefijo + marca + "-" + QString::fromLatin1(h.result().toHex().left(16));
    const QString hecha = raiz + "/" + nombre;

    if (!QFileInfo::exists(hecha + "/informe")) {
        // Built aside and renamed into place in one step: a process finds it whole or not at all.
        const QString aparte = QStringLiteral("%1/.tmp-%2-%3-%4")
                                   .arg(raiz, nombre)
                                   .arg(qint64(::getpid()))
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        mkinstall::TOpcionesInstalacion a = o;
        a.destino = aparte + "/inst/";
        try {
            detalle::escribirInforme(aparte + "/informe", mkinstall::construirInstalacion(a));
        } catch (...) {
            QDir(aparte).removeRecursively();
            throw;
        }
        if (std::rename(QFile::encodeName(aparte).constData(), QFile::encodeName(hecha).constData()) != 0)
            QDir(aparte).removeRecursively(); // another process put its own in place first
        // Builds of this program's earlier versions, and builds left aside, go after an hour.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-3600);
        for (const QFileInfo& d : QDir(raiz).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString n = d.fileName();
            const bool anterior = n.startsWith(prefijo) && !n.startsWith(prefijo + marca + "-");
            if ((anterior || n.startsWith(".tmp-")) && d.lastModified() < antes)
                QDir(d.absoluteFilePath()).removeRecursively();
        }
    }
    mkinstall::TInformeInstalacion informe = detalle::leerInforme(hecha + "/informe");
    copiarCarpetaComprobada(hecha + "/inst", o.destino);
    // The user databases hold the installation's folder: they are written again in the copy's.
    mkinstall::TInformeInstalacion escritos;
    mkinstall::construirBDUsuario(o, escritos);
    informe.destino = QDir(o.destino).absolutePath() + "/";
    return informe;
}

} // namespace korvex::test
