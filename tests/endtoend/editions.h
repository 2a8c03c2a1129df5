// What each edition of the viewer shows, word for word, and the file that
// carries it. The two editions share every position, colour and key.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace endtoend {

struct EditionTexts {
  const char* name;        // for test names
  const char* switchArg;   // the converter's language switch
  const char* viewerFile;  // in the build's bin folder
  const char* hostViewer;  // the host build of the same edition, in the bin folder
  std::string startPrompt;
  std::string menuTitle;
  std::string menuStatus;
  std::string searching;
  std::string viewStatus;
  std::string helpTitle;
  std::vector<std::string> menuHelp;
  std::string menuHelpPrompt;
  std::vector<std::string> viewHelp;
  std::string viewHelpPrompt;
  std::string networksHeading;  // as a whole row, leading blanks included
  std::string farewellPrompt;
  std::string notFound;
  std::string damaged;
};

const EditionTexts& englishEdition();
const EditionTexts& dutchEdition();

// How test parameters are shown in test listings.
inline void PrintTo(const EditionTexts* edition, std::ostream* out) { *out << edition->name; }

}  // namespace endtoend
