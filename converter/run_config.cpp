#include "converter/run_config.h"

#include "converter/control_file.h"
#include "layout/layout.h"

namespace converter {

RunConfig screenRun(rt::Text listName, rt::Text viewerFileName) {
  const auto name = [](rt::Text text) { return Place{PlaceKind::Name, text}; };
  RunConfig c{};
  c.controlFile = name(rt::lit(kControlFileName));
  c.list = name(listName);
  c.viewerFile = name(viewerFileName);
  c.output = name(rt::lit(layout::kOutputName));
  c.outputScratch = name(rt::lit(layout::kOutputScratchName));
  c.indexScratch = name(rt::lit(layout::kIndexScratchName));
  c.listScratch = name(rt::lit(layout::kListScratchName));
  c.scratchShown = rt::lit(layout::kIndexScratchName);
  c.way = OutputWay::ScratchFiles;
  c.screens = true;
  c.checks = false;
  c.listFirst = false;
  c.events = RunEvents{nullptr, nullptr};
  return c;
}

}  // namespace converter
