// The stand-in host's playback: a playlist of tracks that last a given number
// of milliseconds each, or that never end (an internet stream). A window
// timer ends the current track; the host's own end-of-track handling then
// starts the next one or stops after the last, so that the is-playing answer
// is already up to date when a plug-in asks. Playback can be paused, and
// faded out: the fade lasts a while, and playback stops at its end.
#pragma once

#include <windows.h>

#include <vector>

// The length of a track of an internet stream: it plays until it is stopped.
UINT const STREAM_TRACK = 0xFFFFFFFF;

class Player {
public:
    void setPlaylist(const std::vector<UINT>& trackMs) { tracks_ = trackMs; }
    const std::vector<UINT>& playlist() const { return tracks_; }
    void setFadeMs(UINT ms) { fadeMs_ = ms; }
    UINT fadeMs() const { return fadeMs_; }

    // Starts the first track; the timers go to window.
    void play(HWND window);
    void stop(HWND window);

    // Pauses the current track, or goes on with it when paused; false when
    // nothing was playing.
    bool pause(HWND window);

    // Starts the fade; playback stops when fadeEnded is called at its end
    // (HOST_FADE_TIMER), or never with a fade of INFINITE ms. A paused track
    // stops at once. False when nothing was playing or a fade runs already.
    bool fadeOut(HWND window);
    void fadeEnded(HWND window) { stop(window); }

    // The end of the current track: the next one starts, or playback stops
    // after the last. False when nothing was playing.
    bool advance(HWND window);

    // True while paused and while fading, too: playback has not ended.
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isFading() const { return fading_; }
    bool isStream() const { return playing_ && tracks_[current_] == STREAM_TRACK; }
    size_t currentTrack() const { return current_; }
    size_t trackCount() const { return tracks_.size(); }
    DWORD remainingMs() const;

private:
    void startTrack(HWND window, UINT ms);

    std::vector<UINT> tracks_;
    size_t current_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool fading_ = false;
    UINT fadeMs_ = 2000;
    DWORD endsAt_ = 0;
    DWORD pausedLeft_ = 0;
};
