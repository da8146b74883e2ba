// What the print data use of the reports and documents: the document viewer of the technical-note
// screen, whose pages become print pictures, and the component a user picked in a shown bulletin. The
// reports subsystem implements them.
#pragma once

#include "foundation/types/Object.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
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

// A component picked in a shown bulletin.
class TComponenteComunicado : public TObject {
public:
    TComponenteComunicado(int32_t id, const QString& nombre) : id_(id), nombre_(nombre) {}

    int32_t getId() const { return id_; }
    QString getNombre() const { return nombre_; }
    QString getTexto() const { return texto_; }
    void setTexto(const QString& texto) { texto_ = texto; }
    // One image per entry, each as standard Base64 text.
    QStringList getImagenes() const { return imagenes_; }
    void setImagenes(const QStringList& imagenes) { imagenes_ = imagenes; }

private:
    int32_t id_;
    QString nombre_;
    QString texto_;
    QStringList imagenes_;
};
using TComponenteComunicadoPtr = std::shared_ptr<TComponenteComunicado>;

} // namespace korvex
