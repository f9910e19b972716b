#pragma once
// The game on a web page: the window host's PlaySession on the page's canvas, its frames run by
// the browser's animation frames. While the page is hidden the run pauses: the store is saved at
// once (a hidden page may be closed without another word), no frame runs, and the first frame
// after it takes a nominal frame time, so the pause is no jump. The page saves too when it goes
// away (pagehide) and the game at the end of every run. An error escaping a frame stops the
// frames; it goes to the error log and to the page (Module.onGameError).
#include "engine/host/window/PlaySession.h"

namespace Engine {

class BrowserPlay {
public:
    // Throws like PlaySession.
    BrowserPlay(const PlayOptions& options, TypeRegistry& types);
    ~BrowserPlay();
    BrowserPlay(const BrowserPlay&) = delete;
    BrowserPlay& operator=(const BrowserPlay&) = delete;

    // Hands the frames to the browser and returns at once.
    void Start();
    // A clean end: no more frames, the store saved. Idempotent.
    void Finish();
    // The page was hidden / shown again (the page's visibility events call them).
    void Hide();
    void Show();
    // Saves the store now; a failure is logged and the writes stay buffered for the next save.
    void Save();
    // Runs `seconds` of frames at once at the nominal frame time, undrawn and without live input
    // (the page's test plays a level to its end in a moment).
    void FastForward(double seconds);

    Host& GetHost() { return session_.GetHost(); }

private:
    static void RunFrame(void* self);
    void Stop(const char* error);

    PlaySession session_;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace Engine
