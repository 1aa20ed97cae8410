#pragma once

// The types a save panel allows and the names it gives files for them. An entry of
// setAllowedFileTypes: is a type identifier ("public.jpeg") when one is declared or dynamic under that
// name, otherwise a filename extension ("jpg"); an identifier allows all of its type's extensions.

#include "platform/cocoa/appkit/panels/FilePanelState.h"

#include <string>
#include <vector>

namespace cocoa::appkit {

// Fills the state's extensions, preferred extensions and identifiers from the entries.
void setAllowedTypes(FilePanelState& state, const std::vector<std::string>& entries);

// The text after a name's last "."; empty for none, or for a name whose only "." is its first character.
std::string extensionOfName(const std::string& name);

// The name to save under: unchanged while nothing is restricted, when it ends in an allowed extension,
// or when it ends in any extension while other types are allowed; otherwise with the first type's
// preferred extension added.
std::string nameForAllowedTypes(const std::string& name, const FilePanelState& state);

// The name after the allowed types changed from those with `oldExtensions`: an old type's extension
// is replaced by the new first preferred one, which any other name gets added.
std::string nameForChangedTypes(const std::string& name, const std::vector<std::string>& oldExtensions,
                                const FilePanelState& state);

} // namespace cocoa::appkit
