#include "Low/Low.h"
#include "High/HighTests.h"
