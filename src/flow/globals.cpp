#include "flow/globals.h"

char hien[10];
