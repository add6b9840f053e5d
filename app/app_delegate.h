// The game's application object: the platform calls its four operations (context attributes,
// launch, enter background, enter foreground); the game never calls them itself.
#pragma once

#include "pf/director.h"

class AppDelegate : public pf::Application {
public:
    // How far the view may grow past the 768 x 1024 area on each side, in design units: the
    // bleed box x -192..960, y -320..1344 that the backgrounds are drawn to cover.
    static constexpr float kBleedX = 192.f;
    static constexpr float kBleedY = 320.f;

    AppDelegate() = default;
    ~AppDelegate() override = default;

    // (8, 8, 8, 8, 24, 8): red, green, blue, alpha, depth and stencil bits.
    void initContextAttrs() override;
    // The launch order: view, statistics, frame interval, design space, tall-screen mode,
    // music and volumes, the main menu. Always true.
    bool didFinishLaunching() override;
    // Stops / starts the director's frame loop; nothing else.
    void didEnterBackground() override;
    void willEnterForeground() override;
};

// The app-init hook, called by the platform once as it loads the game (before anything else):
// writes its own name to the system log under the tag "main" and creates the application object.
// `env` is the platform's native-interface environment; the game does not use it.
void quorvel_app_init(void* env);
