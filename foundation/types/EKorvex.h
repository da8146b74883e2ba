// The one exception type of the control: thrown where an error must reach the caller.
#pragma once

#include <QString>
#include <stdexcept>

namespace korvex {

class EKorvex : public std::runtime_error {
public:
    explicit EKorvex(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    explicit EKorvex(const char* message) : EKorvex(QString::fromUtf8(message)) {}

    const QString& mensaje() const noexcept { return message_; }

private:
    QString message_;
};

} // namespace korvex
