/*
 * Shows one fault in full: its code as the panel's caption, then description, presence and
 * occurrence as text, and its environmental data in a two-level grid below. Faults come in a
 * classic and a runtime form; each load stores the fault in its own field, writes the text, and
 * turns the data into a common row type that mostrarDatos puts in the grid. obtenerValores later
 * rebuilds the same content as XML from the stored fault, picking the field by the selected
 * system's connection and not by which load ran last. The loads answer 1, or -1 for a null fault
 * or an exception.
 */
#include "screens/diagnosis/inferror/Frame_InfError.h"

#include "screens/diagnosis/inferror/TextosError.h"
#include "screens/diagnosis/medirvalores/ApoyoDiagnosis.h"

#include "catalogue/selection/Seleccion.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "engine/entities/InfoAdicionalDataCom.h"
#include "engine/entities/Unit_ErrorDiagnosisDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "communication/lookups/InfoAdicional.h"
#include "foundation/types/Accion.h"
#include "foundation/types/FComunicacion.h"
#include "foundation/units/GestionConversion.h"
#include "host/adapter/AdaptadorActiveX.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/services/FormularioPrincipal.h"
#include "platform/forms/FormasVcl.h"

#include <QLineEdit>
#include <QLocale>
#include <QTextEdit>
#include <QXmlStreamWriter>

#include <cmath>

namespace korvex {

namespace {

QString msgInf(const char* clave)
{
    return diagnosis::mensaje(QLatin1String(clave));
}

// Without a host adapter this is false, the same as a flag other than 1.
bool modoDemoInf()
{
    const TAdaptadorActiveX* a = adaptadorActiveXHost();
    return a && a->getFlagDemo() == 1;
}

// Null when there is no communication object, so callers test the action before asking it
// anything.
TAccionPtr accionActualInf()
{
    TFComunicacionPtr com = fComunicacion();
    return com ? com->getAccion() : nullptr;
}

// Keeps a failing engine query local: the caller goes on with the default answer. Without it the
// exception would reach the load's own catch, and the rest of the text and the grid would be
// missing.
template <class F> bool delMotorInf(F&& f, bool porDefecto)
{
    try {
        return f();
    } catch (...) {
        return porDefecto;
    }
}

// Gives 0 when the denomination or its system is null.
int32_t referenciaSistema(const TDenominacionComercialPtr& d)
{
    const TSistemaPtr s = d ? d->getSistema() : nullptr;
    return s ? s->getReferencia() : 0;
}

// Text between tags: the characters XML 1.0 cannot carry are dropped (a control unit may send them);
// the writer escapes "&", "<", ">" and '"', the apostrophe goes as its entity. Nothing is trimmed.
void textoXML(QXmlStreamWriter& w, const char* elemento, const QString& texto)
{
    w.writeStartElement(QLatin1String(elemento));
    QString limpio;
    limpio.reserve(texto.size());
    for (QChar c : texto) {
        // The test works on UTF-16 units. Surrogates lie above 0x20 and pass, so a character made
        // of two units stays whole, while a control such as 0x0B is dropped.
        const char16_t u = c.unicode();
        if (u >= 0x20 || u == 0x09 || u == 0x0A || u == 0x0D)
            if (u != 0xFFFE && u != 0xFFFF)
                limpio += c;
    }
    // One entity goes between neighbouring parts: "L'eau" is written as L, the entity, eau. A lone
    // apostrophe splits into two empty parts and gives just the entity.
    const QStringList partes = limpio.split(QLatin1Char('\''));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0)
            w.writeEntityReference(QStringLiteral("apos"));
        if (!partes.at(i).isEmpty())
            w.writeCharacters(partes.at(i));
    }
    w.writeEndElement();
}

} // namespace

TFrame_InfError::TFrame_InfError(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(788, 421);
    const TInforAplicacion info = diagnosis::inforAplicacion();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, forms::colorVcl(uint32_t(info.color)));
    setPalette(p);

    header_ = diagnosis::nuevaCabecera(this, "NxHeaderPanel_Error", info.colorGray30, info.colorGray60);
    // The panel leaves 5 pixels on each side of the 788 x 421 frame, and the four anchors keep
    // that border when the frame is resized.
    header_->setGeometry(5, 5, 778, 411);
    forms::setAnchors(header_, forms::akLeft | forms::akTop | forms::akRight | forms::akBottom);
    interior_ = diagnosis::interiorCabecera(header_, uint32_t(info.color));
    richEdit_ = diagnosis::nuevoTextoLectura(interior_, "RxRichEdit_Error", &editAux_);
    richEdit_->resize(richEdit_->width(), 160);
    // The formatter must be tied to the editor before empezarTexto or escribirLinea is used, as
    // both write through it.
    formato_.establecerEditor(richEdit_);

    // The template's list without a header line (its one fixed row is 0 high).
    grid_ = crearListaPlantilla(interior_, QStringLiteral("ListGridSimple_InfoAdicional"), 27);
    grid_->setGeometry(0, 160, 776, 222);
    grid_->setFocusColor(info.colorAzul75);
    grid_->setGridColor(info.colorGray60);
    grid_->setEfectoArbol(true);
    grid_->setShowIconRoot(true);
    grid_->setOpenRootSimpleClick(true);
    const QImage boton = diagnosis::imagen(QStringLiteral("BTNInfo"));
    // The column order is a contract with mostrarDatos, which fills name, value and the "1" or "0"
    // of the help button in this order. The button column is as wide as its picture plus 12
    // pixels.
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    grid_->anadirColumna(std::make_shared<TColumna>(QString(), acCentrar, tcBoton, 0, boton.width() + 12, boton));
    // One style for each of the two levels in use: the heading at 0 and the data at 1. Both look
    // the same.
    for (int i = 0; i < 2; ++i)
        grid_->anadirEstiloPadre(
            std::make_shared<TParentStyle>(info.colorGray150, info.colorGray20, info.colorGray20, true, true));
    // The handler expects the object that mostrarDatos attached to the row.
    grid_->OnClickButton = [this](TListGridSimple*, TObject* objeto, int32_t) {
        ListGridSimple_InfoAdicionalClickButton(objeto);
    };
    forms::setAlign(grid_, forms::alClient);
    forms::gestionarDisposicion(interior_);
    forms::gestionarDisposicion(this);
    mostrarTabla(false);
}

TFrame_InfError::~TFrame_InfError() = default;

// True also when no system is selected, so the classic road is the default.
bool TFrame_InfError::caminoClasico() const
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    return !sel.SistemaSel || sel.SistemaSel->getConexionVieja();
}

// ---- Text block

void TFrame_InfError::empezarTexto(const QString& codigo, const QString& descripcion)
{
    // Has to come before any escribirLinea of a load, since it wipes the text of the previous
    // fault.
    header_->setCaption(codigo);
    formato_.limpiarEditor();
    richEdit_->clear();
    formato_.escribirTexto(QStringLiteral("\r\n") + descripcion, QStringLiteral("Arial"), true, false, 0, 13, 0, 1);
}

void TFrame_InfError::escribirLinea(const QString& texto)
{
    formato_.escribirTexto(texto, QStringLiteral("Arial"), false, false, 0, 13, 0, 1);
}

// Shares the space between text and grid. With data the text is docked at the top and the grid
// takes the rest; without data the grid is hidden and the text fills the panel.
void TFrame_InfError::mostrarTabla(bool conDatos)
{
    if (conDatos) {
        forms::setAlign(richEdit_, forms::alTop);
        // The height must be set again because an earlier fault without data may have stretched
        // the text over the whole panel.
        richEdit_->resize(richEdit_->width(), 160);
        forms::setAlign(grid_, forms::alClient);
        forms::setVisiblePropio(grid_, true);
    } else {
        forms::setVisiblePropio(grid_, false);
        forms::setAlign(richEdit_, forms::alClient);
    }
    forms::realinear(interior_);
}

// Moves the focus to the Back button. If the window or the button is not found, or the button is
// disabled or hidden, the focus stays where it is.
void TFrame_InfError::enfocarBack()
{
    if (TVentanaPrincipal* v = pantallas::ventana(this))
        if (QWidget* b = v->componente(QStringLiteral("RoundButton_Back")))
            if (b->isEnabled() && b->isVisible())
                b->setFocus();
}

// ---- Classic road

int32_t TFrame_InfError::cargarFrame(const TErrorDiagnosisPtr& error)
{
    return cargarClasico(error, TCarga::Diagnosis);
}

int32_t TFrame_InfError::cargarFrameSO(const TErrorDiagnosisPtr& error, const TDenominacionComercialPtr& denComercial)
{
    denComercial_ = denComercial;
    return cargarClasico(error, TCarga::Overview);
}

// Common body of both classic loads; carga decides whether the current action or the fault itself
// says which lines appear.
int32_t TFrame_InfError::cargarClasico(const TErrorDiagnosisPtr& error, TCarga carga)
{
    // Stored before the null test, so loading null also clears what obtenerValores would hand over
    // on this road.
    error_ = error;
    try {
        // Emptied first, so the rows of the previous fault are gone even when the load stops
        // early.
        grid_->borrarObjetos();
        if (!error)
            return -1;
        empezarTexto(error->getCodigoError(), diagnosis::descripcionErrorClasico(*error, true));
        const TAccionPtr accion = accionActualInf();
        // In demo mode the word replaces the presence line. Otherwise the overview always writes
        // it, and the diagnosis only if the current action provides presence. Here only the value
        // 1 counts as present.
        if (modoDemoInf())
            escribirLinea(QStringLiteral("DEMO"));
        else if (carga == TCarga::Overview || (accion && accion->getPresencia()))
            escribirLinea(msgInf(error->getPresencia() == 1 ? "Mensaje_ErrorPresente" : "Mensaje_ErrorNoPresente"));
        // In the overview the text "--" stands for no occurrence and suppresses the line; in the
        // diagnosis the action decides.
        const bool ocurrencia = carga == TCarga::Overview ? error->getOcurrencia() != QLatin1String("--")
                                                          : accion && accion->getOcurrencia();
        if (ocurrencia)
            escribirLinea(msgInf("Etiqueta_Ocurrencia") + QStringLiteral(": ") + error->getOcurrencia());
        // The table depends on the list existing, not on its length: an empty list still shows the
        // heading row.
        mostrarDatos(error->getInformacionAdicional(), datosClasicos(*error));
        enfocarBack();
    } catch (...) {
        return -1;
    }
    return 1;
}

// ---- Runtime road

int32_t TFrame_InfError::cargarFrame_DATA_COM(const TErrorDiagnosis_DataComPtr& error)
{
    return cargarDataCom(error, TCarga::Diagnosis);
}

int32_t TFrame_InfError::cargarFrameSO_DATA_COM(const TErrorDiagnosis_DataComPtr& error,
                                                const TDenominacionComercialPtr& denComercial)
{
    // Set before the load, which takes from it the system reference for its engine queries.
    denComercial_ = denComercial;
    return cargarDataCom(error, TCarga::Overview);
}

// Runtime counterpart of cargarClasico. In the overview the engine is asked, by system reference,
// whether presence and occurrence exist, since no action decides there.
int32_t TFrame_InfError::cargarDataCom(const TErrorDiagnosis_DataComPtr& error, TCarga carga)
{
    errorDataCom_ = error;
    try {
        grid_->borrarObjetos();
        if (!error)
            return -1;
        // Stays empty without a component code, apart from the long-duration mark, which is added
        // either way. The line break is only for a fault with a component and a component type
        // other than 0.
        QString descripcion;
        if (!error->getCodComponente().isEmpty())
            descripcion = QLatin1Char(' ') + error->getTextoComponente();
        if (error->getLargaDuracion())
            descripcion += diagnosis::marcaLargaDuracion();
        else if (error->getNTipoDeComponente() != 0 && !error->getCodComponente().isEmpty())
            descripcion += QStringLiteral("\r\n");
        empezarTexto(error->getCodigoError(), descripcion);

        const TAccionPtr accion = accionActualInf();
        const int32_t referencia = referenciaSistema(denComercial_);
        bool presencia = false;
        if (carga == TCarga::Diagnosis)
            presencia = accion && accion->getPresencia();
        else
            presencia = delMotorInf([&] { return TFDiagDATA_COM::existePresencia(referencia); }, false);
        // Here 0 is the only value shown as not present; any other counts as present, unlike the
        // classic road, where only 1 does.
        if (modoDemoInf())
            escribirLinea(QStringLiteral("DEMO"));
        else if (presencia)
            escribirLinea(msgInf(error->getPresencia() == 0 ? "Mensaje_ErrorNoPresente" : "Mensaje_ErrorPresente"));

        const QString etiqueta = msgInf("Etiqueta_Ocurrencia") + QStringLiteral(": ");
        // A count of 0 is treated differently by each load: the diagnosis leaves the line out, the
        // overview writes "--".
        if (carga == TCarga::Diagnosis) {
            if (accion && accion->getOcurrencia() && error->getOcurrencia() != 0)
                escribirLinea(etiqueta + QString::number(error->getOcurrencia()));
        } else if (delMotorInf([&] { return TFDiagDATA_COM::existeOcurrencia(referencia); }, false)) {
            escribirLinea(etiqueta + (error->getOcurrencia() == 0 ? QStringLiteral("--")
                                                                   : QString::number(error->getOcurrencia())));
        }

        // Both a pair count of at least 1 and an existing list are needed; otherwise the message
        // about missing data is written and the grid stays hidden.
        mostrarDatos(error->getParesInformacion() >= 1 && error->getInfoAdicional(), datosDataCom(*error));
        enfocarBack();
    } catch (...) {
        return -1;
    }
    return 1;
}

// Cuts the text to as many decimals as the resolution has, without rounding. It works on the
// characters, so it needs a point as separator; a value without one, or a resolution of 0, comes
// back unchanged.
QString TFrame_InfError::cortarPorResolucion(const QString& valor, double resolucion)
{
    const qsizetype punto = valor.indexOf(QLatin1Char('.'));
    if (resolucion == 0.0 || punto < 0)
        return valor;
    if (resolucion == 1.0)
        return valor.left(punto);
    double r = resolucion;
    // Counts how many times ten brings the resolution to 1. For "12.3456" and 0.01 that is k = 2,
    // and left(2 + 1 + 2) gives "12.34". A resolution that does not reach 1 within five steps,
    // such as 0.5, leaves the value whole.
    for (int32_t k = 1; k <= 5; ++k) {
        r *= 10.0;
        // Equal to 1 as a double gives it (0.00001 x 10^5 lands one unit of the last place away).
        if (std::abs(r - 1.0) < 1e-12)
            return valor.left(punto + 1 + k);
    }
    return valor;
}

// Gives the value in the unit to be shown and, through the optional pointer, that unit's name.
// Each failure falls back to the item's own unit together with its own value, so number and unit
// stay a pair.
QString TFrame_InfError::valorInfoAdicional(const TInfoAdicionalDataCom& info, QString* unidadMostrada)
{
    const TUnidadPtr propia = info.getUnidad();
    TUnidadPtr mostrada = propia;
    const TGestionConversionPtr g = gestionConversion();
    // This first conversion only asks which unit to show; the value is converted further down, and
    // only if the two units differ.
    if (g && !g->conversion(propia, mostrada))
        mostrada = propia;
    if (!mostrada)
        mostrada = propia;
    // Units are compared by id, with 0 for a missing one, so two missing units count as equal.
    const int32_t idPropia = propia ? propia->getId() : 0;
    const int32_t idMostrada = mostrada ? mostrada->getId() : 0;
    QString valor = info.getValue();
    if (idPropia == idMostrada || !g) {
        mostrada = propia;
        valor = cortarPorResolucion(valor, info.getResolucion());
    } else {
        QString convertido;
        TUnidadPtr destino;
        if (g->conversion(propia, info.getValue(), destino, convertido)) {
            valor = convertido;
            mostrada = destino ? destino : mostrada;
            // The converted text is searched for the locale's decimal sign, and at most three
            // decimals are kept, cut and not rounded: with a comma, "3,14159" becomes "3,141".
            const QChar sep = QLocale().decimalPoint().at(0);
            const qsizetype p = valor.indexOf(sep);
            if (p >= 0)
                valor = valor.left(p + 1 + 3);
        } else {
            mostrada = propia;
            valor = cortarPorResolucion(valor, info.getResolucion());
        }
    }
    if (unidadMostrada)
        *unidadMostrada = mostrada ? mostrada->getNombre() : QString();
    return valor;
}

// ---- Environmental data

std::vector<TFrame_InfError::TDato> TFrame_InfError::datosClasicos(const TErrorDiagnosis& error)
{
    std::vector<TDato> r;
    const TListaPtr items = error.getInfoAdicional();
    // A null list gives no rows, and elements of another type are skipped. The last field is
    // false: classic data has no help button.
    for (int32_t i = 0; items && i < items->numElementos(); ++i)
        if (const auto item = std::dynamic_pointer_cast<TInfoAdicional>(items->getElemento(i)))
            r.push_back({item, item->getNombre(), item->getValue(), false});
    return r;
}

std::vector<TFrame_InfError::TDato> TFrame_InfError::datosDataCom(const TErrorDiagnosis_DataCom& error)
{
    std::vector<TDato> r;
    const TListaPtr items = error.getInfoAdicional();
    for (int32_t i = 0; items && i < items->numElementos(); ++i)
        if (const auto item = std::dynamic_pointer_cast<TInfoAdicionalDataCom>(items->getElemento(i))) {
            QString unidad;
            const QString valor = valorInfoAdicional(*item, &unidad);
            // Value and unit are joined by a space, as in "12.34 bar"; the space stays when the
            // unit name is empty. A help number other than 0 turns the button on.
            r.push_back({item, item->getNombre(), valor + QLatin1Char(' ') + unidad, item->getAyuda() != 0});
        }
    return r;
}

// Last step of both loads: it sets the layout, then either adds a closing message to the text or
// fills the grid with one heading and a child for each datum.
void TFrame_InfError::mostrarDatos(bool conDatos, const std::vector<TDato>& datos)
{
    mostrarTabla(conDatos);
    if (!conDatos) {
        escribirLinea(msgInf("Mensaje_NoCondicionesAmbientales"));
        return;
    }
    auto padre = std::make_shared<TObjetoGridSimple>(0, msgInf("Mensaje_CondicionesAmbientales"));
    for (const TDato& d : datos) {
        auto hijo = std::make_shared<TObjetoGridSimple>(1, d.nombre);
        hijo->addValor(d.valor);
        hijo->addValor(d.ayuda ? QStringLiteral("1") : QStringLiteral("0"));
        // Keeps the datum with its row, so that a click on the help button can find its help
        // number.
        hijo->setObjeto(d.item);
        padre->addChild(hijo);
    }
    // The parent goes in once its children are complete, and updateObjetos follows as the last
    // step.
    grid_->anadirObjeto(padre, true, -1);
    grid_->updateObjetos();
}

// Writes the values as the grid shows them, so a runtime value includes its unit.
void TFrame_InfError::escribirDatosXML(QXmlStreamWriter& w, const std::vector<TDato>& datos)
{
    for (const TDato& d : datos) {
        w.writeStartElement(QStringLiteral("environmental"));
        textoXML(w, "name", d.nombre);
        textoXML(w, "value", d.valor);
        w.writeEndElement();
    }
}

// ---- Help button

void TFrame_InfError::ListGridSimple_InfoAdicionalClickButton(TObject* objeto)
{
    // A classic datum or a null object fails the cast, and the click does nothing.
    const auto* item = dynamic_cast<const TInfoAdicionalDataCom*>(objeto);
    if (!item)
        return;
    if (IFormularioPrincipalPtr f = formularioPrincipal())
        f->cargarAyuda(item->getAyuda(), true, -1, nullptr);
}

// ---- Host XML

QString TFrame_InfError::obtenerValores()
{
    // Builds a fragment without an XML declaration. When the selected road has no stored fault, a
    // new empty string is returned and not salida, which by then already holds opening tags.
    QString salida;
    QXmlStreamWriter w(&salida);
    w.writeStartElement(QStringLiteral("truck_errorsEnvironmentalData"));
    w.writeStartElement(QStringLiteral("error"));
    const bool clasico = caminoClasico();
    if (clasico && error_) {
        textoXML(w, "code", error_->getCodigoError());
        textoXML(w, "description", diagnosis::descripcionErrorClasico(*error_, false));
        textoXML(w, "status", QString::number(error_->getPresencia()));
        textoXML(w, "ocurrence", error_->getOcurrencia());
        w.writeStartElement(QStringLiteral("environmentalInformation"));
        w.writeCharacters(QString()); // an empty list keeps its end tag
        escribirDatosXML(w, datosClasicos(*error_));
        w.writeEndElement();
    } else if (!clasico && errorDataCom_) {
        const TErrorDiagnosis_DataComPtr& e = errorDataCom_;
        textoXML(w, "code", e->getCodigoError());
        // Unlike on the screen, the description has no leading space and no added line break.
        textoXML(w, "description",
                 e->getTextoComponente() + (e->getLargaDuracion() ? diagnosis::marcaLargaDuracion() : QString()));
        textoXML(w, "status", QString::number(e->getPresencia()));
        // The plain number is written, so a count of 0 goes out as 0 and not as "--".
        textoXML(w, "ocurrence", QString::number(e->getOcurrencia()));
        w.writeStartElement(QStringLiteral("environmentalInformation"));
        w.writeCharacters(QString()); // an empty list keeps its end tag
        // The rows are computed again here, so units are converted with the settings in force at
        // the time of the call.
        escribirDatosXML(w, datosDataCom(*e));
        w.writeEndElement();
    } else {
        // No fault of the selected road was loaded: nothing to hand over.
        return QString();
    }
    w.writeEndElement();
    w.writeEndElement();
    return salida;
}

// ---- Registration

void registrarFrame_InfError()
{
    // The check makes a repeated call harmless, so the function can be called directly as well as
    // by the initialiser below.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_InfError::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_InfError::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_InfError(owner); });
}

namespace {
// The constant exists for its initialiser, which registers the frame during static initialisation,
// before anything asks for it by class name.
const bool kRegistradoInfError = [] {
    registrarFrame_InfError();
    return true;
}();
} // namespace

} // namespace korvex
