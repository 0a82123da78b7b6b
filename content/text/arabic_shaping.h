#pragma once
// Arabic text made ready for a renderer that draws code points left to right: letters in
// their joined presentation forms (diacritics kept, digits left Western), then each line
// (split at "\n") in visual order for right-to-left display, mirrored brackets included.

#include <string>
#include <string_view>

namespace content {

// UTF-8 in, UTF-8 out. Bytes that are not UTF-8 come out as U+FFFD.
std::string ShapeArabicForDisplay(std::string_view text);

}  // namespace content
