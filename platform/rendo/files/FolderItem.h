#pragma once

// A file or folder, named by its path. An item is a name, not an open file: it need not exist, and
// it follows its file only through the item's own setName and MoveTo.
//
// A symbolic link is the framework's alias. An item stands for the link itself unless it was made
// with aliases resolved (or by Resolve): IsFolder of a link to a folder is False, Children lists the
// link and not what it points at, and Delete removes the link, never its original. Streams opened on
// an alias read and write its original, as opening an alias does.
//
// Operations that ask the disk for more than existence raise IOException when they fail, with the
// system's errno as ErrorNumber and a message naming the path; LastErrorCode keeps the outcome of the
// latest such operation (0 after a success). Items are equal when their paths are equal, byte for
// byte: Linux file names are case-sensitive, unlike String's comparison.

#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rendo {

// How the text given to the constructor names the item; the values are the framework's codes.
enum class PathModes {
    // A "file:" URL, percent-encoded.
    URL = 2,
    // A path of the file system, absolute or relative to the current folder.
    Native = 3,
};

class FolderItem : public Object {
public:
    // Raises InvalidArgumentException for an empty path, a NUL byte, or a URL that is not a local
    // "file:" URL; IOException (ELOOP) when resolving meets a cycle of links.
    explicit FolderItem(const String& path, PathModes mode = PathModes::Native, bool resolveAliases = false);
    FolderItem(const String& path, bool resolveAliases);

    // The absolute path, without a trailing "/".
    String NativePath() const;
    // "file://" and the percent-encoded path; a folder's ends with "/".
    String URLPath() const;
    // The last part of the path; "/" for the root.
    String Name() const;
    // Renames the item on disk, inside its folder. An existing item of that name is never replaced
    // (EEXIST); a name that would lead to another folder raises InvalidArgumentException.
    void setName(const String& name);
    // The name as people read it: bytes that are not UTF-8 show as U+FFFD, and without its extension
    // while ExtensionVisible is False.
    String DisplayName() const;
    // Whether DisplayName shows the extension. Linux has no such flag: a hidden extension is the user
    // attribute "user.kivo.hidden-extension" of the item (its original, for an alias), so it stays
    // with the file. True for an item without the attribute; setting it on a missing item does
    // nothing, and IOException when the file system keeps no user attributes.
    bool ExtensionVisible() const;
    void setExtensionVisible(bool visible);
    // What follows the name's last "."; empty when there is none, or when the only "." starts the
    // name of a hidden item (".profile").
    String Extension() const;
    // False for hidden items, whose names start with ".".
    bool Visible() const;

    bool Exists() const;
    bool IsFolder() const;
    // The framework's older name for IsFolder.
    bool Directory() const { return IsFolder(); }
    bool IsAlias() const;
    // Whether this process may read or write the item (for an alias, its original).
    bool IsReadable() const;
    bool IsWriteable() const;

    // Bytes in a file (an alias: in the link); 0 for a folder.
    std::int64_t Length() const;
    // Linux records a birth time on most file systems; where it does not, the earlier of the last
    // modification and the last status change, the latest moment the item can have been made.
    Ref<DateTime> CreationDateTime() const;
    Ref<DateTime> ModificationDateTime() const;
    void setModificationDateTime(const Ref<DateTime>& date);
    // The framework's older names.
    Ref<DateTime> CreationDate() const { return CreationDateTime(); }
    Ref<DateTime> ModificationDate() const { return ModificationDateTime(); }

    // Nil for the root.
    Ref<FolderItem> Parent() const;
    // The item of that name inside this folder (which need not exist). A name with "/", "", "." or
    // ".." raises InvalidArgumentException: a name never changes which folder is addressed.
    Ref<FolderItem> Child(const String& name, bool resolveAliases = false) const;
    // The folder's items, hidden ones included, sorted by name. Count and ChildAt list the folder
    // afresh on every call; loop over Children instead.
    std::vector<Ref<FolderItem>> Children(bool resolveAliases = false) const;
    std::int64_t Count() const;
    // From 0; OutOfBoundsException outside 0 ..< Count.
    Ref<FolderItem> ChildAt(std::int64_t index, bool resolveAliases = false) const;
    // The item that this alias leads to, through every link in a row; the item itself when it is no
    // alias. The original need not exist.
    Ref<FolderItem> Resolve() const;

    // Makes the folder; one that already exists is fine, anything else there raises EEXIST.
    void CreateAsFolder();
    // Removes a file, an alias or an empty folder (ENOTEMPTY otherwise).
    void Delete();
    // The framework's newer name for Delete.
    void Remove() { Delete(); }
    // Removes the item and, for a folder, everything inside it. Links inside are removed as links;
    // nothing outside the folder is touched.
    void DeleteRecursive();
    // Moves the item into `destination` when that is a folder, else to `destination`'s path; an
    // existing item there is never replaced (EEXIST). The item then names the new place.
    void MoveTo(const Ref<FolderItem>& destination);
    // Copies the item (a folder with its contents) the same way, and answers the copy.
    Ref<FolderItem> CopyTo(const Ref<FolderItem>& destination) const;

    // 0 when the latest disk operation succeeded, else its errno.
    std::int64_t LastErrorCode() const { return m_lastErrorCode; }

    friend bool operator==(const FolderItem& left, const FolderItem& right) {
        return left.m_path == right.m_path;
    }

private:
    template <typename Operation> decltype(auto) recording(Operation&& operation) const;
    // Where MoveTo and CopyTo put this item.
    std::string targetIn(const FolderItem& destination) const;
    std::vector<std::string> entryNames() const;

    std::string m_path;
    mutable std::int64_t m_lastErrorCode { 0 };
};

} // namespace rendo
