/*
 * Shows the decoded data of the currently selected VIN as a two-column list of names and values.
 * cargarFrame empties the list and refills it from the VIN decoder, and obtenerValores later turns
 * the rows back into one line of text. The VIN is read from the window's current selection on each
 * use and not kept here, while the values come from the list, so cargarFrame has to run first.
 */
#include "screens/selection/vin/Frame_VinInfo.h"

#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "catalogue/vin/Gestion_VINDecoder.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"

#include <QResizeEvent>

namespace korvex {

namespace {

void columnasVIN(TListGridSimple* g)
{
    // The old columns go first, so that the two added here end up as columns 0 and 1.
    g->borrarColumnas();
    g->setColCount(0);
    g->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcTamanoFijo, 5, 250));
    g->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, 0));
    TConfiguracion* h = TConfiguracion::instancia();
    // Without a configuration object a default TInforAplicacion supplies the colours.
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    g->anadirEstiloPadre(std::make_shared<TParentStyle>(info.ColorFuente, info.ColorGrid1, info.ColorOtherGrid1, true, true));
}

} // namespace

TFrame_VinInfo::TFrame_VinInfo(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    resize(782, 422);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_VinInfo"));
    pantallas::vestirCabecera(cabecera_);
    lista_ = pantallas::nuevaLista(cabecera_, "ListGridSimple_VinInfo");
    columnasVIN(lista_);
    // Matches what resizeEvent computes for 782 by 422, so the header has its size before the
    // first resize event.
    cabecera_->setGeometry(5, 5, 772, 412);
}

void TFrame_VinInfo::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    cabecera_->setGeometry(5, 5, std::max(0, width() - 10), std::max(0, height() - 10));
    const int s = cabecera_->HeaderSize();
    // The list starts below the header strip and stays one pixel inside the left, right and bottom
    // edges, leaving the border visible. The lower limit of 0 avoids negative sizes in a tiny
    // frame.
    lista_->setGeometry(1, s, std::max(0, cabecera_->width() - 2), std::max(0, cabecera_->height() - s - 1));
}

QString TFrame_VinInfo::vinSeleccion() const
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    // With no VIN in the selection the result is an empty string, which the callers treat as
    // nothing to show.
    return sel.VINSel ? sel.VINSel->getVIN() : QString();
}

int32_t TFrame_VinInfo::cargarFrame()
{
    try {
        // Emptied before loading, since cargarInfoVIN returns early when there is no data and
        // would otherwise leave the rows of the previous VIN.
        lista_->borrarObjetos();
        pantallas::habilitar(this, "RoundButton_Back", true);
        cargarInfoVIN();
        lista_->setFocus(Qt::OtherFocusReason);
        // Also returned when no data was found; -1 is kept for an exception, which goes no further
        // than this method.
        return 1;
    } catch (...) {
        return -1;
    }
}

void TFrame_VinInfo::cargarInfoVIN()
{
    const QString VIN = vinSeleccion();
    TGestion_VINDecoder* d = gestionVINDecoder();
    QStringList pares;
    if (!d || VIN.isEmpty() || d->obtenerVINDATA(VIN, pares) != 1)
        return;
    cabecera_->setCaption(QStringLiteral("VIN: ") + VIN);
    // The decoder's list alternates name and value, so entries 0 and 1 form row 0, and 2 and 3
    // form row 1. The condition i + 1 drops a last name that has no value: five entries give two
    // rows.
    for (int i = 0; i + 1 < pares.size(); i += 2) {
        auto fila = std::make_shared<TObjetoGridSimple>(i / 2, pares[i]);
        fila->addValor(pares[i + 1]);
        lista_->anadirObjeto(fila);
    }
    lista_->updateObjetos();
}

QString TFrame_VinInfo::obtenerValores()
{
    const QString VIN = vinSeleccion();
    if (VIN.isEmpty())
        return QString();
    // Fields are joined by a bar, and name and value by an at sign: a VIN followed by one row
    // Year, 2010 gives VIN@ plus the number, then |Year@2010.
    QString r = QStringLiteral("VIN@") + VIN;
    for (int32_t i = 0; i < lista_->countObjetos(); ++i) {
        // Data rows come after the grid's fixed rows, so the index is shifted by their number.
        const TObjetoGridSimplePtr f = lista_->getObjeto(lista_->FixedRows() + i);
        if (f)
            r += QStringLiteral("|") + f->getValor(0) + QStringLiteral("@") + f->getValor(1);
    }
    return r;
}

void registrarFrame_VinInfo()
{
    // The guard makes repeated calls harmless, as the static initialiser below also calls this
    // function.
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_VinInfo::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_VinInfo::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_VinInfo(owner); });
}

namespace {
const bool kRegistrado_vin_info = [] {
    registrarFrame_VinInfo();
    return true;
}();
} // namespace

} // namespace korvex
