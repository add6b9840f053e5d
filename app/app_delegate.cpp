#include "app/app_delegate.h"

#include "scenes/common/globals.h"
#include "pf/pf.h"
#include "scenes/common/settings_panel.h"
#include "scenes/menu/HelloWorld.h"

void AppDelegate::initContextAttrs() {
    pf::ContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    pf::View::setContextAttrs(attrs);
}

bool AppDelegate::didFinishLaunching() {
    pf::Director& director = pf::Director::get();
    if (!director.getView()) director.setView(pf::View::create("quorvel"));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);
    // The 768 x 1024 area keeps its 3:4 shape on every screen, centred; the view grows past it
    // to the screen's shape up to x -192..960, y -320..1344 (a 9:19.5 phone in portrait), where
    // the backgrounds bleed, and shows bars beyond.
    director.getView()->setDesignResolutionSize(768, 1024);
    director.getView()->setBleed(kBleedX, kBleedY);

    gameState().isiphone5 = true;

    pf::AudioPlayer& audio = pf::AudioPlayer::get();
    audio.playBackgroundMusic("zarelle.mp3", true);
    setSoundVolumes(true, true);

    director.runWithScene(HelloWorld::createScene());
    return true;
}

void AppDelegate::didEnterBackground() { pf::Director::get().stopAnimation(); }

void AppDelegate::willEnterForeground() { pf::Director::get().startAnimation(); }

// The application registers itself when made and lives as long as the process.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void quorvel_app_init(void* /*env*/) {
    pf::systemLog("main", __func__);
    new AppDelegate();
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
