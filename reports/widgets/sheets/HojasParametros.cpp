#include "reports/widgets/sheets/HojasParametros.h"

#include "catalogue/queries/Unit_SistemaDAO.h"
#include "communication/interface/GestionInterfaz.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/ImpresionDataCom.h"
#include "foundation/utils/Unit_Utils.h"
#include "reports/services/gfXML.h"
#include "reports/widgets/print/ImpresoraDocumento.h"
#include "reports/widgets/viewer/VisorFicheroXML.h"
#include "reports/widgets/writer/gfXML.h"

#include <QBuffer>
#include <QHash>
#include <QImage>

#include <initializer_list>

namespace korvex::informes {

namespace {

// A piece of a cell's text: a message key, a literal or the value of a label id.
struct TTrozo {
    enum Clase { Clave, Literal, Valor } clase;
    const char* texto = "";
    int32_t id = 0;
};
TTrozo K(const char* clave) { return {TTrozo::Clave, clave, 0}; }
TTrozo T(const char* literal) { return {TTrozo::Literal, literal, 0}; }
TTrozo V(int32_t id) { return {TTrozo::Valor, "", id}; }

// One row of a sheet table: band (top-bottom, 0-0 for flowing line cells), span, size, label or value,
// centred, row end, and the text as pieces joined in order.
struct TCeldaTabla {
    int32_t top, bottom, x, y, tam;
    char clase; // 'L' label, 'V' value
    bool centrado;
    bool bajar;
    std::vector<TTrozo> texto;
};

class TEscritorHoja {
public:
    TEscritorHoja(const TLista& lista, std::function<QString(const QString&)> mensaje, THoja& hoja)
        : lista_(lista), mensaje_(std::move(mensaje)), hoja_(hoja)
    {
    }

    QString texto(const std::vector<TTrozo>& trozos) const
    {
        QString t;
        for (const TTrozo& p : trozos) {
            if (p.clase == TTrozo::Clave)
                t += mensaje_(QLatin1String(p.texto));
            else if (p.clase == TTrozo::Literal)
                t += QString::fromUtf8(p.texto);
            else
                t += obtenerValorImpresion(lista_, p.id);
        }
        return t;
    }
    QString valor(int32_t id) const { return obtenerValorImpresion(lista_, id); }
    int32_t estado(int32_t id) const { return obtenerEstadoImpresion(lista_, id); }
    QString mensaje(const char* clave) const { return mensaje_(QLatin1String(clave)); }

    void celda(int32_t tipoLinea, const TCeldaTabla& c) { celdaTexto(tipoLinea, c, texto(c.texto)); }
    void celdaTexto(int32_t tipoLinea, const TCeldaTabla& c, const QString& t)
    {
        TElementoHoja e;
        e.tipoLinea = tipoLinea;
        e.top = c.top;
        e.bottom = c.bottom;
        e.x = c.x;
        e.y = c.y;
        e.tam = c.tam;
        e.etiqueta = c.clase == 'L';
        e.centrado = c.centrado;
        e.bajar = c.bajar;
        e.texto = t;
        hoja_.push_back(std::move(e));
    }
    void tabla(int32_t tipoLinea, std::initializer_list<TCeldaTabla> celdas)
    {
        for (const TCeldaTabla& c : celdas)
            celda(tipoLinea, c);
    }
    void marco()
    {
        TElementoHoja e;
        e.tipoLinea = 22;
        e.x = 100;
        e.y = 2239;
        e.tam = 10;
        e.etiqueta = true;
        hoja_.push_back(std::move(e));
    }
    void espaciado()
    {
        TElementoHoja e;
        e.tipo = TElementoHoja::Tipo::Espaciado;
        hoja_.push_back(std::move(e));
    }
    void imagen(const char* nombre, int32_t top, int32_t left)
    {
        TElementoHoja e;
        e.tipo = TElementoHoja::Tipo::Imagen;
        e.top = top;
        e.x = left;
        e.texto = QLatin1String(nombre);
        hoja_.push_back(std::move(e));
    }

private:
    const TLista& lista_;
    std::function<QString(const QString&)> mensaje_;
    THoja& hoja_;
};

// The digit of an axle number occurs in a text that lists axle numbers ("12", "1,3").
bool ejeEnLista(const QString& lista, int32_t n) { return lista.contains(QChar(u'0' + n)); }

// A picture of the application template as Base64 BMP text with its height and width; empty when the
// template has none.
struct TImagenHoja {
    QString base64;
    int32_t alto = 0;
    int32_t ancho = 0;
};

TImagenHoja imagenPlantilla(const QString& nombre)
{
    TImagenHoja r;
    TConfiguracion* hub = TConfiguracion::instancia();
    const QImage imagen = hub ? hub->obtenerBitmap(nombre) : QImage();
    if (imagen.isNull())
        return r;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!imagen.save(&buffer, "BMP"))
        throw EKorvex(QStringLiteral("The picture %1 cannot be saved as BMP").arg(nombre));
    r.base64 = TUtils::streamABase64(buffer.data());
    r.alto = imagen.height();
    r.ancho = imagen.width();
    return r;
}

} // namespace

QString obtenerValorImpresion(const TLista& lista, int32_t id)
{
    for (int32_t i = 0; i < lista.numElementos(); ++i) {
        const auto item = std::dynamic_pointer_cast<TImpresionDataCom>(lista.getElemento(i));
        if (!item)
            throw EKorvex(QStringLiteral("Item %1 of a parameter list is not a printable value").arg(i));
        if (item->getId() == id)
            return item->getNombre();
    }
    return QString();
}

int32_t obtenerEstadoImpresion(const TLista& lista, int32_t id)
{
    for (int32_t i = 0; i < lista.numElementos(); ++i) {
        const auto item = std::dynamic_pointer_cast<TImpresionDataCom>(lista.getElemento(i));
        if (!item)
            throw EKorvex(QStringLiteral("Item %1 of a parameter list is not a printable value").arg(i));
        if (item->getId() == id)
            return item->getCodEstado();
    }
    return 0;
}

THojasParametros::THojasParametros(QString colorCabeceraInforme, TEntornoHojas entorno)
    : colorCabecera_(std::move(colorCabeceraInforme)), entorno_(std::move(entorno))
{
}

QString THojasParametros::mensaje(const QString& clave) const
{
    if (entorno_.mensaje)
        return entorno_.mensaje(clave);
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->obtenerMensaje(clave) : QString();
}

// --- Sheet 1018: flowing line cells of kind 23.

THoja THojasParametros::hoja1018(const TLista& lista, const QString& nombre) const
{
    THoja hoja;
    TEscritorHoja e(lista, [this](const QString& k) { return mensaje(k); }, hoja);
    e.marco();
    e.espaciado();
    e.celdaTexto(11, {0, 0, 60, 1830, 25, 'L', false, true, {}}, nombre);
    e.espaciado();
    e.tabla(23, {
        {0, 0, 60, 380, 13, 'L', false, false, {K("Mensaje_FabricanteMAY")}},
        {0, 0, 379, 1230, 25, 'V', false, false, {V(34904)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {K("Mensaje_SenalInterruptor1")}},
        {0, 0, 1569, 1830, 20, 'V', false, true, {V(34908)}},
        {0, 0, 60, 380, 13, 'L', false, false, {K("Etiqueta_TipoMAY")}},
        {0, 0, 379, 1230, 25, 'V', false, false, {V(34905)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {K("Mensaje_ISSVelocidad"), T(" (Km/h)")}},
        {0, 0, 1569, 1830, 20, 'V', false, true, {V(34913)}},
        {0, 0, 60, 380, 13, 'L', false, false, {K("Mensaje_NumeroChasisMAY")}},
        {0, 0, 379, 1230, 25, 'V', false, false, {V(34906)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {K("Mensaje_ISSInvertido")}},
        {0, 0, 1569, 1830, 20, 'V', false, true, {V(34914)}},
    });
    e.imagen("Informe", 402, 1950);
    e.tabla(23, {
        {0, 0, 60, 380, 13, 'L', false, false, {K("Mensaje_CalculoFrenadaMAY")}},
        {0, 0, 379, 1230, 25, 'V', false, false, {V(34907)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {K("Mensaje_Pulso10ISS")}},
        {0, 0, 1569, 1830, 20, 'V', false, true, {V(34915)}},
        {0, 0, 60, 380, 13, 'L', false, false, {K("Mensaje_DientesRuedaCD")}},
        {0, 0, 379, 645, 20, 'V', false, false, {V(34929)}},
        {0, 0, 644, 940, 13, 'L', false, false, {K("Mensaje_ConfiguracionSistema")}},
        {0, 0, 939, 1230, 20, 'V', false, false, {V(34896)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {K("Mensaje_SenalInterruptor2")}},
        {0, 0, 1569, 1830, 20, 'V', false, true, {V(34912)}},
        {0, 0, 60, 380, 13, 'L', false, false, {K("Mensaje_DientesRuedaEF")}},
        {0, 0, 379, 645, 20, 'V', false, false, {V(34928)}},
        {0, 0, 644, 940, 13, 'L', false, false, {K("Mensaje_EjesElevables")}},
        {0, 0, 939, 1230, 20, 'V', false, false, {V(34901)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {K("Mensaje_LamparasAviso")}},
        {0, 0, 1569, 1830, 15, 'V', false, true, {V(37068)}},
        {0, 0, 60, 380, 13, 'L', false, false, {K("Mensaje_SensorExternoPresion")}},
        {0, 0, 379, 645, 15, 'V', false, false, {V(34940)}},
        {0, 0, 644, 940, 13, 'L', false, false, {T("IN/OUT 1")}},
        {0, 0, 939, 1230, 15, 'V', false, false, {V(34936)}},
        {0, 0, 1240, 1570, 12, 'L', false, false, {K("Mensaje_VelocidadEjeElevable"), T(" (km/h)")}},
        {0, 0, 1569, 1830, 20, 'V', false, false, {V(34941)}},
        {0, 0, 1840, 2100, 13, 'L', false, false, {K("Mensaje_AyudaArranqueFin"), T(" (km/h)")}},
        {0, 0, 2099, 2279, 20, 'V', false, true, {V(34939)}},
        {0, 0, 60, 380, 13, 'L', false, false, {T("IN/OUT 2")}},
        {0, 0, 379, 645, 15, 'V', false, false, {V(34937)}},
        {0, 0, 644, 940, 13, 'L', false, false, {T("RSS (Roll Stability Support)")}},
        {0, 0, 939, 1230, 15, 'V', false, false, {V(34902)}},
        {0, 0, 1240, 1570, 13, 'L', false, false,
         {K("Mensaje_BajarEjeElevable"), T(","), K("Mensaje_MaximaCarga"), T(" %")}},
        {0, 0, 1569, 1830, 20, 'V', false, false, {V(34942)}},
        {0, 0, 1840, 2100, 13, 'L', false, false,
         {K("Mensaje_AyudaTraccion"), T(","), K("Mensaje_ValorLimite"), T(" (bar)")}},
        {0, 0, 2099, 2279, 20, 'V', false, true, {V(34938)}},
    });
    e.espaciado();
    e.tabla(23, {
        {0, 0, 60, 160, 15, 'V', false, false, {}},
        {0, 0, 159, 831, 13, 'L', false, false,
         {K("Mensaje_PresionMando"), T(","), K("Mensaje_VehiculoDescargado"), T(" (bar)")}},
        {0, 0, 830, 1168, 20, 'V', true, false, {V(34923)}},
        {0, 0, 1167, 1907, 13, 'L', false, false,
         {K("Mensaje_PresionMando"), T(","), K("Mensaje_VehiculoCargado"), T(" (bar)")}},
        {0, 0, 1906, 2029, 20, 'V', true, false, {V(37079)}},
        {0, 0, 2028, 2151, 20, 'V', true, false, {V(37080)}},
        {0, 0, 2150, 2279, 20, 'V', true, true, {V(37081)}},
        {0, 0, 60, 160, 13, 'L', false, false, {K("Mensaje_Eje")}},
        {0, 0, 159, 495, 13, 'L', false, false, {K("Mensaje_CargaEje"), T(" (kg)")}},
        {0, 0, 494, 831, 13, 'L', false, false, {K("Mensaje_PresionSuspensionDescargado"), T(" (bar)")}},
        {0, 0, 830, 1168, 13, 'L', false, false, {K("Mensaje_PresionFrenoVacio"), T(" (bar)")}},
        {0, 0, 1167, 1537, 13, 'L', false, false, {K("Mensaje_CargaEje"), T(" (kg)")}},
        {0, 0, 1536, 1907, 13, 'L', false, false, {K("Mensaje_PresionSuspensionCargado"), T(" (bar)")}},
        {0, 0, 1906, 2279, 13, 'L', false, true, {K("Mensaje_PresionFrenoCarga"), T(" (bar)")}},
    });
    // The axle rows: "---" as the unladen load fills the row with it; else the axles listed in 34900
    // take the first group of pressures.
    static constexpr int32_t kTramos[8][2] = {{159, 495},   {494, 831},   {830, 1168},  {1167, 1537},
                                              {1536, 1907}, {1906, 2029}, {2028, 2151}, {2150, 2279}};
    for (int32_t n = 1; n <= 5; ++n) {
        e.celdaTexto(23, {0, 0, 60, 160, 20, 'L', true, false, {}}, QString::number(n));
        const QString U = e.valor(37068 + n);
        QString textos[8];
        if (U == QLatin1String("---")) {
            for (QString& t : textos)
                t = U;
        } else {
            const bool G = ejeEnLista(e.valor(34900), n);
            textos[0] = U;
            textos[1] = e.valor(34944);
            textos[2] = e.valor(G ? 34921 : 34922);
            textos[3] = e.valor(37073 + n);
            textos[4] = e.valor(34943);
            for (int32_t k = 0; k < 3; ++k)
                textos[5 + k] = e.valor((G ? 38844 : 37082) + k);
        }
        for (int32_t k = 0; k < 8; ++k)
            e.celdaTexto(23, {0, 0, kTramos[k][0], kTramos[k][1], 20, 'V', true, k == 7, {}}, textos[k]);
    }
    return hoja;
}

// --- Sheet 1032: band cells.

THoja THojasParametros::hoja1032(const TLista& lista, const QString& nombre) const
{
    THoja hoja;
    TEscritorHoja e(lista, [this](const QString& k) { return mensaje(k); }, hoja);
    e.marco();
    e.espaciado();
    e.celdaTexto(11, {0, 0, 60, 1830, 25, 'L', false, true, {}}, nombre);
    e.imagen("Informe", 88, 1954);
    e.espaciado();
    e.tabla(24, {
        {156, 238, 60, 380, 15, 'L', false, false, {K("Mensaje_FabricanteMAY")}},
        {156, 238, 379, 1230, 25, 'V', false, true, {V(34967)}},
        {238, 320, 60, 380, 15, 'L', false, false, {K("Etiqueta_TipoMAY")}},
        {238, 320, 379, 1230, 25, 'V', false, true, {V(34968)}},
        {320, 402, 60, 380, 15, 'L', false, false, {K("Mensaje_NumeroChasisMAY")}},
        {320, 402, 379, 1230, 25, 'V', false, true, {V(34969)}},
        {402, 484, 60, 380, 15, 'L', false, false, {K("Mensaje_CalculoFrenadaMAY")}},
        {402, 484, 379, 1230, 25, 'V', false, true, {V(34970)}},
        {484, 525, 60, 380, 15, 'L', false, false, {K("Mensaje_DientesRuedaCD")}},
        {484, 525, 379, 645, 22, 'V', false, false, {V(39863)}},
        {484, 566, 644, 940, 15, 'L', false, false, {K("Mensaje_ConfiguracionSistema")}},
        {484, 566, 939, 1230, 20, 'V', false, true, {V(34934)}},
        {525, 566, 60, 380, 15, 'L', false, false, {K("Mensaje_DientesRuedaEF")}},
        {525, 566, 379, 645, 22, 'V', false, true, {V(39864)}},
    });
    // RSS: state 1 marks neither, 2 single tyres, any other twin tyres.
    const int32_t S = e.estado(38845);
    const QString simple = S == 2 ? QStringLiteral("X") : QString();
    const QString doble = S != 1 && S != 2 ? QStringLiteral("X") : QString();
    e.celda(24, {566, 730, 60, 160, 21, 'L', true, false, {T("RSS")}});
    e.celda(24, {566, 648, 159, 380, 15, 'L', false, false, {K("Mensaje_NeumaticosSimples")}});
    e.celdaTexto(24, {566, 648, 379, 645, 30, 'V', false, false, {}}, simple);
    e.tabla(24, {
        {566, 648, 644, 940, 15, 'L', false, false, {K("Mensaje_EjeDirigido")}},
        {566, 648, 939, 1230, 20, 'V', false, true, {V(38846)}},
        {648, 730, 159, 380, 15, 'L', false, false, {K("Mensaje_NeumaticosDobles")}},
    });
    e.celdaTexto(24, {648, 730, 379, 645, 30, 'V', false, false, {}}, doble);
    e.tabla(24, {
        {648, 730, 644, 940, 15, 'L', false, false, {K("Mensaje_VehiculoEspecial")}},
        {648, 730, 939, 1230, 20, 'V', false, true, {V(38847)}},
    });
    // The subsystems whose item has state 2, in table order.
    static const struct {
        int32_t id;
        std::vector<TTrozo> nombre;
    } kSubsistemas[] = {{40254, {T("IVTM")}},
                        {40255, {K("Mensaje_ControlRemoto"), T(" (RCU)")}},
                        {40256, {T("SMARTBOARD")}},
                        {40257, {K("Mensaje_Telematica"), T(" (TS)")}},
                        {40338, {T("ELEX")}}};
    QStringList subsistemas;
    for (const auto& s : kSubsistemas)
        if (e.estado(s.id) == 2)
            subsistemas << e.texto(s.nombre);
    e.celda(24, {730, 813, 60, 380, 15, 'L', false, false, {K("Mensaje_Subsistemas")}});
    e.celdaTexto(24, {730, 813, 379, 792, 20, 'V', false, false, {}}, subsistemas.join(QStringLiteral(", ")));
    e.celda(24, {730, 813, 791, 940, 15, 'L', false, false, {T("I/O")}});
    e.celdaTexto(24, {730, 813, 939, 1230, 20, 'V', false, true, {}},
                 e.estado(40334) == 3 ? QString() : e.valor(40334));
    // GIO table.
    e.tabla(24, {
        {200, 260, 1240, 1340, 21, 'L', true, false, {T("GIO")}},
        {200, 260, 1339, 1653, 21, 'L', true, false, {T("Pin 1")}},
        {200, 260, 1652, 1966, 21, 'L', true, false, {T("Pin 3")}},
        {200, 260, 1965, 2279, 21, 'L', true, true, {T("Pin 4")}},
    });
    for (int32_t k = 1; k <= 7; ++k) {
        const int32_t top = 200 + 60 * k;
        e.celdaTexto(24, {top, top + 60, 1240, 1340, 21, 'L', true, false, {}}, QString::number(k));
        e.celda(24, {top, top + 60, 1339, 1653, 18, 'V', true, false, {V(40117 + 4 * k)}});
        e.celda(24, {top, top + 60, 1652, 1966, 18, 'V', true, false, {V(40119 + 4 * k)}});
        e.celda(24, {top, top + 60, 1965, 2279, 18, 'V', true, false, {V(40120 + 4 * k)}});
    }
    // Lift axles, the axle table's frame and header.
    e.tabla(24, {
        {690, 813, 1240, 1455, 18, 'V', true, false, {}},
        {690, 813, 1454, 1655, 21, 'L', true, false, {K("Mensaje_EjeElevable1")}},
        {690, 813, 1654, 1755, 18, 'V', true, false, {V(34926)}},
        {690, 813, 1765, 1980, 18, 'V', true, false, {}},
        {690, 813, 1979, 2180, 21, 'L', true, false, {K("Mensaje_EjeElevable2")}},
        {690, 813, 2179, 2279, 18, 'V', true, true, {V(34924)}},
        {827, 1036, 60, 249, 18, 'V', true, false, {}},
        {827, 956, 248, 756, 18, 'V', true, false, {}},
        {827, 956, 755, 1771, 18, 'V', true, false, {}},
        {827, 1036, 1770, 1941, 18, 'V', true, false, {}},
        {827, 1036, 1940, 2111, 18, 'V', true, false, {}},
        {827, 1036, 2110, 2279, 18, 'V', true, false, {}},
        {956, 1036, 248, 586, 21, 'L', true, false, {T("pm (bar)")}},
        {956, 1036, 585, 756, 18, 'V', true, false, {V(34990)}},
        {956, 1036, 755, 1093, 21, 'L', true, false, {T("pm (bar)")}},
        {956, 1036, 1092, 1263, 18, 'V', true, false, {V(35001)}},
        {956, 1036, 1262, 1433, 18, 'V', true, false, {V(35002)}},
        {956, 1036, 1432, 1603, 18, 'V', true, false, {V(35003)}},
        {956, 1036, 1602, 1771, 18, 'V', true, false, {V(35004)}},
        {1036, 1165, 60, 249, 21, 'L', true, false, {K("Mensaje_Eje")}},
        {1036, 1165, 248, 419, 18, 'V', true, false, {}},
        {1036, 1165, 418, 586, 18, 'V', true, false, {}},
        {1036, 1165, 585, 756, 18, 'V', true, false, {}},
        {1036, 1165, 755, 926, 18, 'V', true, false, {}},
        {1036, 1165, 925, 1093, 18, 'V', true, false, {}},
        {1036, 1165, 1092, 1603, 18, 'V', true, false, {}},
        {1036, 1165, 1602, 1771, 21, 'L', true, false, {T("pz")}},
        {1036, 1165, 1770, 1941, 21, 'L', true, false, {K("Etiqueta_TipoMAY")}},
        {1036, 1165, 1940, 2111, 21, 'L', true, false, {T("(mm)")}},
        {1036, 1165, 2110, 2279, 21, 'L', true, false, {T("(mm)")}},
    });
    // The axle rows: a load of exactly "0" (unladen or laden) fills the row with "---"; else the axles
    // listed in 34929 take the second group of pressures.
    static constexpr int32_t kEjes[5][6] = {{34975, 34980, 37068, 37073, 37078, 37083},
                                            {34976, 34981, 37069, 37074, 37079, 37084},
                                            {34977, 34982, 37070, 37075, 37080, 38842},
                                            {34978, 34986, 37071, 37076, 37081, 38843},
                                            {34979, 35010, 37072, 37077, 37082, 38844}};
    static constexpr int32_t kTodos[12][2] = {{248, 419},   {418, 586},   {585, 756},   {755, 926},
                                              {925, 1093},  {1092, 1263}, {1262, 1433}, {1432, 1603},
                                              {1602, 1771}, {1770, 1941}, {1940, 2111}, {2110, 2279}};
    // The cells in writing order: loads, chamber, lengths, then the pressure groups (G, otherwise).
    static constexpr int32_t kGrupo[6][4] = {{418, 586, 40269, 34988},   {585, 756, 40271, 35000},
                                             {925, 1093, 40270, 34989},  {1092, 1263, 40272, 35005},
                                             {1262, 1433, 40273, 35006}, {1432, 1603, 40274, 35007}};
    for (int32_t n = 1; n <= 5; ++n) {
        const int32_t top = 1165 + 84 * (n - 1);
        const int32_t* id = kEjes[n - 1];
        auto valorCelda = [&](int32_t x, int32_t y, const QString& t) {
            e.celdaTexto(24, {top, top + 84, x, y, 18, 'V', true, false, {}}, t);
        };
        e.celdaTexto(24, {top, top + 84, 60, 249, 21, 'L', true, false, {}}, QString::number(n));
        const QString A = e.valor(id[0]);
        const QString B = e.valor(id[1]);
        if (A == QLatin1String("0") || B == QLatin1String("0")) {
            for (const auto& t : kTodos)
                valorCelda(t[0], t[1], QStringLiteral("---"));
            continue;
        }
        const bool G = ejeEnLista(e.valor(34929), n);
        valorCelda(248, 419, A);
        valorCelda(755, 926, B);
        valorCelda(1770, 1941, e.valor(id[2]) + QLatin1Char('/') + e.valor(id[3]));
        valorCelda(1940, 2111, e.valor(id[4]));
        valorCelda(2110, 2279, e.valor(id[5]));
        for (const auto& g : kGrupo)
            valorCelda(g[0], g[1], e.valor(G ? g[2] : g[3]));
        valorCelda(1602, 1771, e.valor(G ? 40275 : 35008));
    }
    static const struct {
        const char* nombre;
        int32_t top, left;
    } kImagenes[] = {{"placa_EjeElevable", 721, 1282},       {"placa_EjeElevable", 721, 1808},
                     {"placa_VehiculoVacio", 852, 384},      {"placa_VehiculoCargado", 852, 1150},
                     {"placa_CargaEje", 1048, 272},          {"placa_CargaEje", 1048, 782},
                     {"placa_PresionSuspension", 1068, 460}, {"placa_PresionSuspension", 1068, 964},
                     {"placa_PresionFrenado", 1068, 622},    {"placa_PresionFrenado", 1068, 1296},
                     {"placa_CamaraFreno", 912, 1796},       {"placa_CamaraCilindro", 888, 1958},
                     {"placa_LongitudPalanca", 888, 2132}};
    for (const auto& i : kImagenes)
        e.imagen(i.nombre, i.top, i.left);
    return hoja;
}

// --- The common course: the document of kind 1, the elements in order, the stream.

QByteArray THojasParametros::escribir(const THoja& hoja, const QString& nombre, bool imprimir) const
{
    TgfXML* w = gfXML();
    if (!w)
        throw EKorvex("No document writer for the parameter sheet");
    QHash<QString, TImagenHoja> imagenes;
    imagenes.insert(QStringLiteral("Informe"), imagenPlantilla(QStringLiteral("Informe")));
    w->crearFicheroXML(1);
    for (const TElementoHoja& c : hoja) {
        switch (c.tipo) {
        case TElementoHoja::Tipo::Espaciado:
            w->insertarComponenteEspaciado(10, 3);
            break;
        case TElementoHoja::Tipo::Pagina:
            w->insertarNuevaPagina(2, 0);
            break;
        case TElementoHoja::Tipo::Imagen: {
            auto it = imagenes.find(c.texto);
            if (it == imagenes.end())
                it = imagenes.insert(c.texto, imagenPlantilla(c.texto));
            w->insertarComponenteTextoImagen(it->base64, QString(), 0, 0, false, false, false, it->alto,
                                             it->ancho, 0, 0, true, c.top, c.x);
            break;
        }
        case TElementoHoja::Tipo::Celda: {
            const QString color = c.etiqueta ? colorCabecera_ : QString();
            const int32_t alineacion = c.centrado ? 1 : 0;
            // A text the writer refuses (a NUL) leaves that cell out; the sheet is still written.
            if (c.tipoLinea == 24)
                w->insertarComponenteCelda(24, c.top, c.bottom, color, c.x, c.y, c.bajar, alineacion, c.tam, true,
                                           false, false, c.texto, 0);
            else
                w->insertarComponenteLineaCelda(c.tipoLinea, color, c.x, c.y, c.bajar, alineacion, c.tam, true,
                                                false, false, c.texto, 0, -1);
            break;
        }
        }
    }
    const QByteArray stream = w->guardarXML();
    if (entorno_.cerrarEspera)
        entorno_.cerrarEspera();
    else
        TGestionInterfaz().cerrarEspera();
    // The printer gets its own copy: the stream returned stays whole.
    if (imprimir) {
        if (entorno_.imprimir)
            entorno_.imprimir(stream, nombre);
        else
            imprimirPlantilla(stream, nombre);
    }
    return stream;
}

// --- Dispatch.

std::optional<QByteArray> THojasParametros::obtenerPlantilla(const TListaPtr& lista, const TSistemaPtr& sistema,
                                                             const QString& nombre, bool imprimir)
{
    static const TLista vacia;
    return obtenerPlantilla(lista ? *lista : vacia, sistema, nombre, imprimir, 0);
}

void THojasParametros::sinHoja() const
{
    const QString titulo = mensaje(QStringLiteral("Mensaje_Error4"));
    const QString texto = mensaje(QStringLiteral("SubMensaje_Error9"));
    if (entorno_.mostrarMensajeError)
        entorno_.mostrarMensajeError(titulo, texto, false);
    else
        TGestionInterfaz().mostrarMensajeError(titulo, texto, false);
}

std::optional<QByteArray> THojasParametros::obtenerPlantilla(const TLista& lista, const TSistemaPtr& sistema,
                                                             const QString& nombre, bool imprimir,
                                                             int32_t redirecciones)
{
    if (!sistema) {
        sinHoja();
        return std::nullopt;
    }
    const int32_t R = sistema->getReferenciaReal();
    const int32_t Q = sistema->getReferenciaQuorvin();
    if (R != Q) {
        // Served once by the system of the maker-brand reference; none, or a second difference, has no sheet.
        const TSistemaPtr otro = redirecciones == 0
                                     ? (entorno_.sistemaPorReferencia ? entorno_.sistemaPorReferencia(Q)
                                                                      : TSistemaDAO::getSistemaByReferencia(Q))
                                     : nullptr;
        if (!otro) {
            sinHoja();
            return std::nullopt;
        }
        return obtenerPlantilla(lista, otro, nombre, imprimir, redirecciones + 1);
    }
    switch (R) {
    case 1018:
        return escribir(hoja1018(lista, nombre), nombre, imprimir);
    case 1032:
        return escribir(hoja1032(lista, nombre), nombre, imprimir);
    default:
        sinHoja();
        return std::nullopt;
    }
}

// --- Printing.

void THojasParametros::imprimirPlantilla(QByteArray plantilla, const QString& dc,
                                         std::shared_ptr<IImpresoraDocumento> impresora)
{
    TVisor_FicheroXML visor;
    visor.setMarcaAgua(QImage());
    visor.SetShowMarcaAgua(false);
    TDibujoPagina::TGeometria g = visor.getGeometria();
    g.alturaPagina = 1653;
    g.anchuraPagina = 2339;
    g.bordeSuperior = g.bordeIzquierdo = g.bordeInferior = g.bordeDerecho = 50;
    visor.setGeometria(g);
    if (impresora)
        visor.setImpresora(std::move(impresora));
    if (visor.cargarFicheroXML(plantilla) != 1)
        throw EKorvex("The parameter sheet cannot be read for printing");
    visor.imprimirComunicadoTecnico(dc, QPageLayout::Landscape);
}

} // namespace korvex::informes
