#pragma once

// File names split at their extension, and file URLs for file items.
//
// | name           | nameExtension | nameWithoutExtension |
// |----------------|---------------|----------------------|
// | report.txt     | txt           | report               |
// | archive.tar.gz | gz            | archive.tar          |
// | README         |               | README               |
// | .profile       | profile       |                      |
// | notes.         |               | notes                |
// | a..b           | b             | a.                   |
//
// The FolderItem forms split the item's name; a Nil item raises NilObjectException.

#include "platform/objc/ObjC.h"
#include "platform/rendo/files/FolderItem.h"

namespace KIVO {

rendo::String nameExtension(const rendo::String& name);
rendo::String nameExtension(const rendo::Ref<rendo::FolderItem>& item);
rendo::String nameWithoutExtension(const rendo::String& name);
rendo::String nameWithoutExtension(const rendo::Ref<rendo::FolderItem>& item);

// An autoreleased file NSURL of the item's native path, marked as a directory for a folder; the item
// need not exist.
id NSURL(const rendo::Ref<rendo::FolderItem>& item);

// The path with the user's home folder written "~" ("~/Documents/a.txt"). Only a path that is the
// home folder or lies inside it changes: "/srv/home/me" keeps its "/home/me" part. The home folder is
// read on the first call and kept.
rendo::String shortpath(const rendo::String& path);

} // namespace KIVO
