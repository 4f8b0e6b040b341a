#pragma once
// The few UTF-8 facts the engine needs where text leaves or enters it: files, the log, a label
// cut to fit.
#include <cstddef>
#include <string_view>

namespace wl {

// Length of the well-formed UTF-8 sequence that starts at s[i], or 0 when none starts there.
// Overlong forms, surrogates and code points past U+10FFFF are not well-formed.
size_t Utf8SequenceLength(std::string_view s, size_t i);

}  // namespace wl
