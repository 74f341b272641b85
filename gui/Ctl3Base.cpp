#include "gui/Ctl3Base.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <unordered_set>

#include "Graphics/CxbFont.h"
#include "Graphics/I3dQuads.h"
#include "Graphics/I3dStages.h"
#include "Graphics/I3dState.h"
#include "Src/Ds2Sample.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9KernelView.h"
#include "Src/Rumble.h"
#include "Src/SlDataPath.h"
#include "Src/SlEvent.h"
#include "Src/SlPad.h"
#include "Src/SwNarrow.h"
#include "entity/ScriptHooks.h"
#include "gui/TexFont2.h"
#include "platform/sys/PlatHeap.h"

const EntClassInfo CTL3BASE::classInfo("CTL3BASE", &ENTBASE::classInfo);

static DATAPATH gCtl3DataPath;
static CTL3BASE *gFocus;
static CTL3BASE *gCapture;
static float gLastPointerX, gLastPointerY;
static bool gNavigation = true;
static bool gStickyFocus = true;
static bool gHandingOn;  // a disabled control is passing the focus on: no hover sound
static bool gPointing;   // the focus moves with the pointer
static const bool gRumble = true;

static float GameStep(float gameStep) { return gameStep; }
static float Opaque(ENTBASE *) { return 1.0f; }
float (*gCtl3RealDelta)(float gameStep) = GameStep;
float (*gCtl3ParentFade)(ENTBASE *parent) = Opaque;
CTL3BASE *(*gCtl3AddText)(const char16_t *text, int x, int y, int align, ENTBASE *parent);

enum { CTL3_SOUND_GROUP = 2 };

static bool ScriptSetFont(ENTBASE *e, const char *file) {
  if (!EntIsKindOf(&CTL3BASE::classInfo, e))
    return false;
  static_cast<CTL3BASE *>(e)->SetFont(file);
  return true;
}

int CTL3BASE::SetDataPath(const char *path) {
  gCtl3DataPath.SetPath(path);
  gScriptHooks.setFont = ScriptSetFont;
  return 0;
}

const char *CTL3BASE::MakePath(const char *fileName) { return gCtl3DataPath.MakePath(fileName); }

// The controls that link to a neighbour. Focus moves and hand-overs follow
// the links, so a control that goes takes every link to it along. Made on
// first use and never freed: controls of static storage may go last.
static std::unordered_set<CTL3BASE *> &Ctl3Linkers() {
  alignas(std::unordered_set<CTL3BASE *>) static unsigned char storage[sizeof(std::unordered_set<CTL3BASE *>)];
  static auto *linkers = new (storage) std::unordered_set<CTL3BASE *>;
  return *linkers;
}

// The set's nodes and buckets, sized by the most linked controls there ever
// were, are the set's, charged to nobody: no script's account keeps them
// once its controls are gone.
static void Ctl3AddLinker(CTL3BASE *control) {
  const PLATHEAPNOBODY nobody;
  Ctl3Linkers().insert(control);
}

static void Ctl3ForgetLinksTo(const CTL3BASE *gone) {
  Ctl3Linkers().erase(const_cast<CTL3BASE *>(gone));
  for (CTL3BASE *c : Ctl3Linkers())
    for (CTL3BASE **link : {&c->neighbourUp, &c->neighbourDown, &c->neighbourLeft, &c->neighbourRight})
      if (*link == gone)
        *link = nullptr;
}

CTL3BASE::~CTL3BASE() {
  // A control deleted without Destroy must not stay behind in the shared state.
  if (gFocus == this)
    gFocus = nullptr;
  if (gCapture == this)
    gCapture = nullptr;
  Ctl3ForgetLinksTo(this);
}

int CTL3BASE::Init(EntNode *entityNode) {
  ENTBASE::Init(entityNode);
  SetName("Unnamed");
  userWord = 0;
  id = -1;
  state = CTL3S_NORMAL;
  height = 0.1f;
  width = 0;
  horizScale = vertScale = 1;
  italic = 0;
  horizAlign = vertAlign = CTL3AL_NEAR;
  position = VECTOR3{0, 0, 0};
  horizAnchor = vertAnchor = CTL3A_START;
  font = nullptr;
  screenRect = CTL3RECT{0, 0, 0, 0};
  neighbourUp = neighbourDown = neighbourLeft = neighbourRight = nullptr;
  text[0] = 0;
  textSource = nullptr;
  timer = 0;
  hotKey = 0;
  color = 0;
  colorDisabled = CTL3_COLOR_DISABLED;
  colorNormal = CTL3_COLOR_NORMAL;
  colorHighlight = CTL3_COLOR_HIGHLIGHT;
  colorPressed = CTL3_COLOR_PRESSED;
  inheritFade = true;
  checked = false;
  group = -1;
  pressSoundName[0] = releaseSoundName[0] = hoverSoundName[0] = 0;
  pressSample = releaseSample = hoverSample = nullptr;
  Enable();
  SetVisible(true);
  return 0;
}

static void LoadSample(const char *name, DS2SAMPLE **sample) {
  if (*sample || !name[0])
    return;
  *sample = Ds2LoadSample(CTL3BASE::MakePath(name));
}

int CTL3BASE::Start() {
  LoadSample(pressSoundName, &pressSample);
  LoadSample(releaseSoundName, &releaseSample);
  LoadSample(hoverSoundName, &hoverSample);
  return 0;
}

int CTL3BASE::Shutdown() {
  Destroy();
  return 0;
}

template <class T>
static void ReleaseRes(T **res) {
  if (*res)
    (*res)->Release();
  *res = nullptr;
}

int CTL3BASE::Destroy() {
  if (gFocus == this)
    Ctl3SetFocus(nullptr);
  // The holder must not outlive itself: later key input would reach freed memory.
  if (gCapture == this)
    gCapture = nullptr;
  ReleaseRes(&pressSample);
  ReleaseRes(&releaseSample);
  ReleaseRes(&hoverSample);
  ReleaseRes(&font);
  ENTBASE::Destroy();
  return 1;
}

int CTL3BASE::Update(float dt) {
  timer += gCtl3RealDelta(dt);
  return 1;
}

int CTL3BASE::DrawDev() {
  const uint32_t green = 0xFF00FF00;
  const uint32_t fog = gDx9.cache.fogEnable;
  I3dSetFogEnable(0);
  I3dSetLighting(0);
  I3dSetTextureFactor(green);
  I3dSetStageOp(0, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_CURRENT);
  I3dDisableStage(1);
  const CTL3RECT &r = screenRect;
  const bool hasRect = r.right - r.left > 0 || r.bottom - r.top > 0;
  if (hasRect)
    I3dDrawQuadOutline(r.left, r.top, r.right, r.bottom, 0);
  I3dDrawQuad(position.x - 3, position.y - 3, position.x + 3, position.y + 3, 0.1f);
  CXBFont *nameFont = CXBFont::GetDefault();
  if (nameFont) {
    nameFont->SetColor(green);
    nameFont->SetHAlign(hasRect ? CTL3AL_CENTER : CTL3AL_NEAR);
    nameFont->SetVAlign(hasRect ? CTL3AL_CENTER : CTL3AL_NEAR);
    if (hasRect)
      nameFont->DrawTextA((r.left + r.right) / 2, (r.top + r.bottom) / 2, name);
    else
      nameFont->DrawTextA(position.x, position.y, name);
    nameFont->SetHAlign(CTL3AL_NEAR);
    nameFont->SetVAlign(CTL3AL_NEAR);
  }
  if (fog != I3D_UNSET)
    I3dSetFogEnable(fog);
  return 1;
}

int CTL3BASE::OnInput(SLEVENT *ev) {
  switch (ev->type) {
  case SL_KEYDOWN:
    if (enabled && hotKey != 0 && ev->data0 == hotKey) {
      Press();
      return 0;
    }
    return 1;
  case SL_MOUSEPOS:
    gLastPointerX = SlBitsFloat(ev->data0);
    gLastPointerY = SlBitsFloat(ev->data1);
    return 1;
  case SL_MENUUP: case SL_MENUDOWN: case SL_MENULEFT: case SL_MENURIGHT: case SL_MENUNEXT: case SL_MENUPREV:
    break;
  default: return 1;
  }
  // Only the focused control looks for where its focus goes.
  if (!HasFocus() || !MoveFocusTo(NavTarget(ev->type)))
    return 1;
  ev->type = SL_SPENT;
  return 0;
}

void CTL3BASE::SetPosXY(int x, int y) { SetPosXYF(static_cast<float>(x), static_cast<float>(y)); }
void CTL3BASE::SetPosXYF(float x, float y) { position = VECTOR3{x, y, 0}; }
void CTL3BASE::SetPosVec(const VECTOR3 *v) { position = *v; }

void CTL3BASE::SetFontRes(TEXFONT2 *f) {
  if (f)
    f->AddRef();
  ReleaseRes(&font);
  font = f;
}

TEXFONT2 *CTL3BASE::SetFont(const char *fileName) {
  ReleaseRes(&font);
  if (fileName && fileName[0])
    font = TexFont2Load(MakePath(fileName));
  return font;
}

int CTL3BASE::QueryControl(int *word, CTL3BASE **self) {
  if (word)
    *word = userWord;
  if (self)
    *self = this;
  return 1;
}

static void PlaySample(DS2SAMPLE *sample) {
  if (sample)
    Ds2Play2d(CTL3_SOUND_GROUP, sample, 1, 1.0f, 0, 1.0f);
}

void CTL3BASE::Notify(int notification) const { SlAddEvent(SL_CONTROL, id, notification); }

void CTL3BASE::GainFocus() {
  state = CTL3S_HIGHLIGHTED;
  Notify(gPointing ? CTL3N_POINTED : CTL3N_FOCUSED);
  if (!gHandingOn)
    PlaySample(hoverSample);
}

void CTL3BASE::LoseFocus() { state = CTL3S_NORMAL; }

void CTL3BASE::SetNeighbours(CTL3BASE *up, CTL3BASE *down, CTL3BASE *left, CTL3BASE *right) {
  neighbourUp = up;
  neighbourDown = down;
  neighbourLeft = left;
  neighbourRight = right;
  if (up || down || left || right)
    Ctl3AddLinker(this);
  else
    Ctl3Linkers().erase(this);
}

void CTL3BASE::SetTextW(const char16_t *s) {
  if (!s)
    s = u"";
  char narrow[ENT_NAME_MAX];
  SwNarrow(narrow, ENT_NAME_MAX, s, ENT_NAME_MAX);
  SetName(narrow);
  int i = 0;
  for (; i < CTL3_TEXT_MAX && s[i]; ++i)
    text[i] = s[i];
  text[i] = 0;
}

void CTL3BASE::SetText(const char *s) {
  if (!s)
    s = "";
  char narrow[ENT_NAME_MAX];
  size_t n = strnlen(s, ENT_NAME_MAX - 1);
  memcpy(narrow, s, n);
  narrow[n] = 0;
  SetName(narrow);
  int i = 0;
  for (; i < CTL3_TEXT_MAX && s[i]; ++i)
    text[i] = static_cast<unsigned char>(s[i]);
  text[i] = 0;
}

// The first control along the link that can take the focus, passing over
// disabled and hidden ones; null when the chain has none.
CTL3BASE *CTL3BASE::FirstAlong(CTL3BASE *CTL3BASE::*link) const {
  enum { LINK_STEPS_MAX = 64 };  // a chain that never comes back ends here
  const CTL3BASE *at = this;
  for (int step = 0; step < LINK_STEPS_MAX; ++step) {
    CTL3BASE *next = at->*link;
    if (!next || next == this)
      return nullptr;
    if (next->enabled && next->visible)
      return next;
    at = next;
  }
  return nullptr;
}

// The first control along this one's links that can take the focus:
// forward (down, right) before back (up, left); null when none.
CTL3BASE *CTL3BASE::FocusHeir() const {
  for (CTL3BASE *CTL3BASE::*link : {&CTL3BASE::neighbourDown, &CTL3BASE::neighbourRight, &CTL3BASE::neighbourUp,
                                    &CTL3BASE::neighbourLeft})
    if (CTL3BASE *heir = FirstAlong(link))
      return heir;
  return nullptr;
}

namespace {

struct Ctl3Arrow {
  int eventType;
  CTL3BASE *CTL3BASE::*link;
  float dx, dy;  // the way it points on the screen (y grows down)
};
const Ctl3Arrow kArrows[] = {
    {SL_MENUUP, &CTL3BASE::neighbourUp, 0, -1},
    {SL_MENUDOWN, &CTL3BASE::neighbourDown, 0, 1},
    {SL_MENULEFT, &CTL3BASE::neighbourLeft, -1, 0},
    {SL_MENURIGHT, &CTL3BASE::neighbourRight, 1, 0},
};

struct Ctl3Point {
  float x, y;
};
Ctl3Point Ctl3CentreOf(const CTL3BASE *c) {
  const CTL3RECT &r = c->screenRect;
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Where a rectangle begins and ends along the way (dx, dy) points.
void Ctl3Span(const CTL3RECT &r, float dx, float dy, float *from, float *to) {
  const float a = dx != 0 ? r.left * dx : r.top * dy;
  const float b = dx != 0 ? r.right * dx : r.bottom * dy;
  *from = a < b ? a : b;
  *to = a < b ? b : a;
}

// Whether b is drawn wholly beyond a the way (dx, dy) points, not beside it.
bool Ctl3Beyond(const CTL3BASE *a, const CTL3BASE *b, float dx, float dy) {
  const Ctl3Point pa = Ctl3CentreOf(a), pb = Ctl3CentreOf(b);
  float aStart, aEnd, bStart, bEnd;
  Ctl3Span(a->screenRect, dx, dy, &aStart, &aEnd);
  Ctl3Span(b->screenRect, dx, dy, &bStart, &bEnd);
  return (pb.x - pa.x) * dx + (pb.y - pa.y) * dy > 0 && bStart >= aEnd;
}

// Whether b stands in a's row (for a move along x) or column (along y).
bool Ctl3InLine(const CTL3BASE *a, const CTL3BASE *b, float dx, float dy) {
  float aStart, aEnd, bStart, bEnd;
  Ctl3Span(a->screenRect, dy, dx, &aStart, &aEnd);
  Ctl3Span(b->screenRect, dy, dx, &bStart, &bEnd);
  return bStart <= aEnd && aStart <= bEnd;
}

// Top to bottom, then left to right, by the centres drawn. Centres within a
// pixel stand in one row: a focused sprite grows about its centre, and the
// rounding of its edges put it a hair above its row, so Tab went from it
// back to the row's first control and round the two for ever.
bool Ctl3ReadsBefore(const CTL3BASE *a, const CTL3BASE *b) {
  const float kRowSlack = 1;
  const Ctl3Point pa = Ctl3CentreOf(a), pb = Ctl3CentreOf(b);
  if (std::fabs(pa.y - pb.y) > kRowSlack)
    return pa.y < pb.y;
  if (pa.x != pb.x)
    return pa.x < pb.x;
  return std::less<const CTL3BASE *>()(a, b);  // one place: any fixed order
}

// Calls visit with each other control of c's parent that keys can focus now.
template <class Visit>
void Ctl3ForKeyFocusSiblings(const CTL3BASE *c, Visit visit) {
  ENTBASE *parent = c->GetParent();
  for (ENTBASE *e = parent ? parent->GetChild() : nullptr; e; e = e->GetNext()) {
    if (e == c || !EntIsKindOf(&CTL3BASE::classInfo, e))
      continue;
    auto *sibling = static_cast<CTL3BASE *>(e);
    if (sibling->TakesKeyFocus() && sibling->enabled && sibling->visible)
      visit(sibling);
  }
}

}  // namespace

// Where an arrow or Tab takes the focus from here. An arrow goes to the
// control drawn that way, one in this control's row (or column) first. The
// link its menu set that way is kept while it names such a control (a key
// grid's own order), not when it leads up a row or past a control in line;
// where nothing is drawn that way the link leads on (the wrap-around at the
// end of a list).
CTL3BASE *CTL3BASE::NavTarget(int eventType) const {
  if (eventType == SL_MENUNEXT || eventType == SL_MENUPREV)
    return NextInReading(eventType == SL_MENUNEXT ? 1 : -1);
  for (const Ctl3Arrow &arrow : kArrows) {
    if (arrow.eventType != eventType)
      continue;
    CTL3BASE *linked = this->*arrow.link ? FirstAlong(arrow.link) : nullptr;
    CTL3BASE *drawn = NearestToward(arrow.dx, arrow.dy);
    if (!drawn)
      return linked;
    const float dx = arrow.dx, dy = arrow.dy;
    const bool linkHolds = linked && Ctl3Beyond(this, linked, dx, dy) &&
                           (Ctl3InLine(this, linked, dx, dy) || !Ctl3InLine(this, drawn, dx, dy));
    return linkHolds ? linked : drawn;
  }
  return nullptr;
}

// The control keys can focus drawn wholly beyond this one the way (dx, dy)
// points: one in this control's row (or column) first, then the nearest, a
// step aside counting twice a step ahead between the centres; null when none.
CTL3BASE *CTL3BASE::NearestToward(float dx, float dy) const {
  const Ctl3Point from = Ctl3CentreOf(this);
  CTL3BASE *nearest = nullptr;
  bool nearestInLine = false;
  float nearestCost = 0;
  Ctl3ForKeyFocusSiblings(this, [&](CTL3BASE *c) {
    if (!Ctl3Beyond(this, c, dx, dy))
      return;
    const Ctl3Point to = Ctl3CentreOf(c);
    const float ahead = (to.x - from.x) * dx + (to.y - from.y) * dy;
    const float aside = std::fabs(dx != 0 ? to.y - from.y : to.x - from.x);
    const float cost = ahead + 2 * aside;
    const bool inLine = Ctl3InLine(this, c, dx, dy);
    if (!nearest || inLine > nearestInLine || (inLine == nearestInLine && cost < nearestCost)) {
      nearest = c;
      nearestInLine = inLine;
      nearestCost = cost;
    }
  });
  return nearest;
}

// Tab (step 1) and Shift+Tab (-1): the next control in reading order, round
// from the last to the first (and back).
CTL3BASE *CTL3BASE::NextInReading(int step) const {
  auto first = [step](const CTL3BASE *a, const CTL3BASE *b) {
    return step > 0 ? Ctl3ReadsBefore(a, b) : Ctl3ReadsBefore(b, a);
  };
  CTL3BASE *next = nullptr, *round = nullptr;
  Ctl3ForKeyFocusSiblings(this, [&](CTL3BASE *c) {
    if (first(this, c) && (!next || first(c, next)))
      next = c;
    if (!round || first(c, round))
      round = c;
  });
  return next ? next : round;
}

void CTL3BASE::Disable() {
  enabled = false;
  state = CTL3S_DISABLED;
  if (gFocus != this)
    return;
  // No LoseFocus: the control keeps its disabled look. Keyboard and pad
  // players would be left without a focus, so it passes along the links.
  gFocus = nullptr;
  if (CTL3BASE *heir = FocusHeir()) {
    gHandingOn = true;
    Ctl3SetFocus(heir);
    gHandingOn = false;
  }
}

void CTL3BASE::Enable() {
  enabled = true;
  state = CTL3S_NORMAL;
}

void CTL3BASE::Press() {
  Ctl3SetFocus(this);
  state = CTL3S_PRESSED;
  Notify(CTL3N_PRESSED);
  Ctl3ReleaseCapture();
  PlaySample(pressSample);
}

void CTL3BASE::Release() {
  Ctl3SetFocus(this);
  Notify(CTL3N_RELEASED);
  if (state == CTL3S_PRESSED)
    Notify(CTL3N_ACTIVATED);
  state = CTL3S_HIGHLIGHTED;
}

bool CTL3BASE::HitTest(float x, float y) const {
  return x >= screenRect.left && x <= screenRect.right && y >= screenRect.top &&
         y <= screenRect.bottom;
}

void CTL3BASE::AnchorRect(CTL3RECT *out, const CTL3RECT *in) const {
  float w, h;
  Ctl3GetScreenSize(&w, &h);
  const float dx = Ctl3AnchorFraction(horizAnchor) * w;
  const float dy = Ctl3AnchorFraction(vertAnchor) * h;
  *out = CTL3RECT{in->left + dx, in->top + dy, in->right + dx, in->bottom + dy};
}

void CTL3BASE::AnchorPoint(VECTOR3 *out, const VECTOR3 *in) const {
  Ctl3AnchorPoint(out, in, horizAnchor, vertAnchor);
}

int CTL3BASE::GetPulseAlpha() const { return Ctl3PulseAlpha(timer); }

uint32_t CTL3BASE::GetStateColorFor(int drawState) const {
  uint32_t c;
  if (!enabled) {
    c = colorDisabled;
  } else {
    switch (drawState) {
    case CTL3S_HIGHLIGHTED: {
      // The throb stays in the upper half of the pulse: at half opacity a
      // focused control read as greyed out.
      const uint32_t alpha = 255u - (255u - static_cast<uint32_t>(GetPulseAlpha())) / 2;
      c = (colorHighlight & 0x00FFFFFF) | alpha << 24;
      break;
    }
    case CTL3S_PRESSED: c = colorPressed; break;
    case CTL3S_DISABLED: c = colorDisabled; break;
    default: c = colorNormal; break;
    }
  }
  if (inheritFade) {
    float fade = gCtl3ParentFade(GetParent());
    fade = fade < 0 ? 0 : fade > 1 ? 1 : fade;
    const uint32_t alpha = static_cast<uint32_t>((c >> 24) * fade);
    c = (c & 0x00FFFFFF) | alpha << 24;
  }
  return c;
}

float CTL3BASE::GetTextOffsetFor(int drawState) const {
  if (drawState != CTL3S_PRESSED || !font)
    return 0;
  return 0.08f * static_cast<const CXBFont *>(font)->GetLineHeight();
}

void CTL3BASE::SetChecked(bool v) {
  if (v && group >= 0)
    UncheckGroup();
  checked = v;
}

void CTL3BASE::UncheckGroup() {
  ENTBASE *parent = GetParent();
  if (group < 0 || !parent)
    return;
  for (ENTBASE *e = parent->GetChild(); e; e = e->GetNext()) {
    if (!EntIsKindOf(&CTL3BASE::classInfo, e))
      continue;
    CTL3BASE *c = static_cast<CTL3BASE *>(e);
    if (c->group == group)
      c->SetChecked(false);
  }
}

bool CTL3BASE::HasFocus() const { return gFocus == this; }
bool CTL3BASE::HasCapture() const { return gCapture == this; }
bool CTL3BASE::CaptureAllows() const { return !gCapture || gCapture == this; }

void CTL3BASE::SetCapture() {
  if (gCapture)
    gCapture->LoseCapture();
  gCapture = this;
}

bool CTL3BASE::MoveFocusTo(CTL3BASE *neighbour) {
  if (!gNavigation || !HasFocus() || !CaptureAllows() || !neighbour)
    return false;
  Ctl3MoveFocus(neighbour);
  return true;
}

void Ctl3CopyFileName(char *field, const char *file) {
  const size_t n = file ? strnlen(file, CTL3_FILE_MAX - 1) : 0;
  memcpy(field, file ? file : "", n);
  field[n] = 0;
}

static CTL3BASE *SetSoundName(CTL3BASE *c, char *field, const char *file) {
  Ctl3CopyFileName(field, file);
  return c;
}

CTL3BASE *CTL3BASE::SetPressSound(const char *file) { return SetSoundName(this, pressSoundName, file); }
CTL3BASE *CTL3BASE::SetReleaseSound(const char *file) { return SetSoundName(this, releaseSoundName, file); }
CTL3BASE *CTL3BASE::SetHoverSound(const char *file) { return SetSoundName(this, hoverSoundName, file); }

float Ctl3AnchorFraction(int anchor) {
  switch (anchor) {
  case CTL3A_CENTER: return 0.5f;
  case CTL3A_START10: return 0.1f;
  case CTL3A_END: return 1.0f;
  case CTL3A_END90: return 0.9f;
  default: return 0;
  }
}

void Ctl3GetScreenSize(float *width, float *height) {
  MATRIX4 p;
  D3dGetProjectionMatrix(&p);
  // A projection not set yet has zero scales: no screen to anchor to.
  *width = p.m[0][0] != 0 ? 2 / p.m[0][0] : 0;
  *height = p.m[1][1] != 0 ? std::fabs(2 / p.m[1][1]) : 0;
}

void Ctl3AnchorPoint(VECTOR3 *out, const VECTOR3 *in, int horizAnchor, int vertAnchor) {
  float w, h;
  Ctl3GetScreenSize(&w, &h);
  *out = VECTOR3{in->x + Ctl3AnchorFraction(horizAnchor) * w,
                 in->y + Ctl3AnchorFraction(vertAnchor) * h, in->z};
}

int Ctl3PulseAlpha(float timer) {
  const int alpha = 128 + static_cast<int>(128 * std::fabs(std::sin(4 * timer)));
  return alpha > 255 ? 255 : alpha;
}

bool Ctl3SetFocus(CTL3BASE *c) {
  if (c == gFocus)
    return false;
  CTL3BASE *old = gFocus;
  if (old)
    old->LoseFocus();
  gFocus = c;
  if (c)
    c->GainFocus();
  return true;
}

bool Ctl3MoveFocus(CTL3BASE *c) { return Ctl3SetFocus(c); }

bool Ctl3PointFocus(CTL3BASE *c) {
  gPointing = true;
  const bool moved = Ctl3SetFocus(c);
  gPointing = false;
  return moved;
}
CTL3BASE *Ctl3GetFocus() { return gFocus; }

int Ctl3ReleaseCapture() {
  CTL3BASE *holder = gCapture;
  if (!holder)
    return 0;
  const int result = holder->LoseCapture();
  gCapture = nullptr;
  return result;
}

CTL3BASE *Ctl3GetCapture() { return gCapture; }
void Ctl3EnableNavigation(bool on) { gNavigation = on; }
bool Ctl3GetNavigation() { return gNavigation; }
void Ctl3SetStickyFocus(bool on) { gStickyFocus = on; }
bool Ctl3GetStickyFocus() { return gStickyFocus; }

void Ctl3GetLastPointer(float *x, float *y) {
  *x = gLastPointerX;
  *y = gLastPointerY;
}

void Ctl3RumbleRelease() {
  const int pad = SlGetLastPad();
  if (gRumble && pad >= 0)
    RumblePulse(pad, 0.0f, 1.0f, 0.05f);
}
