#include "foundation/EKorvex.h"
