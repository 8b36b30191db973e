#include "platform/window.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <array>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// Last: its macros (None, Bool) would break the headers above.
#include <X11/Xlib.h>

#define SKIP_WITHOUT_DISPLAY()                                                           \
    if (!std::getenv("DISPLAY"))                                                         \
    GTEST_SKIP() << "needs an X display (the test command runs under Xvfb)"

namespace
{
// The topmost viewable child of the root: x, y, width and height; all 0 when none shows.
std::array<int, 4> TopWindowPlacement(Display* x)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::array<int, 4> placement{};
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        return placement;
    // Children come bottom first.
    for (unsigned n = count; n-- > 0;)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x, children[n], &attributes) && attributes.map_state == IsViewable)
        {
            placement = {attributes.x, attributes.y, attributes.width, attributes.height};
            break;
        }
    }
    XFree(children);
    return placement;
}
} // namespace

TEST(Window, ClearsToAColourThatReadsBackAroundSwaps)
{
    SKIP_WITHOUT_DISPLAY();

    platform::Window window("Nektaru test", 1280, 800);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.Show();

    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);

    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    unsigned char pixel[4] = {};
    // Two rounds: the second shows the buffers still work after a swap.
    for (int round = 0; round < 2; ++round)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glReadPixels(640, 400, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        window.SwapBuffers();
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);

    EXPECT_TRUE(window.PumpEvents());
}

TEST(Window, PumpHandsTranslatedEventsToTheHandlerAndReportsQuit)
{
    SKIP_WITHOUT_DISPLAY();
    platform::Window window("Nektaru test", 640, 480);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    std::vector<platform::Event> events;
    window.SetEventHandler([&](const platform::Event& event) { events.push_back(event); });
    window.PumpEvents();
    events.clear();

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&key);
    SDL_Event unmapped = key;
    unmapped.key.keysym.sym = SDLK_AUDIOMUTE;
    SDL_PushEvent(&unmapped);
    EXPECT_TRUE(window.PumpEvents());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, platform::EventType::Key);
    EXPECT_EQ(events[0].key, 'W');

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.PumpEvents());
    EXPECT_EQ(events.back().type, platform::EventType::Quit);
}

TEST(Window, CentresTheCursorAndSwitchesToFullscreenAndBack)
{
    SKIP_WITHOUT_DISPLAY();
    platform::Window window("Nektaru test", 640, 480);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    int width = 0, height = 0;
    window.ClientSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    EXPECT_FALSE(window.IsActive());
    window.Show();
    EXPECT_TRUE(window.IsActive()); // with or without a window manager to give it the focus
    window.CentreCursor();
    window.PumpEvents();
    int x = 0, y = 0;
    window.CursorPosition(x, y);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);

    EXPECT_TRUE(window.SetFullscreen(true));
    EXPECT_TRUE(window.SetFullscreen(false));
}

// A bare X server (a kiosk, or the test command's Xvfb) has no window manager to carry the full-screen request
// out: the window still covers the display, not a larger window half off the screen, and goes back after.
TEST(Window, FullscreenCoversTheDisplayEvenWithoutAWindowManager)
{
    SKIP_WITHOUT_DISPLAY();
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const int screenWidth = DisplayWidth(x, DefaultScreen(x));
    const int screenHeight = DisplayHeight(x, DefaultScreen(x));
    platform::Window window("Nektaru test", screenWidth + 320, screenHeight + 200);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    window.Show();
    // Where the server has the topmost shown window (SDL's own idea of it believed the request); the server
    // takes the requests in its own time.
    const auto placedAt = [&](const std::array<int, 4>& expected) {
        std::array<int, 4> placed{};
        for (int wait = 0; wait < 100 && placed != expected; ++wait)
        {
            window.PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            placed = TopWindowPlacement(x);
        }
        return placed;
    };
    const std::array<int, 4> windowed{-160, -100, screenWidth + 320, screenHeight + 200};
    ASSERT_EQ(placedAt(windowed), windowed) << "a window manager placed it";
    EXPECT_TRUE(window.SetFullscreen(true));
    const std::array<int, 4> display{0, 0, screenWidth, screenHeight};
    EXPECT_EQ(placedAt(display), display);
    EXPECT_TRUE(window.SetFullscreen(false));
    EXPECT_EQ(placedAt(windowed), windowed);
    XCloseDisplay(x);
}
