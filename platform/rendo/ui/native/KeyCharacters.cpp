#include "platform/rendo/ui/native/KeyCharacters.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace rendo::native {

namespace {

struct KeyCharacter {
    char16_t appKit;
    char framework;
};

constexpr KeyCharacter kKeys[] = {
    { 0xF700, 30 }, { 0xF701, 31 }, { 0xF702, 28 }, { 0xF703, 29 },  { 0xF729, 1 }, { 0xF72B, 4 },
    { 0xF72C, 11 }, { 0xF72D, 12 }, { 0x7F, 8 },    { 0xF728, 127 }, { 0x19, 9 },
};

} // namespace

String frameworkKey(const std::string& characters) {
    const QString text = QString::fromStdString(characters);
    if (text.size() != 1)
        return String(characters);
    auto found = std::ranges::find(kKeys, text.at(0).unicode(), &KeyCharacter::appKit);
    return found == std::end(kKeys) ? String(characters) : String(std::string(1, found->framework));
}

} // namespace rendo::native
