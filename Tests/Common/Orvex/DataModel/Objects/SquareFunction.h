#pragma once

#include "Orvex/Math/LibraryFunction.h"

namespace Orvex::Tests {

/// The library's x² function, a curve whose shape every test knows.
using SquareFunction = Math::TFunction<&Math::FunctionsLibrary::Square>;

} // namespace Orvex::Tests
