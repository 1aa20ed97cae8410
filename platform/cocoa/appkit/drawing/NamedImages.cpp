#include "platform/cocoa/appkit/drawing/NamedImages.h"

#include "platform/cocoa/appkit/drawing/DrawnIcons.h"
#include "platform/cocoa/appkit/drawing/IconTheme.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <span>
#include <string>

namespace cocoa::drawing {

namespace {

struct Source {
    const char* name;
    std::array<const char*, 3> themeNames;
    DrawnShape shape;
};

constexpr NSSize kColorSize { 32, 32 };
constexpr NSSize kTemplateSize { 18, 18 };
constexpr NSSize kSymbolSize { 16, 16 };

// AppKit's image names (the values of the NSImageName constants).
constexpr Source kAppKitNames[] = {
    { "NSFolder", { "folder" }, DrawnShape::Folder },
    { "NSFolderBurnable", { "media-optical", "folder" }, DrawnShape::Folder },
    { "NSFolderSmart", { "folder-saved-search", "folder" }, DrawnShape::Folder },
    { "NSComputer", { "computer" }, DrawnShape::Computer },
    { "NSNetwork", { "network-workgroup", "network-wired" }, DrawnShape::Computer },
    { "NSCaution", { "dialog-warning" }, DrawnShape::Caution },
    { "NSInfo", { "dialog-information", "help-about" }, DrawnShape::Information },
    { "NSAdvanced", { "preferences-other", "preferences-system" }, DrawnShape::Gear },
    { "NSPreferencesGeneral", { "preferences-system", "preferences-desktop" }, DrawnShape::Gear },
    { "NSTrashFull", { "user-trash-full" }, DrawnShape::Trash },
    { "NSTrashEmpty", { "user-trash" }, DrawnShape::Trash },
    { "NSUser", { "avatar-default", "system-users", "user-info" }, DrawnShape::Person },
    { "NSUserAccounts", { "system-users", "avatar-default" }, DrawnShape::Person },
    { "NSUserGroup", { "system-users" }, DrawnShape::Person },
    { "NSEveryone", { "system-users" }, DrawnShape::Person },
    { "NSUserGuest", { "avatar-default" }, DrawnShape::Person },
    { "NSFontPanel", { "preferences-desktop-font" }, DrawnShape::Text },
    { "NSColorPanel", { "preferences-color", "applications-graphics" }, DrawnShape::Generic },
    { "NSMultipleDocuments", { "edit-copy", "text-x-generic" }, DrawnShape::Document },
    { "NSBonjour", { "network-workgroup" }, DrawnShape::Computer },
    { "NSAppleMenuImage", { "start-here" }, DrawnShape::Application },
    { "NSStatusAvailable", { "user-available" }, DrawnShape::StatusAvailable },
    { "NSStatusPartiallyAvailable", { "user-away" }, DrawnShape::StatusAvailable },
    { "NSStatusUnavailable", { "user-busy" }, DrawnShape::StatusNone },
    { "NSStatusNone", { "user-offline" }, DrawnShape::StatusNone },
    { "NSColorSwatchResizeDimple", {}, DrawnShape::Dimple },
    { "NSActionTemplate", { "emblem-system-symbolic", "preferences-system-symbolic" }, DrawnShape::Gear },
    { "NSAddTemplate", { "list-add-symbolic" }, DrawnShape::Plus },
    { "NSRemoveTemplate", { "list-remove-symbolic" }, DrawnShape::Minus },
    { "NSHomeTemplate", { "user-home-symbolic", "go-home-symbolic" }, DrawnShape::Home },
    { "NSBluetoothTemplate", { "bluetooth-active-symbolic", "bluetooth-symbolic" }, DrawnShape::Generic },
    { "NSColumnViewTemplate", { "view-column-symbolic" }, DrawnShape::Columns },
    { "NSFlowViewTemplate", { "view-paged-symbolic", "view-grid-symbolic" }, DrawnShape::Grid },
    { "NSIconViewTemplate", { "view-grid-symbolic", "view-app-grid-symbolic" }, DrawnShape::Grid },
    { "NSListViewTemplate", { "view-list-symbolic" }, DrawnShape::List },
    { "NSQuickLookTemplate", { "view-reveal-symbolic" }, DrawnShape::Eye },
    { "NSRevealFreestandingTemplate",
      { "edit-find-symbolic", "system-search-symbolic" },
      DrawnShape::Search },
    { "NSShareTemplate",
      { "send-to-symbolic", "emblem-shared-symbolic", "document-send-symbolic" },
      DrawnShape::Share },
    { "NSSidebarTemplate", { "sidebar-show-symbolic", "view-dual-symbolic" }, DrawnShape::Columns },
    { "NSSlideshowTemplate",
      { "x-office-presentation-symbolic", "media-playback-start-symbolic" },
      DrawnShape::Window },
    { "NSStopProgressTemplate", { "process-stop-symbolic" }, DrawnShape::Stop },
    { "NSStopProgressFreestandingTemplate", { "process-stop-symbolic" }, DrawnShape::Stop },
    { "NSRefreshTemplate", { "view-refresh-symbolic" }, DrawnShape::Refresh },
    { "NSRefreshFreestandingTemplate", { "view-refresh-symbolic" }, DrawnShape::Refresh },
    { "NSInvalidDataFreestandingTemplate", { "dialog-error-symbolic" }, DrawnShape::Caution },
    { "NSLockLockedTemplate", { "changes-prevent-symbolic" }, DrawnShape::Lock },
    { "NSLockUnlockedTemplate", { "changes-allow-symbolic" }, DrawnShape::Lock },
    { "NSEnterFullScreenTemplate", { "view-fullscreen-symbolic" }, DrawnShape::Window },
    { "NSExitFullScreenTemplate", { "view-restore-symbolic" }, DrawnShape::Window },
    { "NSMenuOnStateTemplate", { "object-select-symbolic" }, DrawnShape::Check },
    { "NSMenuMixedStateTemplate", { "list-remove-symbolic" }, DrawnShape::Minus },
    { "NSScriptTemplate", { "text-x-script-symbolic", "utilities-terminal-symbolic" }, DrawnShape::Text },
    { "NSTouchBarComposeTemplate",
      { "document-edit-symbolic", "mail-message-new-symbolic" },
      DrawnShape::Text },
    { "NSTouchBarDownloadTemplate",
      { "folder-download-symbolic", "document-save-symbolic" },
      DrawnShape::Download },
    { "NSTouchBarFolderTemplate", { "folder-symbolic" }, DrawnShape::Folder },
    { "NSTouchBarGetInfoTemplate", { "dialog-information-symbolic" }, DrawnShape::Information },
    { "NSTouchBarIconViewTemplate", { "view-grid-symbolic" }, DrawnShape::Grid },
    { "NSTouchBarNewMessageTemplate", { "mail-message-new-symbolic" }, DrawnShape::Text },
    { "NSTouchBarTextBoxTemplate", { "insert-text-symbolic" }, DrawnShape::Text },
    { "NSTouchBarTextCenterAlignTemplate", { "format-justify-center-symbolic" }, DrawnShape::List },
};

// Classic four-character type codes.
constexpr Source kClassicCodes[] = {
    { "fldr", { "folder" }, DrawnShape::Folder },
    { "ofld", { "folder-open", "folder" }, DrawnShape::Folder },
    { "docu", { "text-x-generic", "x-office-document" }, DrawnShape::Document },
    { "APPL", { "application-x-executable" }, DrawnShape::Application },
    { "trsh", { "user-trash" }, DrawnShape::Trash },
    { "FNDR", { "system-file-manager" }, DrawnShape::Folder },
    { "root", { "computer" }, DrawnShape::Computer },
    { "srvr", { "network-server" }, DrawnShape::Computer },
    { "prvt", { "changes-prevent" }, DrawnShape::Lock },
    { "abdg", { "emblem-symbolic-link" }, DrawnShape::Share },
    { "cbdg", { "dialog-warning", "emblem-important" }, DrawnShape::Caution },
    { "unfs", { "image-missing", "text-x-generic" }, DrawnShape::Generic },
    { "arng", { "view-grid", "view-app-grid-symbolic" }, DrawnShape::Grid },
    { "gwin", { "preferences-system-windows", "window-new" }, DrawnShape::Window },
    { "gWin", { "preferences-system-windows", "window-new" }, DrawnShape::Window },
    { "list", { "view-list", "view-list-symbolic" }, DrawnShape::List },
    { "note", { "dialog-information" }, DrawnShape::Information },
    { "Note", { "dialog-information" }, DrawnShape::Information },
    { "stop", { "process-stop", "dialog-error" }, DrawnShape::Stop },
    { "hdsk", { "drive-harddisk" }, DrawnShape::Computer },
    { "flpy", { "media-floppy", "drive-removable-media" }, DrawnShape::Computer },
    { "desk", { "user-desktop" }, DrawnShape::Window },
    { "cddr", { "media-optical", "drive-optical" }, DrawnShape::Computer },
    { "rmov", { "drive-removable-media", "media-removable" }, DrawnShape::Computer },
    { "dbox", { "folder-publicshare", "folder-remote" }, DrawnShape::Download },
    { "ufld", { "user-home", "folder" }, DrawnShape::Home },
    { "wfld", { "folder-remote", "folder" }, DrawnShape::Folder },
    { "apps", { "applications-other", "folder" }, DrawnShape::Application },
    { "docs", { "folder-documents", "folder" }, DrawnShape::Folder },
    { "pubf", { "folder-publicshare", "folder" }, DrawnShape::Folder },
    { "macs", { "folder-system", "system-file-manager", "folder" }, DrawnShape::Folder },
    { "tLib", { "folder-templates", "folder" }, DrawnShape::Folder },
    { "tDwn", { "folder-download", "folder" }, DrawnShape::Download },
    { "rcnt", { "document-open-recent", "folder-recent" }, DrawnShape::Refresh },
};

// SF Symbols: freedesktop names, symbolic first.
constexpr Source kSymbols[] = {
    { "folder", { "folder-symbolic" }, DrawnShape::Folder },
    { "info.circle", { "dialog-information-symbolic", "help-about-symbolic" }, DrawnShape::Information },
    { "exclamationmark.triangle", { "dialog-warning-symbolic" }, DrawnShape::Caution },
    { "gearshape", { "emblem-system-symbolic", "preferences-system-symbolic" }, DrawnShape::Gear },
    { "person.crop.circle", { "avatar-default-symbolic", "system-users-symbolic" }, DrawnShape::Person },
    { "bell", { "preferences-system-notifications-symbolic", "notification-symbolic" }, DrawnShape::Bell },
    { "switch.2", { "emblem-system-symbolic", "preferences-other-symbolic" }, DrawnShape::Gear },
    { "cloud.bolt.rain", { "weather-storm-symbolic" }, DrawnShape::Generic },
    { "cursorarrow", { "input-mouse-symbolic" }, DrawnShape::Generic },
    { "eyes", { "view-reveal-symbolic" }, DrawnShape::Eye },
    { "eye", { "view-reveal-symbolic" }, DrawnShape::Eye },
    { "square.grid.2x2", { "view-grid-symbolic", "view-app-grid-symbolic" }, DrawnShape::Grid },
    { "square.grid.3x2", { "view-app-grid-symbolic", "view-grid-symbolic" }, DrawnShape::Grid },
    { "pencil.tip.crop.circle", { "document-edit-symbolic", "edit-symbolic" }, DrawnShape::Text },
    { "waveform", { "audio-x-generic-symbolic" }, DrawnShape::Generic },
    { "square.on.square.squareshape.controlhandles", { "image-x-generic-symbolic" }, DrawnShape::Grid },
    { "textformat", { "preferences-desktop-font-symbolic", "format-text-bold-symbolic" }, DrawnShape::Text },
    { "macwindow", { "preferences-system-windows-symbolic", "window-new-symbolic" }, DrawnShape::Window },
    { "film", { "video-x-generic-symbolic" }, DrawnShape::Window },
    { "sidebar.squares.left", { "sidebar-show-symbolic", "view-dual-symbolic" }, DrawnShape::Columns },
    { "textbox", { "insert-text-symbolic" }, DrawnShape::Text },
    { "heart.text.square", { "emblem-favorite-symbolic" }, DrawnShape::Generic },
    { "sleep", { "weather-clear-night-symbolic", "system-suspend-symbolic" }, DrawnShape::Generic },
    { "applescript", { "text-x-script-symbolic", "utilities-terminal-symbolic" }, DrawnShape::Text },
    { "doc.on.clipboard", { "edit-paste-symbolic" }, DrawnShape::Document },
    { "doc.richtext", { "x-office-document-symbolic", "text-x-generic-symbolic" }, DrawnShape::Document },
    { "doc", { "text-x-generic-symbolic" }, DrawnShape::Document },
    { "minus.circle.fill", { "list-remove-symbolic" }, DrawnShape::Minus },
    { "plus", { "list-add-symbolic" }, DrawnShape::Plus },
    { "minus", { "list-remove-symbolic" }, DrawnShape::Minus },
    { "trash", { "user-trash-symbolic" }, DrawnShape::Trash },
    { "square.dashed", { "edit-select-all-symbolic" }, DrawnShape::Generic },
    { "checkmark.circle", { "emblem-ok-symbolic", "object-select-symbolic" }, DrawnShape::Check },
    { "checkmark", { "object-select-symbolic" }, DrawnShape::Check },
    { "lock.rectangle.stack", { "dialog-password-symbolic", "changes-prevent-symbolic" }, DrawnShape::Lock },
    { "lock", { "changes-prevent-symbolic" }, DrawnShape::Lock },
    { "message.fill", { "mail-message-new-symbolic", "chat-symbolic" }, DrawnShape::Text },
    { "magnifyingglass", { "system-search-symbolic", "edit-find-symbolic" }, DrawnShape::Search },
    { "magnifyingglass.circle", { "system-search-symbolic", "edit-find-symbolic" }, DrawnShape::Search },
    { "square.and.arrow.up", { "send-to-symbolic", "document-send-symbolic" }, DrawnShape::Share },
    { "square.and.arrow.down",
      { "document-save-symbolic", "folder-download-symbolic" },
      DrawnShape::Download },
    { "square.and.line.vertical.and.square", { "view-dual-symbolic" }, DrawnShape::Columns },
    { "app", { "application-x-executable-symbolic" }, DrawnShape::Application },
    { "house", { "user-home-symbolic", "go-home-symbolic" }, DrawnShape::Home },
    { "list.bullet", { "view-list-symbolic" }, DrawnShape::List },
    { "arrow.clockwise", { "view-refresh-symbolic" }, DrawnShape::Refresh },
    { "xmark.circle", { "process-stop-symbolic" }, DrawnShape::Stop },
};

constexpr std::string_view kCoreTypes = "/System/Library/CoreServices/CoreTypes.bundle";
constexpr std::string_view kSecurityInterface = "/System/Library/Frameworks/SecurityInterface.framework";

struct SystemResource {
    std::string_view bundle;
    Source source;
};

// The resources of the system bundles that the system reads by name, full-colour theme icons first.
constexpr SystemResource kSystemResources[] = {
    { kCoreTypes,
      { "SidebarApplicationsFolder",
        { "application-x-executable", "view-app-grid-symbolic" },
        DrawnShape::Application } },
    { kCoreTypes, { "SidebarGenericFolder", { "folder", "folder-symbolic" }, DrawnShape::Folder } },
    { kCoreTypes,
      { "Notifications",
        { "preferences-system-notifications", "preferences-system-notifications-symbolic" },
        DrawnShape::Bell } },
    { kCoreTypes,
      { "SidebarPrefs", { "preferences-system", "preferences-system-symbolic" }, DrawnShape::Gear } },
    { kCoreTypes, { "SidebariMac", { "computer", "video-display" }, DrawnShape::Computer } },
    { kCoreTypes, { "HomeFolderIcon", { "user-home", "folder-home" }, DrawnShape::Home } },
    { kSecurityInterface,
      { "CertStackSmall",
        { "application-certificate", "application-certificate-symbolic" },
        DrawnShape::Lock } },
    { kSecurityInterface,
      { "CertSmallStd", { "application-certificate", "security-high-symbolic" }, DrawnShape::Lock } },
};

struct SystemFile {
    std::string_view path;
    Source source;
};

// System files whose images the system shows by path.
constexpr SystemFile kSystemFiles[] = {
    { "/System/Library/PreferencePanes/Trackpad.prefPane",
      { "Trackpad", { "input-touchpad", "input-touchpad-symbolic" }, DrawnShape::Generic } },
    { "/System/Library/PrivateFrameworks/iLifeMediaBrowser.framework/Versions/A/Resources/"
      "MBClipboardIcon.tiff",
      { "MBClipboardIcon", { "edit-paste", "edit-paste-symbolic" }, DrawnShape::Document } },
};

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

QIcon fromTheme(std::span<const char* const> names) {
    for (const char* name : names)
        if (name)
            if (QIcon icon = themeIcon(QString::fromLatin1(name)); !icon.isNull())
                return icon;
    return {};
}

// Badges are drawn over a whole icon: the alias badge is a transparent image of the icon's size with
// the link emblem in its lower-left quarter.
constexpr std::string_view kAliasBadgeCode = "abdg";

QIcon inLowerLeftQuarter(const QIcon& emblem) {
    QIcon badge;
    for (int side : { 16, 32, 64, 128, 256, 512 }) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            const int half = side / 2;
            emblem.paint(&painter, QRect(0, half, half, half));
        }
        badge.addPixmap(QPixmap::fromImage(image));
    }
    return badge;
}

const Source* findSource(std::span<const Source> table, std::string_view name) {
    for (const Source& source : table)
        if (name == source.name)
            return &source;
    return nullptr;
}

NamedImage imageOf(const Source& source, NSSize size, bool isTemplate) {
    QIcon icon = fromTheme(source.themeNames);
    if (icon.isNull())
        icon = drawnIcon(source.shape, isTemplate);
    return NamedImage { icon, size, isTemplate };
}

} // namespace

std::optional<NamedImage> appKitImageNamed(std::string_view name) {
    const Source* source = findSource(kAppKitNames, name);
    if (!source)
        return std::nullopt;
    const bool isTemplate = endsWith(name, "Template");
    return imageOf(*source, isTemplate ? kTemplateSize : kColorSize, isTemplate);
}

std::optional<NamedImage> classicIconImage(std::string_view code) {
    if (code.size() == 6 && code.front() == '\'' && code.back() == '\'')
        code = code.substr(1, 4);
    const Source* source = findSource(kClassicCodes, code);
    if (!source)
        return std::nullopt;
    NamedImage image = imageOf(*source, kColorSize, false);
    if (code == kAliasBadgeCode)
        image.icon = inLowerLeftQuarter(image.icon);
    return image;
}

std::optional<NamedImage> symbolImage(std::string_view symbolName) {
    const Source* source = findSource(kSymbols, symbolName);
    return source ? std::optional(imageOf(*source, kSymbolSize, true)) : std::nullopt;
}

std::optional<NamedImage> themeImage(std::string_view iconName) {
    const std::string name(iconName);
    const char* names[] = { name.c_str() };
    QIcon icon = fromTheme(names);
    if (icon.isNull())
        return std::nullopt;
    return NamedImage { icon, kColorSize, endsWith(iconName, "-symbolic") };
}

bool isAppKitImageName(std::string_view name) {
    return findSource(kAppKitNames, name) != nullptr;
}

std::optional<NamedImage> systemResourceImage(std::string_view bundlePath, std::string_view resource) {
    for (const char* extension : { ".icns", ".png", ".tiff", ".tif", ".pdf" })
        if (endsWith(resource, extension))
            resource.remove_suffix(std::string_view(extension).size());
    for (const SystemResource& entry : kSystemResources)
        if (entry.bundle == bundlePath && resource == entry.source.name)
            return imageOf(entry.source, kColorSize, false);
    return std::nullopt;
}

std::optional<NamedImage> systemFileImage(std::string_view path) {
    for (const SystemFile& entry : kSystemFiles)
        if (entry.path == path)
            return imageOf(entry.source, kColorSize, false);
    constexpr std::string_view resources = "/Contents/Resources/";
    if (path.starts_with(kCoreTypes) && path.substr(kCoreTypes.size()).starts_with(resources))
        return systemResourceImage(kCoreTypes, path.substr(kCoreTypes.size() + resources.size()));
    return std::nullopt;
}

} // namespace cocoa::drawing
