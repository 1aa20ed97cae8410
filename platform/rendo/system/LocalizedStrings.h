#pragma once

// Localised strings by key. The application's translations are "Localizable.strings" tables in
// `<resources>/<language>.lproj/`, where <resources> is the bundle's Resources folder; the
// application layer sets it at start-up.
//
// A lookup tries, in order, each language asked for (or, for the empty code, the user's languages
// from the locale, most preferred first), each as given ("pt-BR"), with "_" in place of "-", and as
// its bare language ("pt"); then English ("en"); then answers the default text. A table that lacks
// the key passes the lookup on to the next. Keys match exactly, letter case included. Tables are
// read once and kept until the resources folder changes. A table that cannot be read is logged with
// DebugLog; the entries before the fault still count. A language code that is not a language tag
// (letters, digits, "-" and "_") raises InvalidArgumentException. Safe on any thread.

#include "platform/rendo/core/String.h"

#include <filesystem>

namespace rendo {

void setResourcesFolder(const std::filesystem::path& folder);
std::filesystem::path resourcesFolder();

namespace System {

// The translation of `key` for `language` ("" for the user's language), else `defaultText`.
String GetLocalizedString(const String& key, const String& defaultText, const String& language = "");

} // namespace System

} // namespace rendo
