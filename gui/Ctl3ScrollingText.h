// The scrolling text "ScrollingText": lines of wide text moving through a
// horizontal band at `speed` pixels per real second (positive upwards),
// fading in and out over fadeHeight inside each edge, starting over after
// the last line has left when looping. A line may begin with a tag list,
// "<bold, color:0xFFCFCFCF>", of which only the colour changes the drawing.
// The line texts stay in the caller's strings, which must outlive the
// control.
#pragma once

#include "gui/Ctl3Class.h"

struct CTL3SCROLLLINE {
  const char16_t *text;  // after the tag list, inside the caller's string
  bool bold, italic, right, left, center;
  uint32_t color;
};

class CTL3SCROLLINGTEXT : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()

  int Init(EntNode *node) override;  // 0
  int Start() override;              // remembers the start height; 0
  int Shutdown() override;           // Destroy; 0
  int Destroy() override;            // frees the line records
  int Update(float dt) override;     // 1
  int Draw() override;               // 1
  int Refresh() override { return 0; }

  // lines: wide texts ended by a null entry; -1 without memory (no lines).
  int SetLines(const char16_t *const *lines);
  // The line's tags into line (colour, flags) and its text.
  static void ParseLineTag(CTL3SCROLLLINE *line, const char16_t *source);
  // Alpha of a line at y: 0 at the band's edges, 255 beyond fadeHeight.
  int LineAlpha(float y) const;

  CTL3SCROLLINGTEXT *SetCharSpacing(int n) { charSpacing = n; return this; }
  CTL3SCROLLINGTEXT *SetSpeed(float v) { speed = v; return this; }
  CTL3SCROLLINGTEXT *SetLineSpacing(float v) { lineSpacing = v; return this; }
  CTL3SCROLLINGTEXT *SetLoop(bool on) { loop = on; return this; }
  CTL3SCROLLINGTEXT *SetTopLimit(int v) { topLimit = v; return this; }
  CTL3SCROLLINGTEXT *SetBottomLimit(int v) { bottomLimit = v; return this; }
  CTL3SCROLLINGTEXT *SetFadeHeight(int v) { fadeHeight = v; return this; }
  CTL3SCROLLINGTEXT *SetMaxLines(int v) { maxLines = v; return this; }

  int32_t charSpacing;
  float speed;
  int32_t lineCount;
  float lineSpacing;
  int32_t fadeHeight;
  int32_t topLimit, bottomLimit;
  int32_t maxLines;
  bool loop;
  int32_t firstLine;
  CTL3SCROLLLINE *lines;
  int32_t startY;
};

intptr_t EcScrollingText(EntNode *node, int kind, int a, void *p, int b);
