#pragma once

// Uniform type identifiers of files, extensions and types, through the system's type functions and
// the shared workspace. Identifiers compare without regard to letter case.

#include "platform/rendo/files/FolderItem.h"

#include <vector>

namespace KIVO {

// True when `uti` is one of the candidates, or conforms to one of them; False with none.
bool UTTypeConformsTo(const rendo::String& uti, const std::vector<rendo::String>& candidates);

// An existing item's type as the file system tells it; a missing item's from its extension. ""
// where the system has none. NilObjectException for Nil.
rendo::String UTI(const rendo::Ref<rendo::FolderItem>& item);
// The system's description of the item's type ("PNG image"); "" when it has none.
rendo::String UTIDescription(const rendo::Ref<rendo::FolderItem>& item);
// The system's description of a type identifier; "" when it has none.
rendo::String UTTypeDescription(const rendo::String& uti);
// The preferred type of an extension, given alone ("txt"), with its dot or as a file name.
rendo::String UTIForExtension(const rendo::String& extensionOrName);
// The preferred extension of a type; the short form writes "jpg" and "tif" for "jpeg" and "tiff".
rendo::String UTIPreferredExtension(const rendo::String& uti, bool shortForm);

} // namespace KIVO
