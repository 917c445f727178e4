#include "High/HighTests.h"
#include "Low/Low.h"
