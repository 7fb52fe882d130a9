// An include the layers allow.
#include "engine/numero.h"
