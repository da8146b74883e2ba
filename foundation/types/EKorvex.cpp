#include "foundation/types/EKorvex.h"
