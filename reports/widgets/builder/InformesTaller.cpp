// The three workshop documents: the maintenance report, the repair-times report and the repair order.
// Each takes a filled record, writes its report head and body through the control's document writer and
// returns the document's XML text. Nothing is caught: a failure reaches the caller and no document is
// returned; a component the writer refuses is left out and the rest is written.
#include "reports/widgets/builder/CabeceraTaller.h"
#include "reports/widgets/builder/GestionInforme.h"

#include "catalogue/selection/Unit_GestionSeleccion.h"
#include "catalogue/userdata/GestionPersonalizados.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/TipoServicio.h"
#include "foundation/utils/Unit_Utils.h"
#include "reports/records/GestionCliente.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/writer/gfXML.h"

#include <QLocale>

#include <cmath>

namespace korvex::informes {

namespace {

// Gives 0 for a null list, so the reports can loop over lists the record leaves unset without a
// separate check.
int32_t numero(const TListaPtr& lista)
{
    return lista ? lista->numElementos() : 0;
}

// Looks up a picture by name in the configuration and returns it as base64. Without a
// configuration instance an empty QImage goes to the encoder instead, so callers get a byte array
// in either case.
QByteArray imagenPlantilla(const char* nombre)
{
    TConfiguracion* hub = TConfiguracion::instancia();
    return imagenBase64(hub ? hub->obtenerBitmap(QLatin1String(nombre)) : QImage());
}

// Writes the vehicle line and the gap under it. The three reports build the line in their own way,
// since brand and model come from different places in each.
void escribirVehiculo(TgfXML& escritor, const QString& linea)
{
    escritor.insertarComponenteTexto(linea, 1, 0, 16, true, false, false);
    escritor.insertarComponenteEspaciado(20, 3);
}

// A numbered block heading of kind 37 and, per entry, a numbered entry of kind 36.
void escribirCabeceraNotas(TgfXML& escritor, const QString& relleno, const QString& titulo)
{
    escritor.insertarComponenteEspaciado(40, 3);
    // The blank first value fills the narrow number column of kind 37, which puts the title in the
    // wide second column, above the names and texts of the entries that follow.
    escritor.insertarComponenteLinea(37, relleno, 0, 15, true, false, false, {QStringLiteral(" "), titulo}, QString(),
                                     20);
}
void escribirNota(TgfXML& escritor, int32_t n, const QString& nombre, const QString& texto)
{
    // The order of the values matters: kind 36 draws the first in the number cell on the left, the
    // second in bold at the top and the third under the rule. For n = 2 the number cell reads
    // "(2)".
    escritor.insertarComponenteLinea(36, QString(), 0, 12, false, false, false,
                                     {QStringLiteral("(%1)").arg(n), nombre, texto}, QString(), 20);
}

} // namespace

// The maintenance report puts this picture in front of the services in a section's done list.
QByteArray TGestionInforme::obtenerImagenServicioRealizado()
{
    return imagenPlantilla("CheckT");
}

// Counterpart of the picture above, put in front of the services still listed as pending.
QByteArray TGestionInforme::obtenerImagenServicioPendiente()
{
    return imagenPlantilla("CheckF");
}

// Writes the header, title and vehicle line first, then walks service types, their intervals and
// the sections of each interval, and closes with the comments. A null list at any level counts as
// empty: the headings above it are still written and the walk goes on with the next entry.
QByteArray TGestionInforme::obtenerInformeMantenimiento(const TInformeMantenimiento& informeMant) const
{
    TgfXML& escritor = escritorDocumentos();
    escribirCabeceraTaller(escritor, colorCabeceraInforme_, datosCabeceraTaller(informeMant));
    escribirTitulo(escritor, mensaje("Etiqueta_Informe_Mantenimiento_Mayus"));

    // Brand and model come from the current selection, not from the record, so the selection must
    // still be the vehicle the record was filled for. Only the engine text is the record's own.
    // Without a selection manager, sel keeps its default value.
    TSeleccion sel;
    if (TGestionSeleccion* s = gestionSeleccion())
        sel = s->obtenerSeleccion();
    // An absent brand or model becomes an empty string but keeps its separator: brand "A", no
    // model and engine "B" give "A, , B".
    escribirVehiculo(escritor, QStringList{sel.MarcaSel ? sel.MarcaSel->getNombre() : QString(),
                                           sel.ModeloSel ? sel.ModeloSel->getNombre() : QString(),
                                           informeMant.getMotorizacion()}
                                   .join(QStringLiteral(", ")));

    // Writes one heading row as two cells whose edges meet at 779 and 780. The label cell passes
    // false and the name cell true, because a cell of kind 11 moves the flow down only when told
    // to. With true on both, the name would land a row lower than its label.
    auto filaCabecera = [&](const QString& etiqueta, const QString& nombre) {
        escritor.insertarComponenteLineaCelda(11, QString(), 100, 780, false, 0, 16, false, false, false, etiqueta, 0,
                                              kSinIdent);
        escritor.insertarComponenteLineaCelda(11, QString(), 779, 1554, true, 0, 16, false, false, false, nombre, 0,
                                              kSinIdent);
    };
    // Both pictures are fetched and encoded once, before the loops, and reused for each service.
    // Base64 is plain ASCII, so reading it as Latin-1 loses nothing.
    const QString realizado = QString::fromLatin1(obtenerImagenServicioRealizado());
    const QString pendiente = QString::fromLatin1(obtenerImagenServicioPendiente());
    // Writes the services of one list with the given picture. The picture is the only thing that
    // tells a done service from a pending one, so the caller must pair list and picture correctly.
    auto servicios = [&](const TListaPtr& lista, const QString& imagen) {
        for (int32_t k = 0; k < numero(lista); ++k) {
            const TServicioPtr servicio = lista->getElemento<TServicio>(k);
            escritor.insertarComponenteTextoImagen(imagen, servicio->getNombre(), 0, 16, false, false, false, 20, 20, 0,
                                                   0, false, 0, 0);
            // Leaving here also skips the two gaps that belong to the comment, so services without
            // one follow each other directly.
            if (servicio->getComentario().isEmpty())
                continue;
            escritor.insertarComponenteEspaciado(5, 3);
            // The comment goes into a boxed paragraph of its own under the service, in the smaller
            // size 12 against 16 for the name.
            escritor.insertarComponenteLineaEspecial(17, QString(), 0, 12, false, false, true, servicio->getComentario(),
                                                     colorFuenteGris_, kSinIdent);
            escritor.insertarComponenteEspaciado(15, 3);
        }
    };
    const TListaPtr tipos = informeMant.getListaTiposServicios();
    for (int32_t t = 0; t < numero(tipos); ++t) {
        const TTipoServicioPtr tipo = tipos->getElemento<TTipoServicio>(t);
        escritor.insertarComponenteEspaciado(10, 3);
        // The type row is written once and the interval row once per interval, so a type with
        // three intervals gives one type row and three interval rows.
        filaCabecera(informeMant.getCabeceraTipoServicio(), tipo->getNombre());
        escritor.insertarComponenteEspaciado(10, 3);
        const TListaPtr intervalos = tipo->getIntervalos();
        for (int32_t i = 0; i < numero(intervalos); ++i) {
            const TIntervaloPtr intervalo = intervalos->getElemento<TIntervalo>(i);
            filaCabecera(informeMant.getCabeceraIntervalo(), intervalo->getNombre());
            escritor.insertarComponenteEspaciado(10, 3);
            const TListaPtr secciones = intervalo->getSeccionesServicio();
            for (int32_t s = 0; s < numero(secciones); ++s) {
                const TSeccionServiciosPtr seccion = secciones->getElemento<TSeccionServicios>(s);
                escritor.insertarComponenteTexto(seccion->getNombre(), 1, 0, 16, true, false, false);
                // Done services come before pending ones within each section. If both lists are
                // empty, the section still shows its name and the gap below.
                servicios(seccion->getListaServiciosRealizados(), realizado);
                servicios(seccion->getListaServicios(), pendiente);
                escritor.insertarComponenteEspaciado(15, 3);
            }
        }
    }
    escribirComentarios(escritor, colorCabeceraInforme_, informeMant.getComentarios());
    return terminarDocumento(escritor);
}

// Goes over the list up to three times: to find out whether a time is unusable, to write the rows
// and count the notes, and to write the notes themselves. The brand comes in as a parameter, while
// model and engine are read from the record.
QByteArray TGestionInforme::obtenerInformeTiemposReparacion(const TInformeTiemposReparacion& informeTR,
                                                            const QString& marca) const
{
    TgfXML& escritor = escritorDocumentos();
    escribirCabeceraTaller(escritor, colorCabeceraInforme_, datosCabeceraTaller(informeTR));
    escribirTitulo(escritor, mensaje("Etiqueta_Informe_TiemposReparacion_Mayus"));
    escribirVehiculo(escritor, marca + QStringLiteral(", ") + informeTR.getModelo() + QStringLiteral(", ") +
                                   informeTR.getMotorizacion());

    // The unit is chosen once for the whole report. A unit that matches none of the three leaves
    // textoUnidad empty, and the rows below then carry no time value either.
    const int32_t unidad = informeTR.getTipoUnidadTReparacion();
    QString textoUnidad;
    if (unidad == TInformeTiemposReparacion::kUnidadHoras)
        textoUnidad = QStringLiteral("[h]");
    else if (unidad == TInformeTiemposReparacion::kUnidadMinutos)
        textoUnidad = QStringLiteral("[min]");
    else if (unidad == TInformeTiemposReparacion::kUnidadHorasMinutos)
        textoUnidad = QStringLiteral("[hh.mm]");

    // A usable time reads as a number other than 0 once every "," is the locale's decimal separator.
    auto valor = [](const TTiempoReparacion& t, double& horas) {
        // Group separators are rejected so that a dot is not silently dropped. Where "." groups
        // thousands, "1.500" fails to read instead of becoming 1500. The comma is always taken as
        // decimal: "1,5" reads as 1.5 whether the locale's separator is a comma or a dot.
        QLocale l;
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        QString texto = t.getTiempo();
        texto.replace(QLatin1Char(','), l.decimalPoint());
        bool ok = false;
        horas = l.toDouble(texto, &ok);
        return ok && std::isfinite(horas) && horas != 0;
    };

    const TListaPtr lista = informeTR.getListaTiemposReparacion();
    const int32_t n = numero(lista);
    // The column headings appear only if there are rows to head, and the total further down
    // follows the same condition.
    if (n > 0)
        escritor.insertarComponenteLinea(34, colorCabeceraInforme_, 0, 15, true, false, false,
                                         {mensaje("Mensaje_Tarea"), QStringLiteral("Info"),
                                          mensaje("Mensaje_Tiempo") + QStringLiteral(" - ") + textoUnidad},
                                         QString(), 0);
    // One unusable time is enough to mark the total, so the search stops at the first. It runs
    // apart from the row loop and leaves the rows themselves untouched.
    bool sinValor = false;
    for (int32_t i = 0; i < n && !sinValor; ++i) {
        double horas = 0;
        sinValor = !valor(*lista->getElemento<TTiempoReparacion>(i), horas);
    }
    // Both the row loop and the notes loop use this one test. They have to agree, or the numbers
    // in the rows would point to the wrong notes.
    auto conNotas = [](const TTiempoReparacion& t) { return t.getNota() && t.getNota()->numElementos() > 0; };
    int32_t notas = 0;
    for (int32_t i = 0; i < n; ++i) {
        const TTiempoReparacionPtr t = lista->getElemento<TTiempoReparacion>(i);
        // Only rows with notes use up a number: if the first and third of three tasks have notes,
        // the column shows "(1)", " " and "(2)". The blank holds the column's place so that the
        // time stays third.
        QStringList textos{t->getNombre(), conNotas(*t) ? QStringLiteral("(%1)").arg(++notas) : QStringLiteral(" ")};
        double horas = 0;
        const bool usable = valor(*t, horas);
        // Times are stored in hours and converted for display: 1.5 is passed on as 1.5 for hours
        // and as 90 for minutes. An unusable time shows as a blank, not as zero.
        if (unidad == TInformeTiemposReparacion::kUnidadHoras)
            textos << (usable ? formatearNumero(horas, 1) : QStringLiteral(" "));
        else if (unidad == TInformeTiemposReparacion::kUnidadMinutos)
            textos << (usable ? formatearNumero(horas * 60, 0) : QStringLiteral(" "));
        else if (unidad == TInformeTiemposReparacion::kUnidadHorasMinutos)
            textos << (usable ? TUtils::formatearHoras(horas, false, 0) : QStringLiteral(" "));
        escritor.insertarComponenteLinea(34, QString(), 0, 14, false, false, false, textos, QString(), 0);
        // The task's comment becomes a line of its own directly below the row, set apart by size
        // 12, colorFuenteGris_ and an indentation.
        if (!t->getComentario().isEmpty())
            escritor.insertarComponenteLinea(31, QString(), 0, 12, false, false, true, {t->getComentario()},
                                             colorFuenteGris_, 40);
    }
    if (n > 0) {
        escritor.insertarComponenteEspaciado(40, 3);
        // The total is the text the record already holds; nothing here adds up the rows. The "(*)"
        // in the third column points to the notice written below it.
        escritor.insertarComponenteLinea(35, QString(), 2, 14, false, false, false,
                                         {mensaje("Etiqueta_TiempoInvertido"), informeTR.getTiempoTotal(),
                                          sinValor ? QStringLiteral("(*)") : QStringLiteral(" ")},
                                         QString(), 0);
        escritor.insertarComponenteEspaciado(20, 3);
        if (sinValor)
            escritor.insertarComponenteTexto(QStringLiteral("(*) ") + mensaje("Mensaje_AvisoTRSinValor"), 1, 0, 12,
                                             false, false, false);
    }
    // The notes come after the total, as a block of their own. notas now holds the full count, so
    // the block is left out when no row was numbered.
    if (notas > 0) {
        escribirCabeceraNotas(escritor, colorCabeceraInforme_, mensaje("Mensaje_CabeceraInfoTiemposReparacion"));
        // Counts again from zero in the same list order and under the same test, which gives each
        // note the number its row shows.
        int32_t nota = 0;
        for (int32_t i = 0; i < n; ++i) {
            const TTiempoReparacionPtr t = lista->getElemento<TTiempoReparacion>(i);
            if (conNotas(*t))
                escribirNota(escritor, ++nota, t->getNombre(), TTiempoReparacion::unirNotas(t->getNota()));
        }
    }
    escribirComentarios(escritor, colorCabeceraInforme_, informeTR.getComentarios());
    return terminarDocumento(escritor);
}

// Ids above kUltimaMarcaCatalogo belong to the user's own brands and are looked up there; the
// limit itself and lower ids go to the catalogue. An id that is not found gives an empty name, and
// so does a missing selection manager.
QString TGestionInforme::nombreMarcaVehiculo(int32_t idMarca)
{
    if (idMarca > kUltimaMarcaCatalogo) {
        const TMarcaPersonalPtr marca = TGestionPersonalizados::getMarcaPersonal(idMarca, true);
        return marca ? marca->getNombre() : QString();
    }
    TGestionSeleccion* s = gestionSeleccion();
    const TMarcaPtr marca = s ? s->getMarca(idMarca) : nullptr;
    return marca ? marca->getNombre() : QString();
}

QByteArray TGestionInforme::obtenerInformeOrdenReparacion(const TInformeOrdenReparacion& informeOR) const
{
    TgfXML& escritor = escritorDocumentos();
    // The company returned by the header is kept because the cost footer at the end needs its
    // currency.
    const TDatosEmpresaPtr empresa = escribirCabeceraTaller(escritor, colorCabeceraInforme_, datosCabeceraTaller(informeOR));
    // Kept as the workshop's order documents have always shown them.
    escribirTitulo(escritor, QStringLiteral("ORDEN REPARACIÓN"));
    // An id of 0 or less means the order has no vehicle. In that case, and when the id finds no
    // vehicle, the line is left out altogether.
    if (informeOR.getIdVehiculo() > 0) {
        if (const TVehiculoPtr vehiculo = TGestionCliente::obtenerVehiculo(informeOR.getIdVehiculo()))
            escribirVehiculo(escritor, nombreMarcaVehiculo(vehiculo->getIdMarca()) + QStringLiteral(", ") +
                                           vehiculo->getNombre() + QStringLiteral(", ") +
                                           vehiculo->getNombreMotorizacion());
    }
    const TListaPtr tareas = informeOR.getlistaTareasReparacion();
    const int32_t n = numero(tareas);
    if (n > 0)
        escritor.insertarComponenteLinea(34, colorCabeceraInforme_, 0, 15, true, false, false,
                                         {QStringLiteral("Tarea de reparación"), QStringLiteral("Info"),
                                          mensaje("Mensaje_Tiempo") + QStringLiteral(" - [h]")},
                                         QString(), 0);
    int32_t notas = 0;
    // Here the note is the task's description: a task that has one takes the next number, the
    // others show a blank. The accumulated time is printed as it stands, in the hours the heading
    // names.
    for (int32_t i = 0; i < n; ++i) {
        const TTareaReparacionPtr t = tareas->getElemento<TTareaReparacion>(i);
        escritor.insertarComponenteLinea(
            34, QString(), 0, 14, false, false, false,
            {t->getNombre(), t->getDescripcion().isEmpty() ? QStringLiteral(" ") : QStringLiteral("(%1)").arg(++notas),
             formatearNumero(t->getTiempoAcum(), 1)},
            QString(), 0);
    }
    if (n > 0) {
        escritor.insertarComponenteEspaciado(40, 3);
        // Only two values are passed, so the third column of kind 35, which the repair-times
        // report uses for its "(*)", stays unwritten.
        escritor.insertarComponenteLinea(35, QString(), 2, 14, false, false, false,
                                         {mensaje("Etiqueta_TiempoInvertido"), informeOR.getTiempoTotal()}, QString(),
                                         0);
        escritor.insertarComponenteEspaciado(20, 3);
    }
    if (notas > 0) {
        escribirCabeceraNotas(escritor, colorCabeceraInforme_, QStringLiteral("Info asociada a las tareas de reparación"));
        // The second pass repeats the emptiness test of the row loop, so its numbers match those
        // shown beside the tasks. Change both together.
        int32_t nota = 0;
        for (int32_t i = 0; i < n; ++i) {
            const TTareaReparacionPtr t = tareas->getElemento<TTareaReparacion>(i);
            if (!t->getDescripcion().isEmpty())
                escribirNota(escritor, ++nota, t->getNombre(), t->getDescripcion());
        }
    }
    escribirComentarios(escritor, colorCabeceraInforme_, informeOR.getComentarios());
    escritor.insertarComponenteEspaciado(10, 3);
    // The amounts are handed over as the record holds them, with no arithmetic here. Without a
    // company the currency is empty.
    escribirPieCostes(escritor, informeOR.getHoras(), informeOR.getTasa(), informeOR.getPrecioNeto(),
                      informeOR.getPrecioImpuestos(), informeOR.getPrecioTotal(),
                      empresa ? empresa->getMoneda() : QString());
    return terminarDocumento(escritor);
}

} // namespace korvex::informes
