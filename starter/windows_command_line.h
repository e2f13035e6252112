#pragma once
#include <string>
#include <vector>

namespace starter {

// A Windows program gets one command-line text and splits it into arguments itself, by the rules
// of its C runtime (the same as CommandLineToArgvW). These functions build a text that such a
// program splits back into exactly the given arguments. Texts are UTF-8; only blanks, tabs,
// quotes and backslashes count, so any other character passes through as it is.

// One argument as it stands in the text: unchanged when it holds no blank, tab, line break or
// quote and is not empty; otherwise in quotes, with each quote escaped by a backslash and the
// backslashes before a quote or the closing quote doubled.
std::string QuoteWindowsArgument(const std::string& argument);

// The whole text: the program in quotes (a Windows path holds no quote, and the first argument is
// split without backslash escapes), then each argument quoted as above after one blank.
std::string WindowsCommandLine(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace starter
