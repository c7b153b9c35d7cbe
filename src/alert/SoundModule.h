#pragma once

class AlertSoundPlayer;

// The media player lives in a module of its own, loaded on the first sound: the
// media framework and everything it pulls in (audio server client, codecs, network)
// is memory the idle program should not carry.
extern "C" {
using LateSoundFailure = void (*)();
using CreateSoundPlayer = AlertSoundPlayer *(*)(LateSoundFailure lateFailure);
}

inline constexpr const char *SoundModuleName = "tolvane_sound";
inline constexpr const char *SoundModuleFactory = "tolvaneCreateSoundPlayer";
