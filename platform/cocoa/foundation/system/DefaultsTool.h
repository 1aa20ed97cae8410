#pragma once

// The platform's `defaults` tool, run by the framework's Shell in place of macOS's
// "/usr/bin/defaults" (the program kivo-defaults). It knows one command:
//
//   defaults delete <domain>   removes the domain's file ($XDG_CONFIG_HOME/<domain>.plist): status 0;
//                              "Domain <domain> not found." and status 1 when there is none
//
// A domain that holds "/" or starts with "." is no domain (it would name a file outside the
// preferences or hide as another domain): refused with status 1. Anything else prints the usage and
// ends with status 1.

#include <iosfwd>
#include <string>
#include <vector>

namespace cocoa {

// The tool's work for its arguments (without the program name); answers the exit status.
int runDefaultsTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace cocoa
