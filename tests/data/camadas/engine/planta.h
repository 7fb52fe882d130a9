// An include against the layers, planted for the check's own test.
#include "project/projeto.h"
