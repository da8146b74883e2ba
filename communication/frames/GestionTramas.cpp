/*
 * Assembles texts and fault records from a sequence of frames. tramaMensaje, resultadosMedidas and
 * tramaError each set up a text with its marks and choose, through estado_Valor, whether the value
 * frames that follow belong to a message (0) or a fault (1); tramaValor then fills the marks. A
 * message text can be refilled round after round and is handed over at each complete round, while
 * a fault is closed by terminarError, which stores it and then asks for the next record or hands
 * over the list. The time-out routines close a fault whose frames stop coming. Progress lives in
 * the fields of G, so the set-up must precede its value frames.
 */
#include "communication/frames/GestionTramas.h"

#include "communication/lookups/InfoAdicional.h"
#include "communication/lookups/SistemaSeleccionado.h"
#include "communication/manager/GestionComunicacion.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Opcion.h"
#include "foundation/types/OpcionError.h"
#include "foundation/units/GestionConversion.h"

namespace korvex {

namespace {

using L = TLectorCampos;

// Pads with zeros to two digits: 3 gives "03", the index form of a value frame.
QString dosDigitos(int32_t n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// False when no action is selected, so tramaError then keeps the presence digit of the frame.
// accionSinOcurrencia works the same way for the occurrence.
bool accionSinPresencia(const TDatos_Comunicacion& d)
{
    return d.accionSel && !d.accionSel->getPresencia();
}

bool accionSinOcurrencia(const TDatos_Comunicacion& d)
{
    return d.accionSel && !d.accionSel->getOcurrencia();
}

} // namespace

// Each function looks up its global object when it is called, not here, so the log, the hub or the
// converter may be absent now or later; the call then does nothing or answers an empty text.
TServiciosTramas TServiciosTramas::delSistema()
{
    TServiciosTramas s;
    s.escribirTramaA = [](const QByteArray& texto, int32_t tipo) {
        if (const TGestionLogPtr log = gestionLog())
            log->escribirTramaA(texto, tipo);
    };
    s.mensaje = [](const QString& clave) {
        TConfiguracion* hub = TConfiguracion::instancia();
        return hub ? hub->obtenerMensaje(clave) : QString();
    };
    s.convertir = [](const TUnidadPtr& unidad, QString& valor, TUnidadPtr& unidadMostrada) {
        // Set before any early return, so a value that cannot be converted keeps its text and its
        // own unit.
        unidadMostrada = unidad;
        const TGestionConversionPtr conversion = gestionConversion();
        if (!conversion || !unidad)
            return;
        // The result goes to a separate string, and the caller's value is overwritten only after
        // the conversion succeeds.
        QString convertido;
        TUnidadPtr destino;
        if (conversion->conversion(unidad, valor, destino, convertido)) {
            valor = convertido;
            if (destino)
                unidadMostrada = destino;
        }
    };
    // The korvex:: is needed: unqualified, the name would find the struct's member instead of the
    // free function.
    s.idSistemaSeleccionado = [] { return korvex::idSistemaSeleccionado(); };
    return s;
}

TGestionTramas::TGestionTramas(TServiciosTramas servicios) : servicios_(std::move(servicios)) {}

// Leaves "#" in place, because colocarVariables looks for the marks in the treated text; the
// positions would be wrong if characters were removed after that.
QString TGestionTramas::tratarTexto(const QString& texto, int32_t tratamiento)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == u'*' || c == u'µ' || c == u'œ' || c == u'£')
            continue;
        r += (tratamiento == 0 && c == u'|') ? QChar(u' ') : c;
    }
    return r;
}

QString TGestionTramas::mensaje(const char* clave) const
{
    return servicios_.mensaje ? servicios_.mensaje(QString::fromUtf8(clave)) : QString();
}

// Characters outside Latin-1 are lost in the trace only; the text kept in the shared record is not
// touched.
void TGestionTramas::traza(const QString& texto) const
{
    if (servicios_.escribirTramaA)
        servicios_.escribirTramaA(texto.toLatin1(), 5);
}

// Puts the value frames into message mode and expects index 0 next. The open fault and
// tratarOcurrencia are left alone, since they are read only in fault mode.
template <class G> void TGestionTramas::reiniciarVariables(G& g)
{
    TDatos_Comunicacion& d = g.datos_Comunicacion;
    d.numVariables = 0;
    g.totalVarRecibidas = false;
    g.indVariableMedida = -1;
    g.rechazarTramaV = false;
    for (QString& v : d.listaVariables)
        v.clear();
    g.estado_Valor = 0;
}

// Counts and places the marks of `mensaje`: 1-based positions, lengths 0, one value slot each.
template <class G> void TGestionTramas::colocarVariables(G& g)
{
    TDatos_Comunicacion& d = g.datos_Comunicacion;
    g.posVariables.clear();
    for (qsizetype i = 0; i < d.mensaje.size(); ++i)
        if (d.mensaje.at(i) == u'#')
            g.posVariables.push_back(static_cast<int32_t>(i + 1));
    d.numVariables = static_cast<int32_t>(g.posVariables.size());
    // Length zero means "not filled yet": such a mark shifts nothing that stands after it.
    g.longVariables.assign(g.posVariables.size(), 0);
    d.listaVariables.resize(d.numVariables);
}

// The mark of variable i stands at its position plus what the values before it added.
template <class G> void TGestionTramas::rellenarVariable(G& g, int32_t i, const QString& valor)
{
    TDatos_Comunicacion& d = g.datos_Comunicacion;
    if (i < 0 || i >= d.numVariables || i >= static_cast<int32_t>(g.posVariables.size()) ||
        i >= static_cast<int32_t>(g.longVariables.size()))
        return;
    // The value replaces a single mark, so the text grows by its size less one, and shrinks by one
    // for an empty value. In "A # B #" the marks stand at 3 and 7; after "12" fills the first, the
    // second is found at 7 + 1 = 8.
    g.longVariables[i] = static_cast<int32_t>(valor.size()) - 1;
    qsizetype posicion = g.posVariables[i];
    for (int32_t k = 0; k < i; ++k)
        posicion += g.longVariables[k];
    if (posicion < 1 || posicion > d.mensaje.size())
        return;
    d.mensaje.replace(posicion - 1, 1, valor);
}

// An id that is not in the database gives an empty text with treatment 0. Such a text has no
// marks, so it is split and handed over at once; a text with marks is handed over by tramaValor
// when the last value arrives.
template <class G> void TGestionTramas::tramaMensaje(G& g)
{
    TDatos_Comunicacion& d = g.datos_Comunicacion;
    reiniciarVariables(g);
    const std::optional<TMensajeCOM> m = consultasMedidasCOM().obtenerMensaje(d.IDTrama);
    const QString texto = m ? m->texto : QString();
    traza(texto + QLatin1Char('|') + QString::number(m ? m->tratamiento : 0) + QLatin1Char('|') +
          QString::number(d.checkRecibir));
    d.tratamientoTrama = m ? m->tratamiento : 0;
    d.IDENTTrama = m ? m->identificador : QString();
    d.mensaje = tratarTexto(texto, d.tratamientoTrama);
    // The copy with its marks intact is what tramaValor goes back to at the start of each round of
    // values.
    d.mensajeOriginal = d.mensaje;
    colocarVariables(g);
    if (d.numVariables == 0) {
        d.etiquetas = L::split(d.mensaje);
        if (servicios_.gestionarEstado)
            servicios_.gestionarEstado(d.checkRecibir);
    }
}

// Looks in the cache by the id as decimal text and goes to the database only on a miss. An empty
// answer is cached too, and nothing in these routines empties the cache, so a later change of the
// database text is not seen for an id already read.
template <class G> QString TGestionTramas::textoPalabra(G& g, int32_t id)
{
    if (const TOpcionPtr w = g.cacheWord.template getElemento<TOpcion>(QString::number(id)))
        return w->getNombre();
    const QString texto = consultasMedidasCOM().obtenerTexto(id);
    g.cacheWord.setElemento(QString::number(id), std::make_shared<TOpcion>(id, texto));
    return texto;
}

// Fills one mark per frame. In fault mode the frame completes the open fault; in message mode the
// indices must arrive in order, and the last one triggers the hand-over. Once terminarError has
// set totalVarRecibidas, further value frames are ignored until a new set-up clears it.
template <class G> void TGestionTramas::tramaValor(G& g, const QString& trama)
{
    TDatos_Comunicacion& d = g.datos_Comunicacion;
    if (g.rechazarTramaV)
        return;
    const int32_t indice = L::dosDigitosEn2(trama);
    const QString tipo = L::tipoEn4(trama);
    QString valor = L::valorDesde5(trama);

    if (!g.totalVarRecibidas) {
        // Index 0 starts a new round, so the marks must be back and the lengths zero:
        // rellenarVariable replaces exactly one character, and over an already filled text it
        // would overwrite only the first character of the old value.
        if (indice == 0) {
            d.mensaje = d.mensajeOriginal;
            std::fill(g.longVariables.begin(), g.longVariables.end(), 0);
            g.indVariableMedida = -1;
        }
        if (g.estado_Valor == 1) {
            if (g.tratarOcurrencia != 2) {
                rellenarVariable(g, indice, valor);
                // With tratarOcurrencia at 1 the fault stays open after its last mark, because one
                // more value frame brings the occurrence; 2 means that frame is now awaited. At 0
                // the fault is complete here.
                if (indice == d.numVariables - 1) {
                    if (g.tratarOcurrencia == 1)
                        g.tratarOcurrencia = 2;
                    else
                        terminarError(g);
                }
            } else {
                // An action without occurrence keeps "-1" whatever the frame says, but the frame
                // must still be consumed, as it is what closes the fault.
                if (g.t_error)
                    g.t_error->setOcurrencia(accionSinOcurrencia(d) ? QStringLiteral("-1") : valor);
                g.tratarOcurrencia = 0;
                terminarError(g);
            }
            return;
        }
        // A gap drops the rest of the round until index 0 comes again. With three marks and the
        // frames 0, 2, 1, frame 2 resets the expected index to 0, so frame 1 is dropped as well
        // and no half-old text is handed over.
        if (indice != g.indVariableMedida + 1) {
            g.indVariableMedida = -1;
            return;
        }
        g.indVariableMedida += 1;
        if (indice == d.numVariables - 1)
            g.totalVarRecibidas = true;
        // This message announces the number of faults, so the reading position goes back to the
        // start of the list before the first fault frame.
        if (d.IDENTTrama == QLatin1String(kIdentificadorNumErrores)) {
            d.numErrores = valor;
            g.pos_Errores = 0;
            d.checkFalloLecturaErrores = false;
        }
        // Kind "W" carries the id of a word instead of the value itself; the word's text is what
        // goes into the list and the message.
        if (tipo == QStringLiteral("W")) {
            valor = textoPalabra(g, L::numero(valor));
            traza(QStringLiteral("V") + dosDigitos(indice) + QStringLiteral("V") + valor + QStringLiteral("|3|-1"));
        }
        if (indice >= 0 && indice < d.listaVariables.size()) {
            d.listaVariables[indice] = valor;
            rellenarVariable(g, indice, valor);
        }
    }
    if (g.estado_Valor == 0 && g.totalVarRecibidas) {
        d.etiquetas = L::split(d.mensaje);
        // Cleared before the hand-over so that the next round for the same text is accepted,
        // without a new message frame.
        g.totalVarRecibidas = false;
        g.indVariableMedida = -1;
        if (servicios_.gestionarEstado)
            servicios_.gestionarEstado(d.checkRecibir);
    }
}

// Fault frame fields (1-based positions): 2-6 component code, 7 not read, 8-12 fault-type code, 13
// presence, 14 occurrence, 15 component-type number, 16-26 component-type text, 27-31 FMI, 32-33 the
// additional-information flag, then from 34 entries of a 2-character code, a 2-digit length n and n
// characters of value.
template <class G> void TGestionTramas::tramaError(G& g, const QString& trama)
{
    TDatos_Comunicacion& d = g.datos_Comunicacion;
    g.estado_Valor = 1;
    d.numVariables = 0;
    g.totalVarRecibidas = false;
    g.indVariableMedida = -1;
    g.rechazarTramaV = false;
    g.tratarOcurrencia = 0;

    g.t_error = std::make_shared<TErrorDiagnosis>();
    QString textos[2];
    const int32_t codigos[2] = {L::cincoDigitosEn2(trama), L::cincoDigitosEn8(trama)};
    for (int k = 0; k < 2; ++k) {
        // A code of -1 leaves the component or the fault type unset and its half of the text
        // empty; terminarError checks for both.
        if (codigos[k] == -1)
            continue;
        auto opcion = std::make_shared<TOpcionError>(codigos[k]);
        if (const std::optional<TMensajeCOM> m = consultasMedidasCOM().obtenerMensaje(codigos[k]))
            textos[k] = tratarTexto(m->texto, m->tratamiento);
        if (k == 0)
            g.t_error->setComponente(opcion);
        else
            g.t_error->setTipo(opcion);
    }

    const int32_t presencia = L::digitoEn(trama, 13);
    g.t_error->setPresencia(accionSinPresencia(d) ? -1 : presencia);
    // pos_Errores counts from 0, the number shown with the fault from 1.
    g.t_error->setNumError(g.pos_Errores + 1);
    if (L::digitoEn(trama, 14) == 1)
        g.tratarOcurrencia = 1;
    // "--" stands until the occurrence frame replaces it, and remains if that frame never comes.
    g.t_error->setOcurrencia(accionSinOcurrencia(d) ? QStringLiteral("-1") : QStringLiteral("--"));
    g.t_error->setNTipoDeComponente(L::digitoEn(trama, 15));
    g.t_error->setTipoDeComponente(L::textoEn16(trama));
    g.t_error->setFMI(L::textoEn27(trama));

    if (L::extraFlag(trama)) {
        auto lista = std::make_shared<TLista>();
        g.t_error->setInfoAdicional(lista);
        const TEstadoCOM estado = servicios_.estadoCOM ? servicios_.estadoCOM() : ecINICIAL;
        const int32_t idSistema = estado == ecSYSTEM_INFO               ? g.idSistemaSO
                                  : servicios_.idSistemaSeleccionado ? servicios_.idSistemaSeleccionado()
                                                                     : 0;
        int32_t posicion = 34;
        // An entry takes 4 + n characters. One at 34 with length "03" has its value at 38 to 40,
        // and the next starts at 41. An unknown code is skipped, but the position still moves on
        // by its length.
        while (trama.size() > posicion) {
            const QString codigo = L::copiar(trama, posicion, 2);
            const int32_t longitud = L::numero(L::copiar(trama, posicion + 2, 2));
            // A negative length would move back over the same entry for ever.
            if (longitud < 0)
                throw ETramaNoValida(QStringLiteral("fault frame: negative length of additional information"));
            if (const TInfoAdicionalPtr info = consultasMedidasCOM().obtenerInfoAdicional(codigo, idSistema)) {
                info->setValue(L::copiar(trama, posicion + 4, longitud));
                lista->setElemento(info);
            }
            posicion += longitud + 4;
        }
    }

    g.t_error->setIdVarianteContenido(servicios_.idVarianteContenido ? servicios_.idVarianteContenido() : -1);
    g.t_error->setIdVarianteFW(servicios_.idVarianteFW ? servicios_.idVarianteFW() : -1);

    // The separator is added after the treatment, which would strip its "*". Marks are numbered
    // across both halves: in "Sensor #" and "Level #" value 0 belongs to the component and value 1
    // to the fault type.
    d.mensaje = textos[0] + QLatin1String(kSeparadorError) + textos[1];
    d.mensajeOriginal = d.mensaje;
    colocarVariables(g);
    // Without marks no value frame would close the fault, so it is closed here, unless the
    // occurrence is still to come.
    if (d.numVariables == 0) {
        if (g.tratarOcurrencia == 0)
            terminarError(g);
        else if (g.tratarOcurrencia == 1)
            g.tratarOcurrencia = 2;
    }
    // After the last record the position stands one past the list; it returns to 0 so that it
    // points at a slot again.
    if (g.pos_Errores == static_cast<int32_t>(d.errores_Diagnosis.size()))
        g.pos_Errores = 0;
}

// Stops the watch first, then cuts the filled text at the separator to give the component and the
// fault type their labels, stores the record and moves on. With no open fault only the flags and
// the counter change.
template <class G> void TGestionTramas::terminarError(G& g)
{
    TDatos_Comunicacion& d = g.datos_Comunicacion;
    g.totalVarRecibidas = true;
    d.leyendoErrorDiagnosis = false;
    g.CONTADOR_LECTURAERROR = 0;
    const TErrorDiagnosisPtr error = g.t_error;
    if (!error)
        return;

    const QString separador = QLatin1String(kSeparadorError);
    const qsizetype corte = d.mensaje.indexOf(separador);
    const QString antes = corte < 0 ? d.mensaje : d.mensaje.left(corte);
    const QString despues = corte < 0 ? QString() : d.mensaje.mid(corte + separador.size());
    if (const TOpcionErrorPtr c = error->getComponente())
        c->setEtiquetas(L::split(antes));
    if (const TOpcionErrorPtr t = error->getTipo())
        t->setEtiquetas(L::split(despues));

    // A record beyond the count (more records than the count said) is not added: the list holds what the
    // count announced.
    if (g.pos_Errores < 0)
        g.pos_Errores = 0;
    if (g.pos_Errores >= static_cast<int32_t>(d.errores_Diagnosis.size())) {
        g.t_error.reset();
        return;
    }
    d.errores_Diagnosis[static_cast<size_t>(g.pos_Errores)] = error;

    const int32_t presencia = error->getPresencia();
    const QString textoPresencia = presencia == 0   ? mensaje("Mensaje_ErrorNoPresente")
                                   : presencia == 1 ? mensaje("Mensaje_ErrorPresente")
                                                    : QString();
    traza(error->getCodigoErrorSIMPLE() + QLatin1Char('|') + error->getText() + QLatin1Char('|') + textoPresencia +
          QLatin1Char('|') + error->getOcurrencia() + QStringLiteral("|2|-1"));
    if (error->getInformacionAdicional()) {
        QString texto = mensaje("Mensaje_InformacionAdicional") + QLatin1Char('|');
        const TListaPtr info = error->getInfoAdicional();
        for (int32_t i = 0; i < info->numElementos(); ++i) {
            const auto item = info->getElemento<TInfoAdicional>(i);
            QString valor = item->getValue();
            TUnidadPtr unidad = item->getUnidad();
            if (servicios_.convertir)
                servicios_.convertir(item->getUnidad(), valor, unidad);
            texto += item->getNombre() + QStringLiteral(": ") + valor + QLatin1Char(' ') +
                     (unidad ? unidad->getNombre() : QString()) + QLatin1Char('|');
        }
        traza(texto + QStringLiteral("4|-1"));
    }

    // The position moves and t_error is emptied before the calls below, which may lead on to the
    // next record. With three faults, the first two closings ask for the next one; the third makes
    // the position 3, sets reply code 5 and hands over.
    g.pos_Errores += 1;
    g.t_error.reset();
    if (g.pos_Errores < static_cast<int32_t>(d.errores_Diagnosis.size())) {
        if (servicios_.siguienteErrorDiagnosis)
            servicios_.siguienteErrorDiagnosis();
    } else {
        d.checkRecibir = 5;
        if (servicios_.gestionarEstado)
            servicios_.gestionarEstado(d.checkRecibir);
    }
}

// The count goes from 0 to 60 in sixty ticks, and the next tick finds 60 and runs the time-out.
// Value frames do not restart it here; closing the fault does.
template <class G> void TGestionTramas::vigilarLecturaError(G& g)
{
    if (!g.datos_Comunicacion.leyendoErrorDiagnosis)
        return;
    if (g.CONTADOR_LECTURAERROR == kTicksLecturaError) {
        g.CONTADOR_LECTURAERROR = 0;
        tiempoLecturaError(g);
    } else {
        g.CONTADOR_LECTURAERROR += 1;
    }
}

// Closes the pending record in one of three ways, so that reading can go on: a substitute fault
// when none is open, an unknown fault when its values are missing, or the fault as it stands when
// only the occurrence is missing.
template <class G> void TGestionTramas::tiempoLecturaError(G& g)
{
    TDatos_Comunicacion& d = g.datos_Comunicacion;
    d.checkFalloLecturaErrores = true;
    if (!g.t_error || g.totalVarRecibidas) {
        const int32_t id = consultasMedidasCOM().obtenerIdMensaje(QLatin1String(kMensajeNoDisponible));
        // Builds a frame of 31 characters: "C", five digits of component code, a filler at 7, a
        // blank fault-type code at 8 to 12, zeros at 13 to 15 and blanks up to 31. It ends before
        // the additional-information flag at 32.
        tramaError(g, QStringLiteral("C") + rellenarCeros(QString::number(id), 5) + QStringLiteral("T     000") +
                          QString(16, QLatin1Char(' ')));
        return;
    }
    if (g.tratarOcurrencia != 2) {
        const std::optional<TMensajeCOM> m =
            consultasMedidasCOM().obtenerMensajePorIdentificador(QLatin1String(kMensajeDesconocido));
        g.t_error->setComponente(std::make_shared<TOpcionError>(m ? m->id : 0));
        g.t_error->setTipo(nullptr);
        // The occurrence is no longer awaited, so the value frame made below can close the fault.
        // That frame has index 0 and carries the fault code, and it closes the fault only if the
        // text has exactly one mark.
        g.tratarOcurrencia = 0;
        d.mensaje = (m ? tratarTexto(m->texto, m->tratamiento) : QString()) + QLatin1String(kSeparadorError);
        d.mensajeOriginal = d.mensaje;
        colocarVariables(g);
        tramaValor(g, QStringLiteral("V 0V") + g.t_error->getCodigoErrorSIMPLE());
        return;
    }
    g.tratarOcurrencia = 0;
    terminarError(g);
}

// Joins, for each selected measurement, its name and the part of its label from the first "|" on:
// the name "Speed" with the label "V|# km/h" gives "Speed|# km/h". The marks are then filled in
// message mode, in list order.
template <class G> void TGestionTramas::resultadosMedidas(G& g)
{
    TDatos_Comunicacion& d = g.datos_Comunicacion;
    d.checkRecibir = 29;
    reiniciarVariables(g);
    d.listaVariables.clear();
    g.estado_Valor = 0;
    QStringList partes;
    const TListaPtr medidas = d.listaMedidasDinamicasSel;
    for (int32_t i = 0; medidas && i < medidas->numElementos(); ++i) {
        const auto m = medidas->getElemento<TMedidaDinamica>(i);
        if (!m)
            continue;
        const QString etiqueta = m->getEtiqueta() ? m->getEtiqueta()->getNombre() : QString();
        const qsizetype barra = etiqueta.indexOf(QLatin1Char('|'));
        partes << m->getNombre() + (barra < 0 ? QString() : etiqueta.mid(barra));
    }
    const QString texto = partes.join(QLatin1Char('|'));
    traza(texto + QLatin1Char('|') + QString::number(d.tratamientoMedidasDinamicas) + QStringLiteral("|3"));
    // Any identifier other than the fault-count one will do: it keeps tramaValor from taking a
    // measured value for the number of faults.
    d.IDENTTrama = QStringLiteral("NOTHING");
    d.tratamientoTrama = d.tratamientoMedidasDinamicas;
    d.mensaje = tratarTexto(texto, d.tratamientoTrama);
    d.mensajeOriginal = d.mensaje;
    colocarVariables(g);
}

// The two owners of frame fields.
#define KORVEX_TRAMAS(G)                                                                                        \
    template void TGestionTramas::tramaMensaje<G>(G&);                                                         \
    template void TGestionTramas::tramaValor<G>(G&, const QString&);                                           \
    template void TGestionTramas::tramaError<G>(G&, const QString&);                                           \
    template void TGestionTramas::resultadosMedidas<G>(G&);                                                    \
    template void TGestionTramas::tiempoLecturaError<G>(G&);                                                   \
    template void TGestionTramas::vigilarLecturaError<G>(G&);
// The templates are defined in this source file, so other sources can link only to what is
// instantiated here. A new public template method needs a line in the macro, and a new owner type
// its own use of it.
KORVEX_TRAMAS(TCamposTramas)
KORVEX_TRAMAS(TGestionComunicacion)
#undef KORVEX_TRAMAS

} // namespace korvex
