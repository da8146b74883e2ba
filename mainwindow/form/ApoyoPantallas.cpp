#include "mainwindow/form/ApoyoPantallas.h"

#include "mainwindow/flow/FlujoPantallas.h"
#include "mainwindow/flow/FramesFlujo.h"
#include "mainwindow/form/VentanaPrincipal.h"

#include "controls/grids/Unit_ListGridSimple.h"
#include "controls/panels/HeaderPanel.h"
#include "foundation/settings/Unit_Configuracion.h"
#include "controls/buttons/Unit_RoundButton.h"
#include "host/Unit_AXKorvex_Truck.h"
#include "platform/forms/FormasVcl.h"

#include <QLabel>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <vector>

namespace korvex::pantallas {

namespace {

TInforAplicacion infoPlantilla()
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerInforAplicacion() : TInforAplicacion();
}

QFont arial(int pixeles, bool negrita)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

// The pictures of the round buttons live as long as the panel that shows them.
class TImagenesPanel : public QObject {
public:
    using QObject::QObject;
    const QImage* retener(const QString& nombre)
    {
        TConfiguracion* h = TConfiguracion::instancia();
        imagenes_.push_back(std::make_unique<QImage>(h ? h->obtenerBitmap(nombre) : QImage()));
        return imagenes_.back().get();
    }

private:
    std::vector<std::unique_ptr<QImage>> imagenes_;
};

} // namespace


QString mensaje(const QString& clave)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerMensaje(clave) : QString();
}

QImage bitmap(const QString& nombre)
{
    TConfiguracion* h = TConfiguracion::instancia();
    return h ? h->obtenerBitmap(nombre) : QImage();
}

QFont fuenteLista()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(17);
    return f;
}

TAXKorvex_Truck* formulario(const QObject* frame)
{
    for (QObject* o = frame ? frame->parent() : nullptr; o; o = o->parent())
        if (auto* f = dynamic_cast<TAXKorvex_Truck*>(o))
            return f;
    return nullptr;
}

TVentanaPrincipal* ventana(const QObject* frame)
{
    return TVentanaPrincipal::de(formulario(frame));
}

TEstadoFlujo* flujo(const QObject* frame)
{
    TVentanaPrincipal* v = ventana(frame);
    return v ? &v->flujo : nullptr;
}

void habilitar(const QObject* frame, const char* boton, bool estado)
{
    if (TVentanaPrincipal* v = ventana(frame))
        v->setComponenteHabilitado(QLatin1String(boton), estado);
}

bool habilitado(const QObject* frame, const char* boton)
{
    TVentanaPrincipal* v = ventana(frame);
    return v && v->componenteHabilitado(QLatin1String(boton));
}

bool visibleEnVentana(const QObject* frame, const char* componente)
{
    TVentanaPrincipal* v = ventana(frame);
    return v && v->componenteVisible(QLatin1String(componente));
}

void cargarPantalla(const QObject* frame, const char* cargador)
{
    TVentanaPrincipal* v = ventana(frame);
    if (!v)
        return;
    v->setComponenteVisible(QStringLiteral("Panel_Buttons"), true);
    TFlujoPantallas::de(*v).cargar(cargador, [](TFrameBase* f) {
        if (auto* c = dynamic_cast<IFrameCargaSimple*>(f))
            c->cargarFrame();
    });
}

TListGridSimple* nuevaLista(QWidget* padre, const char* nombre)
{
    return crearListaPlantilla(padre, QLatin1String(nombre));
}

void vestirCabecera(THeaderPanel* c)
{
    TConfiguracion* h = TConfiguracion::instancia();
    const TInforAplicacion info = h ? h->obtenerInforAplicacion() : TInforAplicacion();
    c->setHeaderFontColor(info.ColorFuente);
}

QWidget* crearPanelMensaje(QWidget* padre, const std::function<void()>& aceptar, const std::function<void()>& cancelar)
{
    const TInforAplicacion info = infoPlantilla();
    auto* panel = new forms::TPanel(padre);
    panel->setObjectName(QStringLiteral("Panel_Mensaje"));
    panel->setColor(info.color ? info.color : 0xFFFFFF);
    panel->resize(480, 189);
    auto* imagenes = new TImagenesPanel(panel);

    auto* cab = new forms::TPanel(panel);
    cab->setObjectName(QStringLiteral("Panel_CabMensaje"));
    cab->setGeometry(2, 2, 476, 32);
    cab->setColor(info.colorAzulClaro ? info.colorAzulClaro : 0xC08040);
    auto* fondo = new QLabel(cab);
    fondo->setObjectName(QStringLiteral("Image_FondoCabMensaje"));
    fondo->setGeometry(0, 0, 476, 32);
    auto* titulo = new QLabel(cab);
    titulo->setObjectName(QStringLiteral("Label_CabMensaje"));
    titulo->setTextFormat(Qt::PlainText);
    titulo->setGeometry(10, 0, 456, 32);
    titulo->setFont(arial(17, true));
    titulo->setStyleSheet(QStringLiteral("color: white"));
    titulo->setText(mensaje(QStringLiteral("Etiqueta_Informacion")));

    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setGeometry(10, 40, 460, 100);
    auto* texto = new QLabel;
    texto->setObjectName(QStringLiteral("Label_Mensaje"));
    texto->setTextFormat(Qt::PlainText);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texto->setFont(arial(16, false));
    scroll->setWidget(texto);

    auto boton = [&](const char* nombre, const char* clave, int x, const std::function<void()>& accion) {
        auto* b = new TRoundButton(panel);
        b->setObjectName(QLatin1String(nombre));
        b->setStyle(Unit_RoundButton::rbImagen);
        b->setBackground(imagenes->retener(QStringLiteral("BTN130")));
        b->setBackgroundDown(imagenes->retener(QStringLiteral("BTN130Down")));
        b->setBackgroundDisabled(imagenes->retener(QStringLiteral("BTN130Dis")));
        b->setBackgroundSelected(imagenes->retener(QStringLiteral("BTN130Sel")));
        b->setCaption(mensaje(QLatin1String(clave)));
        b->setGeometry(x, 148, 130, 31);
        b->OnClick = [accion](QObject*) { accion(); };
    };
    boton("RoundButton_Cancelar", "Estado_Bloqueo2", 100, cancelar);
    boton("RoundButton_Aceptar", "Estado_Bloqueo1", 250, aceptar);
    panel->setVisible(false);
    return panel;
}


} // namespace korvex::pantallas
