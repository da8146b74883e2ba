// The application template in memory: the template object with its lists and look-ups, and the small
// classes it holds (languages, control descriptions and their properties, system-type icons, skins).
#pragma once

#include "foundation/template/InforAplicacion.h"
#include "foundation/types/Lista.h"
#include "foundation/types/Opcion.h"
#include "foundation/template/Picture.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace korvex {

// Kinds of social link; in the template the elements "BLOG", "FB", "TT", "GP", "IN", "YT", "WEB".
enum class TTipoRedSocial : int32_t {
    BLOG = 0,
    FACEBOOK = 1,
    TWITTER = 2,
    GOOGLE = 3,
    LINKEDIN = 4,
    YOUTUBE = 5,
    WEB = 6
};
static_assert(static_cast<int32_t>(TTipoRedSocial::WEB) == 6);

// A language: of the template (with its parent language and image text) or of the reference database
// (with its path).
class TIdioma : public TOpcion {
public:
    explicit TIdioma(int32_t id = 0, const QString& nombre = QString()) : TOpcion(id, nombre) {}

    QString getPath() const { return path_; }
    void setPath(const QString& path) { path_ = path; }
    int32_t getIdIdiomaPadre() const { return idIdiomaPadre_; }
    void setIdIdiomaPadre(int32_t idIdiomaPadre) { idIdiomaPadre_ = idIdiomaPadre; }
    QString getImagen() const { return imagen_; }
    void setImagen(const QString& imagen) { imagen_ = imagen; }

private:
    QString path_;
    int32_t idIdiomaPadre_ = 0;
    QString imagen_;
};
using TIdiomaPtr = std::shared_ptr<TIdioma>;

// One property of a control description ("Top", "Left", "Width", "Height", ...) and its text.
class TPropertyXML : public TObject {
public:
    TPropertyXML() = default;

    QString getPropertyType() const { return propertyType_; }
    void setPropertyType(const QString& propertyType) { propertyType_ = propertyType; }
    QString getValue() const { return value_; }
    void setValue(const QString& value) { value_ = value; }

private:
    QString propertyType_;
    QString value_;
};
using TPropertyXMLPtr = std::shared_ptr<TPropertyXML>;

// A control text of the reference database, or a control description of the template (type and
// properties only).
class TAppControl : public TObject {
public:
    TAppControl(int32_t id, int32_t proyecto, const QString& clase, const QString& nombre, int32_t tipo,
                const QString& texto)
    {
        setID(id);
        setProyecto(proyecto);
        setClase(clase);
        setNombre(nombre);
        setTipo(tipo);
        setTexto(texto);
    }
    TAppControl(int32_t tipo, TListaPtr listaPropiedades)
    {
        setTipo(tipo);
        setListaPropiedades(std::move(listaPropiedades));
    }

    int32_t getID() const { return id_; }
    void setID(int32_t id) { id_ = id; }
    int32_t getProyecto() const { return proyecto_; }
    void setProyecto(int32_t proyecto) { proyecto_ = proyecto; }
    QString getClase() const { return clase_; }
    void setClase(const QString& clase) { clase_ = clase; }
    QString getNombre() const { return nombre_; }
    void setNombre(const QString& nombre) { nombre_ = nombre; }
    int32_t getTipo() const { return tipo_; }
    void setTipo(int32_t tipo) { tipo_ = tipo; }
    QString getTexto() const { return texto_; }
    void setTexto(const QString& texto) { texto_ = texto; }
    // TPropertyXML entries keyed by property type; null for control texts.
    TListaPtr getListaPropiedades() const { return listaPropiedades_; }
    void setListaPropiedades(TListaPtr listaPropiedades) { listaPropiedades_ = std::move(listaPropiedades); }

private:
    int32_t id_ = 0;
    int32_t proyecto_ = 0;
    QString clase_;
    QString nombre_;
    int32_t tipo_ = 0;
    QString texto_;
    TListaPtr listaPropiedades_;
};
using TAppControlPtr = std::shared_ptr<TAppControl>;

// The icon images of one system type, by state.
class TIconoTipoSistemaXML : public TObject {
public:
    TIconoTipoSistemaXML() = default;

    int32_t getIdTipoSistema() const { return idTipoSistema_; }
    void setIdTipoSistem(int32_t id) { idTipoSistema_ = id; }
    QString getNombre() const { return nombre_; }
    void setNombre(const QString& nombre) { nombre_ = nombre; }
    QString getHabilitado() const { return habilitado_; }
    void setHabilitado(const QString& habilitado) { habilitado_ = habilitado; }
    QString getDeshabilitado() const { return deshabilitado_; }
    void setDeshabilitado(const QString& deshabilitado) { deshabilitado_ = deshabilitado; }

private:
    int32_t idTipoSistema_ = 0;
    QString nombre_;
    QString habilitado_;
    QString deshabilitado_;
};
using TIconoTipoSistemaXMLPtr = std::shared_ptr<TIconoTipoSistemaXML>;
using TListaIconosTiposSistema = std::vector<TIconoTipoSistemaXMLPtr>;
using TListaIconosTiposSistemaPtr = std::shared_ptr<TListaIconosTiposSistema>;

// A skin: its family id, its name and its thumbnail picture.
class TSkin : public TOpcion {
public:
    explicit TSkin(int32_t id = 0, const QString& nombre = QString()) : TOpcion(id, nombre) {}

    TPicturePtr getThumbnail() const { return thumbnail_; }
    void setThumbnail(TPicturePtr thumbnail) { thumbnail_ = std::move(thumbnail); }

private:
    TPicturePtr thumbnail_;
};
using TSkinPtr = std::shared_ptr<TSkin>;

// Social links: language id -> link kind -> address. Expert-mode links: language id -> address.
using TRedesSociales = std::map<int32_t, std::map<TTipoRedSocial, QString>>;
using TRedesSocialesPtr = std::shared_ptr<TRedesSociales>;
using TEnlacesModoExp = std::map<int32_t, QString>;
using TEnlacesModoExpPtr = std::shared_ptr<TEnlacesModoExp>;

// The loaded template. Lists, dictionaries and the icon list stay null until the loader sets them.
class TPlantillaXML : public TObject {
public:
    TPlantillaXML() = default;

    TListaPtr getListaImagenes() const { return listaImagenes_; }
    void setListaImagenes(TListaPtr lista) { listaImagenes_ = std::move(lista); }
    TListaPtr getListaControles() const { return listaControles_; }
    void setListaControles(TListaPtr lista) { listaControles_ = std::move(lista); }
    TListaPtr getListaIdiomas() const { return listaIdiomas_; }
    void setListaIdiomas(TListaPtr lista) { listaIdiomas_ = std::move(lista); }
    TListaPtr getListaTerminos() const { return listaTerminos_; }
    void setListaTerminos(TListaPtr lista) { listaTerminos_ = std::move(lista); }
    TListaPtr getListaAgrupacionTerminos() const { return listaAgrupacionTerminos_; }
    void setListaAgrupacionTerminos(TListaPtr lista) { listaAgrupacionTerminos_ = std::move(lista); }
    TListaPtr getListaSkins() const { return listaSkins_; }
    void setListaSkins(TListaPtr lista) { listaSkins_ = std::move(lista); }
    TListaIconosTiposSistemaPtr getListaIconosTiposSistema() const { return listaIconosTiposSistema_; }
    void setListaIconosTiposSistema(TListaIconosTiposSistemaPtr listaIconos)
    {
        listaIconosTiposSistema_ = std::move(listaIconos);
    }
    TRedesSocialesPtr getRedesSociales() const { return redesSociales_; }
    void setRedesSociales(TRedesSocialesPtr redes) { redesSociales_ = std::move(redes); }
    TEnlacesModoExpPtr getUrlModoExp() const { return enlacesModoExp_; }
    void setUrlModoExp(TEnlacesModoExpPtr enlaces) { enlacesModoExp_ = std::move(enlaces); }

    // A copy of the application properties; changing it leaves the template's record as it is.
    TInforAplicacion getInforAplicacion() const { return inforAplicacion_; }
    void setInforAplicacion(const TInforAplicacion& inforAplicacion) { inforAplicacion_ = inforAplicacion; }
    void establecerProyectoSetup(int32_t nuevo) { inforAplicacion_.ProyectoSetup = nuevo; }

    // The last language with this id, null when none has it.
    TIdiomaPtr obtenerIdioma(int32_t idIdioma) const;
    // The picture stored under this exact name (case-sensitive), null when none is.
    TPicturePtr obtenerPicture(const QString& nombreImg) const;
    // Views of a named picture; an unknown name throws EKorvex.
    QImage obtenerImagen(const QString& nombreImg) const;
    QIcon obtenerIcono(const QString& nombreImg) const;
    // A new image on each call, independent of the template and of other calls.
    QImage obtenerPNG(const QString& nombreImg) const;
    // The control description stored under this exact name, null when none is.
    TAppControlPtr obtenerAppControl(const QString& nombreCtrl) const;

private:
    TPicturePtr pictureConocida(const QString& nombreImg) const;

    TListaPtr listaImagenes_;
    TListaPtr listaControles_;
    TListaPtr listaIdiomas_;
    TListaPtr listaTerminos_;
    TListaPtr listaAgrupacionTerminos_;
    TListaPtr listaSkins_;
    TInforAplicacion inforAplicacion_;
    TListaIconosTiposSistemaPtr listaIconosTiposSistema_;
    TRedesSocialesPtr redesSociales_;
    TEnlacesModoExpPtr enlacesModoExp_;
};
using TPlantillaXMLPtr = std::shared_ptr<TPlantillaXML>;

} // namespace korvex
