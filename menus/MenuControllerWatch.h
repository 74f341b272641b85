// The application's per-frame controller watch, run once the press-start
// screen has switched it on (the application's one switch). Each frame and
// for each pad, unless a system notice already shows, it raises the notice
// of an enabled pad that it saw connected and that went away (rows 27-30,
// once per disconnection: a pad never connected, such as the first pad of
// a keyboard player, raises none), of a connected pad whose battery reports
// a low level (rows 16-19, once per run; a pad reporting no level raises
// none) and of a pad whose extension was pulled (rows 6-9). Window thread
// only.
#pragma once

class ENTBASE;

// One frame of the watch over anyEntity's tree.
void MenuWatchControllers(ENTBASE *anyEntity);
// Forgets which pads were seen connected (a new run of the watch).
void MenuWatchControllersForget();
