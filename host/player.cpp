#include "host/player.h"

#include "host/host_commands.h"

void Player::play(HWND window)
{
    if (tracks_.empty()) return;
    stop(window);
    current_ = 0;
    playing_ = true;
    startTrack(window, tracks_[current_]);
}

void Player::stop(HWND window)
{
    KillTimer(window, HOST_TRACK_TIMER);
    KillTimer(window, HOST_FADE_TIMER);
    playing_ = false;
    paused_ = false;
    fading_ = false;
}

bool Player::pause(HWND window)
{
    if (!playing_) return false;
    if (paused_) {
        paused_ = false;
        startTrack(window, isStream() ? STREAM_TRACK : pausedLeft_);
    } else {
        pausedLeft_ = remainingMs();
        paused_ = true;
        KillTimer(window, HOST_TRACK_TIMER);
    }
    return true;
}

bool Player::fadeOut(HWND window)
{
    if (!playing_ || fading_) return false;
    if (paused_) {
        stop(window);
        return true;
    }
    fading_ = true;
    if (fadeMs_ != INFINITE) SetTimer(window, HOST_FADE_TIMER, fadeMs_ ? fadeMs_ : 1, nullptr);
    return true;
}

bool Player::advance(HWND window)
{
    if (!playing_) return false;
    KillTimer(window, HOST_TRACK_TIMER);
    if (current_ + 1 < tracks_.size()) {
        ++current_;
        startTrack(window, tracks_[current_]);
    } else {
        stop(window);
    }
    return true;
}

DWORD Player::remainingMs() const
{
    if (!playing_ || isStream()) return 0;
    if (paused_) return pausedLeft_;
    LONG const left = static_cast<LONG>(endsAt_ - GetTickCount());
    return left > 0 ? static_cast<DWORD>(left) : 0;
}

void Player::startTrack(HWND window, UINT ms)
{
    // A stream has no end for a timer to wait for.
    if (ms == STREAM_TRACK) return;
    endsAt_ = GetTickCount() + ms;
    SetTimer(window, HOST_TRACK_TIMER, ms ? ms : 1, nullptr);
}
