#pragma once

// Splitting a command line into a program and its arguments without a shell. Words are separated by
// blanks (space, tab, new line). Within a word:
//
// | text             | gives                                                                  |
// |------------------|------------------------------------------------------------------------|
// | 'single quotes'  | everything up to the next ' as it stands                              |
// | "double quotes"  | everything up to the next unescaped "; \" and \\ give " and \        |
// | \c outside quotes| the character c itself (a blank, a quote, a backslash)                |
// | "" or ''         | an empty argument                                                      |
// | ; | & $() ` * ?  | plain characters: nothing is expanded, piped, chained or substituted   |
//
// An unclosed quote or a backslash at the very end raises InvalidArgumentException, as does a line
// with no words.

#include "platform/rendo/core/String.h"

#include <vector>

namespace rendo {

std::vector<String> splitCommandLine(const String& commandLine);

} // namespace rendo
