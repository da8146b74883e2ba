// The diagnosis report document: the printable record of a diagnosis session from its report model,
// and the preview of the open session report.
#include "reports/widgets/builder/CabeceraTaller.h"
#include "reports/widgets/builder/GestionInforme.h"

#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/units/GestionConversion.h"
#include "reports/widgets/writer/gfXML.h"

#include <QLocale>

#include <cmath>

namespace korvex::informes {

namespace {

// The date line of the page header: the report date, then the session's times (only the end time when
// the time is not taken automatically and the cost is included).
QString lineaFechas(const TCabeceraInforme& c)
{
    // The configuration may be null. The test below then fails and the line takes the form with
    // both times, start / end.
    TConfiguracion* hub = TConfiguracion::instancia();
    QString linea = mensaje("Mensaje_Informe1") + QLatin1Char(' ') + formatearFechaInforme(c.getFecha()) +
                    QStringLiteral("   ");
    const QString fin = mensaje("Mensaje_Informe3") + QLatin1Char(' ') + c.getHoraFin();
    // Both settings must match for the short form. With getTiempoAuto() 0 and getIncluirCoste() 0,
    // for example, the start time is still printed.
    if (hub && hub->getTiempoAuto() == 0 && hub->getIncluirCoste() == 1)
        return linea + fin;
    return linea + mensaje("Mensaje_Informe2") + QLatin1Char(' ') + c.getHoraInicio() + QStringLiteral(" / ") + fin;
}

// Label and text are kept together because the unit name belongs to the number. The pair is
// printed in the vehicle table and stored again in the document's additional information.
struct TDistancia {
    QString etiqueta;
    QString texto;
};

// The distance cell: converted from the stored unit to the selected one (its integer part, empty when it
// is no number), or the stored text under the selected unit's name.
TDistancia distanciaInforme(const QString& distancia, bool transformar)
{
    const TGestionConversionPtr conversion = gestionConversion();
    if (!conversion)
        throw EKorvex("The diagnosis report needs the unit converter");
    // The fixed stored unit gives the group, and the group gives the unit the user has selected.
    // If a step of this chain fails it throws, so a distance is never printed under a guessed
    // unit.
    const TUnidadPtr almacenada = conversion->getUnidad(kUnidadDistancia);
    if (!almacenada)
        throw EKorvex(QStringLiteral("The distance unit %1 is unknown").arg(kUnidadDistancia));
    const TUnidadPtr seleccionada = conversion->getUnidadSelGrupo(almacenada->getIdGrupoUnidad());
    if (!seleccionada)
        throw EKorvex(QStringLiteral("The unit group %1 of the distance has no selected unit")
                          .arg(almacenada->getIdGrupoUnidad()));
    // The text is passed through unparsed here, so a caller that gives false must hold a value
    // that already fits the selected unit.
    if (!transformar)
        return {etiquetaDistancia(seleccionada->getNombre()), distancia};
    // The conversion receives both variables to fill in. If destino is still null afterwards, the
    // label below falls back to the selected unit.
    TUnidadPtr destino;
    QString convertida;
    conversion->conversion(almacenada, distancia, destino, convertida);
    bool ok = false;
    // The converted text is read with the default locale, so its separators have to follow that
    // locale. Under a German locale "1.234,9" reads as 1234.9 and prints as "1234", cut towards
    // zero and without a group separator. The finite test matters because texts such as "inf" or
    // "nan" can parse successfully, and casting them to an integer is undefined.
    const double valor = QLocale().toDouble(convertida, &ok);
    const QString texto = ok && std::isfinite(valor) ? QString::number(qint64(std::trunc(valor))) : QString();
    return {etiquetaDistancia((destino ? destino : seleccionada)->getNombre()), texto};
}

// The VIN header: the systems detected with their communication result, then the decoded VIN data.
void escribirCabeceraVIN(TgfXML& escritor, const QString& relleno, const TCabeceraAmericana& vin)
{
    // An item of another type aborts the whole document instead of being skipped. A list that is
    // too short is tolerated, since value(0) and value(1) give an empty text past the end.
    auto textos = [](const TObjectPtr& o) {
        const auto lista = std::dynamic_pointer_cast<TStringList>(o);
        if (!lista)
            throw EKorvex("A detected system or VIN item of the report is no list of texts");
        return lista->getTextos();
    };
    const TListaPtr sistemas = vin.getDenComercialesDet();
    // A null or empty list leaves out the heading and the closing gap as well, so no empty table
    // appears.
    if (sistemas && sistemas->numElementos() > 0) {
        // The columns overlap by one unit, 1189 against 1190. The value cells in the loop repeat
        // the same bounds, so a change here has to be made there too or the columns no longer line
        // up.
        celdaEtiqueta(escritor, relleno, 100, 1190, false, mensaje("Mensaje_SistemasDetectados"));
        celdaEtiqueta(escritor, relleno, 1189, 1554, true, mensaje("Etiqueta_Comunicacion"), 1);
        for (int32_t i = 0; i < sistemas->numElementos(); ++i) {
            const QStringList t = textos(sistemas->getElemento(i));
            celdaValor(escritor, 100, 1190, false, t.value(0), true, kSinIdent);
            celdaValor(escritor, 1189, 1554, true, t.value(1), true, kSinIdent, 1);
        }
        escritor.insertarComponenteEspaciado(15, 3);
    }
    // This block is independent of the systems above: either may be printed without the other. Its
    // columns meet near the middle of the 100 to 1554 width, at 826 and 827.
    const TListaPtr info = vin.getVINInformation();
    if (info && info->numElementos() > 0) {
        celdaEtiqueta(escritor, relleno, 100, 1554, true, mensaje("Mensaje_InfoVehiculo"));
        for (int32_t i = 0; i < info->numElementos(); ++i) {
            const QStringList t = textos(info->getElemento(i));
            celdaValor(escritor, 100, 827, false, t.value(0), true, kSinIdent);
            celdaValor(escritor, 826, 1554, true, t.value(1), true, kSinIdent);
        }
        escritor.insertarComponenteEspaciado(15, 3);
    }
}

} // namespace

// Turns one body line into writer components, with the line's type choosing font size, style, fill
// and the gaps around it. The graph report has its own table with other sizes for some types, so a
// change here does not reach it.
void TGestionInforme::escribirLineaDiagnosis(TgfXML& escritor, const TLineaInforme& l) const
{
    // A line without values becomes an empty list, so the helpers below can use it without a null
    // test.
    const QStringList valores = l.getValores() ? *l.getValores() : QStringList();
    auto espacio = [&](int32_t alto) { escritor.insertarComponenteEspaciado(alto, 3); };
    auto linea = [&](int32_t tipo, const QString& relleno, int32_t tam, bool negrita, bool cursiva,
                     const QString& colorFuente = QString()) {
        escritor.insertarComponenteLinea(tipo, relleno, 0, tam, negrita, false, cursiva, valores, colorFuente, 0);
    };
    // Prints the first value alone; further values of the line are not used by the types that come
    // through here.
    auto texto = [&](int32_t tam, bool negrita) {
        escritor.insertarComponenteTexto(valores.value(0), 1, 0, tam, negrita, false, false);
    };
    const int32_t tipo = l.getTipo();
    switch (tipo) {
    case 1:
        espacio(20);
        linea(1, colorCabeceraInforme_, 16, true, false);
        break;
    // These types share one look, but the type number is handed on so the writer can still tell
    // them apart.
    case 2: case 6: case 8: case 9: case 10: case 16:
        linea(tipo, QString(), 14, false, false);
        break;
    case 7:
        espacio(20);
        texto(12, true);
        espacio(10);
        break;
    case 14:
        linea(14, colorCabeceraInforme_, 16, true, false);
        break;
    case 15:
        linea(15, QString(), 14, false, true, colorFuenteGris_);
        break;
    case 19:
        espacio(10);
        linea(19, QString(), 14, false, false);
        espacio(25);
        break;
    case 20: case 31:
        linea(tipo, QString(), 12, false, false);
        break;
    case 21:
        linea(21, QString(), 12, true, false);
        break;
    case 27:
        linea(27, QString(), 6, false, false);
        break;
    case 28:
        linea(28, QString(), 11, false, false);
        espacio(10);
        break;
    case 29:
        espacio(15);
        texto(16, true);
        espacio(15);
        break;
    case 30:
        linea(30, colorCabeceraPausarSO_, 12, true, true, colorFuenteAzul_);
        break;
    case 32:
        espacio(10);
        texto(12, false);
        espacio(10);
        break;
    case 33:
        linea(33, QString(), 14, true, true, colorFuenteGris_);
        break;
    case 38:
        linea(38, colorCabeceraInforme_, 0, false, false);
        break;
    // A pure gap: the line's values are ignored.
    case 39:
        espacio(25);
        break;
    case 40:
        linea(40, QString(), 10, true, false);
        break;
    case 41:
        linea(41, colorCabeceraInforme_, 10, true, false);
        break;
    default:
        // Type 0 (the layout pass's blank separators), 43 and every other type write nothing.
        break;
    }
}

// Feeds the writer in document order: page header data, new document, client and vehicle tables,
// optional VIN header, body lines, comments, costs, additional information, and then the closing
// step that yields the bytes. A missing part or an unusable distance unit ends it with an
// exception, not a partial result.
QByteArray TGestionInforme::obtenerInformeDiagnosis(const TInforme& value, bool transformarValorDistancia) const
{
    // Tested before the writer is obtained, because the three parts are dereferenced without
    // further checks.
    if (!value.getCabecera() || !value.getCuerpo() || !value.getPie())
        throw EKorvex("A diagnosis report needs a header, a body and a footer");
    const TCabeceraInforme& c = *value.getCabecera();
    const TPieInforme& pie = *value.getPie();
    TgfXML& escritor = escritorDocumentos();

    const TDatosEmpresaPtr empresa = TGestionDatosEmpresa().obtenerDatosEmpresa(0, false);
    const TLogoCabecera logo = logoCabecera(empresa);
    // The header texts are handed over before the document is created; the graph report keeps the
    // same order.
    escritor.obtenerDatosCabecera(
        logo.texto, logo.alto, logo.ancho,
        lineasEmpresa(pie.getNombreEmpresa(), pie.getCIF(), pie.getDireccion(), pie.getTelefono()),
        lineasEquipo(c.getPNDispositivo(), c.getFWDispositivo(), c.getSNDispositivo(), false), lineaFechas(c),
        lineaUsuario());
    escritor.crearFicheroXML(0);

    escribirTablaCliente(escritor, colorCabeceraInforme_, c.getNombreCliente(), c.getCIF(), value.getNumFactura(),
                         formatearFechaInforme(c.getFecha()), c.getHora(), true, true);
    escritor.insertarComponenteEspaciado(35, 3);
    // Empty parts still leave their separators in the join: "A", "", "B", "C" give "A", four
    // spaces, "B", two spaces, "C". The result then goes through recortar.
    escritor.insertarComponenteTexto(recortar(QStringList{c.getAgrupacion(), c.getTipoVehiculo(), c.getMarca(),
                                                          c.getModelo()}
                                                  .join(QStringLiteral("  "))),
                                     1, 0, 14, true, false, false);
    escritor.insertarComponenteEspaciado(20, 3);
    // Worked out once and reused for slots 12 and 13 below, so the printed distance and the stored
    // one cannot differ.
    const TDistancia distancia = distanciaInforme(c.getDistanciaRecorrida(), transformarValorDistancia);
    escribirTablaVehiculo(escritor, colorCabeceraInforme_, c.getMatriculaCliente(), distancia.etiqueta,
                          distancia.texto, c.getVIN());
    escritor.insertarComponenteEspaciado(15, 3);

    if (const TCabeceraAmericanaPtr vin = value.getCabeceraAmericana())
        escribirCabeceraVIN(escritor, colorCabeceraInforme_, *vin);
    // A body without a list is accepted and gives a document with no lines. The elements are
    // dereferenced directly, so the list must hold TLineaInforme objects.
    if (const TListaPtr lineas = value.getCuerpo()->getLineas())
        for (int32_t i = 0; i < lineas->numElementos(); ++i)
            escribirLineaDiagnosis(escritor, *lineas->getElemento<TLineaInforme>(i));

    escribirComentarios(escritor, colorCabeceraInforme_, pie.getObservaciones());
    escritor.insertarComponenteEspaciado(10, 3);
    // The company data may be null; the costs are then written with an empty currency.
    escribirPieCostes(escritor, pie.getHoras(), pie.getTasa(), pie.getPrecioNeto(), pie.getPrecioImpuestos(),
                      pie.getPrecioTotal(), empresa ? empresa->getMoneda() : QString());

    // Slots 0 and 1 keep what adicionalTraza() put there. From 2 to 15 an even slot holds a label
    // and the odd slot after it holds its value, so 10 and 11 are one pair. Readers find values by
    // position, so the slots must not be shifted.
    std::array<QString, 18> adicional = adicionalTraza();
    adicional[2] = mensaje("Etiqueta_Empresa");
    adicional[3] = c.getNombreCliente();
    adicional[4] = mensaje("Mensaje_DatosCliente2");
    adicional[5] = c.getMatriculaCliente();
    adicional[6] = mensaje("Etiqueta_Fecha");
    // The date is stored as the report holds it, while the page shows it through
    // formatearFechaInforme.
    adicional[7] = c.getFecha();
    adicional[8] = mensaje("Etiqueta_Hora");
    adicional[9] = c.getHora();
    adicional[10] = mensaje("Mensaje_DatosEmpresa4");
    adicional[11] = c.getCIF();
    adicional[12] = distancia.etiqueta;
    adicional[13] = distancia.texto;
    adicional[14] = mensaje("Etiqueta_VIN");
    adicional[15] = c.getVIN();
    // A flag without a label: "-1" when the VIN field is visible, "0" when it is not.
    adicional[16] = visibleCampoVIN() ? QStringLiteral("-1") : QStringLiteral("0");
    adicional[17] = QStringLiteral("0");
    escritor.insertarInformacionAdicional(adicional);
    return terminarDocumento(escritor);
}

// Returns nothing when no report is open, when completarInformeFinal() reports failure or when
// building throws. The caller cannot tell these cases apart.
std::optional<QByteArray> TGestionInforme::previsualizarInformeDiagnosis()
{
    if (!informe_)
        return std::nullopt;
    std::optional<QByteArray> documento;
    try {
        // The report must be completed first, since obtenerInformeDiagnosis throws without a
        // footer. The distance is asked for in the selected unit.
        if (completarInformeFinal())
            documento = obtenerInformeDiagnosis(*informe_, true);
    } catch (const std::exception&) {
        // The error ends here so that the clean-up below also runs after a failed build.
        documento.reset();
    }
    // The session and its stored lines stay; the footer and the lines read back are let go.
    informe_->setPie(nullptr);
    // The body gets a fresh empty list, not null. The document is already held as bytes, so
    // letting the lines go does not affect it.
    if (informe_->getCuerpo())
        informe_->getCuerpo()->setLineas(std::make_shared<TLista>());
    return documento;
}

} // namespace korvex::informes
