// The postfix formulas of the unit conversions come from the reference database.
#include "FuzzSupport.h"
#include "foundation/types/EKorvex.h"
#include "foundation/utils/Unit_Utils.h"

using namespace korvex;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString formula = QString::fromUtf8(fuzz::bytes(data, size));
    try {
        TUtils::separarTokens(formula);
        TUtils::evaluarFormula(formula, 12.5);
        TUtils::evaluarPostfija(formula);
    } catch (const EKorvex&) {
        // A formula that cannot be evaluated is reported to the caller: fine.
    }
    TUtils::esNumeroReal(formula);
    try {
        TUtils::textoAReal(formula);
    } catch (const EKorvex&) {
    }
    try {
        TUtils::textoAArrayEnteros(QLatin1Char(','), formula);
    } catch (const EKorvex&) {
    }
    return 0;
}
