// Dialog frames of the menu control factory. The backdrops cover the whole
// virtual screen with a decorative frame (854 x 480, centred) over a slowly
// drifting zebra-stripe pattern that starts at a random offset; each
// returns the frame, or null when either control could not be made (a
// pattern already made stays). The piece frame is ten texture pieces around
// a dark panel; its edges and title bar stretch with the size, its corners
// keep their texel size.
#pragma once

class CTL3BASE;
class ENTBASE;

struct MENURECT {
  float left, top, right, bottom;
};

// {x, y, x + width, y + height}; returns out.
MENURECT *MenuMakeRect(MENURECT *out, float x, float y, float width, float height);

CTL3BASE *MenuAddDialogFullScreen(ENTBASE *menu);
CTL3BASE *MenuAddDialog2PlayerJoin(ENTBASE *menu);
CTL3BASE *MenuAddDialog4PlayerJoin(ENTBASE *menu);
CTL3BASE *MenuAddDialogHuge(ENTBASE *menu);
CTL3BASE *MenuAddDialogBig(ENTBASE *menu);
CTL3BASE *MenuAddDialogMedium(ENTBASE *menu);
CTL3BASE *MenuAddDialogHugeBare(ENTBASE *menu);  // the frame alone

// The panel (w + 40) x h centred at (x, y - 12) and the ten pieces around
// it; the frame piece control is left out when it cannot be made.
void MenuAddFrame(int w, int h, ENTBASE *menu, int x, int y);
// The piece rectangles of a w x h frame: texel rectangles and destination
// rectangles relative to the frame's position, ten each.
void MenuFramePieces(int w, int h, MENURECT texels[10], MENURECT rects[10]);
// A 400 x 300 frame with title (may be null) and body; returns the title
// control, or null without one.
CTL3BASE *MenuAddFramedNotice(const char16_t *title, const char16_t *body, ENTBASE *menu);
// A 256 x 384 frame with its title (may be null); returns it, or null.
CTL3BASE *MenuAddFramedTitle(const char16_t *title, ENTBASE *menu);
