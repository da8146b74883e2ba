// What the print data use of the reports and documents: the document viewer of the technical-note
// screen, whose pages become print pictures, and the component a user picked in a shown bulletin. The
// reports subsystem implements them.
#pragma once

#include "foundation/types/Object.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace korvex {

class IVisor_FicheroXML {
public:
    virtual ~IVisor_FicheroXML() = default;
    // Renders every page of the loaded document: one image file's bytes per page, in page order.
    virtual std::vector<QByteArray> obtenerListaPaginas() = 0;
    virtual void SetShowMarcaAgua(bool value) = 0;
    virtual bool GetShowMarcaAgua() const = 0;
};

// Kind of content behind an area of a shown bulletin.
enum class TTipoComponente : int32_t { tcVacio = 0, tcTexto = 1, tcImagen = 2, tcCompleto = 3 };

// The content behind an area of an interactive picture: what a user picked in a shown bulletin.
class TComponenteComunicado : public TObject {
public:
    TComponenteComunicado() = default;
    TComponenteComunicado(int32_t id, const QString& nombre) : id_(id), nombre_(nombre) {}

    int32_t getId() const { return id_; }
    void setId(int32_t id) { id_ = id; }
    int32_t getIdArea() const { return idArea_; }
    void setIdArea(int32_t idArea) { idArea_ = idArea; }
    QString getNombre() const { return nombre_; }
    void setNombre(const QString& nombre) { nombre_ = nombre; }
    TTipoComponente getTipoComponente() const { return tipoComponente_; }
    void setTipoComponente(TTipoComponente tipoComponente) { tipoComponente_ = tipoComponente; }
    QString getNombreImagen() const { return nombreImagen_; }
    void setNombreImagen(const QString& nombreImagen) { nombreImagen_ = nombreImagen; }
    // The first picture of the area, decoded and fitted into 181 x 99 pixels; null when none.
    const QImage& getImagen() const { return imagen_; }
    void setImagen(const QImage& imagen) { imagen_ = imagen; }
    QString getTexto() const { return texto_; }
    void setTexto(const QString& texto) { texto_ = texto; }
    // One image per entry, each as standard Base64 text; empty when the component has no picture list.
    QStringList getImagenes() const { return imagenes_.value_or(QStringList()); }
    void setImagenes(const QStringList& imagenes) { imagenes_ = imagenes; }
    // The picture list, which a component read without pictures does not have (nullopt).
    const std::optional<QStringList>& getListaImagenes() const { return imagenes_; }

private:
    int32_t id_ = 0;
    int32_t idArea_ = 0;
    QString nombre_;
    TTipoComponente tipoComponente_ = TTipoComponente::tcVacio;
    QString nombreImagen_;
    QImage imagen_;
    QString texto_;
    std::optional<QStringList> imagenes_;
};
using TComponenteComunicadoPtr = std::shared_ptr<TComponenteComunicado>;

} // namespace korvex
