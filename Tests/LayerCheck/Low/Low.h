#include "High/High.h"
#include "Loose/Loose.h"
#include <vector>
