#include "viewer/failure_handler.h"

#include "runtime/console.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/numbers.h"
#include "runtime/program.h"
#include "viewer/keys.h"
#include "viewer/messages.h"
#include "viewer/screen_text.h"
#include "viewer/title_screens.h"

namespace viewer {

namespace {

// The failure-number line: the text, the code in the standard number form,
// on one screen row.
rt::TextBuffer<rt::kScreenColumns> gNumberLine;

void writeLine(Message message) { rt::writeText(message.text(), true); }

[[noreturn]] void silentEnd() {
  rt::closeAllFiles();
  rt::clearScreen();
  rt::endProgram(kErrorStatus);
}

}  // namespace

void errorExit() {
  readKey(KeyWait::ErrorExit);  // any key; a closed input does not hold the exit up
  rt::clearScreen();
  rt::endProgram(kErrorStatus);
}

void normalExit() {
  showFarewellScreen();
  rt::setColour(kLightGrey, kBlack);
  rt::clearScreen();
  rt::endProgram(kNormalStatus);
}

void handleFailure(int code) {
  rt::setColour(kLightGrey, kBlack);
  rt::clearScreen();
  switch (code) {
    case rt::kSubscriptOutOfRange:
    case rt::kOutOfTextStorage:
      writeLine(kMessages.notEnoughMemory);
      errorExit();
    case rt::kFileNotFound:
      rt::writeLineEnd();
      writeLine(kMessages.fileNotFound);
      rt::writeLineEnd();
      rt::closeAllFiles();
      errorExit();
    case rt::kInputPastEnd:
    case rt::kOverflow:
      writeLine(kMessages.fileDamaged);
      errorExit();
    case kLeaveRequest:
      normalExit();
    case rt::kArgumentOutOfRange:
      silentEnd();
    default:
      gNumberLine.clear();
      rt::append(gNumberLine, kMessages.failureNumber.text());
      rt::appendStandardNumber(gNumberLine, code);
      rt::writeText(gNumberLine.view(), true);
      errorExit();
  }
}

}  // namespace viewer
