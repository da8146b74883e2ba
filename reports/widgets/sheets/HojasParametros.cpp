/*
 * Builds the parameter sheet of a system and turns it into a document stream. obtenerPlantilla
 * chooses the sheet by the system's reference number, and the matching hoja method looks values up
 * by label id and appends elements to a THoja through TEscritorHoja. escribir then replays those
 * elements in order into the document writer and prints the result on request. Until escribir
 * runs, a sheet is plain data, so the layouts do not touch the writer. Message texts come from the
 * callback in entorno_ or from the configuration, and an id missing from the list reads as empty
 * text and state 0.
 */
#include "reports/widgets/sheets/HojasParametros.h"

#include "catalogue/queries/Unit_SistemaDAO.h"
#include "communication/interface/GestionInterfaz.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/EKorvex.h"
#include "foundation/types/ImpresionDataCom.h"
#include "foundation/utils/Unit_Utils.h"
#include "reports/services/gfXML.h"
#include "foundation/widgets/ImpresoraDocumento.h"
#include "reports/widgets/viewer/VisorFicheroXML.h"
#include "reports/widgets/writer/gfXML.h"

#include <QBuffer>
#include <QHash>
#include <QImage>

#include <array>
#include <initializer_list>

namespace korvex::informes {

namespace hojas {

// A piece of a cell's text: a message key, a literal or the value of a label id.
struct TTrozo {
    // Clave and Literal use texto, Valor uses id. The pointer is not owned, so it has to refer to
    // text that outlives the piece, such as a string literal.
    enum Clase { Clave, Literal, Valor } clase;
    const char* texto = "";
    int32_t id = 0;
};
TTrozo Kc(const char* clave) { return {TTrozo::Clave, clave, 0}; }
TTrozo Tx(const char* literal) { return {TTrozo::Literal, literal, 0}; }
TTrozo Vl(int32_t id) { return {TTrozo::Valor, "", id}; }

// One row of a sheet table: band (top-bottom, 0-0 for flowing line cells), span, size, label or value,
// centred, row end, and the text as pieces joined in order.
struct TCeldaTabla {
    // x and y are both horizontal: the start and the end of the cell across the page. In a row
    // with {60, 380} followed by {379, 1230} the cells stand side by side and overlap by one unit,
    // so that they share a border. Keep that overlap when a column is moved.
    int32_t top, bottom, x, y, tam;
    char clase; // 'L' label, 'V' value
    bool centrado;
    bool bajar;
    std::vector<TTrozo> texto;
};

// Appends elements to a sheet that the caller owns. The list and the sheet are held by reference,
// so both must outlive this object; the hoja methods create it as a local variable beside the
// sheet they return.
class TEscritorHoja {
public:
    TEscritorHoja(const TLista& lista, std::function<QString(const QString&)> mensaje, THoja& hoja)
        : lista_(lista), mensaje_(std::move(mensaje)), hoja_(hoja)
    {
    }

    // Joins the pieces in order with nothing between them, which is why the literals carry their
    // own blanks: a key followed by " [bar]" gives the message and then the unit. A value id that
    // is missing from the list adds nothing.
    QString texto(const std::vector<TTrozo>& trozos) const
    {
        QString t;
        for (const TTrozo& p : trozos) {
            // Keys are decoded as UTF-8 because some hold letters outside ASCII, such as
            // Mensaje_SeñalFreno.
            if (p.clase == TTrozo::Clave)
                t += mensaje_(QString::fromUtf8(p.texto));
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
    // Takes the layout from c and the text from t, so c.texto is not looked at. Callers that
    // compute their text leave the pieces empty and pass the result as t.
    void celdaTexto(int32_t tipoLinea, const TCeldaTabla& c, const QString& t)
    {
        TElementoHoja e;
        e.tipoLinea = tipoLinea;
        e.top = c.top;
        e.bottom = c.bottom;
        e.x = c.x;
        e.y = c.y;
        e.tam = c.tam;
        // Only 'L' makes a label; any other letter gives a value cell. In escribir the flag
        // decides whether the cell gets the header colour.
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
    // The frame comes first on each sheet, and first again after the page break of hoja409. It is
    // an empty cell of line type 22, so escribir sends it through the line cell call and not the
    // band cell call. conColor is stored as etiqueta, the flag that selects the header colour.
    void marco(bool conColor = true)
    {
        TElementoHoja e;
        e.tipoLinea = 22;
        e.x = 100;
        e.y = 2239;
        e.tam = 10;
        e.etiqueta = conColor;
        hoja_.push_back(std::move(e));
    }
    void espaciado()
    {
        TElementoHoja e;
        e.tipo = TElementoHoja::Tipo::Espaciado;
        hoja_.push_back(std::move(e));
    }
    void pagina()
    {
        TElementoHoja e;
        e.tipo = TElementoHoja::Tipo::Pagina;
        hoja_.push_back(std::move(e));
    }
    // An empty value cell: a frame or room for a picture.
    void vacia(int32_t top, int32_t bottom, int32_t x, int32_t y) { celdaTexto(24, {top, bottom, x, y, 21, 'V', false, false, {}}, {}); }
    // A thick frame: five empty cells, each one pixel inside the previous one.
    void marcoGrueso(int32_t top, int32_t bottom, int32_t x, int32_t y)
    {
        // With 66-406 by 66-2274 the cells shrink from there to 70-402 by 70-2270. That is why the
        // contents of such a box start at 70 and end at 402: they sit on the innermost cell.
        for (int32_t k = 0; k < 5; ++k)
            vacia(top + k, bottom - k, x + k, y - k);
    }
    // Value a once when both read the same, else "a (b)".
    QString par(int32_t a, int32_t b) const
    {
        // Values "8,5" and "8,0" give "8,5 (8,0)", while "8,5" twice gives "8,5". The texts are
        // compared, not the numbers, so "8" and "8,0" count as different. Two missing ids are both
        // empty and give one empty text.
        const QString va = valor(a);
        const QString vb = valor(b);
        return va == vb ? va : va + QStringLiteral(" (") + vb + QLatin1Char(')');
    }
    // Stores only the name, in texto, and the left edge, in x. The picture itself is fetched in
    // escribir, so a sheet can name the same picture several times at no cost here.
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
    // Without a configuration, or when it returns a null picture, the result stays empty with size
    // 0 by 0 and no error is raised. The sheet is then written with that empty picture.
    TConfiguracion* hub = TConfiguracion::instancia();
    const QImage imagen = hub ? hub->obtenerBitmap(nombre) : QImage();
    if (imagen.isNull())
        return r;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A picture that exists but cannot be encoded is an error, unlike one that is missing.
    if (!imagen.save(&buffer, "BMP"))
        throw EKorvex(QStringLiteral("The picture %1 cannot be saved as BMP").arg(nombre));
    r.base64 = TUtils::streamABase64(buffer.data());
    r.alto = imagen.height();
    r.ancho = imagen.width();
    return r;
}

} // namespace hojas

using namespace hojas;

namespace hojas {

// The first item with the label id; null when none. Every item must be a printable value.
TImpresionDataComPtr itemImpresion(const TLista& lista, int32_t id)
{
    // The search runs from the front, so the first of several items with the same id wins. The
    // type check covers the items up to the match, or the whole list when the id is not found.
    for (int32_t i = 0; i < lista.numElementos(); ++i) {
        auto item = std::dynamic_pointer_cast<TImpresionDataCom>(lista.getElemento(i));
        if (!item)
            throw EKorvex(QStringLiteral("Item %1 of a parameter list is not a printable value").arg(i));
        if (item->getId() == id)
            return item;
    }
    return nullptr;
}

} // namespace hojas

QString obtenerValorImpresion(const TLista& lista, int32_t id)
{
    // A missing id reads as empty text, so its cell is still drawn, only blank. A caller cannot
    // tell it from an item whose name is empty.
    const TImpresionDataComPtr item = itemImpresion(lista, id);
    return item ? item->getNombre() : QString();
}

int32_t obtenerEstadoImpresion(const TLista& lista, int32_t id)
{
    // A missing id reads as state 0. Code that branches on a state has to allow for 0 as well,
    // since it stands for "not in the list" here.
    const TImpresionDataComPtr item = itemImpresion(lista, id);
    return item ? item->getCodEstado() : 0;
}

THojasParametros::THojasParametros(QString colorCabeceraInforme, TEntornoHojas entorno)
    : colorCabecera_(std::move(colorCabeceraInforme)), entorno_(std::move(entorno))
{
}

QString THojasParametros::mensaje(const QString& clave) const
{
    // The callback wins when it is set. Otherwise the configuration answers, and without a
    // configuration the text is empty; a missing message source does not stop a sheet from being
    // built.
    if (entorno_.mensaje)
        return entorno_.mensaje(clave);
    TConfiguracion* hub = TConfiguracion::instancia();
    return hub ? hub->obtenerMensaje(clave) : QString();
}

// --- Sheet 1018: flowing line cells of kind 23.

THoja THojasParametros::hoja1018(const TLista& lista, const QString& nombre) const
{
    THoja hoja;
    // The lambda captures this and the writer keeps a reference to hoja. Neither is used after the
    // method returns, since e ends with it.
    TEscritorHoja e(lista, [this](const QString& k) { return mensaje(k); }, hoja);
    e.marco();
    e.espaciado();
    e.celdaTexto(11, {0, 0, 60, 1830, 25, 'L', false, true, {}}, nombre);
    e.espaciado();
    // Cells of type 23 give no band, only 0, 0: they follow one another, and the cell whose second
    // flag is true ends its row. Each row here has four cells and ends at 1830. A cell added to a
    // row has to go before the one that carries the flag, or take the flag over from it.
    e.tabla(23, {
        {0, 0, 60, 380, 13, 'L', false, false, {Kc("Mensaje_FabricanteMAY")}},
        {0, 0, 379, 1230, 25, 'V', false, false, {Vl(34904)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {Kc("Mensaje_SenalInterruptor1")}},
        {0, 0, 1569, 1830, 20, 'V', false, true, {Vl(34908)}},
        {0, 0, 60, 380, 13, 'L', false, false, {Kc("Etiqueta_TipoMAY")}},
        {0, 0, 379, 1230, 25, 'V', false, false, {Vl(34905)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {Kc("Mensaje_ISSVelocidad"), Tx(" (Km/h)")}},
        {0, 0, 1569, 1830, 20, 'V', false, true, {Vl(34913)}},
        {0, 0, 60, 380, 13, 'L', false, false, {Kc("Mensaje_NumeroChasisMAY")}},
        {0, 0, 379, 1230, 25, 'V', false, false, {Vl(34906)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {Kc("Mensaje_ISSInvertido")}},
        {0, 0, 1569, 1830, 20, 'V', false, true, {Vl(34914)}},
    });
    // The picture has a fixed place, left edge 1950, to the right of the rows that end at 1830.
    e.imagen("Informe", 402, 1950);
    // The first three rows still end at 1830, beside the picture. The last two go on with one more
    // label and value up to 2279, so there the cell at 1569-1830 does not end the row and the one
    // at 2099-2279 does.
    e.tabla(23, {
        {0, 0, 60, 380, 13, 'L', false, false, {Kc("Mensaje_CalculoFrenadaMAY")}},
        {0, 0, 379, 1230, 25, 'V', false, false, {Vl(34907)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {Kc("Mensaje_Pulso10ISS")}},
        {0, 0, 1569, 1830, 20, 'V', false, true, {Vl(34915)}},
        {0, 0, 60, 380, 13, 'L', false, false, {Kc("Mensaje_DientesRuedaCD")}},
        {0, 0, 379, 645, 20, 'V', false, false, {Vl(34929)}},
        {0, 0, 644, 940, 13, 'L', false, false, {Kc("Mensaje_ConfiguracionSistema")}},
        {0, 0, 939, 1230, 20, 'V', false, false, {Vl(34896)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {Kc("Mensaje_SenalInterruptor2")}},
        {0, 0, 1569, 1830, 20, 'V', false, true, {Vl(34912)}},
        {0, 0, 60, 380, 13, 'L', false, false, {Kc("Mensaje_DientesRuedaEF")}},
        {0, 0, 379, 645, 20, 'V', false, false, {Vl(34928)}},
        {0, 0, 644, 940, 13, 'L', false, false, {Kc("Mensaje_EjesElevables")}},
        {0, 0, 939, 1230, 20, 'V', false, false, {Vl(34901)}},
        {0, 0, 1240, 1570, 13, 'L', false, false, {Kc("Mensaje_LamparasAviso")}},
        {0, 0, 1569, 1830, 15, 'V', false, true, {Vl(37068)}},
        {0, 0, 60, 380, 13, 'L', false, false, {Kc("Mensaje_SensorExternoPresion")}},
        {0, 0, 379, 645, 15, 'V', false, false, {Vl(34940)}},
        {0, 0, 644, 940, 13, 'L', false, false, {Tx("IN/OUT 1")}},
        {0, 0, 939, 1230, 15, 'V', false, false, {Vl(34936)}},
        {0, 0, 1240, 1570, 12, 'L', false, false, {Kc("Mensaje_VelocidadEjeElevable"), Tx(" (km/h)")}},
        {0, 0, 1569, 1830, 20, 'V', false, false, {Vl(34941)}},
        {0, 0, 1840, 2100, 13, 'L', false, false, {Kc("Mensaje_AyudaArranqueFin"), Tx(" (km/h)")}},
        {0, 0, 2099, 2279, 20, 'V', false, true, {Vl(34939)}},
        {0, 0, 60, 380, 13, 'L', false, false, {Tx("IN/OUT 2")}},
        {0, 0, 379, 645, 15, 'V', false, false, {Vl(34937)}},
        {0, 0, 644, 940, 13, 'L', false, false, {Tx("RSS (Roll Stability Support)")}},
        {0, 0, 939, 1230, 15, 'V', false, false, {Vl(34902)}},
        {0, 0, 1240, 1570, 13, 'L', false, false,
         {Kc("Mensaje_BajarEjeElevable"), Tx(","), Kc("Mensaje_MaximaCarga"), Tx(" %")}},
        {0, 0, 1569, 1830, 20, 'V', false, false, {Vl(34942)}},
        {0, 0, 1840, 2100, 13, 'L', false, false,
         {Kc("Mensaje_AyudaTraccion"), Tx(","), Kc("Mensaje_ValorLimite"), Tx(" (bar)")}},
        {0, 0, 2099, 2279, 20, 'V', false, true, {Vl(34938)}},
    });
    e.espaciado();
    // Two header rows for the axle table. The three laden control pressures stand at 1906-2029,
    // 2028-2151 and 2150-2279, the same spans as the last three entries of kTramos, so each brake
    // pressure below lines up with its control pressure. The first cell is empty and sits above
    // the axle numbers.
    e.tabla(23, {
        {0, 0, 60, 160, 15, 'V', false, false, {}},
        {0, 0, 159, 831, 13, 'L', false, false,
         {Kc("Mensaje_PresionMando"), Tx(","), Kc("Mensaje_VehiculoDescargado"), Tx(" (bar)")}},
        {0, 0, 830, 1168, 20, 'V', true, false, {Vl(34923)}},
        {0, 0, 1167, 1907, 13, 'L', false, false,
         {Kc("Mensaje_PresionMando"), Tx(","), Kc("Mensaje_VehiculoCargado"), Tx(" (bar)")}},
        {0, 0, 1906, 2029, 20, 'V', true, false, {Vl(37079)}},
        {0, 0, 2028, 2151, 20, 'V', true, false, {Vl(37080)}},
        {0, 0, 2150, 2279, 20, 'V', true, true, {Vl(37081)}},
        {0, 0, 60, 160, 13, 'L', false, false, {Kc("Mensaje_Eje")}},
        {0, 0, 159, 495, 13, 'L', false, false, {Kc("Mensaje_CargaEje"), Tx(" (kg)")}},
        {0, 0, 494, 831, 13, 'L', false, false, {Kc("Mensaje_PresionSuspensionDescargado"), Tx(" (bar)")}},
        {0, 0, 830, 1168, 13, 'L', false, false, {Kc("Mensaje_PresionFrenoVacio"), Tx(" (bar)")}},
        {0, 0, 1167, 1537, 13, 'L', false, false, {Kc("Mensaje_CargaEje"), Tx(" (kg)")}},
        {0, 0, 1536, 1907, 13, 'L', false, false, {Kc("Mensaje_PresionSuspensionCargado"), Tx(" (bar)")}},
        {0, 0, 1906, 2279, 13, 'L', false, true, {Kc("Mensaje_PresionFrenoCarga"), Tx(" (bar)")}},
    });
    // The axle rows: "---" as the unladen load fills the row with it; else the axles listed in 34900
    // take the first group of pressures.
    static constexpr int32_t kTramos[8][2] = {{159, 495},   {494, 831},   {830, 1168},  {1167, 1537},
                                              {1536, 1907}, {1906, 2029}, {2028, 2151}, {2150, 2279}};
    for (int32_t n = 1; n <= 5; ++n) {
        e.celdaTexto(23, {0, 0, 60, 160, 20, 'L', true, false, {}}, QString::number(n));
        // The loads are addressed by offset: axle 1 reads 37069 unladen and 37074 laden, axle 5
        // reads 37073 and 37078.
        const QString U = e.valor(37068 + n);
        QString textos[8];
        if (U == QLatin1String("---")) {
            for (QString& t : textos)
                t = U;
        } else {
            // When 34900 reads "1,3", axles 1 and 3 take 34921 and 38844 to 38846, the others
            // 34922 and 37082 to 37084. The ids 34944 and 34943 do not depend on n, so those two
            // columns repeat on each axle that has a load.
            const bool G = ejeEnLista(e.valor(34900), n);
            textos[0] = U;
            textos[1] = e.valor(34944);
            textos[2] = e.valor(G ? 34921 : 34922);
            textos[3] = e.valor(37073 + n);
            textos[4] = e.valor(34943);
            for (int32_t k = 0; k < 3; ++k)
                textos[5 + k] = e.valor((G ? 38844 : 37082) + k);
        }
        // Only the eighth cell, k == 7, ends the row.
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
    // Cells of type 24 carry their own top and bottom, so a cell can stand beside two rows: the
    // one at 484-566 spans 484-525 and 525-566 on its left. Moving a row therefore means changing
    // the bands of its neighbours too.
    e.tabla(24, {
        {156, 238, 60, 380, 15, 'L', false, false, {Kc("Mensaje_FabricanteMAY")}},
        {156, 238, 379, 1230, 25, 'V', false, true, {Vl(34967)}},
        {238, 320, 60, 380, 15, 'L', false, false, {Kc("Etiqueta_TipoMAY")}},
        {238, 320, 379, 1230, 25, 'V', false, true, {Vl(34968)}},
        {320, 402, 60, 380, 15, 'L', false, false, {Kc("Mensaje_NumeroChasisMAY")}},
        {320, 402, 379, 1230, 25, 'V', false, true, {Vl(34969)}},
        {402, 484, 60, 380, 15, 'L', false, false, {Kc("Mensaje_CalculoFrenadaMAY")}},
        {402, 484, 379, 1230, 25, 'V', false, true, {Vl(34970)}},
        {484, 525, 60, 380, 15, 'L', false, false, {Kc("Mensaje_DientesRuedaCD")}},
        {484, 525, 379, 645, 22, 'V', false, false, {Vl(39863)}},
        {484, 566, 644, 940, 15, 'L', false, false, {Kc("Mensaje_ConfiguracionSistema")}},
        {484, 566, 939, 1230, 20, 'V', false, true, {Vl(34934)}},
        {525, 566, 60, 380, 15, 'L', false, false, {Kc("Mensaje_DientesRuedaEF")}},
        {525, 566, 379, 645, 22, 'V', false, true, {Vl(39864)}},
    });
    // RSS: state 1 marks neither, 2 single tyres, any other twin tyres.
    const int32_t S = e.estado(38845);
    const QString simple = S == 2 ? QStringLiteral("X") : QString();
    // An item missing from the list has state 0, which is neither 1 nor 2. Without 38845 the sheet
    // therefore marks twin tyres, not an empty pair of boxes.
    const QString doble = S != 1 && S != 2 ? QStringLiteral("X") : QString();
    e.celda(24, {566, 730, 60, 160, 21, 'L', true, false, {Tx("RSS")}});
    e.celda(24, {566, 648, 159, 380, 15, 'L', false, false, {Kc("Mensaje_NeumaticosSimples")}});
    e.celdaTexto(24, {566, 648, 379, 645, 30, 'V', false, false, {}}, simple);
    e.tabla(24, {
        {566, 648, 644, 940, 15, 'L', false, false, {Kc("Mensaje_EjeDirigido")}},
        {566, 648, 939, 1230, 20, 'V', false, true, {Vl(38846)}},
        {648, 730, 159, 380, 15, 'L', false, false, {Kc("Mensaje_NeumaticosDobles")}},
    });
    e.celdaTexto(24, {648, 730, 379, 645, 30, 'V', false, false, {}}, doble);
    e.tabla(24, {
        {648, 730, 644, 940, 15, 'L', false, false, {Kc("Mensaje_VehiculoEspecial")}},
        {648, 730, 939, 1230, 20, 'V', false, true, {Vl(38847)}},
    });
    // The subsystems whose item has state 2, in table order.
    static const struct {
        int32_t id;
        // The table is built on the first call and then kept. It holds keys, not finished texts;
        // e.texto resolves them on each call, so the names follow the message source in use at
        // that time.
        std::vector<TTrozo> nombre;
    } kSubsistemas[] = {{40254, {Tx("IVTM")}},
                        {40255, {Kc("Mensaje_ControlRemoto"), Tx(" (RCU)")}},
                        {40256, {Tx("SMARTBOARD")}},
                        {40257, {Kc("Mensaje_Telematica"), Tx(" (TS)")}},
                        {40338, {Tx("ELEX")}}};
    QStringList subsistemas;
    // With state 2 on 40254 and 40256 alone, the cell reads "IVTM, SMARTBOARD". Items that are
    // missing have state 0 and are left out, and with none selected the cell is drawn empty.
    for (const auto& s : kSubsistemas)
        if (e.estado(s.id) == 2)
            subsistemas << e.texto(s.nombre);
    e.celda(24, {730, 813, 60, 380, 15, 'L', false, false, {Kc("Mensaje_Subsistemas")}});
    e.celdaTexto(24, {730, 813, 379, 792, 20, 'V', false, false, {}}, subsistemas.join(QStringLiteral(", ")));
    e.celda(24, {730, 813, 791, 940, 15, 'L', false, false, {Tx("I/O")}});
    // State 3 of 40334 blanks the cell even if the item has a text. With any other state the text
    // is shown, and a missing item gives an empty one.
    e.celdaTexto(24, {730, 813, 939, 1230, 20, 'V', false, true, {}},
                 e.estado(40334) == 3 ? QString() : e.valor(40334));
    // GIO table.
    e.tabla(24, {
        {200, 260, 1240, 1340, 21, 'L', true, false, {Tx("GIO")}},
        {200, 260, 1339, 1653, 21, 'L', true, false, {Tx("Pin 1")}},
        {200, 260, 1652, 1966, 21, 'L', true, false, {Tx("Pin 3")}},
        {200, 260, 1965, 2279, 21, 'L', true, true, {Tx("Pin 4")}},
    });
    // Seven rows of 60 follow the header band directly: row 1 is 260-320 and row 7 ends at 680.
    // The ids advance by four per row, so row 1 reads 40121, 40123 and 40124 and row 7 reads
    // 40145, 40147 and 40148. The second id of each group of four is not read, in keeping with the
    // columns Pin 1, Pin 3 and Pin 4.
    for (int32_t k = 1; k <= 7; ++k) {
        const int32_t top = 200 + 60 * k;
        e.celdaTexto(24, {top, top + 60, 1240, 1340, 21, 'L', true, false, {}}, QString::number(k));
        e.celda(24, {top, top + 60, 1339, 1653, 18, 'V', true, false, {Vl(40117 + 4 * k)}});
        e.celda(24, {top, top + 60, 1652, 1966, 18, 'V', true, false, {Vl(40119 + 4 * k)}});
        e.celda(24, {top, top + 60, 1965, 2279, 18, 'V', true, false, {Vl(40120 + 4 * k)}});
    }
    // Lift axles, the axle table's frame and header.
    e.tabla(24, {
        {690, 813, 1240, 1455, 18, 'V', true, false, {}},
        {690, 813, 1454, 1655, 21, 'L', true, false, {Kc("Mensaje_EjeElevable1")}},
        {690, 813, 1654, 1755, 18, 'V', true, false, {Vl(34926)}},
        {690, 813, 1765, 1980, 18, 'V', true, false, {}},
        {690, 813, 1979, 2180, 21, 'L', true, false, {Kc("Mensaje_EjeElevable2")}},
        {690, 813, 2179, 2279, 18, 'V', true, true, {Vl(34924)}},
        {827, 1036, 60, 249, 18, 'V', true, false, {}},
        {827, 956, 248, 756, 18, 'V', true, false, {}},
        {827, 956, 755, 1771, 18, 'V', true, false, {}},
        {827, 1036, 1770, 1941, 18, 'V', true, false, {}},
        {827, 1036, 1940, 2111, 18, 'V', true, false, {}},
        {827, 1036, 2110, 2279, 18, 'V', true, false, {}},
        {956, 1036, 248, 586, 21, 'L', true, false, {Tx("pm (bar)")}},
        {956, 1036, 585, 756, 18, 'V', true, false, {Vl(34990)}},
        {956, 1036, 755, 1093, 21, 'L', true, false, {Tx("pm (bar)")}},
        {956, 1036, 1092, 1263, 18, 'V', true, false, {Vl(35001)}},
        {956, 1036, 1262, 1433, 18, 'V', true, false, {Vl(35002)}},
        {956, 1036, 1432, 1603, 18, 'V', true, false, {Vl(35003)}},
        {956, 1036, 1602, 1771, 18, 'V', true, false, {Vl(35004)}},
        {1036, 1165, 60, 249, 21, 'L', true, false, {Kc("Mensaje_Eje")}},
        {1036, 1165, 248, 419, 18, 'V', true, false, {}},
        {1036, 1165, 418, 586, 18, 'V', true, false, {}},
        {1036, 1165, 585, 756, 18, 'V', true, false, {}},
        {1036, 1165, 755, 926, 18, 'V', true, false, {}},
        {1036, 1165, 925, 1093, 18, 'V', true, false, {}},
        {1036, 1165, 1092, 1603, 18, 'V', true, false, {}},
        {1036, 1165, 1602, 1771, 21, 'L', true, false, {Tx("pz")}},
        {1036, 1165, 1770, 1941, 21, 'L', true, false, {Kc("Etiqueta_TipoMAY")}},
        {1036, 1165, 1940, 2111, 21, 'L', true, false, {Tx("(mm)")}},
        {1036, 1165, 2110, 2279, 21, 'L', true, false, {Tx("(mm)")}},
    });
    // The axle rows: a load of exactly "0" (unladen or laden) fills the row with "---"; else the axles
    // listed in 34929 take the second group of pressures.
    static constexpr int32_t kEjes[5][6] = {{34975, 34980, 37068, 37073, 37078, 37083},
                                            {34976, 34981, 37069, 37074, 37079, 37084},
                                            {34977, 34982, 37070, 37075, 37080, 38842},
                                            {34978, 34986, 37071, 37076, 37081, 38843},
                                            {34979, 35010, 37072, 37077, 37082, 38844}};
    // The spans of the twelve value cells of a row, used for a row full of "---". An ordinary row
    // writes the same twelve spans in another order, partly from kGrupo and partly one by one, so
    // a column that moves has to be changed in both places.
    static constexpr int32_t kTodos[12][2] = {{248, 419},   {418, 586},   {585, 756},   {755, 926},
                                              {925, 1093},  {1092, 1263}, {1262, 1433}, {1432, 1603},
                                              {1602, 1771}, {1770, 1941}, {1940, 2111}, {2110, 2279}};
    // The cells in writing order: loads, chamber, lengths, then the pressure groups (G, otherwise).
    static constexpr int32_t kGrupo[6][4] = {{418, 586, 40269, 34988},   {585, 756, 40271, 35000},
                                             {925, 1093, 40270, 34989},  {1092, 1263, 40272, 35005},
                                             {1262, 1433, 40273, 35006}, {1432, 1603, 40274, 35007}};
    for (int32_t n = 1; n <= 5; ++n) {
        // The first row starts where the header band ends, at 1165; the fifth starts at 1501. The
        // axle number is written before the loads are tested, so it appears in a dashed row too.
        const int32_t top = 1165 + 84 * (n - 1);
        const int32_t* id = kEjes[n - 1];
        auto valorCelda = [&](int32_t x, int32_t y, const QString& t) {
            e.celdaTexto(24, {top, top + 84, x, y, 18, 'V', true, false, {}}, t);
        };
        e.celdaTexto(24, {top, top + 84, 60, 249, 21, 'L', true, false, {}}, QString::number(n));
        const QString A = e.valor(id[0]);
        const QString B = e.valor(id[1]);
        // One zero load is enough to dash both halves of the row. The whole text is compared, so
        // "0,0" or an empty load does not count as zero and the row is filled as usual.
        if (A == QLatin1String("0") || B == QLatin1String("0")) {
            for (const auto& t : kTodos)
                valorCelda(t[0], t[1], QStringLiteral("---"));
            continue;
        }
        // When 34929 reads "2,3", axles 2 and 3 take the third column of kGrupo and 40275, the
        // others the fourth column and 35008. None of these ids depends on the axle, so two axles
        // of the same group show the same pressures; only the loads, the chamber and the lengths
        // come from kEjes.
        const bool G = ejeEnLista(e.valor(34929), n);
        valorCelda(248, 419, A);
        valorCelda(755, 926, B);
        // Two values share this cell: "24" and "30" give "24/30". The slash is written whatever
        // they hold.
        valorCelda(1770, 1941, e.valor(id[2]) + QLatin1Char('/') + e.valor(id[3]));
        valorCelda(1940, 2111, e.valor(id[4]));
        valorCelda(2110, 2279, e.valor(id[5]));
        for (const auto& g : kGrupo)
            valorCelda(g[0], g[1], e.valor(G ? g[2] : g[3]));
        valorCelda(1602, 1771, e.valor(G ? 40275 : 35008));
    }
    // The pictures are written after the cells and lie inside cells left empty for them: the
    // first, at 721, 1282, falls into the cell 690-813 by 1240-1455. These positions do not follow
    // the cells, so a band that moves needs its picture moved by hand.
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

// --- Sheets 1012 and 2465: band cells, size 21 unless stated.

namespace hojas {

// Puts two lines into one cell. In the title band the label cell breaks between S1A and S1B and
// the value cell beside it breaks at the same place, so each value stands level with its label.
constexpr const char* kSaltoLinea = "\r\n";

// The frame, the picture, the title band and the identification rows; `d` moves the bands of the axle
// sheet up.
void inicio1012(TEscritorHoja& e, const QString& nombre, bool ejes)
{
    e.marco();
    e.imagen("Informe", ejes ? 103 : 116, 93);
    // The axle sheet needs more rows, so its title band ends at 218 instead of 240.
    const int32_t b = ejes ? 218 : 240;
    e.celdaTexto(24, {66, b, 361, 1218, 29, 'L', false, false, {}}, nombre);
    e.tabla(24, {
        {66, b, 1217, 1410, 21, 'L', false, false, {Kc("Mensaje_Configuracion")}},
        {66, b, 1409, 1608, 21, 'V', false, false, {Vl(40117)}},
        {66, b, 1607, 1710, 21, 'L', false, false, {Tx("S1A"), Tx(kSaltoLinea), Tx("S1B")}},
        {66, b, 1709, 1940, 21, 'V', false, false, {Vl(34936), Tx(" rev/km"), Tx(kSaltoLinea), Vl(34937), Tx(" t")}},
        {66, b, 1939, 2044, 21, 'L', false, false, {Tx("S2A"), Tx(kSaltoLinea), Tx("S2B")}},
        {66, b, 2043, 2274, 21, 'V', false, false, {Vl(34938), Tx(" rev/km"), Tx(kSaltoLinea), Vl(34939), Tx(" t")}},
    });
    // b, m and f are where the title band and the two identification rows end: 240, 378 and 515 on
    // the plain sheet, 218, 356 and 494 on the axle sheet. The callers continue at exactly 515 and
    // 494 with literal numbers, so a change here has to be repeated there.
    const int32_t m = b + 138;
    const int32_t f = ejes ? 494 : 515;
    e.tabla(24, {
        {b, m, 66, 362, 21, 'L', false, false, {Kc("Mensaje_FabricanteMAY")}},
        {b, m, 361, 1218, 21, 'V', false, false, {Vl(34903)}},
        {b, m, 1217, 1608, 21, 'L', false, false, {Kc("Mensaje_CalculoFrenadaMAY")}},
        {b, m, 1607, 2274, 21, 'V', false, false, {Vl(34904)}},
        {m, f, 66, 362, 21, 'L', false, false, {Kc("Mensaje_NumeroChasisMAY")}},
        {m, f, 361, 1218, 21, 'V', false, false, {Vl(34905)}},
        {m, f, 1217, 1608, 21, 'L', false, false, {Kc("Etiqueta_TipoMAY")}},
        {m, f, 1607, 2274, 21, 'V', false, false, {Vl(34906)}},
    });
}

// The six column labels of the axle table.
void cabeceraEjes1012Columnas(TEscritorHoja& e, int32_t t, int32_t bottom)
{
    // The caller gives the band: 928-1177 in hoja1012, 724-904 in hoja1012Ejes. The last label
    // spans 1607-2274, above the four laden brake pressures of eje1012.
    e.tabla(24, {
        {t, bottom, 361, 646, 21, 'L', false, false, {Kc("Mensaje_CargaEje"), Tx(" [kg]")}},
        {t, bottom, 645, 930, 21, 'L', false, false, {Kc("Mensaje_PresionSuspensionDescargado"), Tx(" [bar]")}},
        {t, bottom, 929, 1218, 21, 'L', false, false, {Kc("Mensaje_PresionFrenoVacio"), Tx(" [bar]")}},
        {t, bottom, 1217, 1410, 21, 'L', false, false, {Kc("Mensaje_CargaEje"), Tx(" [kg]")}},
        {t, bottom, 1409, 1608, 21, 'L', false, false, {Kc("Mensaje_PresionSuspensionCargado"), Tx(" [bar]")}},
        {t, bottom, 1607, 2274, 21, 'L', false, false, {Kc("Mensaje_PresionFrenoCarga"), Tx(" [bar]")}},
    });
}

// A control-pressure row: the unladen value and the four laden ones.
void presionMando1012(TEscritorHoja& e, int32_t top, int32_t bottom, int32_t descargado,
                      std::array<int32_t, 4> cargado)
{
    // The same label is used in both halves of the row, so its pieces are built once and passed
    // twice.
    const std::vector<TTrozo> etiqueta{Kc("Mensaje_PresionMando"), Tx(" [bar]")};
    e.celda(24, {top, bottom, 361, 930, 21, 'L', false, false, etiqueta});
    e.celda(24, {top, bottom, 929, 1218, 21, 'V', true, false, {Vl(descargado)}});
    e.celda(24, {top, bottom, 1217, 1608, 21, 'L', false, false, etiqueta});
    // These are the last four spans of kTramos in eje1012, and the unladen value uses its third
    // one, 929-1218. They have to stay equal for the control pressures to line up with the brake
    // pressures of the axles.
    static constexpr int32_t kTramos[4][2] = {{1607, 1774}, {1773, 1940}, {1939, 2106}, {2105, 2274}};
    for (int32_t k = 0; k < 4; ++k)
        e.celda(24, {top, bottom, kTramos[k][0], kTramos[k][1], 21, 'V', true, false, {Vl(cargado[k])}});
}

// An axle row: the nine value ids of its columns; for axles 2 and 3 a "---" load replaces the
// suspension and brake values of its half.
void eje1012(TEscritorHoja& e, int32_t n, int32_t top, int32_t bottom, const std::array<int32_t, 9>& ids)
{
    static constexpr int32_t kTramos[9][2] = {{361, 646},   {645, 930},   {929, 1218},
                                              {1217, 1410}, {1409, 1608}, {1607, 1774},
                                              {1773, 1940}, {1939, 2106}, {2105, 2274}};
    std::array<QString, 9> t;
    for (int32_t k = 0; k < 9; ++k)
        t[k] = e.valor(ids[k]);
    // Each half is handled by itself. If axle 2 has "---" as its unladen load and "9000" as its
    // laden one, the first three cells show "---" and the other six keep their values. Axle 1 is
    // shown as read, even with a "---" load.
    if (n > 1) {
        if (t[0] == QLatin1String("---"))
            t[1] = t[2] = t[0];
        if (t[3] == QLatin1String("---"))
            for (int32_t k = 4; k < 9; ++k)
                t[k] = t[3];
    }
    e.celdaTexto(24, {top, bottom, 66, 362, 21, 'L', true, false, {}}, QString::number(n));
    for (int32_t k = 0; k < 9; ++k)
        e.celdaTexto(24, {top, bottom, kTramos[k][0], kTramos[k][1], 21, 'V', true, false, {}}, t[k]);
}

// The order is that of the columns in eje1012: load, suspension and brake pressure unladen, then
// load, suspension and four brake pressures laden. The rows of axles 2 and 3 differ only in their
// loads, 34912 and 34913 against 34914 and 34915, and both sheets use them.
constexpr std::array<int32_t, 9> kEje2_1012{34912, 34940, 34930, 34913, 34941, 34935, 34934, 34933, 34932};
constexpr std::array<int32_t, 9> kEje3_1012{34914, 34940, 34930, 34915, 34941, 34935, 34934, 34933, 34932};

} // namespace hojas

THoja THojasParametros::hoja1012(const TLista& lista, const QString& nombre) const
{
    THoja hoja;
    TEscritorHoja e(lista, [this](const QString& k) { return mensaje(k); }, hoja);
    inicio1012(e, nombre, false);
    // These rows start at 515, where inicio1012 ends its own on the plain sheet. The axle label
    // cell reaches from 651 to 1177, beside the headings, the control pressures and the column
    // labels, down to the first axle row.
    e.tabla(24, {
        {515, 651, 66, 362, 21, 'L', false, false, {Kc("Mensaje_PresionUmbral"), Tx(" [bar]")}},
        {515, 651, 361, 1218, 21, 'V', false, false, {Vl(34942)}},
        {515, 651, 1217, 1608, 21, 'L', false, false, {Kc("Mensaje_LimitacionPresion"), Tx(" [bar]")}},
        {515, 651, 1607, 2274, 21, 'V', false, false, {Vl(34929)}},
        {651, 1177, 66, 362, 21, 'L', true, false, {Kc("Mensaje_Eje")}},
    });
    e.tabla(24, {{651, 792, 361, 1218, 24, 'L', true, false, {Kc("Mensaje_VehiculoDescargado")}},
                 {651, 792, 1217, 2274, 24, 'L', true, false, {Kc("Mensaje_VehiculoCargado")}}});
    // One row of control pressures serves the three axles. 34946 appears twice in it: as the
    // unladen value and as the last of the laden ones.
    presionMando1012(e, 792, 928, 34946, {34943, 34944, 34945, 34946});
    cabeceraEjes1012Columnas(e, 928, 1177);
    // The three rows are 137 high each and run on from 1177 to 1588. Axle 1 uses the same pressure
    // ids as kEje2_1012 and kEje3_1012 here, so apart from a "---" load the rows differ only in
    // number and loads.
    eje1012(e, 1, 1177, 1314, {34907, 34940, 34930, 34908, 34941, 34935, 34934, 34933, 34932});
    eje1012(e, 2, 1314, 1451, kEje2_1012);
    eje1012(e, 3, 1451, 1588, kEje3_1012);
    return hoja;
}

THoja THojasParametros::hoja1012Ejes(const TLista& lista, const QString& nombre) const
{
    THoja hoja;
    TEscritorHoja e(lista, [this](const QString& k) { return mensaje(k); }, hoja);
    inicio1012(e, nombre, true);
    // Threshold and limit each have two values here, one under Mensaje_Eje1 and one under
    // Mensaje_EjeDosTercios, where hoja1012 shows one. The second value of each pair, 34942 and
    // 34929, is the id that hoja1012 uses.
    e.tabla(24, {
        {494, 632, 66, 362, 21, 'L', false, false, {Kc("Mensaje_PresionUmbral"), Tx(" [bar]")}},
        {494, 632, 361, 575, 21, 'L', false, false, {Kc("Mensaje_Eje1")}},
        {494, 632, 574, 788, 21, 'V', true, false, {Vl(34925)}},
        {494, 632, 787, 1001, 21, 'L', false, false, {Kc("Mensaje_EjeDosTercios")}},
        {494, 632, 1000, 1218, 21, 'V', true, false, {Vl(34942)}},
        {494, 632, 1217, 1608, 21, 'L', false, false, {Kc("Mensaje_LimitacionPresion"), Tx(" [bar]")}},
        {494, 632, 1607, 1774, 21, 'L', false, false, {Kc("Mensaje_Eje1")}},
        {494, 632, 1773, 1940, 21, 'V', true, false, {Vl(34911)}},
        {494, 632, 1939, 2106, 21, 'L', false, false, {Kc("Mensaje_EjeDosTercios")}},
        {494, 632, 2105, 2274, 21, 'V', true, false, {Vl(34929)}},
        {632, 1041, 66, 362, 21, 'L', true, false, {Kc("Mensaje_Eje")}},
    });
    e.tabla(24, {{632, 724, 361, 1218, 24, 'L', true, false, {Kc("Mensaje_VehiculoDescargado")}},
                 {632, 724, 1217, 2274, 24, 'L', true, false, {Kc("Mensaje_VehiculoCargado")}}});
    cabeceraEjes1012Columnas(e, 724, 904);
    // Axle 1 has control pressures, suspension pressures and brake pressures of its own, so its
    // control row, 904-1041, stands directly above it. The next one, 1179-1317, belongs to axles 2
    // and 3 below it. Changing the order of these calls would not move the rows, because each is
    // given its band.
    presionMando1012(e, 904, 1041, 34921, {34924, 34923, 34922, 34921});
    eje1012(e, 1, 1041, 1179, {34907, 34928, 34916, 34908, 34926, 34920, 34919, 34918, 34917});
    presionMando1012(e, 1179, 1317, 34946, {34943, 34944, 34945, 34946});
    eje1012(e, 2, 1317, 1455, kEje2_1012);
    eje1012(e, 3, 1455, 1593, kEje3_1012);
    return hoja;
}

// --- Sheets 124 and 113: suspension pressures, or the load sensor's voltages in their place.

THoja THojasParametros::hoja124(const TLista& lista, const QString& nombre, bool sensor) const
{
    THoja hoja;
    TEscritorHoja e(lista, [this](const QString& k) { return mensaje(k); }, hoja);
    e.marco();
    e.imagen("Informe", 150, 180);
    // Twelve blanks on either side of 36737 keep the three parts of the title apart, since they
    // all share one cell.
    const QString blancos(12, QLatin1Char(' '));
    e.celdaTexto(24, {66, 218, 548, 2274, 29, 'L', false, false, {}},
                 nombre + blancos + e.valor(36737) + blancos + e.valor(36735));
    // The bands follow one another from 218 to 1092. In the one at 898-995 the pressures 6,5 and
    // 1,6 are fixed texts, and only the cell at 1725-1908, id 34946, comes from the list.
    e.tabla(24, {
        {218, 315, 548, 662, 21, 'L', false, false, {Kc("Etiqueta_TipoMAY")}},
        {218, 315, 661, 1112, 21, 'V', false, false, {Vl(37076)}},
        {218, 315, 1111, 1496, 21, 'L', false, false, {Kc("Mensaje_FabricanteMAY")}},
        {218, 315, 1495, 2274, 21, 'V', false, false, {Vl(34944)}},
        {315, 413, 67, 549, 21, 'L', false, false, {Kc("Mensaje_CalculoFrenadaMAY")}},
        {315, 413, 548, 1112, 21, 'V', false, false, {Vl(34945)}},
        {315, 413, 1111, 1496, 21, 'L', false, false, {Kc("Mensaje_NumeroChasisMAY")}},
        {315, 413, 1495, 2274, 21, 'V', false, false, {Vl(34943)}},
        {413, 510, 67, 193, 21, 'L', false, false, {Tx("AUX 1")}},
        {413, 510, 192, 549, 21, 'V', false, false, {Vl(34919)}},
        {413, 510, 548, 662, 21, 'L', false, false, {Tx("IN A")}},
        {413, 510, 661, 1112, 21, 'V', false, false, {Vl(34966)}},
        {413, 510, 1111, 1496, 21, 'L', false, false, {Kc("Mensaje_VersionSoftware")}},
        {413, 510, 1495, 2274, 21, 'V', false, false, {Vl(36734)}},
        {510, 607, 67, 193, 21, 'L', false, false, {Tx("AUX 2")}},
        {510, 607, 192, 549, 21, 'V', false, false, {Vl(34918)}},
        {510, 607, 548, 662, 21, 'L', false, false, {Tx("IN B")}},
        {510, 607, 661, 1112, 21, 'V', false, false, {Vl(34967)}},
        {510, 607, 1111, 1496, 21, 'L', false, false, {Tx("RSP")}},
        {510, 607, 1495, 2274, 21, 'V', false, false, {Vl(34979)}},
        {607, 704, 67, 193, 21, 'L', false, false, {Tx("AUX 3")}},
        {607, 704, 192, 549, 21, 'V', false, false, {Vl(34917)}},
        {607, 704, 548, 662, 21, 'L', false, false, {Tx("IN C")}},
        {607, 704, 661, 1112, 21, 'V', false, false, {Vl(34968)}},
        {607, 704, 1111, 1496, 21, 'L', false, false, {Kc("Mensaje_Configuracion")}},
        {607, 704, 1495, 2274, 21, 'V', false, false, {Vl(34936)}},
        {704, 801, 67, 193, 21, 'L', false, false, {Tx("AUX 4")}},
        {704, 801, 192, 549, 21, 'V', false, false, {Vl(34916)}},
        {704, 801, 548, 998, 21, 'L', false, false, {Kc("Mensaje_NumeroDientes"), Tx(" (SR,SL)")}},
        {704, 801, 997, 1112, 21, 'V', false, false, {Vl(34921)}},
        {704, 801, 1111, 1496, 21, 'L', false, false, {Kc("Mensaje_DiametroDinamicoRueda"), Tx(" [MM]")}},
        {704, 801, 1495, 2274, 21, 'V', false, false, {Vl(34920)}},
        {801, 898, 67, 193, 21, 'L', false, false, {Tx("AUX 5")}},
        {801, 898, 192, 549, 21, 'V', false, false, {Vl(34989)}},
        {801, 898, 548, 998, 21, 'L', false, false, {Kc("Mensaje_NumeroDientes"), Tx(" (SAR,SAL)")}},
        {801, 898, 997, 1112, 21, 'V', false, false, {Vl(37077)}},
        {801, 898, 1111, 1496, 21, 'L', false, false, {Kc("Mensaje_CompensacionFrenada")}},
        {801, 898, 1495, 2274, 21, 'V', false, false, {Vl(34932)}},
        {898, 995, 548, 998, 21, 'L', false, false, {Kc("Mensaje_PresionMando"), Tx(" [BAR]")}},
        {898, 995, 997, 1112, 21, 'V', false, false, {Tx("6,5")}},
        {898, 995, 1111, 1726, 21, 'L', false, false, {Kc("Mensaje_PresionMando"), Tx(" [BAR]")}},
        {898, 995, 1725, 1908, 21, 'V', true, false, {Vl(34946)}},
        {898, 995, 1907, 2090, 21, 'V', true, false, {Tx("1,6")}},
        {898, 995, 2089, 2274, 21, 'V', true, false, {Tx("6,5")}},
        {995, 1092, 67, 193, 21, 'L', true, false, {Kc("Mensaje_Eje")}},
        {995, 1092, 192, 498, 21, 'L', false, false,
         {Kc("Mensaje_CargaEje"), Tx(" ,"), Kc("Mensaje_VehiculoDescargado"), Tx(" [BAR]")}},
    });
    // sensor changes the label of this column and of the one at 1415-1726 but not their spans, so
    // the axle rows below fit either way. The values for the two columns are switched to match
    // when fila is built.
    if (sensor)
        e.celda(24, {995, 1092, 497, 803, 21, 'L', false, false, {Tx("Sensor UMin [V]")}});
    else
        e.celda(24, {995, 1092, 497, 803, 21, 'L', false, false,
                     {Kc("Mensaje_PresionSuspensionDescargado"), Tx(" [BAR]")}});
    e.tabla(24, {
        {995, 1092, 802, 1112, 21, 'L', false, false, {Kc("Mensaje_PresionFrenoVacio"), Tx(" [BAR]")}},
        {995, 1092, 1111, 1416, 21, 'L', false, false,
         {Kc("Mensaje_CargaEje"), Tx(" ,"), Kc("Mensaje_VehiculoCargado"), Tx(" [BAR]")}},
    });
    if (sensor)
        e.celda(24, {995, 1092, 1415, 1726, 21, 'L', false, false, {Tx("Sensor UMax [V]")}});
    else
        e.celda(24, {995, 1092, 1415, 1726, 21, 'L', false, false,
                     {Kc("Mensaje_PresionSuspensionCargado"), Tx(" [BAR]")}});
    e.celda(24, {995, 1092, 1725, 2274, 21, 'L', false, false, {Kc("Mensaje_PresionFrenoCarga"), Tx(" [BAR]")}});

    // The axle count: a text that is not a whole number ends the sheet with the error.
    bool ok = false;
    const QString textoN = e.valor(34938);
    // "3" is accepted; an empty text, "3,0" or "abc" sets ok to false. A list without 34938
    // therefore ends in the exception below, and since escribir has not been called yet, no
    // document has been started.
    const int32_t N = textoN.toInt(&ok, 10);
    if (!ok)
        throw EKorvex(QStringLiteral("'%1' is not a valid integer value").arg(textoN));
    static constexpr int32_t kTramos[8][2] = {{192, 498},   {497, 803},   {802, 1112},  {1111, 1416},
                                              {1415, 1726}, {1725, 1908}, {1907, 2090}, {2089, 2274}};
    // The row is read once and shown for each axle within the count, so those rows differ only in
    // the axle number. With a sensor the second cell is the fixed text 1,0 instead of 34925, and
    // the fifth comes from 34929 instead of 34924.
    std::array<QString, 8> fila{e.valor(37078), sensor ? QStringLiteral("1,0") : e.valor(34925), e.valor(34934),
                                e.valor(37079), e.valor(sensor ? 34929 : 34924), e.valor(34935), e.valor(39879),
                                e.valor(34933)};
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t top = 1092 + 97 * i;
        // Five rows are drawn whatever the count. With N = 3, the fourth row overwrites fila with
        // "---", and the fifth shows the same because nothing restores it. That works only because
        // the rows go upwards. A count of 0 or less dashes all five, one of 5 or more dashes none.
        if (i + 1 > N)
            fila.fill(QStringLiteral("---"));
        e.celdaTexto(24, {top, top + 97, 67, 193, 21, 'L', true, false, {}}, QString::number(i + 1));
        for (int32_t k = 0; k < 8; ++k)
            e.celdaTexto(24, {top, top + 97, kTramos[k][0], kTramos[k][1], 21, 'V', true, false, {}}, fila[k]);
    }
    return hoja;
}

// --- Sheet 409: two pages of thick-framed boxes.

namespace hojas {

// A label and value pair of a load sensor's row; a value id of 0 stands for "N/A" in both.
struct TParSensor {
    std::vector<TTrozo> etiqueta;
    int32_t valor = 0;
};

TParSensor parSensor(bool cargado, bool segundo, bool derecho, int32_t kind)
{
    // The three possible labels are built first, already worded for the laden or unladen case. The
    // branches below then only pair one of them with its id, testing the sensor, then the left or
    // right pair, then the kind.
    const std::vector<TTrozo> presion{Kc(cargado ? "Mensaje_PresionSuspCarga" : "Mensaje_PresionSuspVacio"),
                                      Tx(" [bar]")};
    const std::vector<TTrozo> voltaje{Kc("Mensaje_VoltajeSeñal"), Tx(", "),
                                      Kc(cargado ? "Mensaje_VehiculoCargado" : "Mensaje_VehiculoDescargado"),
                                      Tx(" [V]")};
    const std::vector<TTrozo> palanca{Kc(cargado ? "Mensaje_LongitudPalanca" : "Mensaje_DesviacionMuelle"),
                                      Tx(" [mm]")};
    // The left pair of the first sensor is the one case without "N/A": kind 1 gives the pressure,
    // any other kind the voltage, including the 0 of an item that is missing. Laden with kind 1
    // gives id 34962, unladen with kind 2 gives 34964.
    if (!segundo && !derecho)
        return kind == 1 ? TParSensor{presion, cargado ? 34962 : 34961} : TParSensor{voltaje, cargado ? 34965 : 34964};
    if (!segundo) {
        if (kind == 2)
            return {palanca, cargado ? 34967 : 34966};
        if (kind == 3 || kind == 4)
            return {presion, cargado ? 34969 : 34968};
        return {};
    }
    // For the second sensor, kind 3 fills only the left pair, with a pressure. Kinds 4 to 6 have a
    // voltage on the left, joined on the right by palanca for kind 4 and by a pressure for 5 and
    // 6. Any other kind leaves both pairs at id 0.
    if (!derecho) {
        if (kind == 3)
            return {presion, cargado ? 40135 : 40134};
        if (kind >= 4 && kind <= 6)
            return {voltaje, cargado ? 34971 : 34970};
        return {};
    }
    if (kind == 4)
        return {palanca, cargado ? 34973 : 34972};
    if (kind == 5 || kind == 6)
        return {presion, cargado ? 34975 : 34974};
    return {};
}

} // namespace hojas

THoja THojasParametros::hoja409(const TLista& lista) const
{
    THoja hoja;
    TEscritorHoja e(lista, [this](const QString& k) { return mensaje(k); }, hoja);
    e.marco(false);
    e.marcoGrueso(66, 406, 66, 2274);
    e.imagen("Informe", 197, 153);
    e.tabla(24, {
        {70, 153, 451, 906, 17, 'L', false, false, {Kc("Mensaje_VersionMAY")}},
        {70, 153, 905, 1360, 17, 'V', false, false, {Vl(36733)}},
        {70, 153, 1359, 1816, 17, 'L', false, false, {Kc("Mensaje_TipoSistema")}},
        {70, 153, 1815, 2270, 17, 'V', false, false, {Vl(36737)}},
        {153, 236, 451, 906, 17, 'L', false, false, {Kc("Etiqueta_TipoMAY")}},
        {153, 236, 905, 1360, 17, 'V', false, false, {Vl(40108)}},
        {153, 236, 1359, 1816, 17, 'L', false, false, {Tx("P/N")}},
        {153, 236, 1815, 2270, 17, 'V', false, false, {Vl(36734)}},
        {236, 319, 451, 906, 17, 'L', false, false, {Kc("Mensaje_CalculoFrenadaMAY")}},
        {236, 319, 905, 1360, 17, 'V', false, false, {Vl(40220)}},
        {236, 319, 1359, 1816, 17, 'L', false, false, {Kc("Mensaje_FabricanteMAY")}},
        {236, 319, 1815, 2270, 17, 'V', false, false, {Vl(40218)}},
        {319, 402, 451, 906, 17, 'L', false, false, {Kc("Mensaje_NumeroChasisMAY")}},
        {319, 402, 905, 1360, 17, 'V', false, false, {Vl(40219)}},
        {319, 402, 1359, 1588, 17, 'L', false, false, {Tx("RSP")}},
        {319, 402, 1587, 1816, 17, 'V', false, false, {Vl(37074)}},
        {319, 402, 1815, 2044, 17, 'L', false, false, {Tx("STEP 3")}},
        {319, 402, 2043, 2270, 17, 'V', false, false, {Vl(37079)}},
    });
    // This box starts at 402, where the innermost cell of the box above ends, so the two thick
    // borders share the strip 402-406. The next line frames the right part of the same bands, from
    // 1598 on, for the axle table.
    e.marcoGrueso(402, 908, 66, 2274);
    e.marcoGrueso(402, 908, 1598, 2274);
    // The first cell is an empty corner. The other two leave room for placa_EjesDelanteros at 407,
    // 452 and placa_EjesTraseros at 407, 642, which are added after the tables of this page.
    e.vacia(406, 489, 70, 452);
    e.vacia(406, 489, 451, 642);
    e.vacia(406, 489, 641, 833);
    e.tabla(24, {
        {406, 489, 832, 1214, 14, 'L', false, false, {Kc("Mensaje_ConfiguracionSistema")}},
        {406, 489, 1213, 1599, 17, 'V', true, false, {Vl(40110)}},
        {489, 572, 70, 452, 14, 'L', false, false,
         {Kc("Mensaje_PesoGrupoEjes"), Tx(", "), Kc("Mensaje_VehiculoDescargado"), Tx(" [kg]")}},
        {489, 572, 451, 642, 17, 'V', true, false, {Vl(34958)}},
        {489, 572, 641, 833, 17, 'V', true, false, {Vl(34954)}},
        {489, 572, 832, 1214, 14, 'L', false, false, {Kc("Mensaje_SeñalFreno"), Tx(", "), Kc("Mensaje_ControlExterno")}},
        {489, 572, 1213, 1599, 17, 'V', true, false, {Vl(40131)}},
        {572, 655, 70, 452, 14, 'L', false, false,
         {Kc("Mensaje_PesoGrupoEjes"), Tx(", "), Kc("Mensaje_VehiculoCargado"), Tx(" [kg]")}},
        {572, 655, 451, 642, 17, 'V', true, false, {Vl(34959)}},
        {572, 655, 641, 833, 17, 'V', true, false, {Vl(34955)}},
        {572, 655, 832, 1214, 14, 'L', false, false, {Kc("Mensaje_LimitacionPresion"), Tx(" (CAN) [bar]")}},
    });
    e.celdaTexto(24, {572, 655, 1213, 1599, 17, 'V', true, false, {}}, e.par(40138, 40139));
    e.tabla(24, {
        {655, 738, 70, 452, 14, 'L', false, false, {Kc("Mensaje_DiametroDinamicoRueda"), Tx(" [mm]")}},
        {655, 738, 451, 642, 17, 'V', true, false, {Vl(34957)}},
        {655, 738, 641, 833, 17, 'V', true, false, {Vl(34953)}},
        {655, 738, 832, 1214, 14, 'L', false, false, {Kc("Mensaje_TercerModulador")}},
        {655, 738, 1213, 1599, 17, 'V', true, false, {Vl(40111)}},
        {738, 821, 70, 452, 14, 'L', false, false, {Kc("Mensaje_NumDientesCoronaDentada")}},
        {738, 821, 451, 642, 17, 'V', true, false, {Vl(34956)}},
        {738, 821, 641, 833, 17, 'V', true, false, {Vl(34909)}},
        {738, 821, 832, 1214, 14, 'L', false, false, {Tx("R-F, "), Kc("Mensaje_ControlDeslizamiento"), Tx(" [%]")}},
        {738, 821, 1213, 1599, 17, 'V', true, false, {Vl(40224)}},
        {821, 904, 70, 452, 14, 'L', false, false, {Kc("Mensaje_UnidadGirada180")}},
        {821, 904, 451, 833, 17, 'V', true, false, {Vl(40086)}},
        {821, 904, 832, 1214, 14, 'L', false, false, {Kc("Mensaje_MaxDeslizamiento"), Tx(" [bar]")}},
        {821, 904, 1213, 1599, 17, 'V', true, false, {Vl(40225)}},
    });
    // Three empty cells, a unit or so apart, thicken the border around the bands from 655 to 904
    // in this column. They hold no text, and the values below them were written before.
    e.vacia(654, 906, 832, 1599);
    e.vacia(655, 905, 833, 1599);
    e.vacia(656, 904, 831, 1599);
    // The axle box.
    e.tabla(24, {
        {406, 527, 1602, 1728, 17, 'L', true, false, {Kc("Mensaje_Eje")}},
        {406, 527, 1727, 1910, 17, 'L', true, false, {Tx("Max. [kg]")}},
    });
    // These two header cells stay empty for placa_CamaraFreno at 442, 1940 and placa_Palanca at
    // 407, 2146.
    e.vacia(406, 527, 1909, 2088);
    e.vacia(406, 527, 2087, 2270);
    // Each entry gives top, bottom and the ids of the three value cells. The ids do not run on
    // evenly: the fourth axle jumps from 34920 to 40123, so they are listed and not computed. The
    // last band is 73 high where the others have 76, which makes it end at 904, on the inner edge
    // of the box.
    static constexpr int32_t kEjes[5][5] = {{527, 603, 40093, 34922, 34919},
                                            {603, 679, 40094, 34921, 34918},
                                            {679, 755, 40095, 34920, 34917},
                                            {755, 831, 40096, 40123, 40125},
                                            {831, 904, 40097, 40124, 40126}};
    for (int32_t n = 1; n <= 5; ++n) {
        const auto& a = kEjes[n - 1];
        e.celdaTexto(24, {a[0], a[1], 1602, 1728, 17, 'L', true, false, {}}, QString::number(n));
        e.celda(24, {a[0], a[1], 1727, 1910, 17, 'V', true, false, {Vl(a[2])}});
        e.celda(24, {a[0], a[1], 1909, 2088, 17, 'V', true, false, {Vl(a[3])}});
        e.celda(24, {a[0], a[1], 2087, 2270, 17, 'V', true, false, {Vl(a[4])}});
    }
    // The two load sensors; their rows follow each sensor's kind.
    e.marcoGrueso(904, 1161, 66, 2274);
    e.celda(24, {908, 991, 70, 621, 17, 'L', false, false, {Tx("TBM - "), Kc("Mensaje_SensorCarga")}});
    // A cell holding a single blank is written first, and the real value cell follows over it, one
    // unit wider: 620-1169 against 620-1170. The right-hand pair of the first sensor does the same
    // in the loop below.
    e.celdaTexto(24, {908, 991, 620, 1169, 17, 'V', false, false, {}}, QStringLiteral(" "));
    e.celda(24, {908, 991, 620, 1170, 17, 'V', false, false, {Vl(40233)}});
    e.celda(24, {908, 991, 1170, 1722, 17, 'L', false, false, {Tx("TEPM - "), Kc("Mensaje_SensorCarga")}});
    e.celda(24, {908, 991, 1721, 2270, 17, 'V', false, false, {Vl(40234)}});
    // The state of each of these items is the sensor's kind, while its text is what the cells
    // above show. If both items are missing, the kinds are 0: the first sensor then shows its
    // voltage pair and the other three pairs read "N/A".
    const int32_t t = e.estado(40233);
    const int32_t u = e.estado(40234);
    static constexpr int32_t kPares[4][4] = {{70, 345, 344, 621},
                                             {620, 896, 895, 1170},
                                             {1170, 1446, 1445, 1722},
                                             {1721, 1996, 1995, 2270}};
    // The laden row is written first and stands on top, 991-1074; the unladen row follows at
    // 1074-1157.
    for (const bool cargado : {true, false}) {
        const int32_t top = cargado ? 991 : 1074;
        for (int32_t k = 0; k < 4; ++k) {
            const bool segundo = k >= 2;
            // k counts the left and right pair of the first sensor, then those of the second. For
            // k = 3 both segundo and derecho are true and the kind is u.
            const TParSensor p = parSensor(cargado, segundo, k % 2 == 1, segundo ? u : t);
            const auto& c = kPares[k];
            if (k == 1)
                e.celdaTexto(24, {top, top + 83, 895, 1169, 21, 'V', false, false, {}}, QStringLiteral(" "));
            // Id 0 marks a pair that does not apply, so it is tested before any lookup. The label
            // is empty in that case and is not used either.
            if (p.valor == 0) {
                e.celda(24, {top, top + 83, c[0], c[1], 14, 'L', false, false, {Tx("N/A")}});
                e.celda(24, {top, top + 83, c[2], c[3], 17, 'V', false, false, {Tx("N/A")}});
            } else {
                e.celda(24, {top, top + 83, c[0], c[1], 14, 'L', false, false, p.etiqueta});
                e.celda(24, {top, top + 83, c[2], c[3], 17, 'V', false, false, {Vl(p.valor)}});
            }
        }
    }
    // The table of brake pressures.
    e.marcoGrueso(1157, 1580, 66, 2274);
    e.tabla(24, {
        {1161, 1327, 70, 656, 17, 'L', true, false, {Kc("Mensaje_TablaPresiones")}},
        {1161, 1244, 655, 1462, 17, 'L', true, false, {Kc("Mensaje_ParametrosFrenada"), Tx(" - "), Kc("Mensaje_Delante")}},
        {1161, 1244, 1461, 2270, 17, 'L', true, false, {Kc("Mensaje_ParametrosFrenada"), Tx(" - "), Kc("Mensaje_Detras")}},
        {1244, 1327, 655, 1462, 14, 'L', true, false, {Kc("Mensaje_Neumatica"), Tx(" (CAN) [bar]")}},
        {1244, 1327, 1461, 2270, 14, 'L', true, false, {Kc("Mensaje_Neumatica"), Tx(" (CAN) [bar]")}},
        {1327, 1410, 70, 656, 14, 'L', true, false, {Kc("Mensaje_PresionMando")}},
    });
    // Control pressures: state 40108 of 1 fills the front half, 4 both, anything else the rear half.
    const int32_t M = e.estado(40108);
    static constexpr int32_t kMando[8][2] = {{655, 858},   {857, 1060},  {1059, 1264}, {1263, 1462},
                                             {1461, 1664}, {1663, 1866}, {1865, 2070}, {2069, 2270}};
    // Only the first text is read from the list; the other three are fixed. They serve both halves
    // of the row.
    const QString lleno[4] = {e.par(34977, 39894), QStringLiteral("1,6"), QStringLiteral("4,5"), QStringLiteral("6,5")};
    for (int32_t k = 0; k < 8; ++k) {
        const bool delante = k < 4;
        // k % 4 maps each half onto the same four texts: k = 5 shows "1,6" when the rear half is
        // filled. A missing 40108 has state 0, which fills the rear half and leaves the front at
        // "N/A".
        const bool relleno = delante ? (M == 1 || M == 4) : M != 1;
        e.celdaTexto(24, {1327, 1410, kMando[k][0], kMando[k][1], 17, 'V', true, false, {}},
                     relleno ? lleno[k % 4] : QStringLiteral("N/A"));
    }
    e.celda(24, {1410, 1493, 70, 656, 14, 'L', true, false, {Kc("Mensaje_PresionFrenoVacio")}});
    // This cell spans 1410-1576, the unladen and the laden band together, and 34978 does the same
    // for the rear half. That is why the laden row further down has no entries at 655 and 1461.
    e.celda(24, {1410, 1576, 655, 858, 17, 'V', true, false, {Vl(35003)}});
    // Each entry holds left, right and the two ids given to par. The band is 83 high, counted from
    // the top passed in, so one call fills cells of a single row.
    auto pares = [&](int32_t top, std::initializer_list<std::array<int32_t, 4>> celdas) {
        for (const auto& c : celdas)
            e.celdaTexto(24, {top, top + 83, c[0], c[1], 17, 'V', true, false, {}}, e.par(c[2], c[3]));
    };
    pares(1410, {{857, 1060, 35004, 37068}, {1059, 1264, 35006, 37070}, {1263, 1462, 35008, 37072}});
    e.celda(24, {1410, 1576, 1461, 1664, 17, 'V', true, false, {Vl(34978)}});
    pares(1410, {{1663, 1866, 34979, 34988}, {1865, 2070, 34981, 34990}, {2069, 2270, 34986, 35001}});
    e.celda(24, {1493, 1576, 70, 656, 14, 'L', true, false, {Kc("Mensaje_PresionFrenoCarga")}});
    pares(1493, {{857, 1060, 35005, 37069},
                 {1059, 1264, 35007, 37071},
                 {1263, 1462, 35009, 37073},
                 {1663, 1866, 34980, 34989},
                 {1865, 2070, 34982, 35000},
                 {2069, 2270, 35010, 35002}});
    e.imagen("placa_EjesDelanteros", 407, 452);
    e.imagen("placa_EjesTraseros", 407, 642);
    e.imagen("placa_CamaraFreno", 442, 1940);
    e.imagen("placa_Palanca", 407, 2146);

    // Second page: the functions of the inputs and outputs.
    e.pagina();
    e.marco(false);
    // Not the same as marcoGrueso: top, bottom and left move inwards but the right edge moves
    // outwards, from 1514 to 1518. The table cells, which end at 1514, therefore touch the frame
    // from inside on that side as well.
    for (int32_t k = 0; k < 5; ++k)
        e.vacia(377 + k, 1276 - k, 817 + k, 1514 + k);
    // Only the top moves here, while the other three sides stay put, so the five cells draw a
    // thick rule at 992-996. It separates the P28 row, which ends at 992, from TEPM-AUXIO1, which
    // starts at 996.
    for (int32_t k = 0; k < 5; ++k)
        e.vacia(992 + k, 1272, 821, 1514);
    // The cell of 39876 reaches from 449 to 585 and so covers both the AUXIO1 and the AUXIO2 row.
    // The rows that follow have no third column, and their values run on to 1514.
    e.tabla(24, {
        {381, 449, 821, 1128, 15, 'L', false, false, {Kc("Mensaje_DatosCliente3")}},
        {381, 449, 1127, 1385, 15, 'L', false, false, {Kc("Mensaje_Funcion")}},
        {381, 449, 1384, 1514, 15, 'L', true, false, {Tx("Vavg")}},
        {449, 518, 821, 1128, 15, 'L', false, false, {Tx("AUXIO1")}},
        {449, 518, 1127, 1385, 15, 'V', true, false, {Vl(39874)}},
        {449, 585, 1384, 1514, 15, 'V', true, false, {Vl(39876)}},
        {518, 585, 821, 1128, 15, 'L', false, false, {Tx("AUXIO2")}},
        {518, 585, 1127, 1385, 15, 'V', true, false, {Vl(39878)}},
    });
    static const struct {
        int32_t top, bottom;
        const char* nombre;
        int32_t id;
    } kFunciones[] = {{585, 654, "AUXIO3", 39882},          {654, 723, "SENS_SUP", 39885},
                      {723, 792, "SENS_IN1", 39887},        {792, 859, "INPUT_E", 39889},
                      {859, 927, "INPUT_F", 39891},         {927, 992, "P28", 40105},
                      {996, 1068, "TEPM-AUXIO1", 40141},    {1068, 1136, "TEPM-AUXIO2", 40144},
                      {1136, 1203, "TEPM-SENS_IN1", 40147}, {1203, 1272, "TEPM-SENS_IN2", 40149}};
    for (const auto& f : kFunciones) {
        e.celda(24, {f.top, f.bottom, 821, 1128, 15, 'L', false, false, {Tx(f.nombre)}});
        e.celda(24, {f.top, f.bottom, 1127, 1514, 15, 'V', true, false, {Vl(f.id)}});
    }
    return hoja;
}

// --- The common course: the document of kind 1, the elements in order, the stream.

QByteArray THojasParametros::escribir(const THoja& hoja, const QString& nombre, bool imprimir) const
{
    TgfXML* w = gfXML();
    if (!w)
        throw EKorvex("No document writer for the parameter sheet");
    // Pictures are kept by name for the length of this call, so one that a sheet places twice,
    // such as placa_EjeElevable, is fetched and encoded once. Informe is loaded before the
    // document is begun: if it cannot be encoded, the exception comes before crearFicheroXML.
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
            // A name without a picture is kept as well, with empty data and size 0 by 0, and it is
            // still passed to the writer.
            if (it == imagenes.end())
                it = imagenes.insert(c.texto, imagenPlantilla(c.texto));
            w->insertarComponenteTextoImagen(it->base64, QString(), 0, 0, false, false, false, it->alto,
                                             it->ancho, 0, 0, true, c.top, c.x);
            break;
        }
        case TElementoHoja::Tipo::Celda: {
            // Labels get the header colour given to the constructor, and so does the frame from
            // marco unless it was called with false. Value cells pass an empty colour text.
            const QString color = c.etiqueta ? colorCabecera_ : QString();
            // Only 1 for centred and 0 for everything else reach the writer. Below, type 24 passes
            // top and bottom, while the other types have no use for them; that is why tables of
            // types 11 and 23 give 0, 0.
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
    // cerrarEspera is called when the stream is complete and before any printing, whether or not a
    // print was asked for. The callback replaces the call to the interface; it does not run in
    // addition to it.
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
    // A null list is read as an empty one, so the lookups give empty texts and state 0. For
    // references 124 and 113 that still ends in an exception, because hoja124 needs a number as
    // its axle count. The object is static so that the reference stays valid for the whole call.
    static const TLista vacia;
    return obtenerPlantilla(lista ? *lista : vacia, sistema, nombre, imprimir, 0);
}

void THojasParametros::sinHoja() const
{
    // Reports that there is no sheet and returns normally. The three places that call it return an
    // empty optional right after, so a caller that receives nullopt knows the message has been
    // shown, while a failure inside a sheet arrives as an exception.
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
    // With R = 1018 and Q = 1032, the system of 1032 is fetched and the method calls itself with
    // redirecciones at 1 and the same list. If the two references of that system differ as well,
    // otro stays null and the error is shown. The recursion is therefore at most one level deep,
    // even if two systems point at each other.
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
    // R and Q are equal from here on, so the sheet can be chosen by either.
    switch (R) {
    case 1018:
        return escribir(hoja1018(lista, nombre), nombre, imprimir);
    case 1032:
        return escribir(hoja1032(lista, nombre), nombre, imprimir);
    case 1012:
    case 2465: {
        // State 5 gives the axle sheet for both references. States 7 and 8 do so only for 2465:
        // with 1012 and state 7 the plain sheet is used. A missing 34895 reads as 0 and also gives
        // the plain sheet.
        const int32_t S = obtenerEstadoImpresion(lista, 34895);
        const bool ejes = S == 5 || (R == 2465 && (S == 7 || S == 8));
        return escribir(ejes ? hoja1012Ejes(lista, nombre) : hoja1012(lista, nombre), nombre, imprimir);
    }
    case 409:
        return escribir(hoja409(lista), nombre, imprimir);
    case 124:
    case 113:
        // Both references share one layout. State 1 of 34930 selects the sensor voltages; any
        // other state, or a missing item, keeps the suspension pressures.
        return escribir(hoja124(lista, nombre, obtenerEstadoImpresion(lista, 34930) == 1), nombre, imprimir);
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
    // Both the watermark picture and the flag that shows it are reset, so the sheet prints without
    // one.
    visor.setMarcaAgua(QImage());
    visor.SetShowMarcaAgua(false);
    // The geometry is read, changed and set back, so fields not named here keep the viewer's own
    // values. The page is wider than it is high, in step with the Landscape passed to the print
    // call at the end; the two should be changed together.
    TDibujoPagina::TGeometria g = visor.getGeometria();
    g.alturaPagina = 1653;
    g.anchuraPagina = 2339;
    g.bordeSuperior = g.bordeIzquierdo = g.bordeInferior = g.bordeDerecho = 50;
    visor.setGeometria(g);
    // Without a printer the viewer keeps the one it already has. The pointer is moved, so
    // impresora is empty after this line.
    if (impresora)
        visor.setImpresora(std::move(impresora));
    // Any result other than 1 throws before anything is printed. plantilla is this method's own
    // copy, so whatever the loader does to it leaves the stream returned by escribir as it was.
    if (visor.cargarFicheroXML(plantilla) != 1)
        throw EKorvex("The parameter sheet cannot be read for printing");
    visor.imprimirComunicadoTecnico(dc, QPageLayout::Landscape);
}

} // namespace korvex::informes
