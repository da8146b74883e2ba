/*
 * Runs two panels of the main window, the developer options and the validation mark, and offers
 * the advanced trace to the host. Each panel is opened by one method, which disables the bars, and
 * closed by its Accept handler, which enables them again and then stores the settings or writes
 * the mark. The mark is not collected when its panel opens: marcaActual() reads the controls, the
 * current screen and the action in progress at the moment of Accept. The object keeps little state
 * of its own, as controls are looked up by name in the window at each use.
 */
#include "mainwindow/developer/DeveloperVentana.h"

#include "mainwindow/form/VentanaPrincipal.h"
#include "mainwindow/panels/PanelesVentana.h"
#include "mainwindow/snapshot/SnapshotVentana.h"

#include "communication/facade/FComunicacion.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "engine/core/Unit_GestionDATA_COM.h"
#include "engine/entities/MedidaDataCom.h"
#include "engine/facade/Unit_FDiagDATA_COM.h"
#include "foundation/log/GestionLog.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/MedidaDinamica.h"
#include "foundation/types/Modelo.h"
#include "foundation/types/Sistema.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/com/Variant.h"
#include "platform/forms/FormasVcl.h"
#include "screens/diagnosis/services/FramesImpresionVentana.h"
#include "screens/overview/services/FramesMarcaValidacion.h"
#include "screens/selection/services/Frame_IdentificacionAutomatica.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>

namespace korvex {

namespace {

// Compared with the selected model's id in marcaActual(): on the automatic identification screen a
// match gives mark type 2 instead of 3.
constexpr int32_t kIdModeloOBD2 = 5282;

// Gives an empty text while there is no configuration, so callers need no test of their own.
QString mensajeDeveloper(const char* clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(QLatin1String(clave)) : QString();
}

// Treatments whose mark is of type 1 and can carry a list of measures; an action with another
// treatment is marked as type 0.
bool tratamientoConMedidas(int32_t t)
{
    return t == 6 || t == 7 || t == 9 || t == 10;
}

// Each id in decimal followed by ",".
QString idsLista(const TListaPtr& lista, bool dataCom)
{
    QString r;
    if (!lista)
        return r;
    // The last comma stays: ids 12 and 40 give "12,40,". The flag must match the list's element
    // class, because elements of the other class fail the cast and are skipped without notice.
    for (int32_t i = 0; i < lista->numElementos(); ++i) {
        const TObjectPtr o = lista->getElemento(i);
        if (dataCom) {
            if (auto m = std::dynamic_pointer_cast<TMedidaDataCom>(o))
                r += QString::number(m->getId()) + QLatin1Char(',');
        } else if (auto m = std::dynamic_pointer_cast<TMedidaDinamica>(o)) {
            r += QString::number(m->getId()) + QLatin1Char(',');
        }
    }
    return r;
}

QString idsMotor()
{
    // The facade is asked for its selection only while gestionDATA_COM() exists; otherwise the
    // list is empty.
    return gestionDATA_COM() ? idsLista(TFDiagDATA_COM::getMedidasDinamicasSel(), true) : QString();
}

} // namespace

// One object per window: it is searched among the window's direct children and created on the
// first request. The window is its QObject parent and deletes it, so callers must not.
TDeveloperVentana& TDeveloperVentana::de(TVentanaPrincipal& ventana)
{
    auto* d = ventana.findChild<TDeveloperVentana*>(QString(), Qt::FindDirectChildrenOnly);
    return d ? *d : *new TDeveloperVentana(ventana);
}

TDeveloperVentana::TDeveloperVentana(TVentanaPrincipal& ventana) : QObject(&ventana), v_(ventana)
{
    setObjectName(QStringLiteral("DeveloperVentana"));
    // The default source of the action in progress, null without the classic communication. It is
    // a public member, so it can be replaced, and its users also accept an empty function.
    accionEnCurso = [] {
        const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica();
        return f ? f->getAccion() : TAccionPtr();
    };
    // A control that is missing from the layout, or of another class, is skipped here and the rest
    // is still set up.
    if (auto* b = qobject_cast<TRoundButton*>(c("RoundButton_AceptarDev")))
        b->OnClick = [this](QObject*) { RoundButton_AceptarDevClick(); };
    if (auto* b = qobject_cast<TRoundButton*>(c("RoundButton_AceptarMarcaVal")))
        b->OnClick = [this](QObject*) { RoundButton_AceptarMarcaValClick(); };
    // The two ratings' captions are the layout's own; the undefined one comes from the messages.
    if (auto* r = qobject_cast<QRadioButton*>(c("RadioButton_OK"))) {
        r->setText(QStringLiteral("OK"));
        r->setChecked(true);
    }
    if (auto* r = qobject_cast<QRadioButton*>(c("RadioButton_NOOK")))
        r->setText(QStringLiteral("NO OK"));
    if (auto* m = qobject_cast<QPlainTextEdit*>(c("Memo_ComentarioMarcaVal"))) {
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(m, &QPlainTextEdit::textChanged, this, [this] { Memo_ComentarioMarcaValChange(); });
    }
}

QWidget* TDeveloperVentana::c(const char* nombre) const
{
    return v_.componente(QLatin1String(nombre));
}

// --- Developer mode.

bool TDeveloperVentana::modoDesarrolladorInstalacion(const QString& instalacion)
{
    // An empty path would make QDir use the working directory, and a settings file lying there
    // could turn the mode on.
    if (instalacion.isEmpty())
        return false;
    // Read at every call (no settings cache): section "[Developer]", line "Mode=1".
    QFile f(QDir(instalacion).absoluteFilePath(QLatin1String(kFicheroAjustes)));
    // A file above 4096 bytes counts as off and is not read. A missing file has size 0 and is
    // caught by the failed open.
    if (f.size() > 4096 || !f.open(QIODevice::ReadOnly))
        return false;
    bool seccion = false;
    for (const QByteArray& bruta : f.readAll().split('\n')) {
        const QByteArray linea = bruta.trimmed();
        // The match is exact and case-sensitive, and the first "Mode=" line inside the section
        // decides. "Mode= 1" is on because the value is trimmed, while "Mode =1" is passed over
        // because the name must touch the sign.
        if (linea.startsWith('['))
            seccion = linea == "[Developer]";
        else if (seccion && linea.startsWith("Mode="))
            return linea.mid(5).trimmed() == "1";
    }
    return false;
}

void TDeveloperVentana::cargarModoDesarrollador()
{
    TConfiguracion* h = TConfiguracion::instancia();
    // Without a configuration the mode is off.
    v_.developerMode = h && modoDesarrolladorInstalacion(h->getPath());
}

void TDeveloperVentana::mostrarMensajeDeveloperMode(bool mostrarControlVariante)
{
    // Kept for the Accept handler, which must know whether the variant box was offered.
    showCheckControlVariante = mostrarControlVariante;
    auto* variantes = qobject_cast<QCheckBox*>(c("CheckBox_ControlVariantes"));
    auto* grabadora = qobject_cast<QCheckBox*>(c("CheckBox_RtComAvanzado"));
    QWidget* panel = c("Panel_DeveloperMode");
    if (!variantes || !grabadora || !panel)
        return;
    // Both boxes start cleared at each showing, so a choice made earlier is not carried over
    // unseen.
    variantes->setChecked(false);
    grabadora->setChecked(false);
    if (mostrarControlVariante) {
        // With both boxes the tops are 40 and 92; the recorder box alone goes to 66, halfway
        // between them.
        forms::setVisiblePropio(variantes, true);
        variantes->move(variantes->x(), 40);
        grabadora->move(grabadora->x(), 92);
    } else {
        forms::setVisiblePropio(variantes, false);
        grabadora->move(grabadora->x(), 66);
    }
    forms::setVisiblePropio(grabadora, true);
    TPanelesVentana& p = v_.paneles();
    p.error18 = false;
    p.centrarTop(panel);
    p.centrarLeft(panel);
    TSnapshotVentana::de(v_).glifoPlayPause(true);
    forms::setVisiblePropio(panel, true);
    forms::BringToFront(panel);
    p.habilitarBarras(false);
    // Comes last, when the panel is already visible, in front and the bars are disabled;
    // RoundButton_AceptarDevClick reverses this by enabling the bars and hiding the panel.
    p.esperaModal(panel);
}

void TDeveloperVentana::RoundButton_AceptarDevClick()
{
    auto* variantes = qobject_cast<QCheckBox*>(c("CheckBox_ControlVariantes"));
    auto* grabadora = qobject_cast<QCheckBox*>(c("CheckBox_RtComAvanzado"));
    // Without a configuration nothing is stored, but the panel still closes below.
    if (TConfiguracion* h = TConfiguracion::instancia()) {
        // Without firmware variants the variant box is not offered: the advanced mode stays as it was.
        if (showCheckControlVariante && variantes)
            h->setPuertaTrasera(variantes->isChecked());
        if (grabadora)
            h->setFicheroRTComKorvex(grabadora->isChecked());
    }
    v_.paneles().habilitarBarras(true);
    forms::setVisiblePropio(c("Panel_DeveloperMode"), false);
}

// --- Advanced trace.

void TDeveloperVentana::guardarRTComAvanzado()
{
    const QString avanzada = TSnapshotVentana::de(v_).motor().getRutaRtComAvanzado();
    const TGestionLogPtr log = gestionLog();
    // The standard trace's path is folder, name and extension joined; with no log it stays empty,
    // and the event is still fired with the empty text.
    const QString estandar =
        log ? log->getRutaRTCom() + log->getNombreRTCom() + QStringLiteral(".vtrx") : QString();
    if (!v_.mostrarMensajeInformativo(mensajeDeveloper("Etiqueta_Informacion"), mensajeDeveloper("Mensaje_GuardarRTCOM"),
                                      mensajeDeveloper("Mensaje_Aceptar"), mensajeDeveloper("Mensaje_Cancelar")))
        return;
    // When the host has no event interface connected, accepting the message has no effect.
    if (const IAXKorvex_TruckEventsPtr e = v_.formulario().FEvents) {
        Variant a = Variant::bstr(estandar);
        Variant b = Variant::bstr(avanzada);
        e->onAdvancedRtCom(a, b);
    }
}

// --- Validation mark.

bool TDeveloperVentana::hayQueMarcar() const
{
    // An action in progress is enough on whatever screen. Without one, the screen's own frame must
    // report a finished result, or for basic live data a running process; a missing frame means
    // there is nothing to mark.
    if (accionEnCurso && accionEnCurso())
        return true;
    switch (v_.frame_Actual) {
    case SYSTEMOVERVIEW:
        if (auto* o = v_.frameComo<IFrame_SystemOverviewMarca>(fSystemOverview))
            return o->systemOverviewTerminado();
        return false;
    case IDENTIFICACIONAUTOMATICA:
        if (auto* i = v_.frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica))
            return i->VSSTerminado();
        return false;
    case SYSTEMSCAN:
        if (auto* s = v_.frameComo<IFrame_SystemScanMarca>(fSystemScan))
            return s->systemScanTerminado();
        return false;
    case BASICLIVEDATA:
        if (auto* b = v_.frameComo<IFrame_BasicLiveDataMarca>(fBasicLiveData))
            return b->BLDEnProceso();
        return false;
    default:
        return false;
    }
}

void TDeveloperVentana::mostrarPanelMarcaValidacion()
{
    if (!hayQueMarcar())
        return;
    // The panel can be shown many times, so the colon is added only if the caption has none yet.
    if (auto* l = qobject_cast<QLabel*>(c("Label_CabComentarioMarcaVal")); l && !l->text().contains(QLatin1Char(':')))
        l->setText(l->text() + QLatin1Char(':'));
    QWidget* panel = c("Panel_MensajeMarcaVal");
    TPanelesVentana& p = v_.paneles();
    p.habilitarBarras(false);
    p.centrarTop(panel);
    p.centrarLeft(panel);
    forms::setVisiblePropio(panel, true);
    forms::BringToFront(panel);
    // Starts from OK and an empty comment, so the previous mark's answers do not slip into this
    // one.
    if (auto* ok = qobject_cast<QRadioButton*>(c("RadioButton_OK")))
        ok->setChecked(true);
    if (auto* m = qobject_cast<QPlainTextEdit*>(c("Memo_ComentarioMarcaVal")))
        m->clear();
}

void TDeveloperVentana::Memo_ComentarioMarcaValChange()
{
    auto* m = qobject_cast<QPlainTextEdit*>(c("Memo_ComentarioMarcaVal"));
    if (!m)
        return;
    // Blocks are paragraphs: three leave the bar hidden and a fourth shows it. A long wrapped line
    // still counts as one.
    m->setVerticalScrollBarPolicy(m->document()->blockCount() < 4 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

// The first case that applies fills the record, in this order: basic live data, action in
// progress, finished system overview, finished system scan, and last the identification result.
// Moving a case changes the type written for states that fit more than one.
TMarcaValidacion TDeveloperVentana::marcaActual() const
{
    TMarcaValidacion r;
    const auto* ok = qobject_cast<QRadioButton*>(c("RadioButton_OK"));
    const auto* nook = qobject_cast<QRadioButton*>(c("RadioButton_NOOK"));
    // 0 is OK, 1 is NO OK and 2 is neither button checked.
    r.valoracion = ok && ok->isChecked() ? 0 : (nook && nook->isChecked() ? 1 : 2);
    if (const auto* m = qobject_cast<QPlainTextEdit*>(c("Memo_ComentarioMarcaVal")))
        r.comentario = m->toPlainText();

    const TFrameActual pantalla = v_.frame_Actual;
    auto* bld = v_.frameComo<IFrame_BasicLiveDataMarca>(fBasicLiveData);
    auto* ident = v_.frameComo<IFrame_IdentificacionAutomatica>(fIdentificacionAutomatica);
    const TAccionPtr accion = accionEnCurso ? accionEnCurso() : TAccionPtr();
    // Tested before the action, so a running basic live data is marked as type 4 with its own ids
    // even if an action is also in progress. It counts on the identification screen as well.
    if ((pantalla == IDENTIFICACIONAUTOMATICA || pantalla == BASICLIVEDATA) && bld && bld->BLDEnProceso()) {
        r.tipo = 4;
        r.idSistemaAccion = bld->idSistemaAccion();
        r.codigoAccion = bld->codAccion();
        r.medidas = idsMotor();
        return r;
    }
    if (accion) {
        r.idSistemaAccion = accion->getIdSistemaAccion();
        r.codigoAccion = accion->getCodigo();
        const int32_t t = accion->getIdTratamiento();
        if (!tratamientoConMedidas(t)) {
            r.tipo = 0;
            return r;
        }
        r.tipo = 1;
        const TSeleccion sel = TVentanaPrincipal::seleccionActual();
        // With an old connection the measures come from the classic communication and only for
        // treatment 6; 7, 9 and 10 leave the list empty. No selected system is handled like a new
        // connection.
        if (sel.SistemaSel && sel.SistemaSel->getConexionVieja()) {
            if (t == 6)
                if (const comunicacion::TFComunicacionPtr f = comunicacion::fComunicacionClasica())
                    r.medidas = idsLista(f->getMedidasDinamicasSel(), false);
        } else if (t == 6 || t == 7) {
            // On the measures screen the frame's own selection is what gets written; elsewhere, or
            // without the frame, the engine's selection is used.
            auto* md = v_.frameComo<IFrame_MedidasDinamicasSeleccion>(fMedidasDinamicas);
            if (pantalla == MEDIDASDINAMICAS && md) {
                for (const int32_t id : md->idsMedidasSeleccionadas())
                    r.medidas += QString::number(id) + QLatin1Char(',');
            } else {
                r.medidas = idsMotor();
            }
        } else {
            // Treatments 9 and 10 arrive here.
            r.medidas = idsMotor();
        }
        return r;
    }
    // An overview or scan that has not finished falls through to the last case and ends as type 3.
    if (pantalla == SYSTEMOVERVIEW) {
        auto* o = v_.frameComo<IFrame_SystemOverviewMarca>(fSystemOverview);
        if (o && o->systemOverviewTerminado()) {
            r.tipo = 2;
            r.referencias = o->refIdentificadas();
            r.referenciasNo = o->refDesconocidas();
            return r;
        }
    }
    if (pantalla == SYSTEMSCAN) {
        auto* s = v_.frameComo<IFrame_SystemScanMarca>(fSystemScan);
        if (s && s->systemScanTerminado()) {
            r.tipo = 2;
            r.referencias = s->refDetectadas();
            return r;
        }
    }
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    r.tipo = pantalla == IDENTIFICACIONAUTOMATICA && sel.ModeloSel && sel.ModeloSel->getId() == kIdModeloOBD2 ? 2 : 3;
    // Depends on the frame and not on the screen: if the identification frame exists, its
    // references are added even when another screen is current.
    if (ident) {
        r.referencias = ident->getRefIdentificadas();
        r.referenciasNo = ident->getRefNoIdentificadas();
    }
    return r;
}

void TDeveloperVentana::RoundButton_AceptarMarcaValClick()
{
    forms::setVisiblePropio(c("Panel_MensajeMarcaVal"), false);
    v_.paneles().habilitarBarras(true);
    // Hiding the panel does not clear its controls, so the rating and comment are still readable
    // here. An action that ended while the panel was open no longer appears in the mark.
    const TMarcaValidacion m = marcaActual();
    // With no session log the mark is dropped silently; the panel has already closed.
    if (const TGestionLogPtr log = gestionLog())
        log->escribirMarcaValidacion(m.valoracion, m.tipo, m.idSistemaAccion, m.codigoAccion, m.comentario, m.medidas,
                                     m.referencias, m.referenciasNo);
}

} // namespace korvex
