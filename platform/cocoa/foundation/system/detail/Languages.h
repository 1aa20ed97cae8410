#pragma once

// The user's languages as the desktop's locale gives them (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),
// in Foundation's form: BCP 47 tags such as "de-CH", most preferred first.

#include <QStringList>

namespace cocoa::detail {

QStringList preferredLanguages();

// The locale's identifier in Foundation's form ("de_CH"); "en_US_POSIX" for the C locale.
QString currentLocaleIdentifier();

} // namespace cocoa::detail
