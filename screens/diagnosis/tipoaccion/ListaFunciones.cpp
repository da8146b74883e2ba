/*
 * Builds the caption panel and the tree-look list of a function screen in one call. The grid is
 * created as a child of the panel and the panel as a child of the given parent; the returned
 * struct only holds plain pointers to them, and placing the widgets and filling the rows is left
 * to the caller.
 */
#include "screens/diagnosis/tipoaccion/ListaFunciones.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"

namespace korvex {

TListaFunciones crearListaFunciones(QWidget* padre, const char* nombreCabecera, const char* nombreGrid,
                                    int altoFila, const TInforAplicacion& info)
{
    TListaFunciones l;
    l.cabecera = new THeaderPanel(padre);
    l.cabecera->setObjectName(QLatin1String(nombreCabecera));
    l.cabecera->setHeaderStyle(sFlat);
    l.cabecera->setIndent(5);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPixelSize(17);
    l.cabecera->setFont(fuente);
    QFont negrita = fuente;
    negrita.setBold(true);
    l.cabecera->setHeaderFont(negrita);
    l.cabecera->setHeaderColor(info.colorGray30);
    l.cabecera->setBorderColor(info.colorGray60);
    l.cabecera->setHeaderFontColor(info.ColorFuente);

    // A template colour of 0 counts as not set and gives white instead of black.
    const TColor fondo = info.color ? info.color : 0xFFFFFF;
    l.grid = new TListGridSimple(l.cabecera);
    l.grid->setObjectName(QLatin1String(nombreGrid));
    l.grid->setFont(fuente);
    l.grid->setFixedRows(0);
    l.grid->setOptions(TGridOptions(goRangeSelect));
    l.grid->setDefaultRowHeight(altoFila);
    l.grid->setScrollBars(TScrollStyle::ssVertical);
    l.grid->setMultiSelect(false);
    l.grid->setEfectoArbol(true);
    // The same rule as for the background: with colorAzul75 at 0 the focus colour falls back to
    // ColorFoco.
    l.grid->setFocusColor(info.colorAzul75 ? info.colorAzul75 : info.ColorFoco);
    l.grid->setFocusFontColor(info.ColorFuenteFoco);
    l.grid->setColor(fondo);
    l.grid->setColorOther(fondo);
    l.grid->anadirColumna(std::make_shared<TColumna>(QString(), acIzquierda, tcAjustada, 5, -1));
    return l;
}

} // namespace korvex
