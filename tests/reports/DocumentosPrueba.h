// Small documents of the system's XML format for the reader and renderer tests, written as text so
// that each test shows the markup it reads.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

namespace korvex::test {

// The generic attributes of a component of kind `tipo`, all thirteen, with values to override.
inline QString atributosComunes(int tipo, const QMap<QString, QString>& cambios = {})
{
    const QStringList orden = {"tipo", "indice", "nivel", "alineacionTexto", "tamTexto", "negrita", "subrayado",
                               "cursiva", "altoImagen", "anchoImagen", "alineacionImagen", "espaciadoImagen",
                               "tamEspacio"};
    QMap<QString, QString> valores = {{"tipo", QString::number(tipo)}, {"indice", "false"}, {"nivel", "1"},
                                      {"alineacionTexto", "0"}, {"tamTexto", "10"}, {"negrita", "false"},
                                      {"subrayado", "false"}, {"cursiva", "false"}, {"altoImagen", "0"},
                                      {"anchoImagen", "0"}, {"alineacionImagen", "0"}, {"espaciadoImagen", "0"},
                                      {"tamEspacio", "0"}};
    QString s;
    for (const QString& n : orden) {
        const QString v = cambios.contains(n) ? cambios.value(n) : valores.value(n);
        if (v != QLatin1String("<none>"))
            s += QStringLiteral(" %1=\"%2\"").arg(n, v);
    }
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        if (!orden.contains(it.key()))
            s += QStringLiteral(" %1=\"%2\"").arg(it.key(), it.value());
    return s;
}

// "idioma" children: pairs of (id, text).
inline QString idiomas(const QList<QPair<int, QString>>& textos)
{
    QString s;
    for (const auto& [id, t] : textos)
        s += QStringLiteral("<idioma id=\"%1\">%2</idioma>").arg(id).arg(t);
    return s;
}

inline QString componenteTexto(const QList<QPair<int, QString>>& textos, const QMap<QString, QString>& cambios = {})
{
    return QStringLiteral("<componente%1><texto>%2</texto></componente>").arg(atributosComunes(1, cambios), idiomas(textos));
}

inline QString componenteEspacio(int tamEspacio)
{
    return QStringLiteral("<componente%1><espaciado/></componente>")
        .arg(atributosComunes(3, {{"tamEspacio", QString::number(tamEspacio)}}));
}

inline QString componenteImagen(const QByteArray& base64, int alineacion, int ancho = 0, int alto = 0)
{
    return QStringLiteral("<componente%1><imagen>%2</imagen></componente>")
        .arg(atributosComunes(2, {{"alineacionImagen", QString::number(alineacion)},
                                  {"anchoImagen", QString::number(ancho)},
                                  {"altoImagen", QString::number(alto)}}),
             QString::fromLatin1(base64));
}

inline QString pagina(int orden, const QString& componentes)
{
    return QStringLiteral("<pagina orden=\"%1\">%2</pagina>").arg(orden).arg(componentes);
}

// A whole document: the language list, the pages and what follows "documento".
inline QByteArray documento(const QList<int>& ids, const QString& paginas, const QString& despues = {})
{
    QString lista;
    for (int id : ids)
        lista += QStringLiteral("<idioma id=\"%1\"/>").arg(id);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CT><idiomas>%1</idiomas><documento>%2</documento>%3</CT>")
        .arg(lista, paginas, despues)
        .toUtf8();
}

// A picture file of one colour in the given format ("PNG", "JPG", "BMP").
inline QByteArray ficheroImagen(int ancho, int alto, QRgb color, const char* formato = "PNG")
{
    QImage imagen(ancho, alto, QImage::Format_RGB32);
    imagen.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, formato);
    return bytes;
}

inline QByteArray base64Imagen(int ancho, int alto, QRgb color, const char* formato = "PNG")
{
    return ficheroImagen(ancho, alto, color, formato).toBase64();
}

} // namespace korvex::test
