#pragma once

// The elements of each object and array of a JSON text, in the order they open, counted in one pass
// before the text is parsed, so that each one's storage is made once at its size rather than grown,
// its elements moved at each step, as they come (a record at the 16 MB cap spent half its reading
// there). A count is a hint: in a text that is not JSON it may be off, but a value is counted only
// where it starts after an opening bracket or a comma, so the counts never ask for more than the
// text's size could fill.

#include <cstdint>
#include <string_view>
#include <vector>

namespace rendo {

std::vector<std::uint32_t> jsonElementCounts(std::string_view text);

} // namespace rendo
