#pragma once

// A file held as an NSURL rather than a path, so that a document window keeps pointing at its file.
// With useFixedPath False an existing file is held by a file-reference URL, which follows the file
// when its name changes; otherwise, and for a file that did not exist when the reference was made,
// by a file path URL. The URL is settled at construction and never changes; the original path is
// the fallback of nativePath for the life of the reference. Nothing here raises for a missing file.

#include "bridge/wrappers/OSObject.h"
#include "platform/rendo/files/FolderItem.h"

namespace bridge {

class folderitemReference : public OSObject {
public:
    using OSObject::OSObject;
    // NilObjectException for a Nil file.
    folderitemReference(const rendo::Ref<rendo::FolderItem>& file, bool useFixedPath);

    // The native path when the reference was made; empty for one made by `parent`.
    const rendo::String& originalPath() const { return m_originalPath; }
    void setOriginalPath(rendo::String path) { m_originalPath = std::move(path); }
    bool useFixedPath() const { return m_useFixedPath; }
    void setUseFixedPath(bool fixed) { m_useFixedPath = fixed; }

    // A new item for nativePath() (aliases not followed); Nil when the path is empty.
    virtual rendo::Ref<rendo::FolderItem> folderitemValue() const;
    operator rendo::Ref<rendo::FolderItem>() const { return folderitemValue(); }
    // Where the file is now. A file-reference URL that lost its file falls back to originalPath when
    // something is reachable there, else "". A path URL gives its path, reachable or not.
    virtual rendo::String nativePath() const;
    // The localized name; name() when it is blank or cannot be read.
    virtual rendo::String displayName() const;
    // The file-system name; the URL's last path component when it is blank or cannot be read.
    virtual rendo::String name() const;
    // A reference to the parent folder (empty when the look-up gives no URL); Nil when the look-up
    // fails.
    virtual rendo::Ref<folderitemReference> parent() const;
    // Whether the file can be reached; `error` is "" then, else Foundation's reason.
    virtual bool isValid(rendo::String& error) const;

private:
    // The resource value of the key, or nothing when the look-up fails.
    bool resourceValue(const char* key, id& value) const;
    // The resource value of the key as text, "" when it fails or is blank.
    rendo::String resourceText(const char* key) const;
    rendo::String referencedPath() const;

    rendo::String m_originalPath;
    bool m_useFixedPath = false;
};

} // namespace bridge
