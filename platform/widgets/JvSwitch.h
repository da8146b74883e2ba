// Our stand-in for the component kit's two-state switch: a picture button that shows its off or its on
// picture, flips on a left click (or Space), and raises OnOn or OnOff once per change of state, whether
// the change came from the user or from setStateOn. Setting the state it already has raises nothing.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace korvex::platform {

class TJvSwitch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool StateOn READ StateOn WRITE setStateOn)
public:
    explicit TJvSwitch(QWidget* padre = nullptr);

    bool StateOn() const { return on_; }
    void setStateOn(bool on);

    void setGlyphOff(const QImage& imagen);
    void setGlyphOn(const QImage& imagen);
    const QImage& GlyphOff() const { return off_; }
    const QImage& GlyphOn() const { return onImg_; }

    std::function<void(TJvSwitch*)> OnOn;
    std::function<void(TJvSwitch*)> OnOff;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool on_ = false;
    QImage off_;
    QImage onImg_;
};

} // namespace korvex::platform
