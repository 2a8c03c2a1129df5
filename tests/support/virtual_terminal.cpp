#include "tests/support/virtual_terminal.h"

#include <vterm.h>

#include <cstring>

namespace lsttest {
namespace {

std::string cellsText(const VTermScreenCell* cells, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    uint32_t c = cells[i].chars[0];
    if (c == static_cast<uint32_t>(-1)) continue;  // right half of a wide character
    text += utf8Of(c == 0 ? ' ' : c);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string utf8Of(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

struct VirtualTerminal::State {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  VTermScreenCallbacks callbacks = {};
  int rows = 0;
  int columns = 0;
  int bells = 0;
  bool cursorVisible = true;
  std::vector<std::string> scrolledOff;
  std::string answers;

  VTermScreenCell at(int row, int column) const {
    VTermScreenCell cell;
    std::memset(&cell, 0, sizeof cell);
    VTermPos pos = {row - 1, column - 1};
    vterm_screen_get_cell(screen, pos, &cell);
    return cell;
  }
};

VirtualTerminal::VirtualTerminal(int rows, int columns) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.rows = rows;
  s.columns = columns;
  s.vt = vterm_new(rows, columns);
  vterm_set_utf8(s.vt, 1);
  s.screen = vterm_obtain_screen(s.vt);
  s.callbacks.bell = [](void* user) {
    ++static_cast<State*>(user)->bells;
    return 1;
  };
  s.callbacks.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<State*>(user)->cursorVisible = value->boolean;
    return 1;
  };
  s.callbacks.sb_pushline = [](int cols, const VTermScreenCell* cells, void* user) {
    static_cast<State*>(user)->scrolledOff.push_back(cellsText(cells, cols));
    return 1;
  };
  vterm_screen_set_callbacks(s.screen, &s.callbacks, &s);
  vterm_output_set_callback(
      s.vt, [](const char* bytes, size_t len, void* user) { static_cast<State*>(user)->answers.append(bytes, len); },
      &s);
  vterm_screen_reset(s.screen, 1);
}

VirtualTerminal::~VirtualTerminal() { vterm_free(state_->vt); }

void VirtualTerminal::feed(std::string_view bytes) { vterm_input_write(state_->vt, bytes.data(), bytes.size()); }

void VirtualTerminal::resize(int rows, int columns) {
  state_->rows = rows;
  state_->columns = columns;
  vterm_set_size(state_->vt, rows, columns);
}

std::string VirtualTerminal::rowText(int row) const {
  std::vector<VTermScreenCell> cells;
  for (int c = 1; c <= state_->columns; ++c) cells.push_back(state_->at(row, c));
  return cellsText(cells.data(), static_cast<int>(cells.size()));
}

std::string VirtualTerminal::screenText() const {
  std::string text;
  for (int r = 1; r <= state_->rows; ++r) text += rowText(r) + "\n";
  return text;
}

ScreenCell VirtualTerminal::cell(int row, int column) const {
  VTermScreenCell c = state_->at(row, column);
  ScreenCell out;
  out.character = c.chars[0];
  out.blink = c.attrs.blink;
  out.bold = c.attrs.bold;
  out.fgDefault = VTERM_COLOR_IS_DEFAULT_FG(&c.fg);
  out.bgDefault = VTERM_COLOR_IS_DEFAULT_BG(&c.bg);
  out.fgRgb = VTERM_COLOR_IS_RGB(&c.fg);
  out.bgRgb = VTERM_COLOR_IS_RGB(&c.bg);
  out.fg = out.fgRgb ? (uint32_t{c.fg.rgb.red} << 16 | uint32_t{c.fg.rgb.green} << 8 | c.fg.rgb.blue)
                     : c.fg.indexed.idx;
  out.bg = out.bgRgb ? (uint32_t{c.bg.rgb.red} << 16 | uint32_t{c.bg.rgb.green} << 8 | c.bg.rgb.blue)
                     : c.bg.indexed.idx;
  return out;
}

int VirtualTerminal::cursorRow() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(state_->vt), &pos);
  return pos.row + 1;
}

int VirtualTerminal::cursorColumn() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(state_->vt), &pos);
  return pos.col + 1;
}

bool VirtualTerminal::cursorVisible() const { return state_->cursorVisible; }
int VirtualTerminal::bells() const { return state_->bells; }
const std::vector<std::string>& VirtualTerminal::scrolledOff() const { return state_->scrolledOff; }
const std::string& VirtualTerminal::answers() const { return state_->answers; }

}  // namespace lsttest
