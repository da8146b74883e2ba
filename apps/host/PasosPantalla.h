// The script steps that act on the control's widgets as a mechanic does: widgets named by a dotted
// objectName path, real mouse and key input through the host window, checks of what a widget shows,
// the screen the control shows, the host window's size and screenshots. Guion.h documents the steps.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <map>
#include <memory>

class QPoint;
class QProcess;
class QWidget;

namespace korvex::host {

class VentanaHost;

// The widget a dotted path names below `raiz`: the first name anywhere under it (or `raiz` itself), each
// further name anywhere under the widget before it; each must name exactly one widget. Null with `error`.
QWidget* resolverRuta(QWidget* raiz, const QString& ruta, QString* error);

// Why a user could not reach `w`: its own Visible or Enabled flag or one of a parent's is off, its centre
// lies outside a parent, or another widget covers it. Empty when it can be reached.
QString motivoInalcanzable(QWidget* w);

// The text a widget shows: its Caption, text, plainText, currentText or title property, the first it has.
QString textoWidget(const QWidget* w);

class PasosPantalla {
public:
    PasosPantalla(VentanaHost& ventana, QString carpetaCapturas);
    ~PasosPantalla();

    // True when the step is one of these; its failures (empty when it passed) and a description go out.
    // A click or key a user could give comes back in `entrega`, to be delivered after the step is reported.
    bool ejecutar(const QJsonObject& paso, QStringList* fallos, QString* descripcion, std::function<void()>* entrega,
                  QTextStream& salida);

    // Failures of a check or screen step without running anything else (what waitFor repeats).
    QStringList comprobar(const QJsonObject& paso, QString* descripcion);
    // The control's widget the paths start from.
    QWidget* raiz() const;

private:
    // The widget of `ruta` when a user can reach its point `punto` (`conPunto` false: the step gave no
    // whole point); null with `error` ("refused: ..." when it is there but out of reach).
    QWidget* alcanzableEn(const QString& ruta, bool conPunto, const QPoint& punto, QString* error);
    // A click at `punto` of the widget (its centre when null).
    void raton(QWidget* w, bool doble, const QPoint* punto = nullptr);
    // A second program holding (or letting go) one of the named locks the workflow's programs share.
    QStringList bloquear(const QJsonObject& paso, QString* descripcion);
    void tecla(QWidget* destino, int key, Qt::KeyboardModifiers mods, const QString& texto);
    QStringList comprobarWidget(const QJsonObject& paso);
    QStringList comprobarPantalla(const QJsonObject& paso);
    QStringList redimensionar(const QJsonObject& paso, QString* descripcion);
    QStringList capturar(const QString& nombre, QString* descripcion, QTextStream& salida);

    VentanaHost& ventana_;
    QString capturas_;
    std::map<QString, std::unique_ptr<QProcess>> cerrojos_;
};

} // namespace korvex::host
