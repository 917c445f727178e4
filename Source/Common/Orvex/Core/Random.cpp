#include "Orvex/Core/Random.h"

#include <cstdlib>
#include <ctime>

namespace Orvex::Core::Random {

void Init()
{
    // The clock alone repeats within a tick; the generator's state has moved
    // on since the previous seeding.
    const unsigned clockSeed = static_cast<unsigned>(std::clock());
    std::srand(clockSeed ^ static_cast<unsigned>(std::rand()));
    std::srand(static_cast<unsigned>(std::rand()));
    const int discarded = std::rand() % 10;
    for (int i = 0; i < discarded; ++i)
        std::rand();
}

float GetFloat(float min, float max)
{
    // 2^-31 x rand() spans 0 to 1 for the generator's range of 0 to 2^31 - 1.
    const float unit = static_cast<float>(std::rand()) * 4.656612873e-10f;
    return min + (max - min) * unit;
}

} // namespace Orvex::Core::Random
