// The graph report: the printable summary of a live-data session with graphs, written through the
// control's document writer as a kind-2 document (the coloured title band on every page).
#include "reports/widgets/builder/GestionInforme.h"
#include "reports/widgets/builder/CabeceraTaller.h"

#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Clock.h"
#include "foundation/utils/Unit_Utils.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/writer/gfXML.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>

#include <array>

namespace korvex::informes {

// Builds the document in one pass: title band, body lines by type, fixed footer, additional
// information, and then the bytes from guardarXML(). The footer of the report model is not read,
// so a report without one is accepted.
QByteArray TGestionInforme::obtenerInformeGraficaKorvex(const TInforme& value) const
{
    TgfXML* escritor = gfXML();
    if (!escritor)
        throw EKorvex("No document writer for the graph report");
    // The list of lines is required here, unlike in the diagnosis report, because it is bound to a
    // reference below.
    if (!value.getCabecera() || !value.getCuerpo() || !value.getCuerpo()->getLineas())
        throw EKorvex("A graph report needs a header and a body");

    // The title band: the product picture, its size, the product title with the date and time.
    QString imagen;
    int32_t ancho = 0;
    int32_t alto = 0;
    TConfiguracion* hub = TConfiguracion::instancia();
    // Without a configuration or a picture the image is null. The band is then written with an
    // empty picture and a size of 0 by 0, and the report still goes out.
    const QImage informe = hub ? hub->obtenerBitmap(QStringLiteral("Informe")) : QImage();
    if (!informe.isNull()) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // A picture that exists but cannot be encoded is an error, unlike a missing one.
        if (!informe.save(&buffer, "BMP"))
            throw EKorvex(QStringLiteral("The title picture cannot be saved as BMP"));
        // The band's values travel as strings, so the BMP bytes are turned into Base64 text. Width
        // and height are passed beside it.
        imagen = TUtils::streamABase64(buffer.data());
        ancho = informe.width();
        alto = informe.height();
    }
    // This is the moment the document is made, not the session's time, which goes into the
    // additional information below. One reading serves both date and time, so they cannot fall on
    // different sides of midnight.
    const QDateTime ahora = Clock::current()->now();
    const QStringList textoCabecera1{QString(), QStringLiteral("Korvex 2.0")};
    // The order is fixed: picture, width, height, title. At five past two the title is "Korvex
    // 2.0", four spaces, the short date, two spaces and "14:05:00".
    const QStringList valoresCabecera{imagen, QString::number(ancho), QString::number(alto),
                                      QStringLiteral("Korvex 2.0    ") + fechaCorta(ahora.date()) +
                                          QStringLiteral("  ") + ahora.toString(QStringLiteral("HH:mm:ss"))};
    escritor->obtenerDatosCabeceraKorvex(textoCabecera1, valoresCabecera, kColorTituloGrafica,
                                         kColorRellenoGrafica);
    escritor->crearFicheroXML(2);

    // The lines by type; a line the writer refuses is left out and the rest is still written.
    const TLista& lineas = *value.getCuerpo()->getLineas();
    for (int32_t i = 0; i < lineas.numElementos(); ++i) {
        const TLineaInformePtr l = lineas.getElemento<TLineaInforme>(i);
        // As in the diagnosis report, a line without values becomes an empty list, so value(0)
        // below gives an empty text.
        const QStringList valores = l->getValores() ? *l->getValores() : QStringList();
        auto linea = [&](int32_t tipo, const QString& relleno, int32_t tam, bool negrita, bool cursiva,
                         const QString& colorFuente = QString()) {
            escritor->insertarComponenteLinea(tipo, relleno, 0, tam, negrita, false, cursiva, valores,
                                              colorFuente, 0);
        };
        // The sizes belong to this report alone: type 7 is written at 16 with gaps of 20 on both
        // sides, where the diagnosis report uses 12 with gaps of 20 and 10. Types 14 and 30 differ
        // as well.
        switch (l->getTipo()) {
        case 1:
            escritor->insertarComponenteEspaciado(20, 3);
            linea(1, colorCabeceraInforme_, 16, true, false);
            break;
        case 7:
            escritor->insertarComponenteEspaciado(20, 3);
            escritor->insertarComponenteTexto(valores.value(0), 1, 0, 16, true, false, false);
            escritor->insertarComponenteEspaciado(20, 3);
            break;
        case 9:
        case 16:
            linea(l->getTipo(), QString(), 14, false, false);
            break;
        case 14:
            linea(14, colorCabeceraInforme_, 14, true, false);
            break;
        case 19:
            escritor->insertarComponenteEspaciado(10, 3);
            linea(19, QString(), 14, false, false);
            escritor->insertarComponenteEspaciado(25, 3);
            break;
        case 27:
            linea(27, QString(), 6, false, false);
            break;
        case 30:
            linea(30, colorCabeceraPausarSO_, 14, true, true, colorFuenteAzul_);
            break;
        case 42:
            linea(42, colorCabeceraInforme_, 14, false, false);
            break;
        // Type 43 goes to the writer as a 42 without the header fill, so both share one layout and
        // differ in shading. The diagnosis report writes nothing for either.
        case 43:
            linea(42, QString(), 14, false, false);
            break;
        // Types not listed are dropped silently, including some the diagnosis report prints, such
        // as 2, 6 and 8.
        default:
            break;
        }
    }

    // The footer gets its three labels with two empty texts, and its position is a constant, so it
    // does not depend on how many lines were written.
    escritor->insertarPieInformeKorvex(mensaje("Etiqueta_Observaciones"),
                                       mensaje("Etiqueta_Firma"), mensaje("Etiqueta_Fecha"),
                                       QString(), QString(), kPosicionPieGrafica);

    // The positions are those of the diagnosis report, but just the date pair, the time pair and
    // the last flag are filled. The client, vehicle and VIN slots stay as adicionalTraza()
    // returned them.
    std::array<QString, 18> adicional = adicionalTraza();
    adicional[6] = mensaje("Etiqueta_Fecha");
    adicional[7] = value.getCabecera()->getFecha();
    adicional[8] = mensaje("Etiqueta_Hora");
    adicional[9] = value.getCabecera()->getHora();
    adicional[17] = QStringLiteral("0");
    escritor->insertarInformacionAdicional(adicional);
    escritor->insertarInformacionGrafica(QStringLiteral("NewGraficInterface"));
    return escritor->guardarXML();
}

} // namespace korvex::informes
