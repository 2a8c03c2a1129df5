#include "converter/command_line.h"

#include "converter/exit_status.h"
#include "converter/screen_texts.h"
#include "converter/state.h"
#include "runtime/console.h"
#include "runtime/program.h"

namespace converter {

namespace {

constexpr uint8_t kBlank = ' ';
constexpr uint8_t kSwitchMark = 0x2F;  // the slash before a switch letter, as DOS commands write it

uint8_t upperCase(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

void writeLine(const char* text) { rt::writeText(rt::cstr(text), true); }

bool switchKnown(rt::Text languageSwitch) {
  return languageSwitch.length == 1 && (languageSwitch[0] == 'E' || languageSwitch[0] == 'N');
}

}  // namespace

void takeCommandText(rt::Text tail) {
  CommandTextBuffer& text = state.command.commandText;
  text.clear();
  int32_t i = 0;
  while (i < tail.length && tail[i] == kBlank) ++i;
  for (; i < tail.length; ++i) {
    uint8_t c = tail[i];
    if (c == '\r' || c == 0 || text.length == rt::kLongestCommandTail) break;
    text.bytes[text.length++] = upperCase(c);
  }
  state.command.messageFileName = text.view();
}

void splitCommandText() {
  CommandState& c = state.command;
  rt::Text text = c.commandText.view();
  int32_t p = rt::findByte(text, kSwitchMark);
  if (p == 0) {
    c.listName = text;
    c.languageSwitch = rt::Text{};
  } else {
    c.listName = rt::left(text, p - 1);
    c.languageSwitch = rt::mid(text, p + 1, 1);
  }
  c.messageFileName = c.listName;
}

bool argumentsRight() {
  return state.command.listName.length != 0 && switchKnown(state.command.languageSwitch);
}

void showUsageScreen() {
  const CommandState& c = state.command;
  rt::setColour(colour::kLightGrey, colour::kBlack);
  rt::clearScreen();
  rt::setColour(colour::kLightRed, colour::kBlack);
  writeLine(kBanner);
  writeEmptyLine();
  rt::setColour(colour::kLightGrey, colour::kBlack);
  writeLine("Syntax : LSTWRAP <ALLFILES.EXT> </E|/N>");
  writeLine("eg. LSTWRAP KLOVE.LST /N");
  writeEmptyLine();
  writeLine("In this case KLOVE.LST is the name of your ALLFILES-list.");
  writeLine("Use the switch /E if you want to create an English output-file.");
  writeLine("Or use the switch /N if you like a Dutch output-file!");
  writeEmptyLine();
  // Each complaint is looked at on its own: an empty command line earns
  // the first two.
  if (c.listName.length == 0) writeLine("No filename given !");
  if (c.languageSwitch.length == 0) {
    writeLine("No switch supplied !");
    writeEmptyLine();
  }
  if (c.languageSwitch.length != 0 && !switchKnown(c.languageSwitch)) {
    writeNameMessage(rt::lit("Invalid switch : /"), c.languageSwitch, rt::Text{});
  }
  rt::endProgram(kStatusUsage);
}

void chooseViewerFile() {
  state.command.viewerFileName = state.command.languageSwitch[0] == 'E'
                                     ? rt::lit(layout::kEnglishViewerName)
                                     : rt::lit(layout::kDutchViewerName);
}

}  // namespace converter
