// What the X server itself says about the game's window. SDL takes some changes for granted: it
// asks a window manager for full screen and at once reports the screen's size, even where no
// window manager is running to grant it. The backend checks SDL's idea against these.
#include "platform/backend/sdl/sdl_internal.h"

#ifdef PF_SDL_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace pf::sdl::x11 {

#ifdef PF_SDL_X11
namespace {

bool windowOf(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr && xwindow != 0;
}

// A window property of 32-bit items (atoms, windows), or empty.
std::vector<unsigned long> property(Display* d, ::Window w, const char* name, Atom type) {
    std::vector<unsigned long> out;
    Atom atom = XInternAtom(d, name, True);
    if (atom == None) return out;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, atom, 0, 1024, False, type, &actual, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        auto* items = reinterpret_cast<unsigned long*>(data);
        out.assign(items, items + count);
    }
    if (data) XFree(data);
    return out;
}

}  // namespace

bool realSize(SDL_Window* window, int& width, int& height) {
    Display* d = nullptr;
    ::Window w = 0;
    if (!windowOf(window, d, w)) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return false;
    width = a.width;
    height = a.height;
    return true;
}

bool managerDoesFullscreen(SDL_Window* window) {
    Display* d = nullptr;
    ::Window w = 0;
    if (!windowOf(window, d, w)) return true;  // not X: SDL's own full screen is trusted
    const ::Window root = DefaultRootWindow(d);
    // A running window manager names its check window on the root, and the check window again.
    std::vector<unsigned long> check = property(d, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.empty()) return false;
    std::vector<unsigned long> again =
        property(d, static_cast<::Window>(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (again.empty() || again[0] != check[0]) return false;
    const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", True);
    if (fullscreen == None) return false;
    for (unsigned long a : property(d, root, "_NET_SUPPORTED", XA_ATOM))
        if (a == fullscreen) return true;
    return false;
}
#else
bool realSize(SDL_Window*, int&, int&) { return false; }
bool managerDoesFullscreen(SDL_Window*) { return true; }
#endif

}  // namespace pf::sdl::x11
