/*
 * Builds a fixed arrangement of sample controls as children of one node. Start runs once: it makes
 * the backdrop and then calls four builders, which create each control through Make, set it up,
 * and in most cases finish with the control's own Start. A control that can't be created is
 * skipped and the rest still appear. The custom control is driven by two callbacks that share one
 * global spinner: its update advances the time and its draw turns that time into a colour.
 */
#include "gui/Ctl3DevScreen.h"

#include <cmath>
#include <initializer_list>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/Shader1.h"
#include "entity/EntTree.h"
#include "gui/Ctl3AnimGraphic.h"
#include "gui/Ctl3Custom.h"
#include "gui/Ctl3EditLine.h"
#include "gui/Ctl3GraphicButton.h"
#include "gui/Ctl3GraphicCheckBox.h"
#include "gui/Ctl3IncDecButton.h"
#include "gui/Ctl3ListBox.h"
#include "gui/Ctl3Model2.h"
#include "gui/Ctl3MultiStaticGraphic.h"
#include "gui/Ctl3ScalableGraphicButton.h"
#include "gui/Ctl3ScrollingText.h"
#include "gui/Ctl3SlideShow.h"
#include "gui/Ctl3Slider.h"
#include "gui/Ctl3StatBar3Color.h"
#include "gui/Ctl3StaticGraphic.h"
#include "gui/Ctl3StaticText.h"
#include "gui/Ctl3StaticTextBox.h"
#include "gui/Ctl3Teletype.h"
#include "gui/Ctl3TextButton.h"
#include "gui/Ctl3TextButton2.h"
#include "gui/Ctl3TextCheckBox.h"
#include "gui/Ctl3TickerText.h"
#include "gui/Ctl3ZoneButton.h"
#include "gui/TexFont2.h"

const EntClassInfo ENTDEVCONTROLS::classInfo("ENTDEVCONTROLS", &ENTBASE::classInfo);
ENTCLASSSTATICS ENTDEVCONTROLS::statics("DevControls");

// Goes through the common entity procedure rather than Ctl3ClassProc, as this node has no keys to
// declare and no shaders to look up.
intptr_t EcDevControls(EntNode *node, int kind, int a, void *p, int b) {
  return EntClassProcCommon(&ENTDEVCONTROLS::statics, EntMake<ENTDEVCONTROLS>, node, kind, a, p, b);
}

namespace {

const char kBody[] = "Fonts\\Hard Compound_20";
const char kSmall[] = "Fonts\\Hard Compound_14";
// SetLines is given no count, so the null entry must stay last to end the list.
const char16_t *const kCredits[] = {u"<bold, color:0xFFFED946>Scrolling text",
                                    u"Lines fade in at the bottom",
                                    u"and out at the top,",
                                    u"<color:FF80C0FF>each in its own colour,",
                                    u"then start over.",
                                    nullptr};

// Creates a control by class name under parent and applies the settings the builders share. The
// static_cast is unchecked, so className must name the class T. Null text or a null font skips
// that setter, and a null result means the control could not be created, which is why the builders
// test it before use.
template <class T>
T *Make(ENTBASE *parent, const char *className, int id, float x, float y, const char *text,
        const char *font) {
  T *c = static_cast<T *>(EntCreate(className, parent));
  if (!c)
    return nullptr;
  c->SetId(id);
  c->SetPosXYF(x, y);
  if (text)
    c->SetText(text);
  if (font)
    c->SetFont(font);
  c->SetHoverSound("Sound\\MenuHover.wav")->SetPressSound("Sound\\MenuPress.wav");
  return c;
}

// The custom control's look: a square turning through the hues.
struct DEVSPINNER {
  // Grows by dt on every update and is not wrapped; the sine in SpinnerDraw does the repeating.
  float time = 0;
  // Found on the first draw that succeeds in looking it up, then kept.
  SHADER1 *shader = nullptr;
};
DEVSPINNER gSpinner;

// user is the DEVSPINNER that BuildGraphics hands to SetCallbacks.
int SpinnerUpdate(void *user, float dt) {
  static_cast<DEVSPINNER *>(user)->time += dt;
  return 1;
}

int SpinnerDraw(void *user) {
  DEVSPINNER *s = static_cast<DEVSPINNER *>(user);
  // The lookup is repeated on each draw until the shader exists; until then the draw returns 1
  // with nothing drawn.
  if (!s->shader)
    s->shader = SHADER1::Find("Color");
  if (!s->shader)
    return 1;
  const float t = s->time;
  // Maps a sine of -1..1 to a byte of 0..255. The phases lie about a third of a turn apart, so the
  // channels peak one after another: at t = 0 they give 127, 237 and 16, which makes the colour
  // 0xFF7FED10.
  auto channel = [t](float phase) { return static_cast<uint32_t>(127.5f + 127.5f * std::sin(t + phase)); };
  I3dSetShaderColorArgb(0, 0xFF000000u | channel(0) << 16 | channel(2.1f) << 8 | channel(4.2f));
  s->shader->BeginPass(0);
  // The 30 by 30 square has its own fixed coordinates, so moving the control does not move it.
  I3dDrawQuad(590, 10, 620, 40, 0.1f);
  s->shader->EndPass(0);
  return 1;
}

// The builders use separate id ranges, here 1-7, then 10-15, 20-25 and 30-33, with 0 for the
// backdrop. Keep them distinct: a control's events, such as those the edit line posts, carry this
// id.
void BuildButtons(ENTBASE *p) {
  if (auto *b = Make<CTL3TEXTBUTTON>(p, "TextButton", 1, 20, 60, "Text button", kBody))
    b->Start();
  if (auto *b = Make<CTL3GRAPHICBUTTON>(p, "GraphicButton", 2, 20, 92, "Graphic", kBody)) {
    b->SetTexture("Menu\\Tmb1Buttons.dds");
    // The bounds are inclusive, so this is a cell of 128 by 36 texels; the button expects its
    // other state cells stacked below it.
    b->SetSpriteRect(0, 0, 127, 35);
    b->Start();
  }
  if (auto *b = Make<CTL3SCALABLEGRAPHICBUTTON>(p, "ScalableGraphicButton", 3, 20, 136, "Scalable", kBody)) {
    b->SetTexture("Menu\\Qvr1MenuButtons");
    b->SetSpriteRect(0, 0, 48, 41, 21, 0);
    b->SetButtonWidth(200);
    b->Start();
  }
  if (auto *b = Make<CTL3GRAPHICCHECKBOX>(p, "GraphicCheckBox", 4, 20, 188, "Check box", kBody)) {
    b->SetCheckTexture("Menu\\Tmb1CheckBox.dds");
    b->SetCheckRect(0, 0, 31, 31);
    b->SetWidthF(150);
    b->SetHeightF(32);
    b->Start();
  }
  if (auto *b = Make<CTL3TEXTBUTTON2>(p, "TextButton2", 5, 180, 60, "Button 2", kSmall))
    b->Start();
  if (auto *b = Make<CTL3TEXTCHECKBOX>(p, "TextCheckBox", 6, 180, 200, "Text check", kSmall))
    b->Start();
  if (auto *b = Make<CTL3ZONEBUTTON>(p, "ZoneButton", 7, 0, 0, nullptr, nullptr)) {
    // Replaces the 0, 0 given to Make; position 0.9 plus size 0.1 reaches 1.0 on both axes.
    b->SetPosXYF(0.9f, 0.9f);
    b->SetWidthF(0.1f)->SetHeightF(0.1f);
    b->Start();
  }
}

void BuildValues(ENTBASE *p) {
  if (auto *e = Make<CTL3EDITLINE>(p, "EditLine", 10, 20, 228, nullptr, kBody)) {
    // Needs the font Make has already set, because SetEditText measures a letter with it. The text
    // is also kept as the one an emptied line returns to.
    e->SetEditText("Edit me");
    e->SetBoxWidth(200);
    // The terminator counts, so 23 characters can be typed.
    e->SetCapacity(24);
    e->Start();
  }
  if (auto *s = Make<CTL3SLIDER>(p, "Slider", 11, 20, 264, "Volume", kBody)) {
    s->SetTrackWidth(150)->SetTrackHeight(16)->SetValue(0.6f);
    s->Start();
  }
  if (auto *s = Make<CTL3INCDECBUTTON>(p, "IncDecButton", 12, 20, 296, nullptr, kBody)) {
    s->SetTextures("Menu\\Tmb1Spinner.dds", "Menu\\Tmb1ArrowUp.dds", "Menu\\Tmb1ArrowDown.dds");
    s->SetSpriteRect(0, 0, 119, 39);
    s->SetArrowRect(0, 0, 23, 39);
    s->SetRange(5, 1, 0, 10)->SetSuffix(" x");
    s->Start();
  }
  if (auto *l = Make<CTL3LISTBOX>(p, "ListBox", 13, 20, 350, nullptr, kSmall)) {
    l->SetWidthF(200)->SetHeightF(100);
    l->SetCapacity(16, 32);
    for (const char *item : {"Meerkat", "Hare", "Warthog", "Impala", "Zebra", "Kudu", "Buffalo", "Lion"})
      l->AddItem(item);
    l->Start();
  }
  if (auto *t = Make<CTL3TICKERTEXT>(p, "TickerText", 14, 620, 60, nullptr, kBody)) {
    t->SetTextSource(nullptr);
    t->SetHorizAlign(CTL3AL_FAR);
    t->SetDuration(5)->SetStartValue(0)->SetFinalValue(12345);
    t->Start();
  }
  if (auto *b = Make<CTL3STATBAR3COLOR>(p, "Ctl3StatBar3Color", 15, 330, 450, nullptr, nullptr)) {
    b->SetWidthF(200)->SetHeightF(12);
    b->SetValue(0.8f);
    b->Start();
  }
}

void BuildGraphics(ENTBASE *p) {
  if (auto *s = Make<CTL3SLIDESHOW>(p, "Ctl3SlideShow", 20, 340, 100, nullptr, nullptr)) {
    s->SetTexture("Menu\\DevSlide");
    s->SetWidthF(128)->SetHeightF(96);
    s->SetTimes(2, 1);
    s->Start();
  }
  if (auto *f = Make<CTL3MULTISTATICGRAPHIC>(p, "MultiStaticGraphic", 21, 332, 92, nullptr, nullptr)) {
    // A nine-piece frame of 8-texel corners around the slide show.
    const float w = 144, h = 112, c = 8;
    // Left, top, right, bottom of each piece, relative to the frame: three along the top, the two
    // sides, three along the bottom. The centre is left out so the slide show stays visible. The
    // frame measures 144 by 112, the 128 by 96 slide show plus 8 on each side, and so sits 8 up
    // and left of it, at 332, 92.
    const float rects[] = {0, 0, c, c, c, 0, w - c, c, w - c, 0, w, c,
                           0, c, c, h - c, w - c, c, w, h - c,
                           0, h - c, c, h, c, h - c, w - c, h, w - c, h - c, w, h};
    // The matching texel rectangles in the same order, with inclusive bounds: corners of 8 texels
    // and edges of 16, which are stretched to fit.
    const int texels[] = {0, 0, 7, 7, 8, 0, 23, 7, 24, 0, 31, 7,
                          0, 8, 7, 23, 24, 8, 31, 23,
                          0, 24, 7, 31, 8, 24, 23, 31, 24, 24, 31, 31};
    f->SetTexture("Menu\\Tmb1Frame.dds");
    // The count must match both arrays, which hold four numbers for each piece.
    f->SetPieces(rects, texels, 8);
    f->Start();
  }
  if (auto *g = Make<CTL3STATICGRAPHIC>(p, "StaticGraphic", 22, 530, 148, nullptr, nullptr)) {
    g->SetTexture("Menu\\DevSlide01.dds");
    g->SetWidthF(64)->SetHeightF(48);
    g->SetScrollRate(0.1f);
    g->Start();
  }
  if (auto *a = Make<CTL3ANIMGRAPHIC>(p, "AnimGraphic", 23, 500, 200, nullptr, nullptr)) {
    a->SetTexture("Menu\\Tmb1Cursors.dds");
    a->SetSpriteRect(0, 75, 75, 150);
    a->SetFrames(10)->SetFrameRate(2);
    a->Start();
  }
  if (auto *m = Make<CTL3MODEL2>(p, "Ctl3Model2", 24, 580, 400, nullptr, nullptr)) {
    // The shell is 0.06 units long: a narrow view keeps the fitted camera beyond the near plane.
    m->SetViewport(0, 0, 100, 100)->SetSpinRate(1)->SetFov(0.4f)->SetOtherLightColor(1, 1, 1);
    m->SetModel("Models\\Weapons\\Shell");
  }
  // The control keeps only the pointer, so the spinner has to outlive it; a global does.
  if (auto *c = Make<CTL3CUSTOM>(p, "Custom", 25, 0, 0, nullptr, nullptr))
    c->SetCallbacks(SpinnerUpdate, SpinnerDraw, &gSpinner);
}

void BuildTexts(ENTBASE *p) {
  if (auto *t = Make<CTL3STATICTEXT>(p, "StaticText", 30, 20, 8, "Controls", "Fonts\\Mafuta_32"))
    t->SetColor(0xFFFED946);
  if (auto *b = Make<CTL3STATICTEXTBOX>(p, "StaticTextBox", 31, 330, 280, nullptr, kSmall)) {
    b->SetHitBox(330, 290, 600, 340);
    b->FadeToText(u"A text box wraps its words to the width of its box, line under line.");
    b->SwapText();
    b->Start();
  }
  // The engine font, found by name in the control font list where start-up put it.
  if (auto *t = Make<CTL3TELETYPE>(p, "Teletype", 32, 330, 250, "Teletype types one letter at a time.", nullptr)) {
    // Make was given a null font and set none, so the font object is handed over directly here.
    t->SetFontRes(TEXFONT2::Find("CourierNew9"));
    t->SetPreDelay(1);
    t->charDelay = 0.08f;
    t->Start();
  }
  if (auto *s = Make<CTL3SCROLLINGTEXT>(p, "ScrollingText", 33, 430, 430, nullptr, kSmall)) {
    s->SetLines(kCredits);
    s->SetTopLimit(350)->SetBottomLimit(430)->SetFadeHeight(20);
    s->SetSpeed(20)->SetLineSpacing(18)->SetMaxLines(8)->SetLoop(true);
    s->SetHorizAlign(CTL3AL_CENTER);
    s->SetColor(0xFFFFFFFF);
    s->Start();
  }
}

}  // namespace

int ENTDEVCONTROLS::Start() {
  if (built)
    return 0;
  // Set before anything is created, so a Start that arrives during the building can't make a
  // second set of children.
  built = true;
  // A see-through backdrop first, so the controls read over the world.
  if (auto *g = Make<CTL3STATICGRAPHIC>(this, "StaticGraphic", 0, 0, 0, nullptr, nullptr)) {
    // Alpha 0xB0 is 176 of 255, so roughly two thirds of what shows comes from the backdrop.
    g->SetColor(0xB014181E);
    g->SetWidthF(854)->SetHeightF(480);
    g->SetFitToScreen(true);
    g->Start();
  }
  BuildTexts(this);
  BuildButtons(this);
  BuildValues(this);
  BuildGraphics(this);
  return 0;
}
