// One troubleshooting step: its code, position, text, pictures, components, bulletins and technical-data
// section, with the ids the step read fills in (13 component slots, 3 bulletin slots).
#pragma once

#include "foundation/types/Ayuda.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"
#include "techinfo/data/TipoDatoTecnico.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace korvex {

// Plain holder that keeps ids and loaded objects side by side. No setter derives one from the
// other, so storing idsComponentes_ or idSeccion_ leaves listaComponentes_ and seccion_ as they
// were; the code that resolves the ids has to store the results itself.
class TPasoSintomatologia : public TOpcion {
public:
    using TOpcion::TOpcion;

    // The setters do not enforce the slot counts: setIdsComponentes and setIdsComunicados take a
    // list of whatever length, so code that indexes by slot must check the size.
    static constexpr int32_t kNumComponentes = 13;
    static constexpr int32_t kNumComunicados = 3;

    QString getCodigo() const { return codigo_; }
    void setCodigo(const QString& codigo) { codigo_ = codigo; }
    int32_t getOrden() const { return orden_; }
    void setOrden(int32_t orden) { orden_ = orden; }
    // The step text: help lines with their links.
    TAyudaPtr getDescripcion() const { return descripcion_; }
    void setDescripcion(TAyudaPtr descripcion) { descripcion_ = std::move(descripcion); }
    TListaPtr getListaImagenes() const { return listaImagenes_; }
    void setListaImagenes(TListaPtr lista) { listaImagenes_ = std::move(lista); }
    TListaPtr getListaComponentes() const { return listaComponentes_; }
    void setListaComponentes(TListaPtr lista) { listaComponentes_ = std::move(lista); }
    TListaPtr getListaDocumentos() const { return listaDocumentos_; }
    void setListaDocumentos(TListaPtr lista) { listaDocumentos_ = std::move(lista); }
    TSeccionPtr getSeccion() const { return seccion_; }
    void setSeccion(TSeccionPtr seccion) { seccion_ = std::move(seccion); }
    int32_t getIdAyuda() const { return idAyuda_; }
    void setIdAyuda(int32_t id) { idAyuda_ = id; }
    // Returned by value: appending to the result changes only the caller's copy, and a change has
    // to go back through setIdsComponentes.
    QList<int32_t> getIdsComponentes() const { return idsComponentes_; }
    void setIdsComponentes(const QList<int32_t>& ids) { idsComponentes_ = ids; }
    QList<int32_t> getIdsComunicados() const { return idsComunicados_; }
    void setIdsComunicados(const QList<int32_t>& ids) { idsComunicados_ = ids; }
    int32_t getIdSeccion() const { return idSeccion_; }
    void setIdSeccion(int32_t id) { idSeccion_ = id; }
    // The parent step; 0 for a step at the top of the symptom.
    int32_t getIdPasoPadre() const { return idPasoPadre_; }
    void setIdPasoPadre(int32_t id) { idPasoPadre_ = id; }

private:
    QString codigo_;
    int32_t orden_ = 0;
    // This pointer, the three lists and the section start null, not empty, so a reader must test
    // them before use on a step that is not fully loaded.
    TAyudaPtr descripcion_;
    TListaPtr listaImagenes_;
    TListaPtr listaComponentes_;
    TListaPtr listaDocumentos_;
    TSeccionPtr seccion_;
    int32_t idAyuda_ = 0;
    QList<int32_t> idsComponentes_;
    QList<int32_t> idsComunicados_;
    int32_t idSeccion_ = 0;
    // The default 0 makes a new step a top-level one until setIdPasoPadre is called.
    int32_t idPasoPadre_ = 0;
};
using TPasoSintomatologiaPtr = std::shared_ptr<TPasoSintomatologia>;

} // namespace korvex
