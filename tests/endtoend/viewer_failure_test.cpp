// ALLFILES.EXE missing or cut short: the converted program started as a
// caller would, showing its edition's message until a key, then the error
// exit's cleared screen and status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "converted_folder.h"
#include "editions.h"
#include "sample_list.h"
#include "screen_checks.h"

namespace endtoend {
namespace {

constexpr int kLightGrey = 7, kBlack = 0;

class ViewerFailure : public testing::TestWithParam<const EditionTexts*> {
 protected:
  void SetUp() override {
    std::string why;
    if (!canRunViewer(texts(), why)) GTEST_SKIP() << why;
  }

  const EditionTexts& texts() const { return *GetParam(); }

  // Runs `program` in the folder, expects `message` on `row` until a key.
  void expectErrorExit(const ConvertedFolder& folder, const std::string& program, int row,
                       const std::string& message) {
    std::unique_ptr<Screen> screen = folder.start(program);
    ASSERT_TRUE(screen->waitFor(message)) << screen->dump();
    EXPECT_EQ(screen->row(row), message);
    EXPECT_EQ(screen->foreground(row, 1), kLightGrey);
    EXPECT_EQ(screen->background(row, 1), kBlack);
    for (int r = 1; r <= 25; ++r) {
      if (r != row) {
        EXPECT_EQ(screen->row(r), "") << "row " << r;
      }
    }
    EXPECT_FALSE(screen->session().exited()) << "the message waits for a key";

    screen->press("x");
    ASSERT_TRUE(screen->session().waitForExit());
    EXPECT_EQ(screen->session().exitStatus(), 1);
    EXPECT_EQ(screen->row(row), "") << "the error exit clears the screen";
  }
};

// A bare viewer file carries no areas of its own: it opens ALLFILES.EXE in
// the current folder, and says so when there is none.
TEST_P(ViewerFailure, ABareViewerFileWithoutAllfilesExe) {
  ConvertedFolder folder(bundledSample(), texts());
  ASSERT_TRUE(folder.ok()) << folder.problem();
  std::filesystem::remove(folder.file("ALLFILES.EXE"));
  expectErrorExit(folder, std::string("./") + texts().viewerFile, 2, texts().notFound);
}

struct Cut {
  const char* what;
  // Bytes kept, from the converted file and the end marker's offset.
  size_t (*keep)(size_t endMarker);
};

const Cut kCuts[] = {
    {"inside the viewer's padding", [](size_t) -> size_t { return 39990; }},
    {"right after the lead-line number", [](size_t) -> size_t { return 40003; }},
    {"inside the index", [](size_t marker) -> size_t { return (40000 + marker) / 2; }},
    {"inside the end marker", [](size_t marker) -> size_t { return marker + 5; }},
};

TEST_P(ViewerFailure, CutShortIsReportedAsTamperedWith) {
  for (const Cut& cut : kCuts) {
    SCOPED_TRACE(cut.what);
    ConvertedFolder folder(bundledSample(), texts());
    ASSERT_TRUE(folder.ok()) << folder.problem();
    std::filesystem::resize_file(folder.file("ALLFILES.EXE"), cut.keep(folder.endMarkerOffset()));
    ASSERT_NO_FATAL_FAILURE(expectErrorExit(folder, "./ALLFILES.EXE", 1, texts().damaged));
  }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ViewerFailure, testing::Values(&englishEdition(), &dutchEdition()),
                         [](const testing::TestParamInfo<const EditionTexts*>& param) {
                           return std::string(param.param->name);
                         });

}  // namespace
}  // namespace endtoend
