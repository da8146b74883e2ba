// Recording stand-ins for the reports' template manager and document reader: every call kept as
// "operation(arguments)", answered with what a test stores.
#pragma once

#include "reports/services/GestionInforme.h"

#include "foundation/types/ImpresionDataCom.h"

#include <QStringList>

namespace korvex::test {

// Turns each template request into one line of text that a test can compare whole, and hands back
// the stored template whatever was asked. The reader below works the same way for a document's
// texts and pictures.
class GestionInformeGrabadora : public IGestionInforme {
public:
    std::optional<QByteArray> obtenerPlantilla(const TListaPtr& lista, const TSistemaPtr& sistema,
                                               const QString& nombre, bool imprimir) override
    {
        QStringList lineas;
        // A null list records as [], and elements of another type are skipped. An element with id
        // 3, name ECU and state 1 becomes 3:ECU:1.
        for (int32_t i = 0; lista && i < lista->numElementos(); ++i)
            if (const auto l = std::dynamic_pointer_cast<TImpresionDataCom>(lista->getElemento(i)))
                lineas << QStringLiteral("%1:%2:%3").arg(l->getId()).arg(l->getNombre()).arg(l->getCodEstado());
        llamadas << QStringLiteral("obtenerPlantilla([%1], %2, %3, %4)")
                        .arg(lineas.join(QLatin1Char(',')))
                        .arg(sistema ? sistema->getReferencia() : -1)
                        .arg(nombre)
                        .arg(imprimir ? "true" : "false");
        return plantilla;
    }

    // Holds no value until a test sets one, so the default answer is std::nullopt.
    std::optional<QByteArray> plantilla;
    QStringList llamadas;
};

class LectorFicheroXMLGrabador : public ILectorFicheroXML {
public:
    // The stream is not parsed: only its size is kept, and the lists come from the fields whatever
    // it holds.
    int32_t cargarFicheroXML(const QByteArray& stream) override
    {
        llamadas << QStringLiteral("cargarFicheroXML(%1 bytes)").arg(stream.size());
        return resultado;
    }
    TListaPtr obtenerListaTextos() const override { return textos; }
    TListaPtr obtenerListaImagenes() const override { return imagenes; }
    int32_t ID_Idioma() const override { return idioma; }

    int32_t resultado = 1;
    // Both lists start empty rather than null, so a caller can walk them without any setup.
    TListaPtr textos = std::make_shared<TLista>();
    TListaPtr imagenes = std::make_shared<TLista>();
    int32_t idioma = 0;
    QStringList llamadas;
};

} // namespace korvex::test
