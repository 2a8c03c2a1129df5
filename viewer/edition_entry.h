// One edition of the viewer as lstwrap's `view` runs it, in-process.
//
// The viewer is one source with two editions chosen at build time by the
// message table it links. lstwrap links both, so each edition's copy of
// the sources is compiled with the namespace `viewer` renamed (a compile
// definition, viewer=viewer_en or viewer=viewer_nl; see viewer/CMakeLists.txt):
// the copies then define the same functions and tables under different
// names, and nothing of one edition can stand in for the other's at link
// time. The shipped viewer programs and the tests' host builds keep the
// plain name. This header names no namespace `viewer`, so it reads the same
// in every copy; each copy gives its entry under its own name below.
#pragma once

#include "runtime/text.h"

namespace viewer_editions {

struct Edition {
  const char* code;  // as -l takes it: "en", "nl"
  const char* name;  // "English", "Dutch"
  void (*main)();    // the viewer's main routine, for rt::runProgram
  void (*reset)();   // its module state's reset
  // Texts that only this edition's viewer program holds (its start prompt
  // and the menu's status line): found in a file's bytes, they tell its
  // edition.
  static constexpr int kMarks = 2;
  rt::Text marks[kMarks];
};

}  // namespace viewer_editions

namespace viewer_en {
const viewer_editions::Edition& edition();
}  // namespace viewer_en

namespace viewer_nl {
const viewer_editions::Edition& edition();
}  // namespace viewer_nl
