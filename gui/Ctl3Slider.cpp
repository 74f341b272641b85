/*
 * Draws a label and a bar, and turns pointer drags and held left or right keys into the value that
 * sets how much of the bar is filled. Refresh measures the label, Layout places label and track
 * from those measures, and Draw runs Layout again, so a moved control needs no new Refresh.
 * OnInput only records the key direction and the drag; Update applies a held key over time, while
 * FollowPointer applies a drag at once. Both report a change by posting CTL3N_ACTIVATED with the
 * control's id.
 */
#include "gui/Ctl3Slider.h"

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/Shader1.h"
#include "Src/SlEvent.h"
#include "gui/Ctl3Draw.h"
#include "gui/TexFont2.h"

const EntClassInfo CTL3SLIDER::classInfo("CTL3SLIDER", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3SLIDER::statics("Slider");
SHADER1 *CTL3SLIDER::shaders[1];

// Ends with nullptr; the order must match the shaders array, whose entry 0 Draw uses as the flat
// colour shader.
static const char *const kSliderShaders[] = {"Color", nullptr};

static void SliderDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_POS(db, "pos");
  db.AddInt("horizAlign", VAR2_OFFSET(CTL3BASE, horizAlign), 0, VF_DEFAULT);
  db.AddInt("vertAlign", VAR2_OFFSET(CTL3BASE, vertAlign), 0, VF_DEFAULT);
  db.AddInt("horizAnchor", VAR2_OFFSET(CTL3BASE, horizAnchor), 0, VF_DEFAULT);
  db.AddInt("vertAnchor", VAR2_OFFSET(CTL3BASE, vertAnchor), 0, VF_DEFAULT);
}

intptr_t EcSlider(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3SLIDER::statics, EntMake<CTL3SLIDER>, SliderDeclare, kSliderShaders,
                                CTL3SLIDER::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

// The track starts with no size, so its width and height must be set before the bar can show.
// Colours are ARGB with the alpha in the top byte.
int CTL3SLIDER::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  value = 0;
  keyDir = 0;
  timer = 0;
  labelGap = labelWidth = lineHeight = totalWidth = 0;
  pointerX = pointerY = 0;
  trackWidth = trackHeight = 0;
  layout = 0;
  pointerInside = dragging = false;
  trackLeft = trackRight = 0;
  emptyColor = 0xFF000040;
  fillColor = 0xFFF10000;
  trackColorDisabled = 0xFF404040;
  trackColorNormal = 0xFF65008E;
  trackColorHighlight = 0xFFFFFF00;
  return 0;
}

int CTL3SLIDER::Start() {
  Refresh();
  return 0;
}

int CTL3SLIDER::Shutdown() {
  Destroy();
  return 0;
}

// With far alignment position.x is the right edge: at x 500 and a total width of 185 the control
// spans 315 to 500. The height is the line height cut to whole pixels plus one, so 15.6 gives 16.
// trackLeft and trackRight, set here from the anchored rectangle, are the range FollowPointer
// works in.
void CTL3SLIDER::Layout() {
  const float h = static_cast<float>(static_cast<int>(lineHeight) + 1);
  const float x0 = horizAlign == CTL3AL_FAR ? position.x - totalWidth : position.x;
  const CTL3RECT local{x0, position.y, x0 + totalWidth, position.y + h};
  AnchorRect(&screenRect, &local);
  if (layout == 2) {
    trackLeft = screenRect.left;
    trackRight = screenRect.left + trackWidth;
  } else {
    trackLeft = screenRect.right - trackWidth;
    trackRight = screenRect.right;
  }
}

// The scale must be set before measuring, because the widths depend on it. With a font, the label
// gap becomes the width of a space and replaces one given by SetLabelGap. A changed label, scale
// or track width needs another Refresh, as Layout only reuses the stored totals.
int CTL3SLIDER::Refresh() {
  if (font) {
    font->SetScale(horizScale, vertScale);
    font->SetCharSpacing(0);
    labelWidth = font->GetTextWidthA(name);
    lineHeight = font->GetLineHeight();
    labelGap = font->GetTextWidth(u" ");
  }
  // Label and gap are cut to whole pixels separately: 80.7 and 5.5 with a track of 100 give 185.
  totalWidth = static_cast<float>(static_cast<int>(labelWidth) + static_cast<int>(labelGap)) + trackWidth;
  // Layout tells only far from the rest, so centre is stored as near to keep the field in step
  // with what is drawn.
  if (horizAlign == CTL3AL_CENTER)
    horizAlign = CTL3AL_NEAR;
  vertAlign = CTL3AL_NEAR;
  Layout();
  return 0;
}

int CTL3SLIDER::Update(float dt) {
  CTL3BASE::Update(dt);
  // A held key counts only while the slider is highlighted. A frame of 0.02 s moves the value by
  // 0.01, and the clamp keeps it in 0..1; the event is posted even when the value already rests at
  // an end.
  if (state == CTL3S_HIGHLIGHTED && keyDir != 0) {
    value += 0.5f * gCtl3RealDelta(dt) * static_cast<float>(keyDir);
    value = value < 0 ? 0 : value > 1 ? 1 : value;
    SlAddEvent(SL_CONTROL, id, CTL3N_ACTIVATED);
  }
  return 1;
}

// Maps the pointer linearly onto the track: with a track from 100 to 300, x 150 gives 0.25. A
// pointer beyond either end changes nothing and posts nothing, and the last test keeps an empty
// track from causing a division by zero.
void CTL3SLIDER::FollowPointer() {
  if (pointerX < trackLeft || pointerX > trackRight || trackRight <= trackLeft)
    return;
  value = (pointerX - trackLeft) / (trackRight - trackLeft);
  SlAddEvent(SL_CONTROL, id, CTL3N_ACTIVATED);
}

int CTL3SLIDER::OnInput(SLEVENT *ev) {
  switch (ev->type) {
  case SL_MOUSEPOS:
    pointerX = SlBitsFloat(ev->data0);
    pointerY = SlBitsFloat(ev->data1);
    pointerInside = HitTest(pointerX, pointerY);
    if (pointerInside) {
      if (state == CTL3S_NORMAL) {
        Ctl3PointFocus(this);
        state = CTL3S_HIGHLIGHTED;
        // A press is recorded even when it happens outside the slider, so entering clears it;
        // otherwise crossing the bar with the button held would change the value.
        dragging = false;
      }
    } else if (!Ctl3GetStickyFocus()) {
      state = CTL3S_NORMAL;
    }
    // With sticky focus the slider stays highlighted after the pointer leaves it, so a drag can go
    // on from outside.
    if (state == CTL3S_HIGHLIGHTED && dragging)
      FollowPointer();
    break;
  case SL_MOUSE0DOWN:
  case SL_MENUSELECT:
    dragging = true;
    if (state == CTL3S_HIGHLIGHTED)
      FollowPointer();
    break;
  case SL_MOUSE0UP:
  case SL_MENUSELECT_REL:
    dragging = false;
    break;
  case SL_MENULEFT:
  case SL_MENURIGHT:
    if (!HasFocus())
      return 1;
    // The direction stays set until a release event, which lets Update move the value every frame
    // from one key press.
    keyDir = ev->type == SL_MENULEFT ? -1 : 1;
    ev->type = SL_SPENT;
    return 0;
  // Releases are taken without a focus test, so a slider that lost the focus while the key was
  // down still stops.
  case SL_MENULEFT_REL:
  case SL_MENURIGHT_REL:
    keyDir = 0;
    break;
  default: break;
  }
  return CTL3BASE::OnInput(ev);
}

int CTL3SLIDER::Draw() {
  if (!visible)
    return 0;
  uint32_t textColor = 0, trackColor = 0;
  switch (state) {
  case CTL3S_NORMAL:
    textColor = colorNormal;
    trackColor = trackColorNormal;
    break;
  case CTL3S_HIGHLIGHTED: {
    // The pulse replaces the alpha of both highlight colours, so label and track frame throb
    // together.
    const uint32_t pulse = static_cast<uint32_t>(GetPulseAlpha()) << 24;
    textColor = (colorHighlight & 0x00FFFFFFu) | pulse;
    trackColor = (trackColorHighlight & 0x00FFFFFFu) | pulse;
    break;
  }
  case CTL3S_DISABLED:
    textColor = colorDisabled;
    trackColor = trackColorDisabled;
    break;
  default: break;
  }
  const float fade = Ctl3ParentFadeOf(this);
  Layout();
  if (font) {
    Ctl3SetFontState(font, this, CTL3AL_NEAR, vertAlign, 0, Ctl3ScaleAlpha(textColor, fade));
    float x = screenRect.left + trackWidth + labelGap;
    if (layout == 0 || (layout == 1 && horizAlign == CTL3AL_FAR))
      x = screenRect.left;
    font->DrawTextA(x, screenRect.top, name);
  }
  if (!shaders[0])
    return 1;
  const float t = layout == 2 ? screenRect.left : screenRect.left + labelWidth + labelGap;
  const float u = layout == 2 ? screenRect.left + trackWidth : screenRect.left + totalWidth;
  // The fill runs inside a 2-pixel frame: with t 100, a track width of 104 and value 0.25 it ends
  // at 102 + 25 = 127, where the empty part begins. This relies on value being in 0..1.
  const float top = screenRect.top, fillRight = t + 2 + (trackWidth - 4) * value;
  const struct {
    uint32_t argb;
    float x0, y0, x1, y1;
  } quads[] = {
      {trackColor, t, top, u, top + trackHeight},
      {fillColor, t + 2, top + 2, fillRight, top + trackHeight - 2},
      {emptyColor, fillRight, top + 2, u - 2, top + trackHeight - 2},
  };
  for (const auto &q : quads) {
    // The colour is set before BeginPass, and each quad has a pass of its own because each has its
    // own colour.
    I3dSetShaderColorArgb(0, Ctl3ScaleAlpha(q.argb, fade));
    shaders[0]->BeginPass(0);
    I3dDrawQuad(q.x0, q.y0, q.x1, q.y1, 1);
    shaders[0]->EndPass(0);
  }
  return 1;
}
