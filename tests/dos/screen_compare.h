// Comparing a screen that DOS showed with the Linux viewer's virtual screen.
#pragma once
#include <string>

#include "dos_session.h"
#include "platform/display.h"

namespace dostest {

// Every difference in words (the first cells that differ, their rows, the
// cursor); empty when the screens are the same. `withCursor`: the cursor's
// visibility and, when shown, its place count too.
std::string screenDifferences(const DosScreen& dos, const platform::ScreenImage& onLinux, bool withCursor);

}  // namespace dostest
