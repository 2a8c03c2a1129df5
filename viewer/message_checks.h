// Compile-time checks of an edition's message table: the texts that the
// screens place at fixed positions must fit the room those screens give them.
#pragma once
#include "viewer/messages.h"

namespace viewer {

constexpr bool fitsFrom(Message m, int column) { return m.length <= 81 - column; }

constexpr bool blanksThen(Message m, int blanks) {
  if (m.length <= blanks) return false;
  for (int i = 0; i < blanks; ++i) {
    if (m.chars[i] != ' ') return false;
  }
  return m.chars[blanks] != ' ';
}

// " - " with its dash in column 40.
constexpr bool dashInColumn40(Message m) {
  return m.length <= 80 && m.length > 41 && m.chars[38] == ' ' && m.chars[39] == '-' &&
         m.chars[40] == ' ';
}

constexpr bool printable(Message m) {
  for (int i = 0; i < m.length; ++i) {
    if (static_cast<unsigned char>(m.chars[i]) < 32) return false;
  }
  return true;
}

constexpr bool wellFormed(const Messages& m) {
  bool ok = m.plateName.length == 16 && m.slogan.length == 26;
  ok = ok && fitsFrom(m.creditHeading, 25) && fitsFrom(m.firstCredit, 29) &&
       fitsFrom(m.secondCredit, 31) && fitsFrom(m.thirdCreditStart, 31) &&
       fitsFrom(m.thirdCreditRest, 33);
  for (Message line : m.dedication) ok = ok && line.length <= 80 && printable(line);
  ok = ok && blanksThen(m.siteLine, 29) && blanksThen(m.supportLine, 20) &&
       m.supportLine.chars[20] == '\'' && m.supportLine.chars[m.supportLine.length - 1] == '\'';
  for (Message line : m.networks) ok = ok && dashInColumn40(line) && printable(line);
  ok = ok && m.greeting.length <= 80 && m.siteLine.length <= 80 && m.supportLine.length <= 80;
  return ok && printable(m.creditHeading) && printable(m.firstCredit) &&
         printable(m.secondCredit) && printable(m.thirdCreditStart) &&
         printable(m.thirdCreditRest) && printable(m.plateName) && printable(m.slogan) &&
         printable(m.greeting);
}

}  // namespace viewer
