// The edit line "EditLine": a one-line text entry drawn as a coloured box
// with a flashing caret and its text. A press starts editing, in which it
// holds the input capture and takes every key and typed character; select,
// Escape or a press elsewhere ends editing, and a line left empty gets back
// the text set last. It accepts characters 32-126 only, refuses a list of
// characters, and keeps its text within its capacity (at most 255
// characters) and within the box's width. Every offered character posts
// CTL3N_ACTIVATED, taken or not.
#pragma once

#include "gui/Ctl3Class.h"

class SHADER1;

enum { CTL3EDIT_BUFFER = 256, CTL3EDIT_INVALID_MAX = 130 };

class CTL3EDITLINE : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[2];  // "Color", "DifTex"

  int Init(EntNode *node) override;  // 0
  int Start() override;              // Layout only (no sounds); 0
  int Destroy() override;            // 0
  int Update(float dt) override;     // the caret clock runs on game time; 1
  int Draw() override;
  int OnInput(SLEVENT *ev) override;  // 1, or 0 when the base consumed the event
  int LoseCapture() override;         // editing ends; an empty line gets its kept text
  void Press() override;              // base Press, then takes capture

  const char *GetEditText() const { return buffer; }
  void SetEditText(const char *text);
  void SetEditTextW(const char16_t *text);
  void Clear();
  void SetInvalidChars(const char *chars);
  bool IsInvalidChar(int c) const;
  // The editing part of OnInput without the capture test, for menus that
  // route events to the line themselves; 1.
  int HandleEditEvent(const SLEVENT *ev);
  void Layout();
  // The key and character handling; the character's result is 0 when refused.
  void HandleKey(int scanCode);
  int HandleChar(int c);

  // Clamped to 1..256 characters including the terminator.
  CTL3EDITLINE *SetCapacity(int n);
  CTL3EDITLINE *SetBoxWidth(float w) { boxWidth = w; Layout(); return this; }
  CTL3EDITLINE *SetAllowLeadingSpace(bool on) { allowLeadingSpace = on; return this; }
  CTL3EDITLINE *SetHeight(float h) { height = h; Layout(); return this; }

  float box[4];  // left, right, top, bottom before anchoring
  int32_t length;
  float caretX;
  int32_t caret;
  char buffer[CTL3EDIT_BUFFER];
  char keptText[CTL3EDIT_BUFFER];
  int32_t overwrite;
  int32_t capacity;
  int32_t blinkMs;
  bool allowLeadingSpace;
  float boxWidth;
  float widthW;
  bool pointerOver;
  char invalidChars[CTL3EDIT_INVALID_MAX + 1];
  uint32_t boxColors[4];  // by state: disabled, normal, highlighted, pressed

private:
  void OfferChar(char c);
  void DeleteAtCaret();
  float TextWidth() const;
};

intptr_t EcEditLine(EntNode *node, int kind, int a, void *p, int b);
