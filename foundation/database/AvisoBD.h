// One warning line of the database layer, written to the Qt log (category "korvex.bd") and to the
// control's plain-text log as "ERROR --> ...". Used like a stream: avisoBD() << "text" << value;
// Callers put statement kinds, table names and error codes in it, never the values of a statement.
#pragma once

#include <QDebug>
#include <QLoggingCategory>
#include <QString>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcBD)

namespace korvex {

class TAvisoBD {
public:
    TAvisoBD()
    {
        flujo_.emplace(&texto_);
        flujo_->noquote();
    }
    TAvisoBD(const TAvisoBD&) = delete;
    TAvisoBD& operator=(const TAvisoBD&) = delete;
    ~TAvisoBD();

    template <typename T> TAvisoBD& operator<<(const T& valor)
    {
        *flujo_ << valor;
        return *this;
    }

private:
    QString texto_;
    std::optional<QDebug> flujo_;
};

inline TAvisoBD avisoBD()
{
    return {};
}

} // namespace korvex
