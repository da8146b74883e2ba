// Reader of the application template "designtemplate": deciphers the file, parses it and fills the
// template object (application properties, languages, the built-in skin or a chosen skin file merged
// with it, pictures, system-type icons, social and expert-mode links); loads the terms of a
// sub-language on request. Also writes an enciphered template from an XML text.
#pragma once

#include "foundation/template/PlantillaXML.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace korvex {

// Deciphers a whole file: its plain bytes, or nothing when the file cannot be read or deciphered.
using TDescifradorArchivo = std::function<std::optional<QByteArray>(const QString& ruta)>;

class TgXML {
public:
    // Largest template or skin file accepted, enciphered or plain.
    static constexpr qint64 kTamanoMaximo = 64 * 1024 * 1024;
    // Deepest element nesting accepted.
    static constexpr int kProfundidadMaxima = 64;

    // `rutaInstalacion`: the installation folder the template file lies in. `descifrador`: the file
    // cipher; without one the cipher front end's file cipher is used.
    explicit TgXML(const QString& rutaInstalacion, TDescifradorArchivo descifrador = {});

    // Loads the template and returns the name of the skin in use: `skin` when a skin file of that name
    // in `sFolder` was loaded, else the built-in skin's name. Any failure throws EKorvex and leaves no
    // template object.
    QString iniciar(const QString& nombreXML, const QString& skin, const QString& sFolder);

    // The template object, null before a successful load.
    TPlantillaXMLPtr getPlantillaXML() const { return plantillaXML_; }

    // Replaces the template object's term list by the terms of every language with this id.
    void cargarTerminos(int32_t idIdioma);

    void setNombreXML(const QString& nombreXML) { nombreXML_ = nombreXML; }
    QString getNombreXML() const { return nombreXML_; }

    // Resource helpers. abrirResXml: 1 done, -2 file missing, -1 failure.
    int32_t abrirResXml(const QString& path);
    // The "value" text of the first "application" child of the resource named "Text<indice>"; empty
    // when there is none.
    QString getTexto(int32_t indiceTexto) const;
    int32_t terminarRes();
    int32_t terminar();
    // Loads a plain XML text (surrounding blanks trimmed); 1 done, -1 failure.
    int32_t abrirXMLOther(const QByteArray& stream);
    const QDomDocument& getXMLOther() const { return documentoOther_; }

    // Parses XML bytes with the limits of the reader: no document type declaration (so no entity can
    // expand), at most kTamanoMaximo bytes and kProfundidadMaxima levels. Throws EKorvex with the reason.
    static QDomDocument analizarXML(const QByteArray& xml, const QString& origen);

    // Enciphers an XML text into the file `destino` (the installation builder and tests write
    // "designtemplate" with it). The text must parse under the reader's limits. Throws EKorvex.
    static void escribirPlantillaCifrada(const QByteArray& xml, const QString& destino);

    // Hexadecimal text of bytes as pictures are stored in templates and skin files.
    static QString hexDeBytes(const QByteArray& bytes);
    // The bytes of a picture's hexadecimal text; throws EKorvex for an odd length or a non-digit.
    static QByteArray bytesDeHex(const QString& texto, const QString& contexto);

private:
    int32_t abrirDocumento(const QString& ruta, QDomDocument& documento, QString& error) const;
    std::optional<QByteArray> descifrar(const QString& ruta) const;

    QString rutaInstalacion_;
    TDescifradorArchivo descifrador_;
    QString nombreXML_;
    QDomDocument documentoFichero_;
    QDomDocument documentoResource_;
    QDomDocument documentoOther_;
    TPlantillaXMLPtr plantillaXML_;
};
using TgXMLPtr = std::shared_ptr<TgXML>;

// The one reader. The start-up creates it after the settings hub and keeps it until the control is
// freed; tests set and clear their own. gXML() raises EKorvex when none is set.
TgXML& gXML();
bool hayGXML();
void establecerGXML(TgXMLPtr instancia);

} // namespace korvex
