#include "High/High.h"
#include "Low/LowTests.h"
