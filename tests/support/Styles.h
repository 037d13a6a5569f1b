#pragma once
#include "numbertext/NumberText.h"

namespace vantrel::test {

// The two decimal separators the tests write and read numbers in.
inline constexpr NumberStyle Dot{'.'};
inline constexpr NumberStyle Comma{','};

}  // namespace vantrel::test
