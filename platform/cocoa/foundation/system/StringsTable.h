#pragma once

// A localisation table (".strings"): either a property list holding a dictionary of strings, or the
// text form
//
//     /* comment */  "key" = "value";  // comment
//     "same" ;                            a key without value stands for itself
//
// in UTF-8, or UTF-16 with a byte-order mark. Quoted strings take the escapes \n \t \r \" \\ \'
// \Uxxxx and \uxxxx (four hexadecimal digits) and three octal digits; unquoted tokens of letters,
// digits and _ . : / $ - are allowed too. Foundation refuses a damaged table as a whole; the
// framework's localised strings keep what came before the fault.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace cocoa {

struct StringsTable {
    // Every entry read, up to the first fault.
    QHash<QString, QString> entries;
    // Empty when the whole table was read; otherwise what stopped the reading, with its line.
    QString error;
};

StringsTable readStringsTable(const QByteArray& bytes);

} // namespace cocoa
