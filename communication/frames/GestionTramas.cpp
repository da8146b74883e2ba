#include "communication/frames/GestionTramas.h"

#include "communication/lookups/InfoAdicional.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/Opcion.h"
#include "foundation/types/OpcionError.h"
#include "foundation/units/GestionConversion.h"
#include "foundation/utils/Unit_Utils.h"

namespace korvex {

namespace {

// Fault frame fields (1-based positions): 2-6 component code, 7 not read, 8-12 fault-type code, 13
// presence, 14 occurrence, 15 component-type number, 16-26 component-type text, 27-31 FMI, 32-33 the
// additional-information flag, then from 34 entries of a 2-character code, a 2-digit length n and n
// characters of value.
QString campo(const QString& t, qsizetype posicion, qsizetype longitud)
{
    return t.mid(posicion - 1, longitud);
}

int32_t numero(const QString& texto)
{
    return TUtils::textoAEntero(texto);
}

// Five characters as a message id; five blanks: none (-1).
int32_t cincoDigitos(const QString& t, qsizetype posicion)
{
    const QString c = campo(t, posicion, 5);
    if (c == QStringLiteral("     "))
        return -1;
    return numero(c);
}

QString dosDigitos(int32_t n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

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
        unidadMostrada = unidad;
        const TGestionConversionPtr conversion = gestionConversion();
        if (!conversion || !unidad)
            return;
        QString convertido;
        TUnidadPtr destino;
        if (conversion->conversion(unidad, valor, destino, convertido)) {
            valor = convertido;
            if (destino)
                unidadMostrada = destino;
        }
    };
    return s;
}

TGestionTramas::TGestionTramas(TServiciosTramas servicios)
    : cacheWord(std::make_shared<TLista>()), servicios_(std::move(servicios))
{
}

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

QStringList TGestionTramas::separar(const QString& texto)
{
    QStringList r;
    for (const QString& parte : texto.split(QLatin1Char('|')))
        if (!parte.isEmpty())
            r << parte;
    return r;
}

QString TGestionTramas::mensaje(const char* clave) const
{
    return servicios_.mensaje ? servicios_.mensaje(QString::fromUtf8(clave)) : QString();
}

void TGestionTramas::traza(const QString& texto) const
{
    if (servicios_.escribirTramaA)
        servicios_.escribirTramaA(texto.toLatin1(), 5);
}

bool TGestionTramas::accionSinPresencia(const TRegistroTramas& d) const
{
    return d.accionSel && !d.accionSel->getPresencia();
}

bool TGestionTramas::accionSinOcurrencia(const TRegistroTramas& d) const
{
    return d.accionSel && !d.accionSel->getOcurrencia();
}

void TGestionTramas::reiniciarVariables(TRegistroTramas& d)
{
    d.numVariables = 0;
    totalVarRecibidas = false;
    indVariableMedida = -1;
    rechazarTramaV = false;
    for (QString& v : d.listaVariables)
        v.clear();
    estado_Valor = 0;
}

// Counts and places the marks of `mensaje`: 1-based positions, lengths 0, one value slot each.
void TGestionTramas::colocarVariables(TRegistroTramas& d)
{
    posVariables.clear();
    for (qsizetype i = 0; i < d.mensaje.size(); ++i)
        if (d.mensaje.at(i) == u'#')
            posVariables.push_back(static_cast<int32_t>(i + 1));
    d.numVariables = static_cast<int32_t>(posVariables.size());
    longVariables.assign(posVariables.size(), 0);
    d.listaVariables.resize(d.numVariables);
}

// The mark of variable i stands at its position plus what the values before it added.
void TGestionTramas::rellenarVariable(TRegistroTramas& d, int32_t i, const QString& valor)
{
    if (i < 0 || i >= d.numVariables || i >= static_cast<int32_t>(posVariables.size()))
        return;
    longVariables[i] = static_cast<int32_t>(valor.size()) - 1;
    qsizetype posicion = posVariables[i];
    for (int32_t k = 0; k < i; ++k)
        posicion += longVariables[k];
    if (posicion < 1 || posicion > d.mensaje.size())
        return;
    d.mensaje.replace(posicion - 1, 1, valor);
}

void TGestionTramas::tramaMensaje(TRegistroTramas& d)
{
    reiniciarVariables(d);
    const std::optional<TMensajeCOM> m = consultasMedidasCOM().obtenerMensaje(d.IDTrama);
    const QString texto = m ? m->texto : QString();
    traza(texto + QLatin1Char('|') + QString::number(m ? m->tratamiento : 0) + QLatin1Char('|') +
          QString::number(d.checkRecibir));
    d.tratamientoTrama = m ? m->tratamiento : 0;
    d.IDENTTrama = m ? m->identificador : QString();
    d.mensaje = tratarTexto(texto, d.tratamientoTrama);
    d.mensajeOriginal = d.mensaje;
    colocarVariables(d);
    if (d.numVariables == 0) {
        d.etiquetas = separar(d.mensaje);
        if (servicios_.gestionarEstado)
            servicios_.gestionarEstado(d.checkRecibir);
    }
}

QString TGestionTramas::textoPalabra(int32_t id)
{
    if (const TOpcionPtr w = cacheWord->getElemento<TOpcion>(QString::number(id)))
        return w->getNombre();
    const QString texto = consultasMedidasCOM().obtenerTexto(id);
    cacheWord->setElemento(QString::number(id), std::make_shared<TOpcion>(id, texto));
    return texto;
}

void TGestionTramas::liberarCache()
{
    for (int32_t i = cacheWord->numElementos() - 1; i >= 0; --i)
        cacheWord->eliminar(i);
}

void TGestionTramas::tramaValor(TRegistroTramas& d, const QString& trama)
{
    if (rechazarTramaV)
        return;
    const int32_t indice = numero(campo(trama, 2, 2));
    const QString tipo = campo(trama, 4, 1);
    QString valor = trama.size() > 4 ? trama.mid(4) : QStringLiteral(" ");

    if (!totalVarRecibidas) {
        if (indice == 0) {
            d.mensaje = d.mensajeOriginal;
            std::fill(longVariables.begin(), longVariables.end(), 0);
            indVariableMedida = -1;
        }
        if (estado_Valor == 1) {
            if (tratarOcurrencia != 2) {
                rellenarVariable(d, indice, valor);
                if (indice == d.numVariables - 1) {
                    if (tratarOcurrencia == 1)
                        tratarOcurrencia = 2;
                    else
                        terminarError(d);
                }
            } else {
                if (t_error)
                    t_error->setOcurrencia(accionSinOcurrencia(d) ? QStringLiteral("-1") : valor);
                tratarOcurrencia = 0;
                terminarError(d);
            }
            return;
        }
        if (indice != indVariableMedida + 1) {
            indVariableMedida = -1;
            return;
        }
        indVariableMedida += 1;
        if (indice == d.numVariables - 1)
            totalVarRecibidas = true;
        if (d.IDENTTrama == QLatin1String(kIdentificadorNumErrores)) {
            d.numErrores = valor;
            pos_Errores = 0;
            d.checkFalloLecturaErrores = false;
        }
        if (tipo == QStringLiteral("W")) {
            valor = textoPalabra(numero(valor));
            traza(QStringLiteral("V") + dosDigitos(indice) + QStringLiteral("V") + valor + QStringLiteral("|3|-1"));
        }
        if (indice >= 0 && indice < d.listaVariables.size()) {
            d.listaVariables[indice] = valor;
            rellenarVariable(d, indice, valor);
        }
    }
    if (estado_Valor == 0 && totalVarRecibidas) {
        d.etiquetas = separar(d.mensaje);
        totalVarRecibidas = false;
        indVariableMedida = -1;
        if (servicios_.gestionarEstado)
            servicios_.gestionarEstado(d.checkRecibir);
    }
}

void TGestionTramas::tramaError(TRegistroTramas& d, const QString& trama)
{
    estado_Valor = 1;
    d.numVariables = 0;
    totalVarRecibidas = false;
    indVariableMedida = -1;
    rechazarTramaV = false;
    tratarOcurrencia = 0;

    t_error = std::make_shared<TErrorDiagnosis>();
    QString textos[2];
    const int32_t codigos[2] = {cincoDigitos(trama, 2), cincoDigitos(trama, 8)};
    for (int k = 0; k < 2; ++k) {
        if (codigos[k] == -1)
            continue;
        auto opcion = std::make_shared<TOpcionError>(codigos[k]);
        if (const std::optional<TMensajeCOM> m = consultasMedidasCOM().obtenerMensaje(codigos[k]))
            textos[k] = tratarTexto(m->texto, m->tratamiento);
        (k == 0 ? t_error->setComponente(opcion) : t_error->setTipo(opcion));
    }

    const int32_t presencia = numero(campo(trama, 13, 1));
    t_error->setPresencia(accionSinPresencia(d) ? -1 : presencia);
    t_error->setNumError(pos_Errores + 1);
    if (numero(campo(trama, 14, 1)) == 1)
        tratarOcurrencia = 1;
    t_error->setOcurrencia(accionSinOcurrencia(d) ? QStringLiteral("-1") : QStringLiteral("--"));
    t_error->setNTipoDeComponente(numero(campo(trama, 15, 1)));
    t_error->setTipoDeComponente(campo(trama, 16, 11).trimmed());
    t_error->setFMI(campo(trama, 27, 5).trimmed());

    if (trama.size() >= 32 && numero(campo(trama, 32, 2)) > 0) {
        auto lista = std::make_shared<TLista>();
        t_error->setInfoAdicional(lista);
        const TEstadoCOM estado = servicios_.estadoCOM ? servicios_.estadoCOM() : ecINICIAL;
        const int32_t idSistema = estado == ecSYSTEM_INFO ? idSistemaSO
                                  : servicios_.idSistemaSeleccionado ? servicios_.idSistemaSeleccionado()
                                                                     : 0;
        qsizetype posicion = 34;
        while (trama.size() > posicion) {
            const QString codigo = campo(trama, posicion, 2);
            const int32_t longitud = numero(campo(trama, posicion + 2, 2));
            // A negative length would move back over the same entry for ever.
            if (longitud < 0)
                throw EKorvex(QStringLiteral("fault frame: negative length of additional information"));
            if (const TInfoAdicionalPtr info = consultasMedidasCOM().obtenerInfoAdicional(codigo, idSistema)) {
                info->setValue(campo(trama, posicion + 4, longitud));
                lista->setElemento(info);
            }
            posicion += longitud + 4;
        }
    }

    t_error->setIdVarianteContenido(servicios_.idVarianteContenido ? servicios_.idVarianteContenido() : -1);
    t_error->setIdVarianteFW(servicios_.idVarianteFW ? servicios_.idVarianteFW() : -1);

    d.mensaje = textos[0] + QLatin1String(kSeparadorError) + textos[1];
    d.mensajeOriginal = d.mensaje;
    colocarVariables(d);
    if (d.numVariables == 0) {
        if (tratarOcurrencia == 0)
            terminarError(d);
        else if (tratarOcurrencia == 1)
            tratarOcurrencia = 2;
    }
    if (pos_Errores == static_cast<int32_t>(d.errores_Diagnosis.size()))
        pos_Errores = 0;
}

void TGestionTramas::terminarError(TRegistroTramas& d)
{
    totalVarRecibidas = true;
    d.leyendoErrorDiagnosis = false;
    CONTADOR_LECTURAERROR = 0;
    if (!t_error)
        return;

    const QString separador = QLatin1String(kSeparadorError);
    const qsizetype corte = d.mensaje.indexOf(separador);
    const QString antes = corte < 0 ? d.mensaje : d.mensaje.left(corte);
    const QString despues = corte < 0 ? QString() : d.mensaje.mid(corte + separador.size());
    if (const TOpcionErrorPtr c = t_error->getComponente())
        c->setEtiquetas(separar(antes));
    if (const TOpcionErrorPtr t = t_error->getTipo())
        t->setEtiquetas(separar(despues));

    // A record beyond the list's size (more records than the count said) is added, not written past it.
    if (pos_Errores < 0)
        pos_Errores = 0;
    if (pos_Errores >= static_cast<int32_t>(d.errores_Diagnosis.size()))
        d.errores_Diagnosis.resize(pos_Errores + 1);
    d.errores_Diagnosis[pos_Errores] = t_error;

    const int32_t presencia = t_error->getPresencia();
    const QString textoPresencia = presencia == 0   ? mensaje("Mensaje_ErrorNoPresente")
                                   : presencia == 1 ? mensaje("Mensaje_ErrorPresente")
                                                    : QString();
    traza(t_error->getCodigoErrorSIMPLE() + QLatin1Char('|') + t_error->getText() + QLatin1Char('|') +
          textoPresencia + QLatin1Char('|') + t_error->getOcurrencia() + QStringLiteral("|2|-1"));
    if (t_error->getInformacionAdicional()) {
        QString texto = mensaje("Mensaje_InformacionAdicional") + QLatin1Char('|');
        const TListaPtr info = t_error->getInfoAdicional();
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

    pos_Errores += 1;
    t_error.reset();
    if (pos_Errores < static_cast<int32_t>(d.errores_Diagnosis.size())) {
        if (servicios_.siguienteErrorDiagnosis)
            servicios_.siguienteErrorDiagnosis();
    } else {
        d.checkRecibir = 5;
        if (servicios_.gestionarEstado)
            servicios_.gestionarEstado(d.checkRecibir);
    }
}

void TGestionTramas::vigilarLecturaError(TRegistroTramas& d)
{
    if (!d.leyendoErrorDiagnosis)
        return;
    if (CONTADOR_LECTURAERROR == kTicksLecturaError) {
        CONTADOR_LECTURAERROR = 0;
        tiempoLecturaError(d);
    } else {
        CONTADOR_LECTURAERROR += 1;
    }
}

void TGestionTramas::tiempoLecturaError(TRegistroTramas& d)
{
    d.checkFalloLecturaErrores = true;
    if (!t_error || totalVarRecibidas) {
        const int32_t id = consultasMedidasCOM().obtenerIdMensaje(QLatin1String(kMensajeNoDisponible));
        tramaError(d, QStringLiteral("C") + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')) +
                          QStringLiteral("T     000") + QString(16, QLatin1Char(' ')));
        return;
    }
    if (tratarOcurrencia != 2) {
        const std::optional<TMensajeCOM> m =
            consultasMedidasCOM().obtenerMensajePorIdentificador(QLatin1String(kMensajeDesconocido));
        t_error->setComponente(std::make_shared<TOpcionError>(m ? m->id : 0));
        t_error->setTipo(nullptr);
        tratarOcurrencia = 0;
        d.mensaje = (m ? tratarTexto(m->texto, m->tratamiento) : QString()) + QLatin1String(kSeparadorError);
        d.mensajeOriginal = d.mensaje;
        colocarVariables(d);
        tramaValor(d, QStringLiteral("V 0V") + t_error->getCodigoErrorSIMPLE());
        return;
    }
    tratarOcurrencia = 0;
    terminarError(d);
}

void TGestionTramas::resultadosMedidas(TRegistroTramas& d)
{
    d.checkRecibir = 29;
    reiniciarVariables(d);
    d.listaVariables.clear();
    estado_Valor = 0;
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
    d.IDENTTrama = QStringLiteral("NOTHING");
    d.tratamientoTrama = d.tratamientoMedidasDinamicas;
    d.mensaje = tratarTexto(texto, d.tratamientoTrama);
    d.mensajeOriginal = d.mensaje;
    colocarVariables(d);
}

} // namespace korvex
