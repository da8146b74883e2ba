// The abstract communication state and the enumerations of communication states, processes and
// queued requests. A value's ordinal is its identity: the session trace names values by ordinal, so
// the ordinals are fixed and checked below. Ordinals missing from a list are never used.
#pragma once

#include "foundation/types/Object.h"

#include <cstdint>

namespace korvex {

enum TEstadoCOM : int32_t {
    ecINICIAL = 0,
    ecCONEXION = 1,
    ecCONSULTAVALORES = 2,
    ecMEDIRVALORES = 3,
    ecDIAGNOSIS = 4,
    ecINTERACCION = 5,
    ecMODOEXPERTO = 6,
    ecSIMULACION = 8,
    ecSISTEMASPRESENTES = 9,
    ecACCIONESPRESENTES = 11,
    ecIDENTIFICACION = 12,
    ecEOBD = 13,
    ecCARGADESCARGA = 14,
    ecREPOSO = 15,
    ecINFOVARIANTES = 17,
    ecCONFIGURACIONMAC = 18,
    ecFICHEROPIC = 19,
    ecIDENTIFICACIONSISTEMA = 20,
    ecSYSTEM_OVERVIEW = 21,
    ecSYSTEM_INFO = 22,
};

enum TProcesoCOM : int32_t {
    pcNULO = 0,
    pcVCI = 1, // requests addressed to the VCI itself, such as reading its supply voltage
    pcIDENTIFICACION = 2,
    pcSIMULACION = 3,
    pcMODOEXPERTO = 4,
    pcSISTEMASPRESENTES = 5,
    pcCOMUNICACIONSISTEMA = 7,
    pcEOBD = 8,
    pcCARGADESCARGA = 9,
    pcESTRUCTURANAVEGACION = 10,
    pcCONFIGURACIONMAC = 12,
    pcFICHEROPIC = 13,
    pcVEHICLESYSTEMSCAN = 14,
    pcAUTOSYSTEM_IDENTIFICATION = 15,
    pcSYSTEM_OVERVIEW = 16,
    pcTEST = 17,
};

enum TPeticion : int32_t {
    pNONE = 0,
    pIDENTIFICACION = 2,
    pDETECCION_SISTEMAS_PRESENTES = 3,
    pCOMUNICACION_SISTEMA = 4,
};

static_assert(ecINICIAL == 0 && ecCONEXION == 1 && ecCONSULTAVALORES == 2 && ecMEDIRVALORES == 3);
static_assert(ecDIAGNOSIS == 4 && ecINTERACCION == 5 && ecMODOEXPERTO == 6 && ecSIMULACION == 8);
static_assert(ecSISTEMASPRESENTES == 9 && ecACCIONESPRESENTES == 11 && ecIDENTIFICACION == 12);
static_assert(ecEOBD == 13 && ecCARGADESCARGA == 14 && ecREPOSO == 15 && ecINFOVARIANTES == 17);
static_assert(ecCONFIGURACIONMAC == 18 && ecFICHEROPIC == 19 && ecIDENTIFICACIONSISTEMA == 20);
static_assert(ecSYSTEM_OVERVIEW == 21 && ecSYSTEM_INFO == 22);

static_assert(pcNULO == 0 && pcVCI == 1 && pcIDENTIFICACION == 2 && pcSIMULACION == 3);
static_assert(pcMODOEXPERTO == 4 && pcSISTEMASPRESENTES == 5 && pcCOMUNICACIONSISTEMA == 7 && pcEOBD == 8);
static_assert(pcCARGADESCARGA == 9 && pcESTRUCTURANAVEGACION == 10 && pcCONFIGURACIONMAC == 12);
static_assert(pcFICHEROPIC == 13 && pcVEHICLESYSTEMSCAN == 14 && pcAUTOSYSTEM_IDENTIFICATION == 15);
static_assert(pcSYSTEM_OVERVIEW == 16 && pcTEST == 17);

static_assert(pNONE == 0 && pIDENTIFICACION == 2 && pDETECCION_SISTEMAS_PRESENTES == 3 &&
              pCOMUNICACION_SISTEMA == 4);

// One state object per communication process; the communication manager calls gestionar of the
// active state with the reply code of the frame just parsed.
class TEstadoComunicacion : public TObject {
public:
    virtual void gestionar(int32_t checkRecibir) = 0;
};

using TEstadoComunicacionPtr = std::shared_ptr<TEstadoComunicacion>;

} // namespace korvex
