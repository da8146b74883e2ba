// A small control for the script steps of korvex-host: a class server with a widget tree of the
// system's own controls that the steps click, type into and check, without the whole control behind it.
//
// Form_Pasos (400 x 300, screen "PRUEBA")
//   Panel_Work: Frame_Prueba (shown), Frame_Oculto (hidden)
//     Frame_Prueba: Label_Clicks, Button_Contar (TImageButton "Count", function caption "F2"),
//                   Edit_Texto, Label_Enter, Grid_Filas (two rows of two columns), Button_Tarde, Label_Tarde
//   Panel_Oculto (hidden): Button_Escondido;  Panel_Inactivo (disabled): Button_Inactivo
//   Button_Tapado, covered by Panel_Tapa;  Panel_Estrecho: Button_Fuera, its centre outside the panel;  Button_Modal, opening Panel_Modal with a wait of its own
//   Panel_Modal (hidden): Button_Cerrar;  Label_Modal;  Button_Vaciar, hiding every widget of the form
#include "controls/buttons/Unit_ImageButton.h"
#include "controls/grids/Unit_ListGridSimple.h"
#include "platform/com/ServidorClases.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <dlfcn.h>

using namespace korvex;

namespace {

const com::TypeLibInfo& libreria()
{
    static const com::TypeLibInfo lib = [] {
        com::TypeLibInfo l;
        l.name = QStringLiteral("KorvexHostSteps");
        l.coclassName = QStringLiteral("Control");
        l.interfaceName = QStringLiteral("IControl");
        l.eventsName = QStringLiteral("IControlEvents");
        l.libid = {0x5A1E0001, 0x59B0, 0x4B00, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
        l.iid = {0x5A1E0002, 0x59B0, 0x4B00, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};
        l.eventsIid = {0x5A1E0003, 0x59B0, 0x4B00, {0x80, 0, 0, 0, 0, 0, 0, 0x03}};
        l.clsid = {0x5A1E0004, 0x59B0, 0x4B00, {0x80, 0, 0, 0, 0, 0, 0, 0x04}};
        return l;
    }();
    return lib;
}

template <class W> W* hijo(QWidget* padre, const char* nombre, QRect r)
{
    auto* w = new W(padre);
    w->setObjectName(QLatin1String(nombre));
    w->setGeometry(r);
    return w;
}

QLabel* etiqueta(QWidget* padre, const char* nombre, QRect r, const QString& texto)
{
    auto* l = hijo<QLabel>(padre, nombre, r);
    l->setTextFormat(Qt::PlainText);
    l->setText(texto);
    return l;
}

Unit_ImageButton::TImageButton* boton(QWidget* padre, const char* nombre, QRect r, const QString& caption)
{
    auto* b = hijo<Unit_ImageButton::TImageButton>(padre, nombre, r);
    b->setCaption(caption);
    return b;
}

QWidget* formulario()
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("Form_Pasos"));
    form->resize(400, 300);
    form->setProperty("screen", QStringLiteral("PRUEBA"));
    form->setAutoFillBackground(true);

    auto* trabajo = hijo<QWidget>(form, "Panel_Work", QRect(0, 0, 400, 200));
    auto* frame = hijo<QWidget>(trabajo, "Frame_Prueba", QRect(0, 0, 400, 200));
    hijo<QWidget>(trabajo, "Frame_Oculto", QRect(0, 0, 400, 200))->hide();
    frame->raise();

    auto* clicks = etiqueta(frame, "Label_Clicks", QRect(10, 10, 120, 20), QStringLiteral("0 clicks"));
    auto* contar = boton(frame, "Button_Contar", QRect(140, 5, 100, 30), QStringLiteral("Count"));
    contar->setFunctionCaption(QStringLiteral("F2"));
    auto n = std::make_shared<int>(0);
    contar->OnClick = [clicks, n](QObject*) { clicks->setText(QStringLiteral("%1 clicks").arg(++*n)); };

    auto* edit = hijo<QLineEdit>(frame, "Edit_Texto", QRect(10, 40, 150, 24));
    auto* enter = etiqueta(frame, "Label_Enter", QRect(170, 40, 200, 24), QString());
    QObject::connect(edit, &QLineEdit::returnPressed, enter,
                     [edit, enter] { enter->setText(QStringLiteral("entered ") + edit->text()); });

    auto* grid = hijo<TListGridSimple>(frame, "Grid_Filas", QRect(10, 70, 300, 70));
    grid->anadirColumna(std::make_shared<TColumna>(QStringLiteral("Code"), acIzquierda, tcTamanoFijo, 2, 80));
    grid->anadirColumna(std::make_shared<TColumna>(QStringLiteral("Text"), acIzquierda, tcAjustada, 2, -1));
    for (const auto& [codigo, texto] : {std::pair{"P0100", "Air flow"}, std::pair{"P0200", "Injector & <b>"}}) {
        auto f = std::make_shared<TObjetoGridSimple>(1, QLatin1String(codigo));
        f->addValor(QString::fromUtf8(texto));
        grid->anadirObjeto(f);
    }
    grid->updateObjetos();

    // The label changes a while after the click.
    auto* tarde = etiqueta(frame, "Label_Tarde", QRect(10, 150, 100, 20), QStringLiteral("waiting"));
    boton(frame, "Button_Tarde", QRect(120, 145, 100, 30), QStringLiteral("Later"))->OnClick = [tarde](QObject*) {
        QTimer::singleShot(150, tarde, [tarde] { tarde->setText(QStringLiteral("done")); });
    };

    auto* oculto = hijo<QWidget>(form, "Panel_Oculto", QRect(0, 200, 100, 40));
    boton(oculto, "Button_Escondido", QRect(0, 0, 100, 40), QStringLiteral("Hidden"));
    oculto->hide();
    auto* inactivo = hijo<QWidget>(form, "Panel_Inactivo", QRect(100, 200, 100, 40));
    boton(inactivo, "Button_Inactivo", QRect(0, 0, 100, 40), QStringLiteral("Disabled"));
    inactivo->setEnabled(false);
    boton(form, "Button_Tapado", QRect(200, 200, 100, 40), QStringLiteral("Covered"));
    // A panel too narrow for its button: the button's centre lies outside it.
    auto* estrecho = hijo<QWidget>(form, "Panel_Estrecho", QRect(320, 0, 60, 40));
    boton(estrecho, "Button_Fuera", QRect(30, 0, 100, 40), QStringLiteral("Outside"));
    hijo<QWidget>(form, "Panel_Tapa", QRect(190, 195, 120, 50))->setAutoFillBackground(true);

    // A modal panel over the form: the click waits in an event loop of its own until the panel hides.
    auto* modal = hijo<QWidget>(form, "Panel_Modal", QRect(50, 50, 300, 150));
    modal->setAutoFillBackground(true);
    boton(modal, "Button_Cerrar", QRect(100, 60, 100, 30), QStringLiteral("OK"))->OnClick = [modal](QObject*) {
        modal->hide();
    };
    modal->hide();
    auto* resultado = etiqueta(form, "Label_Modal", QRect(310, 200, 90, 20), QString());
    boton(form, "Button_Modal", QRect(300, 250, 100, 40), QStringLiteral("Modal"))->OnClick = [modal, resultado](QObject*) {
        modal->show();
        modal->raise();
        QEventLoop espera;
        auto* vigia = new QTimer(modal);
        QObject::connect(vigia, &QTimer::timeout, &espera, [&] {
            if (modal->isHidden())
                espera.quit();
        });
        vigia->start(10);
        espera.exec();
        delete vigia;
        resultado->setText(QStringLiteral("closed"));
    };
    // The same panel opened a while after the click, from a timer, as a control's error panel comes: its
    // wait then runs inside whatever step the script is in (a pause, a waitFor).
    auto* tardio = etiqueta(form, "Label_ModalTarde", QRect(310, 225, 90, 20), QString());
    boton(form, "Button_ModalTarde", QRect(200, 300, 100, 40), QStringLiteral("Modal later"))->OnClick =
        [modal, tardio](QObject*) {
            tardio->clear();
            QTimer::singleShot(150, modal, [modal, tardio] {
                modal->show();
                modal->raise();
                QEventLoop espera;
                QTimer vigia;
                QObject::connect(&vigia, &QTimer::timeout, &espera, [&] {
                    if (modal->isHidden())
                        espera.quit();
                });
                vigia.start(10);
                espera.exec();
                tardio->setText(QStringLiteral("closed"));
            });
        };
    // Leaves the form's plain background alone: a picture of one colour.
    boton(form, "Button_Vaciar", QRect(0, 250, 100, 40), QStringLiteral("Empty"))->OnClick = [form](QObject*) {
        for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            w->hide();
    };
    return form;
}

class ControlPasos final : public com::IControlLike {
public:
    ControlPasos() : form_(formulario()) { com::ServidorClases::objetoCreado(); }
    ~ControlPasos() override
    {
        delete form_.data();
        com::ServidorClases::objetoDestruido();
    }
    com::HRESULT getIDOfName(const QString&, int32_t*) override { return com::DISP_E_UNKNOWNNAME; }
    com::HRESULT invoke(int32_t, com::InvokeKind, std::span<com::Variant>, com::Variant*) override
    {
        return com::DISP_E_MEMBERNOTFOUND;
    }
    const com::TypeLibInfo& typeLib() const override { return libreria(); }
    QWidget* widget() override { return form_.data(); }
    com::HRESULT eventSinkChanged(com::IDispatchLikePtr) override { return com::S_OK; }

private:
    QPointer<QWidget> form_;
};

struct Registro {
    Registro()
    {
        com::ClaseServida c;
        c.typeLib = &libreria();
        c.crear = []() -> com::IControlLikePtr { return std::make_shared<ControlPasos>(); };
        com::ServidorClases::registrarClase(std::move(c));
    }
} registro;

} // namespace

#define KORVEX_EXPORT extern "C" __attribute__((visibility("default")))

KORVEX_EXPORT com::HRESULT DllGetClassObject(const com::Guid* clsid, const com::Guid* iid, void** out)
{
    return com::ServidorClases::getClassObject(clsid, iid, out);
}

KORVEX_EXPORT com::HRESULT DllCanUnloadNow()
{
    return com::ServidorClases::canUnloadNow();
}

KORVEX_EXPORT com::HRESULT DllRegisterServer()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) == 0 || !info.dli_fname)
        return com::SELFREG_E_CLASS;
    return com::ServidorClases::registerServer(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath());
}

KORVEX_EXPORT com::HRESULT DllUnregisterServer()
{
    return com::ServidorClases::unregisterServer();
}
