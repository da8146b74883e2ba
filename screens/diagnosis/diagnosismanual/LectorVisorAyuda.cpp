// The manual diagnosis's document reader over the reports' viewer. Compiled alone: the viewer's document
// model and the technical information each have an area class of the same name.
#include "screens/diagnosis/diagnosismanual/Frame_DiagnosisManual.h"

#include "foundation/settings/Unit_Configuracion.h"
#include "reports/widgets/viewer/VisorFicheroXML.h"

namespace korvex {

namespace {

class LectorVisor : public ILectorDocumentoAyuda {
public:
    explicit LectorVisor(TVisor_FicheroXML& visor) : visor_(visor) {}
    bool cargar(const QByteArray& documento) override { return visor_.cargarFicheroXML(documento) == 1; }
    QStringList textos() const override
    {
        QStringList r;
        if (const TListaPtr l = visor_.obtenerListaTextos())
            for (int32_t i = 0; i < l->numElementos(); ++i)
                r << l->getClave(i);
        return r;
    }
    std::vector<QByteArray> imagenes() const override { return visor_.obtenerListaImagenes(); }

private:
    TVisor_FicheroXML& visor_;
};

} // namespace

std::unique_ptr<ILectorDocumentoAyuda> crearLectorVisor(QWidget* padre)
{
    auto* visor = new TVisor_FicheroXML(padre);
    visor->setObjectName(QStringLiteral("Visor_AyudaDM"));
    visor->hide();
    if (TConfiguracion* h = TConfiguracion::instancia())
        visor->setIdIdioma(h->getIdioma());
    return std::make_unique<LectorVisor>(*visor);
}

} // namespace korvex
