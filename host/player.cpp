#include "host/player.h"

#include "host/host_commands.h"

void Player::play(HWND window)
{
    if (tracks_.empty()) return;
    current_ = 0;
    playing_ = true;
    startTrack(window);
}

void Player::stop(HWND window)
{
    KillTimer(window, HOST_TRACK_TIMER);
    playing_ = false;
}

bool Player::advance(HWND window)
{
    if (!playing_) return false;
    KillTimer(window, HOST_TRACK_TIMER);
    if (current_ + 1 < tracks_.size()) {
        ++current_;
        startTrack(window);
    } else {
        playing_ = false;
    }
    return true;
}

DWORD Player::remainingMs() const
{
    if (!playing_) return 0;
    LONG const left = static_cast<LONG>(endsAt_ - GetTickCount());
    return left > 0 ? static_cast<DWORD>(left) : 0;
}

void Player::startTrack(HWND window)
{
    endsAt_ = GetTickCount() + tracks_[current_];
    SetTimer(window, HOST_TRACK_TIMER, tracks_[current_] ? tracks_[current_] : 1, nullptr);
}
