/*
 * Writes help and information texts through the shared editor steps, and assembles documents in
 * memory. For an assembled document, iniciarDocRTF empties it, the insertar methods add runs or
 * pictures to its last paragraph and then open a new one, and escribirDocRTF draws the result. The
 * last paragraph is thus the place where the next piece goes, and the list of paragraphs must not
 * be empty when a piece arrives. No editor is needed until the document is drawn.
 */
#include "controls/richtext/Unit_RxFormatoTexto.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"

namespace korvex {

namespace {

// Looks the colour up at each call, so a template loaded after the writer was built still takes
// effect. A missing configuration and an EKorvex from the lookup both give no colour.
std::optional<TColor> azulOscuroDePlantilla()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    if (!hub)
        return std::nullopt;
    try {
        return hub->obtenerInforAplicacion().colorAzulOscuro;
    } catch (const EKorvex&) {
        return std::nullopt; // no template loaded
    }
}

} // namespace

// An empty function is replaced by the template lookup, so escribirTexto can call colorAzulOscuro_
// without a check.
TRxFormatoTexto::TRxFormatoTexto(TColorAzulOscuro colorAzulOscuro)
    : colorAzulOscuro_(colorAzulOscuro ? std::move(colorAzulOscuro) : TColorAzulOscuro(azulOscuroDePlantilla))
{
    iniciarDocRTF();
}

void TRxFormatoTexto::escribirTexto(const QString& texto, const QString& fuente, bool negrita, bool subrayado,
                                    int32_t alineacion, int32_t tamLetra, int32_t colorLetra,
                                    int32_t formaEscribir)
{
    // Mode first, format steps next, then the text and last the alignment: the steps read the
    // mode, and an appended line must exist before it can be aligned.
    e_.formaEscribir = formaEscribir;
    e_.negrita(negrita);
    e_.subrayado(subrayado);
    e_.tamano(tamLetra);
    e_.fuente(fuente);
    switch (colorLetra) {
    case 1:
        if (const auto c = colorAzulOscuro_())
            e_.color(*c);
        break;
    case 2:
        e_.color(0x000000);
        break;
    case 3:
        e_.color(0x0000FF);
        break;
    case 4:
        e_.color(0xFFFFFF);
        break;
    default:
        break;
    }
    e_.texto(texto);
    e_.alineacion(alineacion);
}

void TRxFormatoTexto::escribirTextoRTFColor(const QString& texto, const QString& fuente, int32_t tamLetra,
                                            TColor colorLetra)
{
    e_.tamano(tamLetra);
    e_.fuente(fuente);
    e_.colorSeleccion(colorLetra);
    e_.documento(TLectorRTF::leerMarcadores(texto, e_.formatoCursor()));
}

void TRxFormatoTexto::iniciarDocRTF()
{
    // The one empty paragraph gives the insertar methods a valid back() to write to. The
    // remembered size goes too, so a new document does not start with the last size of the old
    // one.
    documentoRTF = TDocumentoRTF{};
    documentoRTF.parrafos.emplace_back();
    mediosPuntos_.reset();
}

// A run: bold text carries one blank after it (inside the bold and underline); the size is given in half
// points ("" is the default 24; a text that is not a positive number keeps the size of the run before).
// The run ends its paragraph; line breaks inside it end paragraphs too.
void TRxFormatoTexto::insertarTextoDocRTF(const QString& texto, bool negrita, bool subrayado, const QString& tamano)
{
    // Each kind of line end becomes one CR, so the split below yields one piece per line.
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.replace(u'\n', u'\r');
    if (negrita)
        t += u' ';
    bool ok = false;
    const int32_t m = tamano.toInt(&ok);
    // The empty text is tested first because toInt fails on it as well, and it means 24 (12
    // points), not "keep". So "40" gives 20 points, while "abc", "0" or "4000" keep the earlier
    // size, or none at all if no run has set one.
    if (tamano.isEmpty())
        mediosPuntos_ = 24;
    else if (ok && m > 0 && m <= 3276)
        mediosPuntos_ = m;
    TFormatoRTF f;
    f.negrita = negrita;
    f.subrayado = subrayado;
    f.mediosPuntos = mediosPuntos_;
    const QStringList partes = t.split(u'\r');
    // Pieces after the first open their own paragraph, and an empty piece adds no run. On a new
    // document "a\n\nb" gives "a", an empty paragraph and "b", and the line after the loop adds
    // the open paragraph for the next piece.
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0)
            documentoRTF.parrafos.emplace_back();
        if (!partes[i].isEmpty())
            documentoRTF.parrafos.back().tramos.push_back(TTramoRTF{partes[i], f, QImage()});
    }
    documentoRTF.parrafos.emplace_back();
}

void TRxFormatoTexto::insertarImagenDocRTF(const QImage& bitmap)
{
    // A null picture adds no run but still ends the paragraph. copy() takes the pixels themselves,
    // so the document does not depend on the caller's buffer.
    if (!bitmap.isNull()) {
        TTramoRTF t;
        t.imagen = bitmap.copy();
        documentoRTF.parrafos.back().tramos.push_back(std::move(t));
    }
    documentoRTF.parrafos.emplace_back();
}

void TRxFormatoTexto::escribirDocRTF()
{
    // Drawing replaces the control's text and leaves the assembled document as it is, so pieces
    // can be added and the whole drawn again without repeating anything.
    e_.documento(documentoRTF);
}

} // namespace korvex
