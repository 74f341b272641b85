// The way from a front-end screen into the lodge: the screen gives way and
// "MenuLodge" is pushed on the menu stack under its parent, told where to
// return. Window thread only.
#pragma once

class MENU3BASE;

// The walk code for self's handler: 0 once the lodge is up (self is gone);
// 1 when the lodge cannot be pushed (self stays).
int MenuGoToLodge(MENU3BASE *self, const char *returnClass);
