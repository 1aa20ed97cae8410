#pragma once

// A localisation table (".strings"): either a property list holding a dictionary of strings, or the
// text form
//
//     /* comment */  "key" = "value";  // comment
//     "same" ;                            a key without value stands for itself
//
// in UTF-8, or UTF-16 with a byte-order mark. Quoted strings take the escapes \n \t \r \" \\ \'
// \Uxxxx and \uxxxx (four hexadecimal digits) and three octal digits; unquoted tokens of letters,
// digits and _ . : / $ - are allowed too.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace cocoa::detail {

using StringsTable = QHash<QString, QString>;

// nullopt and the reason (with the line) for a damaged table.
std::optional<StringsTable> parseStringsTable(const QByteArray& bytes, QString& reason);

} // namespace cocoa::detail
