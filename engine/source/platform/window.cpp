/*
 * Wraps one SDL window with an OpenGL 3.3 core context. The constructor creates both and records a
 * text error when a step fails; the destructor releases whatever was made. PumpEvents drains SDL's
 * queue, giving each event to the GUI backend first, then translating it and passing it to the
 * handler while tracking quit and focus in active_. For fullscreen, the window first covers its
 * display, with its earlier position and size saved once in placement_ and put back on leaving.
 */
#include "platform/window.h"

#include "platform/guibackend.h"
#include "platform/sdlevents.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

namespace platform
{
Window::Window(const std::string& title, int width, int height)
{
    // Create sets error_ itself only for a GLEW failure; any other failure takes SDL's last error
    // message.
    if (!Create(title, width, height) && error_.empty())
        error_ = SDL_GetError();
}

Window::~Window()
{
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    // Releases in reverse order of creation: the context, then the window, then the video
    // subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Create(const std::string& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // These attributes must be set before the window is created, since they decide its pixel
    // format and the context it can get.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    SDL_Rect workArea{0, 0, width, height};
    // If the usable bounds cannot be read, workArea keeps the requested size at 0,0. With
    // 1920x1040 usable and a 1280x720 window, the window is placed at 320,160.
    SDL_GetDisplayUsableBounds(0, &workArea);
    window_ = SDL_CreateWindow(title.c_str(), workArea.x + (workArea.w - width) / 2,
                               workArea.y + (workArea.h - height) / 2, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_)
        return false;
    context_ = SDL_GL_CreateContext(window_);
    // The context has to be current before glewInit, which loads function pointers through it.
    if (!context_ || !MakeCurrent())
        return false;

    // A core context hides the entry points GLEW looks for unless it is told to try anyway.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    if (status != GLEW_OK)
    {
        error_ = reinterpret_cast<const char*>(glewGetErrorString(status));
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return false;
    }
    glGetError(); // glewInit leaves GL_INVALID_ENUM behind on core contexts
    active_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    return true;
}

void Window::SetTitle(const std::string& title)
{
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::SwapBuffers()
{
    SDL_GL_SwapWindow(window_);
}

void Window::Show()
{
    SDL_ShowWindow(window_);
    // Without a window manager the focus may never arrive: a shown window counts as active.
    active_ = true;
}

bool Window::SetFullscreen(bool fullscreen)
{
    if (fullscreen)
        CoverDisplay();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    if (!fullscreen)
    {
        // Leaving fullscreen makes the window resizable and puts back the bordered size and
        // position saved by CoverDisplay.
        SDL_SetWindowResizable(window_, SDL_TRUE);
        RestorePlacement();
    }
    return true;
}

void Window::CoverDisplay()
{
    SDL_Rect display{};
    // A negative display index means SDL could not tell the window's display, so display 0 is
    // used.
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0)
        return;
    // Saving only once keeps a repeated call from overwriting the windowed placement with the
    // covering one.
    if (!placementSaved_)
    {
        SDL_GetWindowPosition(window_, &placement_[0], &placement_[1]);
        SDL_GetWindowSize(window_, &placement_[2], &placement_[3]);
        placementSaved_ = true;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
}

void Window::RestorePlacement()
{
    // exchange clears the flag in the same step, so a second call does nothing and the next
    // CoverDisplay saves afresh.
    if (!std::exchange(placementSaved_, false))
        return;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, placement_[2], placement_[3]);
    SDL_SetWindowPosition(window_, placement_[0], placement_[1]);
}

void Window::ClientSize(int& width, int& height) const
{
    SDL_GetWindowSize(window_, &width, &height);
}

void Window::CursorPosition(int& x, int& y) const
{
    int windowX = 0, windowY = 0;
    // The global position minus the window position gives a position relative to the window. For
    // example, the mouse at 500,300 with the window at 100,50 gives 400,250.
    SDL_GetGlobalMouseState(&x, &y);
    SDL_GetWindowPosition(window_, &windowX, &windowY);
    x -= windowX;
    y -= windowY;
}

void Window::CentreCursor()
{
    int width = 0, height = 0;
    ClientSize(width, height);
    SDL_WarpMouseInWindow(window_, width / 2, height / 2);
}

void Window::ShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool Window::PumpEvents()
{
    bool open = true;
    Event event;
    // Drains every queued event in one call. Events that TranslateEvent does not map reach only
    // the GUI backend.
    for (SDL_Event sdlEvent; SDL_PollEvent(&sdlEvent);)
    {
        if (gui_)
            gui_->ProcessEvent(sdlEvent);
        if (!TranslateEvent(sdlEvent, event))
            continue;
        if (event.type == EventType::Quit)
            open = false;
        else if (event.type == EventType::Activate)
            active_ = event.down;
        if (handler_)
            handler_(event);
    }
    // False once any Quit arrived in this batch; events after it are still handled.
    return open;
}

void Window::WaitForEvents(double seconds)
{
    // Waits until an event arrives or the time runs out, truncated to whole milliseconds. With a
    // null event the event stays queued for PumpEvents.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000.0));
}

bool Window::MakeCurrent()
{
    return SDL_GL_MakeCurrent(window_, context_) == 0;
}
}
