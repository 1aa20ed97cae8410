#include "platform/rendo/core/TypeCodes.h"

namespace rendo {

std::uint32_t StringToOSType(const String& text) {
    const std::string& bytes = text.bytes();
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0U;
        code = (code << 8) | byte;
    }
    return code;
}

} // namespace rendo
