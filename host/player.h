// The stand-in host's playback: a playlist of tracks that last a given number
// of milliseconds each. A window timer ends the current track; the host's own
// end-of-track handling then starts the next one or stops after the last, so
// that the is-playing answer is already up to date when a plug-in asks.
#pragma once

#include <windows.h>

#include <vector>

class Player {
public:
    void setPlaylist(const std::vector<UINT>& trackMs) { tracks_ = trackMs; }
    const std::vector<UINT>& playlist() const { return tracks_; }

    // Starts the first track; the timer goes to window.
    void play(HWND window);
    void stop(HWND window);

    // The end of the current track: the next one starts, or playback stops
    // after the last. False when nothing was playing.
    bool advance(HWND window);

    bool isPlaying() const { return playing_; }
    size_t currentTrack() const { return current_; }
    size_t trackCount() const { return tracks_.size(); }
    DWORD remainingMs() const;

private:
    void startTrack(HWND window);

    std::vector<UINT> tracks_;
    size_t current_ = 0;
    bool playing_ = false;
    DWORD endsAt_ = 0;
};
