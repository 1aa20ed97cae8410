#include "demo/pages/information/SystemInfoRows.h"

#include "bridge/support/SystemInfo.h"
#include "bridge/wrappers/NSImage.h"
#include "demo/pages/information/rpxHeaderRow.h"
#include "demo/pages/information/textRow.h"
#include "platform/rendo/app/Application.h"

namespace information {

namespace {

struct SectionHeader {
    const char* caption;
    const char* imageName;
    const char* symbolName;
};

rendo::Ref<VqStackViewItem> header(const SectionHeader& section) {
    return rendo::New<rpxHeaderRow>(section.caption, bridge::NSImage::withName(section.imageName),
                                    bridge::NSImage::withSymbolName(section.symbolName, section.caption));
}

} // namespace

void appendSystemInfoRows(std::vector<rendo::Ref<VqStackViewItem>>& rows) {
    const auto app = rendo::App();
    rows.push_back(header({ "Application", "NSApplicationIcon", "app" }));
    rows.push_back(rendo::New<textRow>("Name", KIVO::infoLocalizedAppName(app)));
    rows.push_back(rendo::New<textRow>("Version", KIVO::infoVersionString(app)));
    rows.push_back(header({ "System", "NSComputer", "info.circle" }));
    rows.push_back(rendo::New<textRow>("Version", KIVO::infoOSVersion(app)));
}

} // namespace information
