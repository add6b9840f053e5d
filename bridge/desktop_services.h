// The app's Java part written natively for a desktop player: the same static methods, found by
// name and descriptor in the activity class. There are no ads, stores or game services on a
// desktop; the exit dialog asks the player inside the game (bridge/exit_question.h), and sharing
// puts something on the clipboard.
#pragma once

#include <functional>
#include <memory>

#include "pf/java_bridge.h"

// `quit` ends the game when the player answers yes to the exit dialog. `sharePhoto`, when given,
// is how this player shares the saved photo (the browser's share sheet) instead of the clipboard;
// it is called with the method's name.
std::unique_ptr<pf::JavaBridge> makeDesktopServices(std::function<void()> quit,
                                                    std::function<void(const char*)> sharePhoto = nullptr);
