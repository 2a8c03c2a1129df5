// Runs the converter as an operator would, in a folder prepared for it, with
// input and output that are not a terminal (its key waits end at once).
#pragma once
#include <string>

namespace endtoend {

// The converter's exit status, or -1 when it did not end by itself in time.
int runConverter(const std::string& folder, const std::string& listName, const std::string& languageSwitch);

}  // namespace endtoend
