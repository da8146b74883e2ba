#include "techinfo/screens/PASOSSINTOMATOLOGIA/Frame_PasosSintomatologia.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "foundation/types/DenominacionComercial.h"
#include "foundation/utils/Unit_Utils.h"
#include "mainwindow/form/ApoyoPantallas.h"
#include "mainwindow/form/RegistroFrames.h"
#include "mainwindow/form/VentanaPrincipal.h"
#include "techinfo/data/HipervinculoSintoma.h"
#include "techinfo/data/LineaAyuda.h"
#include "techinfo/data/PasoSintomatologia.h"
#include "techinfo/data/Sintomatologia.h"
#include "techinfo/screens/ApoyoInformacionTecnica.h"
#include "techinfo/screens/AYUDAACCION/Frame_Ayuda.h"
#include "techinfo/viewers/ListGrid_DatosTecnicos.h"
#include "techinfo/viewers/Visor_DatosTecnicos.h"

#include <QLabel>
#include <QResizeEvent>

namespace korvex {

namespace {

// Text put into the viewer's mark-up: "<", ">", "&" and the double quote as entities.
QString escaparMarcado(const QString& t)
{
    QString r;
    r.reserve(t.size());
    for (const QChar c : t) {
        switch (c.unicode()) {
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'"': r += QStringLiteral("&quot;"); break;
        default: r += c;
        }
    }
    return r;
}

} // namespace

TFrame_PasosSintomatologia::TFrame_PasosSintomatologia(QWidget* owner) : TFrameBase(QLatin1String(kClase), owner)
{
    info_ = TFrame_Ayuda::vestirFrame(this);
    cabecera_ = new THeaderPanel(this);
    cabecera_->setObjectName(QStringLiteral("NxHeaderPanel_PasosSintomatologias"));
    pantallas::vestirCabecera(cabecera_);
    panelCabecera_ = new QLabel(cabecera_);
    panelCabecera_->setObjectName(QStringLiteral("Panel_Cabecera"));
    panelCabecera_->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(15);
    panelCabecera_->setFont(f);
    panelCabecera_->setIndent(5);
    cabSintoma_ = new QLabel(cabecera_);
    cabSintoma_->setObjectName(QStringLiteral("RoundPanel_CabSintoma"));
    cabSintoma_->setTextFormat(Qt::PlainText);
    cabSintoma_->setIndent(10);
    cabSintoma_->hide();
    visor_ = new TVisor_DatosTecnicos(cabecera_);
    visor_->setObjectName(QStringLiteral("Visor_PasosSintomatologia"));
    visor_->ListGrid_DatosTecnicos()->setObjectName(QStringLiteral("ListGrid_DatosTecnicos"));
    colocar();
}

TFrame_PasosSintomatologia::~TFrame_PasosSintomatologia() = default;

void TFrame_PasosSintomatologia::colocar()
{
    cabecera_->setGeometry(5, 6, std::max(0, width() - 10), std::max(0, height() - 12));
    const int ancho = std::max(0, cabecera_->width() - 2);
    int y = 28;
    panelCabecera_->setGeometry(1, y, ancho, 29);
    y += 29;
    if (cabSintoma_->isVisibleTo(cabecera_)) {
        cabSintoma_->setGeometry(1, y, ancho, 40);
        y += 40;
    }
    visor_->setGeometry(1, y, ancho, std::max(0, cabecera_->height() - y - 1));
    // The header cut to its width, the whole text in the hint when cut.
    const QFontMetrics m(panelCabecera_->font());
    const QString corto = m.elidedText(nombreSintomaSel_, Qt::ElideRight, std::max(0, ancho - 10));
    panelCabecera_->setText(corto);
    panelCabecera_->setToolTip(corto != nombreSintomaSel_ ? nombreSintomaSel_ : QString());
    cabSintoma_->setText(nombreSintomaPaso_);
}

void TFrame_PasosSintomatologia::resizeEvent(QResizeEvent* e)
{
    TFrameBase::resizeEvent(e);
    colocar();
}

int32_t TFrame_PasosSintomatologia::idModelo() const
{
    const TSeleccion sel = TVentanaPrincipal::seleccionActual();
    if (sel.ModeloSel)
        return sel.ModeloSel->getId();
    return sel.DenComercialSel ? sel.DenComercialSel->getModelo() : -1;
}

void TFrame_PasosSintomatologia::setObjetoSeleccionado(const std::shared_ptr<TObjetoGridSimple>& objetoSel)
{
    objeto_ = objetoSel;
}

void TFrame_PasosSintomatologia::resetearFrame()
{
    nombreSintomaSel_.clear();
    visor_->ListGrid_DatosTecnicos()->borrarObjetos();
    visor_->ListGrid_DatosTecnicos()->updateObjetos();
}

int32_t TFrame_PasosSintomatologia::cargarFrame()
{
    tipoPasos_ = 1;
    pilaVolver_.clear();
    nombreSintoma_.clear();
    nombreSintomaPaso_.clear();
    cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_TroubleshootingSintoma")));
    const auto s = objeto_ ? std::dynamic_pointer_cast<TSintomatologia>(objeto_->getObjeto()) : nullptr;
    if (!s)
        return -1;
    nombreSintomaSel_ = s->getNombreCompleto();
    TListaPtr pasos = s->getListaPasos();
    if (!pasos || pasos->numElementos() == 0) {
        const auto g = pantallas::gestorInformacionTecnica();
        pasos = g ? g->obtenerPasosSintomatologia(s->getId(), idModelo()) : nullptr;
        ++lecturas_;
        s->setListaPasos(pasos);
    }
    listaPasos_ = pasos;
    mostrarPasos(pasos, QString());
    return 1;
}

int32_t TFrame_PasosSintomatologia::cargarFrame(const TListaPtr& listaPasos, int32_t tipoPasos)
{
    tipoPasos_ = tipoPasos;
    pilaVolver_.clear();
    nombreSintoma_.clear();
    nombreSintomaPaso_.clear();
    cabecera_->setCaption(pantallas::mensaje(QStringLiteral("Mensaje_InfoGeneralTroubleshooting")));
    nombreSintomaSel_ = pantallas::mensaje(QStringLiteral("Mensaje_SugerenciaTroubleShooting"));
    if (listaPasos && listaPasos->numElementos() > 0) {
        listaPasos_ = listaPasos;
        mostrarPasos(listaPasos, QString());
    }
    colocar();
    return 1;
}

void TFrame_PasosSintomatologia::volver_pilaVolver()
{
    // Following links is not offered yet, so the stack stays empty.
    if (!pilaVolver_.isEmpty())
        pilaVolver_.removeLast();
}

void TFrame_PasosSintomatologia::mostrarPasos(const TListaPtr& pasos, const QString& nombreSintomaPaso)
{
    nombreSintomaPaso_ = nombreSintomaPaso;
    TListGrid_DatosTecnicos* g = visor_->ListGrid_DatosTecnicos();
    g->borrarObjetos();
    etiquetaPaso_ = pantallas::mensaje(QStringLiteral("Etiqueta_Paso"));
    // Top steps, then under each the steps naming it as parent, depth first; a step whose parent is not
    // in the list is never reached.
    std::vector<std::shared_ptr<TPasoSintomatologia>> todos;
    for (int32_t i = 0; pasos && i < pasos->numElementos(); ++i)
        if (auto p = pasos->getElemento<TPasoSintomatologia>(i))
            todos.push_back(std::move(p));
    std::function<void(int32_t, int32_t, int32_t)> recorrer = [&](int32_t padre, int32_t profundidad, int32_t guarda) {
        if (guarda > int32_t(todos.size()))
            return;  // a cycle of parent ids ends here
        for (const auto& p : todos)
            if (p->getIdPasoPadre() == padre) {
                anadirPaso(p, profundidad);
                if (p->getId() != 0)
                    recorrer(p->getId(), profundidad + 1, guarda + 1);
            }
    };
    recorrer(0, 0, 0);
    cabSintoma_->setVisible(!nombreSintomaPaso_.isEmpty());
    g->updateObjetos();
    colocar();
}

void TFrame_PasosSintomatologia::anadirPaso(const std::shared_ptr<TPasoSintomatologia>& paso, int32_t profundidad)
{
    const QString fuente = info_.NombreFuente.isEmpty() ? QStringLiteral("Arial") : info_.NombreFuente;
    auto titulo = std::make_unique<TObjetoDatosTecnicos>(
        -1, etiquetaPaso_ + QLatin1Char(' ') + escaparMarcado(paso->getCodigo()) + QStringLiteral(": ") +
                escaparMarcado(paso->getNombre()));
    titulo->FTipoParrafo = tpTexto;
    titulo->FIndiceTab = profundidad * 5;
    QFont f(fuente);
    f.setPointSize(13);
    f.setBold(true);
    titulo->FFuente = TFuenteParrafo{f, info_.ColorFuente3};
    titulo->FObjeto = paso;
    titulo->FReference = QString::number(paso->getId());
    if (const TAyudaPtr d = paso->getDescripcion()) {
        auto texto = std::make_unique<TObjetoDatosTecnicos>(-1, marcadoDescripcion(d));
        texto->FTipoParrafo = tpTexto;
        texto->FIndiceTab = titulo->FIndiceTab;
        QFont fd(fuente);
        fd.setPointSize(12);
        texto->FFuente = TFuenteParrafo{fd, info_.ColorFuente3};
        texto->FObjeto = d;
        titulo->addChild(std::move(texto));
    }
    visor_->ListGrid_DatosTecnicos()->anadirObjeto(std::move(titulo), false, 1);
}

QString TFrame_PasosSintomatologia::marcadoDescripcion(const TAyudaPtr& descripcion)
{
    QString r;
    const TListaPtr lineas = descripcion ? descripcion->getLineas() : nullptr;
    for (int32_t i = 0; lineas && i < lineas->numElementos(); ++i) {
        const auto l = lineas->getElemento<TLineaAyuda>(i);
        if (!l)
            continue;
        if (TUtils::esSaltoLinea(l->getTexto())) {
            r += QLatin1Char('\r');
            continue;
        }
        const auto h = l->getHipervinculoSintoma();
        const QString texto = escaparMarcado(l->getTexto());
        if (h && h->getIdPasoDestino() >= 1) {
            r += QStringLiteral("<a href=\"#%1\">").arg(h->getIdPasoDestino()) + texto + QLatin1Char(' ') +
                 escaparMarcado(h->getCodigoPasoDestino()) + QStringLiteral("</>  <img src=\"BTNFlechaDown\"></a>");
        } else if (h && h->getIdSintomatologiaDestino() > 0) {
            const QString nombre = escaparMarcado(h->getNombreSintomatologiaDestino());
            r += QStringLiteral("<a href=\"%1_").arg(h->getIdSintomatologiaDestino()) + nombre + QStringLiteral("\">") +
                 texto + QStringLiteral(" \"") + nombre + QStringLiteral("\"</>  <img src=\"ImagenHipervinculo\"></a>");
        } else if (!h && (l->getTipo() == 0 || l->getTipo() == 1)) {
            r += escaparMarcado(l->getTexto().trimmed());
        }
    }
    return r;
}

void registrarFrame_PasosSintomatologia()
{
    if (!TRegistroFrames::registrada(QLatin1String(TFrame_PasosSintomatologia::kClase)))
        TRegistroFrames::registrar(QLatin1String(TFrame_PasosSintomatologia::kClase),
                                   [](QWidget* owner) -> TFrameBase* { return new TFrame_PasosSintomatologia(owner); });
}

namespace {
const bool kRegistradoPasosSintomatologia = [] {
    registrarFrame_PasosSintomatologia();
    return true;
}();
} // namespace

} // namespace korvex
