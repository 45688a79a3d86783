// The screen saver: a banner walking down a black screen until F10 or a due
// alarm ends it; Alt-F1 switches its idle start on and off.
#pragma once

#include "commands/resume.h"
#include "context/app.h"

namespace qx {

Resume runScreenSaver(App& app);
Resume toggleSaver(App& app);

}  // namespace qx
