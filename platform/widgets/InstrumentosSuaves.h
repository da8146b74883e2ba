// The display-only instruments of the live-value pages, painted by us: a circular gauge with a needle over
// a scale with coloured border sections, a horizontal track bar with a coloured thumb, seven-segment digits
// and a smooth text label. None takes mouse or keyboard input; each repaints when a value changes.
// Colours are QColor (the callers convert their stored colour codes once).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

namespace korvex {

// A scale section of the gauge: a coloured band on the outer border from inicio to fin.
struct TSeccionGauge {
    double inicio = 0.0;
    double fin = 0.0;
    QColor color;
};

class TAdvSmoothGauge : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value)
public:
    explicit TAdvSmoothGauge(QWidget* parent = nullptr);

    double Minimum() const { return minimo_; }
    double Maximum() const { return maximo_; }
    void setMinimum(double v);
    void setMaximum(double v);
    double Value() const { return valor_; }
    void setValue(double v);
    int Divisions() const { return divisiones_; }
    int SubDivisions() const { return subdivisiones_; }
    void setDivisions(int divisiones, int subdivisiones);
    // The scale numbers' format: "0", "000.0", "000.00", "000.000" (the count of decimals counts).
    QString ValueFormat() const { return formato_; }
    void setValueFormat(const QString& f);
    const std::vector<TSeccionGauge>& Sections() const { return secciones_; }
    void setSections(std::vector<TSeccionGauge> s);
    void setFuentes(const QFont& escala, const QFont& valor);
    // The needle's angle in degrees (clockwise from the positive x axis of the painter).
    double anguloAguja() const;
    // The scale number at division k, as drawn.
    QString textoDivision(int k) const;

    static constexpr double kAnguloInicio = 160.0;
    static constexpr double kAnguloFin = 380.0;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double anguloDe(double v) const;

    double minimo_ = 0.0;
    double maximo_ = 100.0;
    double valor_ = 0.0;
    int divisiones_ = 10;
    int subdivisiones_ = 4;
    QString formato_ = QStringLiteral("000.00");
    std::vector<TSeccionGauge> secciones_;
    QFont fuenteEscala_;
    QFont fuenteValor_;
};

class TAdvSmoothTrackBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Position READ Position)
public:
    explicit TAdvSmoothTrackBar(QWidget* parent = nullptr);

    double Minimum() const { return minimo_; }
    double Maximum() const { return maximo_; }
    void setMinimum(double v);
    void setMaximum(double v);
    double Step() const { return paso_; }
    void setStep(double v) { paso_ = v; }
    // The position, drawn within the range.
    double Position() const { return posicion_; }
    void setPosition(double v);
    QColor ThumbColor() const { return colorThumb_; }
    void setThumbColor(const QColor& c);
    // The thumb's rectangle as painted.
    QRect rectThumb() const;
    static constexpr int kThumb = 35;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double minimo_ = 0.0;
    double maximo_ = 100.0;
    double paso_ = 1.0;
    double posicion_ = 0.0;
    QColor colorThumb_ = Qt::white;
};

// Digits in seven segments: the value written with the format's decimals (a format "000.00" writes
// 12.5 as "012.50"); lit segments in the digit colour, unlit ones in their own colour.
class TAdvSmoothLedLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ texto)
public:
    explicit TAdvSmoothLedLabel(QWidget* parent = nullptr);

    double Value() const { return valor_; }
    void setValue(double v);
    QString ValueFormat() const { return formato_; }
    void setValueFormat(const QString& f);
    QColor ColorDigitos() const { return colorDigitos_; }
    void setColorDigitos(const QColor& c);
    void setColorApagado(const QColor& c);
    void setColorFondo(const QColor& c);
    // The digits as drawn.
    QString texto() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double valor_ = 0.0;
    QString formato_ = QStringLiteral("000.00");
    QColor colorDigitos_ = QColor(0x1A, 0x1A, 0x1A);
    QColor colorApagado_ = Qt::white;
    QColor colorFondo_ = Qt::white;
};

// A word-wrapped caption painted smoothly in its own colour, centred; plain text.
class TAdvSmoothLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ Caption)
public:
    explicit TAdvSmoothLabel(QWidget* parent = nullptr);
    QString Caption() const { return texto_; }
    void setCaption(const QString& t);
    QColor CaptionColor() const { return color_; }
    void setCaptionColor(const QColor& c);
    void setCaptionFont(const QFont& f);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString texto_;
    QColor color_ = Qt::black;
    QFont fuente_;
};

// The decimals of a scale or digit format ("000.00": 2, "0": 0).
int decimalesFormato(const QString& formato);

} // namespace korvex
