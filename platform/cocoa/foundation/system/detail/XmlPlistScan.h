#pragma once

// How deeply the containers of an XML property list nest, found before libplist parses the text.
// libplist builds the tree without recursion but frees it recursively, also when it gives up half
// way, so a deep document overflows the stack whether or not it is well formed. The scan therefore
// never counts fewer open containers than libplist will have at any point of the text:
//
//   at a '<' that may open "array" or "dict" (anywhere, also inside comments, quoted attribute
//     values, processing instructions and CDATA, in any letter case, with spaces after the '<')
//                                                       | one more level, unless it is "<array/>"
//   at a "</array" or "</dict" that starts markup       | one level less (never below zero)
//   "<!--" ... "-->", "<![CDATA[" ... "]]>", "<?" ... "?>", "<!DOCTYPE" ... ">" or "[" ... "]>"
//                                                       | no markup starts inside
//   a tag, up to its '>' outside quotes ('"' or '\'')   | no markup starts inside
//
// Anything libplist might read as text, a comment or an attribute is thus never taken for a closing
// tag, while an opening one is counted wherever libplist might see it. Every byte is looked at a
// bounded number of times, so the scan is linear in the length of the text.

#include <QByteArray>

#include <string>

namespace cocoa::detail {

// False and the reason when the containers nest more than `maximumDepth` levels deep, or when the
// text holds a NUL character (which XML does not allow).
bool isXmlWithinLimits(const QByteArray& bytes, int maximumDepth, std::string& reason);

} // namespace cocoa::detail
