// Every board's list is called ALLFILES.EXE, so callers rename downloads and
// keep them in folders: the converted program, started under another name or
// from another folder, shows its own areas, even beside another board's
// ALLFILES.EXE in the current folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "converted_folder.h"
#include "editions.h"
#include "sample_list.h"
#include "screen_checks.h"

namespace endtoend {
namespace {

namespace fs = std::filesystem;

const std::string kOtherBoardArea = "Second Board Uploads";

class ViewerOwnFile : public testing::TestWithParam<const EditionTexts*> {
 protected:
  void SetUp() override {
    if (!kViewerFilesBuilt) GTEST_SKIP() << "the host viewer stands in for ALLFILES.EXE and carries no data";
  }
  const EditionTexts& texts() const { return *GetParam(); }
};

TEST_P(ViewerOwnFile, ARenamedOrMovedFileShowsItsOwnAreas) {
  // The current folder keeps the bundled sample's ALLFILES.EXE; the file
  // that is started comes from a list with one more area.
  ConvertedFolder here(bundledSample(), texts());
  ASSERT_TRUE(here.ok()) << here.problem();
  ConvertedFolder other(withLongArea(bundledSample(), kOtherBoardArea, 3), texts());
  ASSERT_TRUE(other.ok()) << other.problem();
  fs::create_directory(here.file("DOWNLOAD"));

  for (const std::string& program : {std::string("BOARD2.EXE"), std::string("ALLFILES(1).EXE"),
                                     std::string("DOWNLOAD/ALLFILES.EXE")}) {
    SCOPED_TRACE(program);
    fs::copy_file(other.file("ALLFILES.EXE"), here.file(program), fs::copy_options::overwrite_existing);
    std::unique_ptr<Screen> screen = here.start("./" + program);
    ASSERT_TRUE(screen->waitFor(texts().startPrompt)) << screen->dump();
    screen->press(kEnter);
    ASSERT_TRUE(screen->waitFor(texts().menuStatus)) << screen->dump();
    screen->press(kEnd);
    ASSERT_TRUE(screen->waitFor(kOtherBoardArea)) << screen->dump();
    screen->press(kEsc);
    ASSERT_TRUE(screen->waitFor(texts().farewellPrompt)) << screen->dump();
    screen->press("x");
    ASSERT_TRUE(screen->session().waitForExit());
    EXPECT_EQ(screen->session().exitStatus(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ViewerOwnFile, testing::Values(&englishEdition(), &dutchEdition()),
                         [](const testing::TestParamInfo<const EditionTexts*>& param) {
                           return std::string(param.param->name);
                         });

}  // namespace
}  // namespace endtoend
