#include "viewer/title_screens.h"

#include <cstdint>

#include "runtime/console.h"
#include "viewer/keys.h"
#include "viewer/messages.h"
#include "viewer/screen_text.h"

namespace viewer {

namespace {

// One run of the title screen's rows 3 to 14: a colour, a text, and
// whether a line end follows. Picture texts are written in a small code
// (U upper half block, L lower half block, F full block, blank) and turned
// into their glyphs when drawn; text runs (length 0) take an edition text
// instead. Packed, with one pointer for either and single bytes for the
// rest: the table is a good part of a small machine's program.
struct [[gnu::packed]] Run {
  const void* source;  // the picture code, or the Message of a text run
  uint8_t colour;
  uint8_t length;
  bool lineEnd;
};

template <int32_t N>
constexpr Run picture(int colour, const char (&code)[N + 1], bool lineEnd = false) {
  static_assert(N > 0 && N <= rt::kScreenColumns);
  return Run{code, static_cast<uint8_t>(colour), static_cast<uint8_t>(N), lineEnd};
}

constexpr Run text(int colour, const Message& message, bool lineEnd) {
  return Run{&message, static_cast<uint8_t>(colour), 0, lineEnd};
}

// A run of the plate, in glyphs already.
template <size_t N>
constexpr Run plate(const char (&glyphs)[N], bool lineEnd) {
  static_assert(N > 1);
  return Run{glyphs, static_cast<uint8_t>(kLightGrey), static_cast<uint8_t>(N - 1), lineEnd};
}

// The plate under the picture, in the glyphs themselves.
constexpr char kPlateTop[] = "           \xDC\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDC";
constexpr char kPlateLeft[] = "          \xDB";
constexpr char kPlateRight[] = "  \xDB";
constexpr char kPlateBottom[] =
    "         \xDB\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDB";

constexpr int R = kLightRed;
constexpr int Y = kYellow;

// Rows 3 to 14; the run lengths are part of the screen's layout. The
// picture is a ringed planet: a red body, a yellow ring.
constexpr Run kRuns[] = {
    picture<21>(R, "         LLLLLLLLLLLL"),
    picture<3>(Y, "LLU"),
    text(kLightCyan, kMessages.creditHeading, true),
    picture<21>(R, "     LFFFFFFFFFFFFFFF"),
    picture<1>(Y, "U", true),
    picture<16>(R, "   LFFFFFFFFFFFF"),
    picture<3>(Y, "LLU"),
    picture<9>(R, "FFFFFFFFL"),
    text(kBrightWhite, kMessages.firstCredit, true),
    picture<12>(R, "  FFFFFFFFFF"),
    picture<5>(Y, "LLFUU"),
    picture<13>(R, "FFFFFFFFFFFFL"),
    text(kBrightWhite, kMessages.secondCredit, true),
    picture<14>(R, " FFFFFFFFFFFFF"),
    picture<1>(Y, "F"),
    picture<15>(R, "FFFFFFFFFFFFFFL"),
    text(kBrightWhite, kMessages.thirdCreditStart, true),
    picture<13>(Y, "LLLLLLLLLLLFU"),
    picture<19>(R, "FFFFFFFFFFFFFFFFFFU"),
    text(kBrightWhite, kMessages.thirdCreditRest, true),
    picture<31>(R, " UFFFFFFFFFFFFFFFFFFFFFFFFFFFFU", true),
    picture<29>(R, "    UFFFFFFFFFFFFFFFFFFFFFFU ", true),
    picture<26>(R, "         UUUUUUUUUUUUU    ", true),
    plate(kPlateTop, true),
    plate(kPlateLeft, false),
    text(kLightGreen, kMessages.plateName, false),
    plate(kPlateRight, true),
    plate(kPlateBottom, true),
};

static_assert(sizeof kPlateTop - 1 == 29 && sizeof kPlateLeft - 1 == 11 &&
              sizeof kPlateRight - 1 == 3 && sizeof kPlateBottom - 1 == 31);

constexpr int kBarColumn = 27;
constexpr int kBarWidth = 26;

uint8_t glyphOf(char code) {
  switch (code) {
    case 'U': return 223;
    case 'L': return 220;
    case 'F': return 219;
    default: return static_cast<uint8_t>(code);
  }
}

rt::TextBuffer<rt::kScreenColumns> gRunText;  // a run of the title picture, the bar

rt::Text runText(const Run& run) {
  if (run.length == 0) return static_cast<const Message*>(run.source)->text();
  const char* code = static_cast<const char*>(run.source);
  gRunText.clear();
  for (int32_t i = 0; i < run.length; ++i) rt::appendByte(gRunText, glyphOf(code[i]));
  return gRunText.view();
}

void drawBar() {
  rt::setColour(kBlack, kRed);
  rt::writeLineEnd();  // row 19 stays blank
  rt::setCursor(rt::kKeep, kBarColumn);
  gRunText.clear();
  rt::appendRepeated(gRunText, ' ', kBarWidth);
  rt::writeText(gRunText.view(), true);
  rt::setColour(kYellow, kLightGrey);
  rt::setCursor(rt::kKeep, kBarColumn);
  rt::writeText(kMessages.slogan.text(), true);
  rt::setColour(kBlack, kBlue);
  rt::setCursor(rt::kKeep, kBarColumn);
  rt::writeText(gRunText.view(), false);
}

}  // namespace

void showTitleScreen() {
  rt::setColour(kLightRed, kBlack);
  rt::clearScreen();
  rt::writeLineEnd();
  rt::writeLineEnd();
  for (const Run& run : kRuns) {
    rt::setColour(run.colour);
    rt::writeText(runText(run), run.lineEnd);
  }
  rt::writeLineEnd();  // row 15 stays blank
  rt::setColour(kCyan);
  for (Message line : kMessages.dedication) rt::writeText(line.text(), true);
  drawBar();
}

void showFarewellScreen() {
  rt::setColour(kLightGrey, kBlack);
  rt::clearScreen();
  rt::writeLineEnd();
  rt::writeText(kMessages.siteLine.text(), true);
  rt::writeLineEnd();
  rt::writeText(kMessages.supportLine.text(), true);
  rt::writeLineEnd();
  rt::writeText(kMessages.networksHeading.text(), true);
  rt::writeLineEnd();
  for (Message line : kMessages.networks) rt::writeText(line.text(), true);
  rt::writeLineEnd();
  rt::writeText(kMessages.greeting.text(), true);
  rt::writeLineEnd();
  writeStatusLine(kMessages.farewellPrompt.text());
  waitAnyKey(KeyWait::Farewell);
}

}  // namespace viewer
