#include "platform/cocoa/coreservices/TypeTable.h"

#include <algorithm>
#include <cctype>

namespace cocoa::uti {

namespace {

// Parents come before children only for readability; nothing depends on the order except that the
// first record listing a MIME type or an extension is the one it maps to.
const TypeRecord kTypes[] = {
    { "public.item", "", "", "Item", "" },
    { "public.content", "", "", "Content", "" },
    { "public.composite-content", "", "", "Composite content", "public.content" },
    { "public.data", "application/octet-stream application/x-zerosize", "", "Document", "public.item" },
    { "public.text", "", "", "Text", "public.data public.content" },
    { "public.plain-text", "text/plain", "txt text", "Plain Text Document", "public.text" },
    { "public.utf8-plain-text", "", "", "Unicode (UTF-8) text", "public.plain-text" },
    { "public.rtf", "text/rtf application/rtf", "rtf", "Rich Text Document", "public.text" },
    { "public.html", "text/html", "html htm", "HTML text", "public.text" },
    { "public.xml", "application/xml text/xml", "xml", "XML text", "public.text" },
    { "public.json", "application/json", "json", "JSON document", "public.text" },
    { "public.comma-separated-values-text", "text/csv", "csv", "Comma-separated values", "public.text" },
    { "public.log", "text/x-log", "log", "Log File", "public.plain-text" },
    { "public.source-code", "", "", "Source code", "public.plain-text" },
    { "public.c-source", "text/x-csrc", "c", "C Source File", "public.source-code" },
    { "public.c-header", "text/x-chdr", "h", "C Header Source File", "public.source-code" },
    { "public.c-plus-plus-source", "text/x-c++src", "cpp cc cxx", "C++ Source File", "public.source-code" },
    { "public.script", "", "", "Script", "public.source-code" },
    { "public.shell-script", "application/x-shellscript", "sh", "Shell Script", "public.script" },
    { "public.python-script", "text/x-python3 text/x-python", "py", "Python Script", "public.script" },
    { "com.adobe.pdf", "application/pdf", "pdf", "PDF document", "public.data public.composite-content" },
    { "public.image", "", "", "Image", "public.data public.content" },
    { "public.png", "image/png", "png", "PNG image", "public.image" },
    { "public.jpeg", "image/jpeg", "jpeg jpg jpe", "JPEG image", "public.image" },
    { "public.tiff", "image/tiff", "tiff tif", "TIFF image", "public.image" },
    { "com.compuserve.gif", "image/gif", "gif", "GIF image", "public.image" },
    { "com.microsoft.bmp", "image/bmp", "bmp", "Windows BMP image", "public.image" },
    { "com.microsoft.ico", "image/vnd.microsoft.icon", "ico", "Windows icon image", "public.image" },
    { "com.apple.icns", "image/x-icns", "icns", "Apple icon image", "public.image" },
    { "org.webmproject.webp", "image/webp", "webp", "WebP image", "public.image" },
    { "public.heic", "image/heic", "heic", "HEIF image", "public.image" },
    { "public.heif", "image/heif", "heif", "HEIF image", "public.image" },
    { "public.jpeg-2000", "image/jp2", "jp2", "JPEG 2000 image", "public.image" },
    { "com.ilm.openexr-image", "image/x-exr", "exr", "OpenEXR image", "public.image" },
    { "com.truevision.tga-image", "image/x-tga", "tga", "Targa image", "public.image" },
    { "public.svg-image", "image/svg+xml", "svg", "SVG image", "public.image public.xml" },
    { "public.audiovisual-content", "", "", "Audiovisual content", "public.data public.content" },
    { "public.movie", "", "", "Movie", "public.audiovisual-content" },
    { "public.video", "", "", "Video", "public.movie" },
    { "public.mpeg-4", "video/mp4", "mp4 m4v", "MPEG-4 movie", "public.movie" },
    { "com.apple.quicktime-movie", "video/quicktime", "mov qt", "QuickTime movie", "public.movie" },
    { "public.avi", "video/x-msvideo", "avi", "AVI movie", "public.movie" },
    { "public.mpeg", "video/mpeg", "mpg mpeg", "MPEG movie", "public.movie" },
    { "org.matroska.mkv", "video/x-matroska", "mkv", "Matroska video", "public.movie" },
    { "org.webmproject.webm", "video/webm", "webm", "WebM video", "public.movie" },
    { "public.audio", "", "", "Audio", "public.audiovisual-content" },
    { "public.mp3", "audio/mpeg", "mp3", "MP3 audio", "public.audio" },
    { "public.mpeg-4-audio", "audio/mp4", "m4a", "MPEG-4 audio", "public.audio" },
    { "com.microsoft.waveform-audio", "audio/x-wav", "wav", "Waveform audio", "public.audio" },
    { "public.aiff-audio", "audio/x-aiff", "aiff aif", "AIFF audio", "public.audio" },
    { "org.xiph.flac", "audio/flac", "flac", "FLAC audio", "public.audio" },
    { "public.archive", "", "", "Archive", "public.data" },
    { "public.zip-archive", "application/zip", "zip", "ZIP archive", "public.archive" },
    { "org.gnu.gnu-zip-archive", "application/gzip", "gz", "gzip compressed archive", "public.archive" },
    { "public.tar-archive", "application/x-tar", "tar", "tar archive", "public.archive" },
    { "public.font", "", "", "Font", "public.data public.content" },
    { "public.truetype-ttf-font", "font/ttf", "ttf", "TrueType font", "public.font" },
    { "public.opentype-font", "font/otf", "otf", "OpenType font", "public.font" },
    { "com.apple.property-list", "", "plist", "Property List", "public.data" },
    { "public.url", "", "", "URL", "public.data" },
    { "public.file-url", "", "", "File URL", "public.url" },
    { "public.executable", "", "", "Executable", "public.item" },
    { "public.unix-executable", "application/x-executable", "", "Unix executable",
      "public.data public.executable" },
    { "com.apple.application", "", "", "Application", "public.executable" },
    { "com.apple.application-bundle", "", "app", "Application",
      "com.apple.application com.apple.bundle com.apple.package" },
    // A launcher stands for its application, as an application bundle does.
    { "org.freedesktop.desktop-entry", "application/x-desktop", "desktop", "Desktop launcher",
      "com.apple.application public.data" },
    { "public.directory", "", "", "Folder", "public.item" },
    { "public.folder", "inode/directory", "", "Folder", "public.directory" },
    { "public.volume", "", "", "Volume", "public.folder" },
    { "com.apple.package", "", "", "Package", "public.directory" },
    { "com.apple.bundle", "", "bundle plugin", "Bundle", "public.directory" },
    { "com.apple.framework", "", "framework", "Framework", "com.apple.bundle" },
    // Rich text with its attachments: a folder holding "TXT.rtf" and the files it shows.
    { "com.apple.rtfd", "", "rtfd", "Rich Text Document with Attachments",
      "com.apple.package public.composite-content" },
    { "public.symlink", "inode/symlink", "", "Alias", "public.item" },
};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::span<const TypeRecord> declaredTypes() {
    return kTypes;
}

const TypeRecord* declaredType(std::string_view identifier) {
    for (const TypeRecord& type : kTypes)
        if (equalIgnoringCase(identifier, type.identifier))
            return &type;
    return nullptr;
}

} // namespace cocoa::uti
