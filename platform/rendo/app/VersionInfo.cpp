#include "platform/rendo/app/VersionInfo.h"

#include "platform/rendo/app/InfoPlist.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace rendo {

namespace {

std::int64_t leadingNumber(std::string_view text) {
    std::int64_t number = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) || number > (INT64_MAX - 9) / 10)
            break;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::vector<std::string_view> parts(std::string_view text) {
    std::vector<std::string_view> result;
    for (std::size_t start = 0;;) {
        const auto dot = text.find('.', start);
        result.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return result;
        start = dot + 1;
    }
}

std::int64_t stageOf(char letter) {
    switch (letter) {
    case 'd':
        return VersionInfo::Development;
    case 'a':
        return VersionInfo::Alpha;
    case 'b':
        return VersionInfo::Beta;
    default:
        return VersionInfo::Final;
    }
}

void readBuild(std::string_view build, VersionInfo& version) {
    const auto letter = build.find_first_of("dabf");
    if (letter != std::string_view::npos) {
        version.stage = stageOf(build[letter]);
        version.nonRelease = leadingNumber(build.substr(letter + 1));
        return;
    }
    version.nonRelease = leadingNumber(parts(build).back());
}

} // namespace

VersionInfo VersionInfo::fromInfoPlist(const InfoPlist& info) {
    VersionInfo version;
    version.shortVersion = info.StringValue("CFBundleShortVersionString");
    const std::string shortText = version.shortVersion.str();
    const auto numbers = parts(shortText);
    std::int64_t* fields[] = { &version.major, &version.minor, &version.bug };
    for (std::size_t i = 0; i < numbers.size() && i < std::size(fields); ++i)
        *fields[i] = leadingNumber(numbers[i]);
    const std::string build = info.StringValue("CFBundleVersion").str();
    if (!build.empty())
        readBuild(build, version);
    version.longVersion = info.HasKey("CFBundleGetInfoString") ? info.StringValue("CFBundleGetInfoString")
                                                               : info.StringValue("NSHumanReadableCopyright");
    version.packageInfo = info.StringValue("CFBundlePackageType") + info.StringValue("CFBundleSignature");
    return version;
}

} // namespace rendo
