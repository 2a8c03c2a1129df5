// The entry of the copy of the viewer that lstwrap links: compiled only
// into those copies, with `viewer` renamed to the edition's namespace (see
// edition_entry.h), so `viewer::edition` below is viewer_en::edition or
// viewer_nl::edition.
#include "viewer/edition_entry.h"

#include "viewer/messages.h"
#include "viewer/viewer.h"

#ifndef LST_VIEWER_EDITION
#error "edition_entry.cpp belongs to an edition's copy: LST_VIEWER_EDITION names it"
#endif

namespace viewer {

namespace {

constexpr const char* kEditionCodes[] = {"en", "nl"};
constexpr const char* kEditionNames[] = {"English", "Dutch"};

}  // namespace

const viewer_editions::Edition& edition() {
  static const viewer_editions::Edition kEdition = {
      kEditionCodes[LST_VIEWER_EDITION],
      kEditionNames[LST_VIEWER_EDITION],
      viewerMain,
      resetViewerState,
      {kMessages.startPrompt.text(), kMessages.menuStatus.text()},
  };
  return kEdition;
}

}  // namespace viewer
