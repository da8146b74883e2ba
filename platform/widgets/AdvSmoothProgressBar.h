// The smooth progress bar of the wait panels: a position between Minimum and Maximum that the bar runs
// to in small animated steps on its own timer, each step reported through OnPositionChanged, and the
// position drawn as text ("%.0f%%" by default) over the filled part.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace korvex {

class TAdvSmoothProgressBar : public QWidget {
    Q_OBJECT
    // The text shown and the position, by name for a host's scripted checks.
    Q_PROPERTY(QString text READ texto)
    Q_PROPERTY(double Position READ Position WRITE setPosition)
public:
    explicit TAdvSmoothProgressBar(QWidget* parent = nullptr);

    // The share of the range one animation step moves: below 1 %, so that the reported values pass
    // through every interval of one percent the bar crosses.
    static constexpr double kPasoAnimacion = 0.005;
    static constexpr int kIntervaloRapido = 10;
    static constexpr int kIntervaloLento = 90;

    double Minimum() const { return FMinimum; }
    void setMinimum(double v);
    double Maximum() const { return FMaximum; }
    void setMaximum(double v);
    double Step() const { return FStep; }
    void setStep(double v) { FStep = v; }

    // The position set, within [Minimum, Maximum]. Setting it starts the bar running to it from where it
    // stands; a value set again before the bar made a step (two values in a row) makes it run from the
    // first value to the second.
    double Position() const { return FPosicion; }
    void setPosition(double v);
    // Where the animation stands now.
    double posicionMostrada() const { return FMostrada; }
    bool animando() const { return FTimer.isActive(); }

    // The text of the shown position: the format with one floating-point value, "%.0f%%" by default.
    QString ValueFormat() const { return FFormato; }
    void setValueFormat(const QString& v);
    QString texto() const;
    QFont ValueFont() const { return FFuente; }
    void setValueFont(const QFont& f);
    QColor ValueColor() const { return FColorTexto; }
    void setValueColor(const QColor& c);
    QColor FillColor() const { return FColorRelleno; }
    void setFillColor(const QColor& c);

    // The time adaptation: the animation timer steps every 90 ms when true, every 10 ms when false.
    void SetAdaptacionTiempos(bool tiempo);
    int intervaloAnimacion() const { return FTimer.interval(); }

    // One step of the animation, as the timer makes it.
    void pasoAnimacion();

    // Every position the bar shows, intermediate steps included: (sender, value).
    std::function<void(QObject*, double)> OnPositionChanged;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void mostrar(double v);
    double limitar(double v) const;

    double FMinimum = 0;
    double FMaximum = 100;
    double FStep = 1;
    double FPosicion = 0;
    double FMostrada = 0;
    bool FSinPaso = false; // a value was set and the bar has made no step since
    QString FFormato = QStringLiteral("%.0f%%");
    QFont FFuente;
    QColor FColorTexto = QColor(0x40, 0x40, 0x40);
    QColor FColorRelleno = Qt::white;
    QTimer FTimer;
};

} // namespace korvex
