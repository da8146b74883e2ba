// A screen frame whose one result grid the host's list steps reach by the grid's name (rows, fixed rows,
// the current row, the click, the options); any other name goes to the frame's own components.
#pragma once

#include "mainwindow/form/FrameBase.h"

#include "controls/grids/DiagnosisGrids.h"

namespace korvex {

class TFrameListaHost : public TFrameBase {
    Q_OBJECT
public:
    using TFrameBase::TFrameBase;

    int32_t rowCount(const QString& lista) const override
    {
        return esLista(lista) ? gridHost()->RowCount() : TFrameBase::rowCount(lista);
    }
    int32_t fixedRows(const QString& lista) const override
    {
        return esLista(lista) ? gridHost()->FixedRows() : TFrameBase::fixedRows(lista);
    }
    void setItemIndex(const QString& lista, int32_t index) override
    {
        if (esLista(lista))
            filaActualHost(index < 0 ? -1 : index);
        else
            TFrameBase::setItemIndex(lista, index);
    }
    void clickLista(const QString& lista) override
    {
        if (esLista(lista))
            clickHost();
        else
            TFrameBase::clickLista(lista);
    }
    TGridOptions opciones(const QString& lista) const override
    {
        return esLista(lista) ? gridHost()->Options() : TFrameBase::opciones(lista);
    }

protected:
    virtual TDiagnosisStringGrid* gridHost() const = 0;
    // The grid's current row (-1 none), and the grid's click handler.
    virtual void filaActualHost(int32_t index) = 0;
    virtual void clickHost() = 0;

private:
    bool esLista(const QString& lista) const { return lista == gridHost()->objectName(); }
};

} // namespace korvex
