/*
 * Holds the writer in a function-local static, built on first use; gfXML() lends a pointer without
 * sharing ownership.
 */
#include "reports/services/gfXML.h"

namespace korvex {

namespace {

std::shared_ptr<TgfXML>& instalado()
{
    static std::shared_ptr<TgfXML> instancia;
    return instancia;
}

} // namespace

TgfXML* gfXML()
{
    return instalado().get();
}

void establecerGfXML(std::shared_ptr<TgfXML> instancia)
{
    instalado() = std::move(instancia);
}

} // namespace korvex
