// Runs a batch file in DOSBox without a window or sound: drive C: is a
// folder of the host, the batch runs there, and DOSBox ends when it is done
// or is stopped when it takes too long.
#pragma once
#include <string>

namespace dostest {

// The dosbox program on PATH, or "" when it is not installed.
std::string findDosBox();

struct DosBoxResult {
  bool finished = false;  // ended by itself in time
  std::string problem;    // why not, with DOSBox's own output
};

// Runs `batchName` (a file in `folder`) with `folder` mounted as C:, on a
// 386 without a coprocessor. DOSBox's own settings and output stay in
// `folder` (HOME points there), never in the user's files.
DosBoxResult runBatchInDosBox(const std::string& dosbox, const std::string& folder, const std::string& batchName,
                              int timeoutSeconds);

}  // namespace dostest
