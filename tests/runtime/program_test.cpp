// How a run ends: by returning, by endProgram, or by a failure that travels
// to the handler of the current phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/test_seams.h"
#include "runtime/failure.h"
#include "runtime/files.h"
#include "runtime/program.h"
#include "runtime/console.h"
#include "runtime/text_store.h"
#include "tests/runtime/runtime_support.h"

namespace {

// What the bodies and handlers below saw, in order.
std::vector<std::string> events;

void note(const std::string& what) { events.push_back(what); }

int run(rt::ProgramBody body, rt::StateReset reset = nullptr) {
  events.clear();
  platform::display::openAs(platform::display::Side::Silent, nullptr);
  platform::keyboard::openScript(nullptr, 0);
  rt::keepIoForNextRun();
  return rt::runProgram(body, reset);
}

void deepRaise(int depth, int code) {
  if (depth <= 0) rt::raiseFailure(code);
  if (depth > 0) deepRaise(depth - 1, code);
  note("after raise");  // never reached
}

void startupHandler(int code) {
  note("startup " + std::to_string(code));
  rt::endProgram(1);
}

void outputHandler(int code) {
  note("output " + std::to_string(code));
  rt::endProgram(code == 250 ? 0 : 1);
}

void returningHandler(int code) { note("returning " + std::to_string(code)); }

void failingHandler(int code) {
  note("failing " + std::to_string(code));
  rt::raiseFailure(7);
}

struct Case {
  const char* what;
  rt::ProgramBody body;
  int status;
  std::vector<std::string> events;
};

const Case kCases[] = {
    {"a body that returns", [] { note("body"); }, 0, {"body"}},
    {"endProgram with a status",
     [] {
       note("body");
       rt::endProgram(2);
       note("after end");
     },
     2,
     {"body"}},
    {"a failure without a handler", [] { deepRaise(3, 53); }, 1, {}},
    {"the handler gets the code from deep down",
     [] {
       rt::setFailureHandler(startupHandler);
       deepRaise(20, 62);
     },
     1,
     {"startup 62"}},
    {"the handler of the phase in force",
     [] {
       rt::setFailureHandler(startupHandler);
       note("scan");
       rt::setFailureHandler(outputHandler);
       rt::raiseFailure(61);
     },
     1,
     {"scan", "output 61"}},
    {"a handler chooses the normal end",
     [] {
       rt::setFailureHandler(outputHandler);
       rt::raiseFailure(250);
     },
     0,
     {"output 250"}},
    {"a handler that returns ends with 1",
     [] {
       rt::setFailureHandler(returningHandler);
       rt::raiseFailure(5);
     },
     1,
     {"returning 5"}},
    {"a failure inside the handler ends with 1",
     [] {
       rt::setFailureHandler(failingHandler);
       rt::raiseFailure(14);
     },
     1,
     {"failing 14"}},
};

TEST(Program, EndsAndFailureTravel) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.body), c.status);
    EXPECT_EQ(events, c.events);
  }
}

TEST(Program, NothingCarriesOverToTheNextRun) {
  EXPECT_EQ(run([] {
              rt::setFailureHandler(outputHandler);
              rt::keepText(rt::lit("kept"));
            }),
            0);
  // The handler of the earlier run is gone, and so are its kept texts.
  EXPECT_EQ(run([] {
              note("store " + std::to_string(rt::textStoreUsed()));
              rt::raiseFailure(250);
            }),
            1);
  EXPECT_EQ(events, (std::vector<std::string>{"store 0"}));
}

TEST(Program, TheResetComesBeforeTheBody) {
  EXPECT_EQ(run([] { note("body"); }, [] { note("reset"); }), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"reset", "body"}));
}

// A unit run on its own (a formatter, a file rule) gets its failure back as
// a code; the process goes on, and so does the next unit.
TEST(Program, AFailureOutsideARunIsCaughtAsItsCode) {
  int reached = 0;
  EXPECT_EQ(rt::catchFailure([](void* c) { deepRaise(5, 13), ++*static_cast<int*>(c); }, &reached), 13);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(rt::catchFailure([](void* c) { ++*static_cast<int*>(c); }, &reached), 0);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(rt::catchFailure([](void*) { rt::setCursor(26); }, nullptr), 5);
  // Runs still end as before afterwards.
  EXPECT_EQ(run([] { rt::raiseFailure(14); }), 1);
}

class ProgramFiles : public rtest::InTempDir {};

TEST_F(ProgramFiles, EveryEndClosesTheFilesWithTheirPendingBytes) {
  const rt::ProgramBody bodies[] = {
      [] {
        rt::openFile(1, rt::lit("OUT.TXT"), rt::FileMode::SequentialWrite);
        rt::writeText(1, rt::lit("written"), true);
      },
      [] {
        rt::openFile(1, rt::lit("OUT.TXT"), rt::FileMode::SequentialWrite);
        rt::writeText(1, rt::lit("written"), true);
        rt::endProgram(3);
      },
      [] {
        rt::setFailureHandler(startupHandler);
        rt::openFile(1, rt::lit("OUT.TXT"), rt::FileMode::SequentialWrite);
        rt::writeText(1, rt::lit("written"), true);
        rt::openFile(2, rt::lit("MISSING.LST"), rt::FileMode::SequentialRead);
      },
  };
  for (rt::ProgramBody body : bodies) {
    run(body);
    EXPECT_EQ(rtest::readFile("OUT.TXT"), "written\r\n");
    // The numbers are free in the next run.
    EXPECT_EQ(run([] { rt::openFile(1, rt::lit("OUT.TXT"), rt::FileMode::ByteAccess); }), 0);
  }
}

}  // namespace
