// The slider "Slider": a label (the entity name) and a bar holding a value
// 0..1, set by a click or drag on the bar or by holding left or right while
// focused (0.5 a second of real time, posting CTL3N_ACTIVATED every frame
// the key is held). Left and right on the focused slider are spent; on
// another they pass on without moving the focus sideways. Layout 0 puts the
// label left of the track, 2 the track left of the label, 1 the label at
// the track's other side by its alignment. Measured with its own text scale.
#pragma once

#include "gui/Ctl3Class.h"

class SHADER1;

class CTL3SLIDER : public CTL3BASE {
public:
  CTL3_LEAF_SLOTS()
  static SHADER1 *shaders[1];  // "Color"

  int Init(EntNode *node) override;  // 0
  int Start() override;              // Refresh; 0
  int Shutdown() override;           // Destroy; 0
  int Update(float dt) override;     // the held key moves the value; 1
  int Draw() override;               // 0 when invisible
  int Refresh() override;            // measures and lays out; 0
  int OnInput(SLEVENT *ev) override;
  bool TakesKeyFocus() const override { return true; }

  CTL3SLIDER *SetTrackWidth(float v) { trackWidth = v; return this; }
  CTL3SLIDER *SetTrackHeight(float v) { trackHeight = v; return this; }
  CTL3SLIDER *SetValue(float v) { value = v; return this; }
  CTL3SLIDER *SetLabelGap(float v) { labelGap = v; return this; }
  CTL3SLIDER *SetLayout(int v) { layout = v; return this; }
  CTL3SLIDER *SetFillColor(uint32_t v) { fillColor = v; return this; }
  CTL3SLIDER *SetEmptyColor(uint32_t v) { emptyColor = v; return this; }
  CTL3SLIDER *SetTrackColorNormal(uint32_t v) { trackColorNormal = v; return this; }
  CTL3SLIDER *SetTrackColorHighlight(uint32_t v) { trackColorHighlight = v; return this; }
  CTL3SLIDER *SetTrackColorDisabled(uint32_t v) { trackColorDisabled = v; return this; }
  void Layout();  // screen rectangle and track range from the measures

  float trackWidth, trackHeight;
  float value;
  int32_t keyDir;
  float labelGap, labelWidth, lineHeight, totalWidth;
  int32_t layout;
  bool pointerInside;
  float trackLeft, trackRight;
  bool dragging;
  float pointerX, pointerY;
  uint32_t emptyColor, fillColor, trackColorDisabled, trackColorNormal, trackColorHighlight;

private:
  void FollowPointer();
};

intptr_t EcSlider(EntNode *node, int kind, int a, void *p, int b);
