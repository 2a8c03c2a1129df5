// Every text the viewer shows, one table per edition. The English edition
// links messages_en.cpp, the Dutch edition messages_nl.cpp; the rest of the
// viewer is the same program for both and takes its texts from here only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/text.h"

namespace viewer {

// A fixed text of the program: a literal and its length, usable in
// constant expressions (so the tables need no start-up code and their
// lengths can be checked at compile time). Packed, with the length in one
// byte (no text of the viewer is longer than a screen row): the tables of
// them are a good part of a small program.
struct [[gnu::packed]] Message {
  const char* chars;
  uint8_t length;

  rt::Text text() const { return rt::Text{reinterpret_cast<const uint8_t*>(chars), length}; }
};

template <size_t N>
constexpr Message msg(const char (&s)[N]) {
  static_assert(N - 1 <= 255, "a message's length is kept in one byte");
  return Message{s, static_cast<uint8_t>(N - 1)};
}

inline constexpr int kMenuHelpLines = 8;
inline constexpr int kViewHelpLines = 7;
inline constexpr int kDedicationLines = 3;
inline constexpr int kNetworkLines = 9;

struct Messages {
  // Start-up and the failure handler.
  Message startPrompt;
  Message notEnoughMemory;  // failures 9 and 14
  Message fileNotFound;     // failure 53
  Message fileDamaged;      // failures 62 and 6
  Message failureNumber;    // any other failure, followed by its number
  Message noAreas;          // an index without a single area

  // The area menu.
  Message menuTitle;
  Message menuStatus;

  // The area page view.
  Message searching;  // followed by blinking dots
  Message viewStatus;

  // The help screens.
  Message helpTitle;
  Message menuHelp[kMenuHelpLines];
  Message menuHelpPrompt;
  Message viewHelp[kViewHelpLines];
  Message viewHelpPrompt;

  // The title screen.
  Message creditHeading;
  Message firstCredit;
  Message secondCredit;
  Message thirdCreditStart;
  Message thirdCreditRest;
  Message plateName;  // exactly 16 characters
  Message dedication[kDedicationLines];
  Message slogan;  // exactly 26 characters

  // The farewell screen, each line whole from column 1.
  Message siteLine;     // the site's name from column 30
  Message supportLine;  // in single quotes, from column 21
  Message networksHeading;
  Message networks[kNetworkLines];  // the dash of " - " in column 40
  Message greeting;  // names the maker's people
  Message farewellPrompt;
};

extern const Messages kMessages;

}  // namespace viewer
