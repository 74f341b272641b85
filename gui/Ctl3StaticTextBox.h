// The static text box "StaticTextBox": a block of wide text word-wrapped to
// the width of its hit box and drawn line under line. It keeps two buffers:
// FadeToText prepares the hidden one, SwapText shows it (no fade between).
// Lines break at a line feed, else at the last space before the width runs
// out (the space is dropped), else before the word or character that does
// not fit, so no character is lost; a text longer than the buffer is cut.
#pragma once

#include "gui/Ctl3Class.h"

class CXBFont;

enum { CTL3TEXTBOX_CHARS = 2048 };

class CTL3STATICTEXTBOX : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;  // 0
  int Shutdown() override;           // Destroy; 0
  int Draw() override;               // 1
  int Refresh() override;            // width and screen rectangle from the hit box; 0

  CTL3STATICTEXTBOX *SetTextColor(uint32_t argb) { textColor = argb; return this; }
  CTL3STATICTEXTBOX *SetHitBox(float left, float top, float right, float bottom);
  CTL3STATICTEXTBOX *SetHitBoxI(int left, int top, int right, int bottom);
  // Wraps text (null: empty) into the buffer not shown; needs the font.
  void FadeToText(const char16_t *text);
  void SwapText() { shown = 1 - shown; }
  // Line i (0-based) of the shown buffer; null past the last.
  const char16_t *GetLine(int i) const;
  int GetLineCount() const { return lineCounts[shown]; }

  uint32_t textColor;
  char16_t buffers[2][CTL3TEXTBOX_CHARS];
  int32_t lineCounts[2];
  int32_t shown;
  CTL3RECT hitBox;
};

intptr_t EcStaticTextBox(EntNode *node, int kind, int a, void *p, int b);

// Wraps text to width with font into out (lines one after another, each
// ended by a zero, at most outChars characters in all); the line count.
int Ctl3WrapText(CXBFont *font, const char16_t *text, float width, char16_t *out, int outChars);
