// The menu's sounds and music. Button hover, press and release clicks and
// the ticker's blip as WAVE files; short looping tunes synthesised in code (a plucked
// pentatonic figure over a soft drone, each song its own key, tempo and
// figure) and encoded as Ogg Vorbis with libvorbisenc. The same inputs give
// the same bytes.
#pragma once

#include <cstdint>
#include <vector>

enum { DG_MUSIC_RATE = 22050, DG_MENU_SOUND_RATE = 22050 };

// The samples of one song by its file name ("Gazelle.ogg", ...), -1..1; empty
// for another name. Whole bars, silent at both ends, so the loop has no click.
std::vector<float> DgMusicSamples(const char *fileName);

// A click of the menu sounds by file stem ("MenuHover", "MenuPress",
// "MenuRelease", "TickerTextBlip"); empty for another stem.
std::vector<float> DgMenuClick(const char *stem);

// Writes "Sound/<stem>.wav" of every click and every song under
// outFolder/Music/: 0, or -1 after a message.
int DgMenuAudioWriteAll(const char *outFolder);
