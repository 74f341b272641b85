// TEXFONT2: the bitmap font of controls and HUD elements, shared through a
// list of its own keyed by the upper-cased base file name (no folder, no
// extension, at most 31 characters), so every control naming the same font
// file uses one loaded font. The first load of a name decides which file
// was read. Window thread only.
#pragma once

#include "Graphics/CxbFont.h"

class TEXFONT2 : public CXBFont {
public:
  TEXFONT2() = default;

  // The font of that name in the list, no reference added; null when absent.
  static TEXFONT2 *Find(const char *name);
};

// A reference to the font of path's base name, loading it when it is not in
// the list yet; null when the glyph file or the texture cannot be read.
// Give the reference back with Release().
TEXFONT2 *TexFont2Load(const char *path);

// Fitting a text into the room it is drawn in, at the font's current scale
// and character spacing: a line wider than the room is wrapped or shrunk,
// never cut off by the screen's edge.
//
// text (null: empty) wrapped to lines of at most width: a line breaks at a
// line feed, else at the last space before the width runs out (the space
// is dropped), else before the character that does not fit, so no
// character is lost. The lines go to out one after another, separated by
// line feeds, at most outChars characters with the terminator (the rest is
// cut). The number of lines; without a font to measure with, lines break
// only at line feeds.
int TexFont2WrapText(const CXBFont *font, const char16_t *text, float width, char16_t *out, int outChars);
// The same wrap with its lines made even: as many lines as width needs,
// each no wider than the fewest lines allow, so a last word does not stand
// alone under a full line.
int TexFont2WrapEven(const CXBFont *font, const char16_t *text, float width, char16_t *out, int outChars);
// The factor (at most 1) by which the font's scale must shrink for the
// widest line of text to be at most width wide; 1 when it fits, without a
// font, for an empty text or without room (width 0 or less: nothing to fit
// into).
float TexFont2FitFactor(const CXBFont *font, const char16_t *text, float width);
// A fitted line keeps this far from the screen's sides (a glyph's ink
// may reach a pixel or two past its advance).
constexpr float TEXFONT2_EDGE = 8;
// The room a line has between the point x it is aligned on and the sides
// of a screen screenWidth wide, each side less edge, by the font's
// horizontal alignment (0 left: to the right side, 2 right: to the left
// one, 1 centre: twice the nearer); 0 when x lies off the screen, at least
// 1 when it lies on it.
float TexFont2LineRoom(float x, int hAlign, float screenWidth, float edge);
