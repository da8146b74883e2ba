#include "tools/korvex-trace/TraceDecipher.h"

#include "foundation/types/EKorvex.h"
#include "foundation/cipher/FicheroClaves.h"
#include "foundation/cipher/Unit_Encriptacion.h"
#include "platform/maker/trace/SessionTrace.h"

namespace korvex::trace {

std::function<QString(const QString&)> makeTraceDecipher(const QString& keyFile)
{
    std::shared_ptr<TEncriptacion> cifrado;
    try {
        cifrado = std::make_shared<TEncriptacion>(TFicheroClaves::leer(keyFile));
    } catch (const EKorvex& e) {
        throw ETrace(e.mensaje());
    }
    // A text that does not decipher with this key (another installation's trace) is shown as stored.
    return [cifrado](const QString& texto) { return cifrado->desencriptarRT(texto); };
}

} // namespace korvex::trace
