// The game's own "quit?" question, drawn inside the running scene with the game's font: the
// screen dimmed, a panel with the question, and two big buttons, "Yes" and "No". It looks the
// same in a window, in full screen and in a browser, and nothing outside the game is opened.
// While it is shown it takes every touch and key: Enter or the Yes button answer yes, Escape
// (the back key) or the No button answer no; either answer closes it.
//
//   exit_question::ask("Quit Velmora?", [] { pf::Director::get().requestQuit(); });
//
// The desktop services answer AdmobHelper::exitDialog with it; other services can do the same.
#pragma once

#include <functional>
#include <string>

#include "pf/pf.h"

namespace exit_question {

// Shows the question over the running scene; `yes` runs when the player answers yes. A question
// already shown stays as it is. False (and nothing shown) when no scene is running.
bool ask(const std::string& question, std::function<void()> yes);

// The question now shown over the running scene (its layer, named "exit_question"), or null.
pf::Layer* shown();

// Where its two buttons are drawn (design space), for players and tests alike.
pf::Rect yesButtonBox();
pf::Rect noButtonBox();

}  // namespace exit_question
