#pragma once

// The RTF of `count` paragraphs of two runs each ("w", then a bold "x"), each paragraph in a family
// and a colour of its own: the text that costs the RTF writer's tables most for its size.

#include <string>

namespace kivo::test {

inline std::string distinctFontsAndColoursRtf(int count) {
    std::string rtf = "{\\rtf1 {\\fonttbl";
    for (int i = 0; i < count; ++i)
        rtf += "\\f" + std::to_string(i) + " Family" + std::to_string(i) + ";";
    rtf += "}{\\colortbl;";
    for (int i = 0; i < count; ++i)
        rtf += "\\red" + std::to_string(i & 255) + "\\green" + std::to_string(i >> 8) + "\\blue7;";
    rtf += "}";
    for (int i = 0; i < count; ++i)
        rtf += "\\pard\\f" + std::to_string(i) + "\\cf" + std::to_string(i + 1) + " w\\b x\\b0\\par ";
    return rtf + "}";
}

} // namespace kivo::test
