/*
 * Turns company, device, user and record data into the shared parts of the report documents. Small
 * helpers make the texts (messages, dates, numbers, Base64 pictures), and the escribir functions
 * pass them to the writer in the order they are to be inserted. escribirCabeceraTaller starts the
 * document and terminarDocumento ends it, so body parts belong between the two. No state is kept
 * here: settings, units and log are fetched on each call, and a missing one gives empty or default
 * text, while a missing writer throws.
 */
#include "reports/widgets/builder/CabeceraTaller.h"

#include "foundation/log/GestionLog.h"
#include "foundation/records/GestionDatosEmpresa.h"
#include "foundation/records/Usuario.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/types/Dispositivo.h"
#include "foundation/utils/Unit_Utils.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/writer/gfXML.h"

#include <QBuffer>
#include <QLocale>

#include <cmath>

namespace korvex::informes {

// A null hub gives an empty text, so callers can join the result without testing it.
QString mensaje(const char* clave)
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->obtenerMensaje(QLatin1String(clave)) : QString();
}

// Moves two indexes inwards over characters up to U+0020, which covers tabs and line breaks but
// not the no-break space. For " \tAna " they stop at 2 and 5, leaving "Ana"; a text of blanks only
// makes them meet and gives an empty one.
QString recortar(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto[inicio].unicode() <= ' ')
        ++inicio;
    while (fin > inicio && texto[fin - 1].unicode() <= ' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

QString fechaCorta(const QDate& fecha)
{
    QString formato = QLocale().dateFormat(QLocale::ShortFormat);
    // The test comes first because replacing "yy" inside "yyyy" would double the year to eight
    // letters. "dd/MM/yy" becomes "dd/MM/yyyy".
    if (!formato.contains(QLatin1String("yyyy")))
        formato.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return QLocale().toString(fecha, formato);
}

QString formatearFechaInforme(const QString& fecha)
{
    bool okDia = false, okMes = false, okAnio = false;
    // Fixed positions are read and the separators are not checked: "07/03/2024 10:15" gives 7, 3
    // and 2024, and the rest is ignored.
    const int dia = fecha.mid(0, 2).toInt(&okDia);
    const int mes = fecha.mid(3, 2).toInt(&okMes);
    const int anio = fecha.mid(6, 4).toInt(&okAnio);
    const QDate d(anio, mes, dia);
    // The length test catches short years: "07/03/24" would otherwise parse as the valid year 24.
    // The message quotes at most 40 characters of the text.
    if (!okDia || !okMes || !okAnio || fecha.size() < 10 || !d.isValid())
        throw EKorvex(QStringLiteral("\"%1\" is not a report date (DD/MM/YYYY)").arg(fecha.left(40)));
    return fechaCorta(d);
}

QString formatearNumero(double valor, int32_t decimales)
{
    // Infinity and NaN have no digits to print, so the field gets a blank.
    if (!std::isfinite(valor))
        return QStringLiteral(" ");
    QLocale l;
    // Without this an English locale would print 1234.5 with two decimals as "1,234.50"; with it
    // the result is "1234.50".
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(valor, 'f', decimales);
}

QByteArray imagenBase64(const QImage& imagen)
{
    if (imagen.isNull())
        return QByteArray();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!imagen.save(&buffer, "BMP"))
        throw EKorvex(QStringLiteral("A report picture cannot be saved as BMP"));
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    return TUtils::streamABase64(buffer.data()).toLatin1();
}

TLogoCabecera logoCabecera(const TDatosEmpresaPtr& empresa)
{
    QImage imagen;
    if (empresa && !empresa->getLogo().isEmpty()) {
        // A logo that is present but unreadable throws instead of falling back to the "pixel"
        // picture, which serves only a missing company or an empty logo.
        if (!imagen.loadFromData(empresa->getLogo(), "BMP"))
            throw EKorvex(QStringLiteral("The company logo is no BMP picture"));
    } else if (TConfiguracion* hub = TConfiguracion::instancia()) {
        imagen = hub->obtenerBitmap(QStringLiteral("pixel"));
    }
    // With neither logo nor hub the picture is null, which gives an empty text and a size of 0 x
    // 0.
    return {imagenBase64(imagen), imagen.height(), imagen.width()};
}

QStringList lineasEmpresa(const QString& nombre, const QString& CIF, const QString& direccion,
                          const QString& telefono)
{
    QStringList lineas;
    // The order is fixed as name, tax id, address and telephone; only the tax id and the telephone
    // carry a label.
    if (!nombre.isEmpty())
        lineas << nombre;
    if (!CIF.isEmpty())
        lineas << mensaje("Mensaje_DatosEmpresa4") + QStringLiteral(": ") + CIF;
    if (!direccion.isEmpty())
        lineas << direccion;
    if (!telefono.isEmpty())
        lineas << mensaje("Mensaje_DatosEmpresa5") + QStringLiteral(": ") + telefono;
    return lineas;
}

QStringList lineasEquipo(const QString& PN, const QString& FW, const QString& SN, bool todas)
{
    QStringList lineas;
    const std::array<std::pair<const char*, QString>, 3> datos{
        {{"Mensaje_PartNumber", PN}, {"Mensaje_VersionNumber", FW}, {"Mensaje_SerialNumber", SN}}};
    for (const auto& [clave, valor] : datos)
        if (todas || !valor.isEmpty())
            lineas << mensaje(clave) + QLatin1Char(' ') + valor;
    return lineas;
}

QString lineaUsuario()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    const TUsuarioPtr usuario = hub ? hub->getUsuario() : nullptr;
    if (!usuario)
        return QStringLiteral(" ");
    // Trimming drops the joining blank when the name or the surname is empty.
    const QString nombre = recortar(usuario->getNombre() + QLatin1Char(' ') + usuario->getApellidos());
    if (usuario->getIdHZT() == 0 && usuario->getIdRol() == TUsuario::ROL_NO_IDENTIFICADO)
        return nombre;
    return mensaje("Etiqueta_Usuario") + QStringLiteral(":  ") + nombre;
}

TUnidadPtr unidadDistanciaSeleccionada()
{
    const TGestionConversionPtr conversion = gestionConversion();
    if (!conversion)
        return nullptr;
    // The stored unit serves only to find its group; the unit returned is the one selected for
    // that group and may differ from it.
    const TUnidadPtr unidad = conversion->getUnidad(kUnidadDistancia);
    return unidad ? conversion->getUnidadSelGrupo(unidad->getIdGrupoUnidad()) : nullptr;
}

QString etiquetaDistancia(const QString& nombreUnidad)
{
    return mensaje("Mensaje_DistanciaTotalRecorrida") + QStringLiteral(" (") + nombreUnidad + QLatin1Char(')');
}

bool visibleCampoVIN()
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub && hub->obtenerInforAplicacion().visibleCampoVIN;
}

void celdaEtiqueta(TgfXML& escritor, const QString& relleno, int32_t x, int32_t y, bool bajar,
                   const QString& texto, int32_t alineacion)
{
    escritor.insertarComponenteLineaCelda(11, relleno, x, y, bajar, alineacion, 10, true, false, false, texto, 0,
                                          kSinIdent);
}

void celdaValor(TgfXML& escritor, int32_t x, int32_t y, bool bajar, const QString& texto, bool negrita,
                int32_t ident, int32_t alineacion)
{
    escritor.insertarComponenteLineaCelda(11, QString(), x, y, bajar, alineacion, 10, negrita, false, false, texto,
                                          0, ident);
}

void escribirTablaCliente(TgfXML& escritor, const QString& relleno, const QString& nombre, const QString& CIF,
                          const QString& numero, const QString& fecha, const QString& hora, bool negritaValores,
                          bool negritaHora)
{
    // One entry describes a column for both the label row and the value row, so the two stay
    // aligned. The value pointers refer to the parameters and are valid only during this call.
    struct TColumna {
        int32_t x, y;
        const char* etiqueta;
        const QString* valor;
        int32_t ident;
    };
    const std::array<TColumna, 5> columnas{{{100, 740, "Etiqueta_NombreCliente", &nombre, kIdentCliente},
                                           {739, 970, "Mensaje_DatosEmpresa4", &CIF, kIdentCIF},
                                           {998, 1185, "Mensaje_Factura", &numero, kSinIdent},
                                           {1184, 1370, "Mensaje_Informe1", &fecha, kSinIdent},
                                           {1369, 1554, "Etiqueta_Hora", &hora, kSinIdent}}};
    for (size_t c = 0; c < columnas.size(); ++c)
        celdaEtiqueta(escritor, relleno, columnas[c].x, columnas[c].y, c + 1 == columnas.size(),
                      mensaje(columnas[c].etiqueta));
    for (size_t c = 0; c < columnas.size(); ++c) {
        // The last column is the time: it alone takes negritaHora, and it passes bajar as true, as
        // the last label does.
        const bool ultima = c + 1 == columnas.size();
        celdaValor(escritor, columnas[c].x, columnas[c].y, ultima, *columnas[c].valor,
                   ultima ? negritaHora : negritaValores, columnas[c].ident);
    }
}

void escribirTablaVehiculo(TgfXML& escritor, const QString& relleno, const QString& matricula,
                           const QString& etiquetaDist, const QString& distancia, const QString& VIN)
{
    // Read once so that both rows agree. Without the VIN column the distance is the last cell, so
    // it takes over the bajar flag in the label row and in the value row.
    const bool conVIN = visibleCampoVIN();
    celdaEtiqueta(escritor, relleno, 100, 420, false, mensaje("Mensaje_DatosCliente2"));
    celdaEtiqueta(escritor, relleno, 419, 740, !conVIN, etiquetaDist);
    if (conVIN)
        celdaEtiqueta(escritor, relleno, 739, 1060, true, mensaje("Etiqueta_VIN"));
    celdaValor(escritor, 100, 420, false, matricula, true, kIdentMatricula);
    celdaValor(escritor, 419, 740, !conVIN, distancia, true, kIdentDistancia);
    if (conVIN)
        celdaValor(escritor, 739, 1060, true, VIN, true, kIdentVIN);
}

void escribirComentarios(TgfXML& escritor, const QString& relleno, const QString& comentarios)
{
    // Trimming only decides whether there is something to write; the comments themselves go out
    // with their blanks kept.
    if (recortar(comentarios).isEmpty())
        return;
    escritor.insertarComponenteEspaciado(20, 3);
    // The heading has no identifier; only the text below carries one, as it is the editable value.
    escritor.insertarComponenteLineaEspecial(1, relleno, 0, 12, true, false, false, mensaje("Mensaje_Comentarios"),
                                             QString(), kSinIdent);
    escritor.insertarComponenteLineaEspecial(1, QString(), 0, 12, false, false, false, comentarios, QString(),
                                             kIdentComentarios);
}

TDatosEmpresaPtr escribirCabeceraTaller(TgfXML& escritor, const QString& relleno, const TDatosCabeceraTaller& d)
{
    const TDatosEmpresaPtr empresa = TGestionDatosEmpresa().obtenerDatosEmpresa(0, false);
    const TLogoCabecera logo = logoCabecera(empresa);
    const QStringList lineasCompania =
        empresa ? lineasEmpresa(empresa->getNombre(), empresa->getCIF(), empresa->getDireccion(),
                                empresa->getTelefono())
                : QStringList();
    TConfiguracion* hub = TConfiguracion::instancia();
    const TDispositivoPtr dispositivo = hub ? hub->getDispositivo() : nullptr;
    // Without a device the labels are still written, with empty values.
    const QStringList lineasVCI = dispositivo ? lineasEquipo(dispositivo->getPN(), dispositivo->getFW(),
                                                             dispositivo->getSN(), true)
                                              : lineasEquipo(QString(), QString(), QString(), true);
    // Converted before the writer is touched, so a bad date, like a bad logo above, throws before
    // this function has given the writer anything.
    const QString fecha = formatearFechaInforme(d.fechaCreacion);
    // The page-header data goes to the writer before the document is created; keep this order.
    escritor.obtenerDatosCabecera(logo.texto, logo.alto, logo.ancho, lineasCompania, lineasVCI,
                                  mensaje("Mensaje_Informe1") + QLatin1Char(' ') + fecha, lineaUsuario());
    escritor.crearFicheroXML(0);

    // The date part ends before the first blank of the creation text, the time part follows it.
    const qsizetype blanco = d.fechaCreacion.indexOf(QLatin1Char(' '));
    const QString parteFecha = blanco < 0 ? QString() : fecha.left(blanco);
    const QString parteHora = d.fechaCreacion.mid(blanco + 1);
    escribirTablaCliente(escritor, relleno, d.nombreCliente, d.CIF, d.numFactura, parteFecha, parteHora, false,
                         true);

    // May be null; the distance label then ends in empty parentheses.
    const TUnidadPtr unidad = unidadDistanciaSeleccionada();
    escritor.insertarComponenteEspaciado(20, 3);
    escribirTablaVehiculo(escritor, relleno, d.matricula, etiquetaDistancia(unidad ? unidad->getNombre() : QString()),
                          d.distanciaRecorrida, d.VIN);
    return empresa;
}

void escribirTitulo(TgfXML& escritor, const QString& titulo)
{
    escritor.insertarComponenteEspaciado(40, 3);
    escritor.insertarComponenteTexto(titulo, 1, 1, 22, true, false, false);
    escritor.insertarComponenteEspaciado(40, 3);
}

TgfXML& escritorDocumentos()
{
    // Throwing here lets callers use the reference without a null test.
    TgfXML* escritor = gfXML();
    if (!escritor)
        throw EKorvex("No document writer for the workshop reports");
    return *escritor;
}

// The price footer of the repair order and the diagnosis report: labels always, values only with hours.
void escribirPieCostes(TgfXML& escritor, const QString& horas, const QString& tasa, const QString& neto,
                       const QString& impuestos, const QString& total, const QString& moneda)
{
    // The hours decide for all the amounts: with hours "2", rate "40" and currency "EUR" the rate
    // reads "40 EUR" plus the per-hour text, while empty hours blank the rate, net, tax and total
    // even when they hold values.
    const bool conPrecios = !horas.isEmpty();
    auto conMoneda = [&](const QString& valor) {
        return conPrecios ? valor + QLatin1Char(' ') + moneda : QString();
    };
    escritor.insertarPieInforme(mensaje("Mensaje_Sello"), mensaje("Mensaje_FirmaCliente"), mensaje("Etiqueta_Horas"),
                                mensaje("Mensaje_Tasa"), mensaje("Etiqueta_Neto"), mensaje("Mensaje_Impuestos"),
                                mensaje("Etiqueta_Total"), horas,
                                conPrecios ? conMoneda(tasa) + mensaje("Mensaje_PorHora") : QString(),
                                conMoneda(neto), conMoneda(impuestos), conMoneda(total), QString(), QString(),
                                kPosicionPieInforme);
}

QByteArray terminarDocumento(TgfXML& escritor)
{
    // The marker has to be inserted before guardarXML so that the saved text contains it.
    escritor.insertarInformacionGrafica(QStringLiteral("NewGraficInterface"));
    return escritor.guardarXML();
}

std::array<QString, 18> adicionalTraza()
{
    std::array<QString, 18> adicional;
    if (const TGestionLogPtr log = gestionLog()) {
        // Folder, name and extension are joined as they come, with no separator added. Without a
        // log the first two entries still hold ".vtrx" and "0"; the other sixteen stay empty in
        // both cases.
        adicional[0] = log->getRutaRTCom() + log->getNombreRTCom() + QStringLiteral(".vtrx");
        adicional[1] = QString::number(log->getNumSesion());
    } else {
        adicional[0] = QStringLiteral(".vtrx");
        adicional[1] = QStringLiteral("0");
    }
    return adicional;
}

} // namespace korvex::informes
