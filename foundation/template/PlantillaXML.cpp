/*
 * Answers look-ups by id or name on the template's lists, where a list that was not set counts as
 * holding no match. The image, icon and PNG views go through pictureConocida, which turns a
 * missing picture into an exception, so they can use its result without a null check.
 */
#include "foundation/template/PlantillaXML.h"

#include "foundation/types/EKorvex.h"

namespace korvex {

TIdiomaPtr TPlantillaXML::obtenerIdioma(int32_t idIdioma) const
{
    TIdiomaPtr encontrado;
    if (!listaIdiomas_)
        return encontrado;
    // Every entry is looked at: with two languages of one id, the later one answers.
    for (const auto& entrada : listaIdiomas_->entradas()) {
        // An entry of another type casts to null and is passed over.
        auto idioma = std::dynamic_pointer_cast<TIdioma>(entrada.objeto);
        if (idioma && idioma->getId() == idIdioma)
            encontrado = idioma;
    }
    return encontrado;
}

TPicturePtr TPlantillaXML::obtenerPicture(const QString& nombreImg) const
{
    if (!listaImagenes_)
        return nullptr;
    // An entry of another type under this name gives null, just like a missing one.
    return std::dynamic_pointer_cast<TPicture>(listaImagenes_->getElemento(nombreImg));
}

TPicturePtr TPlantillaXML::pictureConocida(const QString& nombreImg) const
{
    TPicturePtr picture = obtenerPicture(nombreImg);
    if (!picture)
        throw EKorvex(QStringLiteral("Template image not found: \"%1\"").arg(nombreImg));
    return picture;
}

QImage TPlantillaXML::obtenerImagen(const QString& nombreImg) const
{
    return pictureConocida(nombreImg)->getBitmap();
}

QIcon TPlantillaXML::obtenerIcono(const QString& nombreImg) const
{
    return pictureConocida(nombreImg)->getIcono();
}

QImage TPlantillaXML::obtenerPNG(const QString& nombreImg) const
{
    return pictureConocida(nombreImg)->nuevaPNG();
}

TAppControlPtr TPlantillaXML::obtenerAppControl(const QString& nombreCtrl) const
{
    if (!listaControles_)
        return nullptr;
    return std::dynamic_pointer_cast<TAppControl>(listaControles_->getElemento(nombreCtrl));
}

} // namespace korvex
