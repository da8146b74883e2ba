// The row of the technical information's tree grids: one text per column, its child rows (owned) and
// its place in the tree. Each grid's own row class derives from it with its own name.
#pragma once

#include "foundation/types/Object.h"
#include "foundation/types/Opcion.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace korvex::gridstecnicos {

template <class Fila> class TFilaArbol : public TOpcion {
public:
    // `nombre` is the first column's text.
    TFilaArbol(int32_t id, const QString& nombre) : TOpcion(id, nombre) { textos << nombre; }

    void addValor(const QString& valor) { textos << valor; }
    void setValor(int32_t posicion, const QString& valor)
    {
        if (posicion < 0)
            return;
        while (textos.size() <= posicion)
            textos << QString();
        textos[posicion] = valor;
    }
    // Text of column `posicion`, empty when the row has none.
    QString getValor(int32_t posicion) const
    {
        return posicion >= 0 && posicion < textos.size() ? textos.at(posicion) : QString();
    }
    void setObjeto(TObjectPtr valor) { objeto = std::move(valor); }
    TObjectPtr getObjeto() const { return objeto; }
    void addChild(const std::shared_ptr<Fila>& child)
    {
        if (!child)
            return;
        objetosHijos.push_back(child);
        child->nodoHijo = true;
        child->nodoPadre = static_cast<Fila*>(this);
    }
    Fila* getParent() const { return nodoPadre; }

    QStringList textos;
    std::vector<std::shared_ptr<Fila>> objetosHijos;
    bool nodoAbierto = false;
    bool nodoHijo = false;
    TObjectPtr objeto; // the caller's object; the grid never looks into it
    int32_t nivel = 0;
    Fila* nodoPadre = nullptr; // not owned: the parent owns this row
    bool seleccionado = false;
};

} // namespace korvex::gridstecnicos
