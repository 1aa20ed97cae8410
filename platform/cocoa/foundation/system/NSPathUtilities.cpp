#include "platform/cocoa/foundation/system/NSPathUtilities.h"

#include "platform/cocoa/foundation/NSString.h"

#include <QString>

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Account {
    std::string login;
    std::string fullName;
};

// The account database may hold other bytes than UTF-8; those become U+FFFD.
std::string utf8Of(const char* text) {
    return text ? QString::fromUtf8(text).toStdString() : std::string();
}

std::optional<Account> processAccount() {
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    const std::string gecos = utf8Of(found->pw_gecos);
    return Account { utf8Of(found->pw_name), gecos.substr(0, gecos.find(',')) };
}

} // namespace

id NSUserName() {
    const std::optional<Account> account = processAccount();
    return cocoa::makeNSString(account ? account->login : std::string());
}

id NSFullUserName() {
    const std::optional<Account> account = processAccount();
    if (!account)
        return cocoa::makeNSString("");
    return cocoa::makeNSString(account->fullName.empty() ? account->login : account->fullName);
}
