// The application's per-frame controller watch: once the press-start
// screen has switched it on, each frame and for each pad, unless a system
// notice already shows, it raises the notice of a pad that is taking part
// but not connected (rows 27-30), of a connected pad whose battery runs low
// (rows 16-19, once per run) and of a pad whose extension was pulled
// (rows 6-9). Window thread only.
#pragma once

class ENTBASE;

extern bool gControllerWatchOn;  // false at start; the press-start screen sets it

// One frame of the watch over anyEntity's tree.
void MenuWatchControllers(ENTBASE *anyEntity);
