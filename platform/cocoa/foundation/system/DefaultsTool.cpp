#include "platform/cocoa/foundation/system/DefaultsTool.h"

#include "platform/cocoa/foundation/system/NSUserDefaults.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <unistd.h>

namespace cocoa {

namespace {

constexpr const char* kDefaultsUsage = "Command line interface to a user's defaults.\n"
                                       "\n"
                                       "usage:\n"
                                       "\n"
                                       "defaults delete <domain>      deletes domain\n";

int deleteDomain(const std::string& domain, std::ostream& err) {
    const std::string file = userDefaultsDomainFile(domain);
    if (file.empty()) {
        err << "Refused: \"" << domain << "\" is not a domain name.\n";
        return 1;
    }
    if (unlink(file.c_str()) == 0)
        return 0;
    if (errno == ENOENT) {
        err << "Domain " << domain << " not found.\n";
        return 1;
    }
    err << "Could not delete domain " << domain << ": " << std::strerror(errno) << "\n";
    return 1;
}

} // namespace

int runDefaultsTool(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err) {
    if (arguments.size() == 2 && arguments[0] == "delete")
        return deleteDomain(arguments[1], err);
    err << kDefaultsUsage;
    return 1;
}

} // namespace cocoa
