/*
 * Draws pages of diagnostic text over the picture. OnInput only changes the page number; Draw
 * reads it and has PageLines send the matching lines to a callback, one call per line. The writers
 * format most lines into a short-lived local buffer, so a callback has to use or copy the text
 * before it returns.
 */
#include "menus/MenuDebug.h"

#include <cstdio>

#include "Graphics/I3dScene.h"
#include "Src/Ds2Device.h"
#include "Src/Ds2Emitter.h"
#include "Src/Ds2Sample.h"
#include "Src/Ds2Voice.h"
#include "Src/Dx9KernelState.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathMat4.h"
#include "Src/SlEvent.h"
#include "Src/SlPad.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "gui/TexFont2.h"
#include "menus/MenuStack.h"

const EntClassInfo MENUDEBUG::classInfo("MENUDEBUG", &MENU3BASE::classInfo);
ENTCLASSSTATICS MENUDEBUG::statics("MenuDebug");

intptr_t EcMenuDebug(EntNode *node, int kind, int a, void *p, int b) {
  static const MENUCLASS cls = {&MENUDEBUG::statics, EntMake<MENUDEBUG>, nullptr, nullptr};
  return MenuClassProc(&cls, node, kind, a, p, b);
}

enum { C_VIDEO = 5000, C_AUDIO = 5001, C_SCRIPTS = 5002, C_OFF = 5003, C_EXIT = 5004 };

int MENUDEBUG::Init(EntNode *entityNode) {
  MENU3BASE::Init(entityNode);
  fadeLevel = 1.0f;
  if (SCRIPTMGR *scripts = ScriptMgrGet()) {
    scripts->SetGlobalInt(C_VIDEO, "C_VIDEO");
    scripts->SetGlobalInt(C_AUDIO, "C_AUDIO");
    scripts->SetGlobalInt(C_SCRIPTS, "C_SCRIPTS");
    scripts->SetGlobalInt(C_EXIT, "C_EXIT");
  }
  page = 0;
  font = TEXFONT2::Find("CourierNew9");
  return 0;
}

int MENUDEBUG::OnInput(SLEVENT *ev) {
  if (!active)
    return 2;
  if (ev->type == GFN_DEBUGDISPTOGGLE) {
    page = (page + 1) % MENUDEBUG_PAGES;
    return 1;
  }
  if (ev->type != SL_CONTROL || ev->data1 != CTL3N_ACTIVATED)
    return 1;
  switch (ev->data0) {
  case C_VIDEO:
    page = 2;
    break;
  case C_AUDIO:
    page = 3;
    break;
  case C_SCRIPTS:
    page = 4;
    break;
  case C_OFF:
    Deactivate();
    break;
  case C_EXIT:
    DestroyTree();
    // DestroyTree takes this menu down, so the method leaves at once and touches no member
    // afterwards.
    return 0;
  }
  return 1;
}

namespace {

typedef void (*LINEFN)(void *user, const char *text);

const char *SampleName(const DS2SAMPLE *sample) { return sample ? sample->GetName() : "----"; }

void PadLines(LINEFN line, void *user) {
  line(user, "SYSTEM VARIABLES");
  line(user, "CONTROLLERS");
  for (int i = 0; i < 4; ++i) {
    const SLPAD *pad = SlGetPad(i);
    char text[512];
    // The font is monospaced: four places a value line the columns up.
    int n = snprintf(text, sizeof text, "%s  ", pad && pad->connected ? "X" : "O");
    // The values are read as an array of 24 floats that begins at leftX, so the order and type of
    // the SLPAD fields from there on matter. A missing pad prints zeros.
    const float *values = pad ? &pad->leftX : nullptr;
    // n is below 500 before each write, which leaves at least 13 bytes. The longest int takes 11
    // characters and a terminator, so nothing is cut and n stays the true length. A value of 0.5
    // prints as 50, and -1 as -100, which just fills the four places.
    for (int k = 0; k < 24 && n < static_cast<int>(sizeof text) - 12; ++k)
      n += snprintf(text + n, sizeof text - n, "%4i", values ? static_cast<int>(values[k] * 100) : 0);
    line(user, text);
  }
  line(user, "MENU STACK:");
  for (int i = 0; i < MenuStackCount(); ++i) {
    const MENU3BASE *menu = MenuStackEntry(i);
    char text[160];
    snprintf(text, sizeof text, "menu %02i: active:%i  [%s] ", i, menu && menu->IsActive() ? 1 : 0,
             menu ? menu->GetClassName() : "");
    line(user, text);
  }
}

void AudioLines(LINEFN line, void *user) {
  line(user, "AUDIO TRACKS");
  for (int i = 0; i < Ds2GetNumVoices(); ++i) {
    int state = 0;
    float rate = 0, volume = 0;
    DS2SAMPLE *sample = nullptr;
    Ds2GetVoiceInfo(i, &state, &rate, &volume, &sample);
    char text[160];
    snprintf(text, sizeof text, "#:%02i  state:%s  rate:%4.2f  volume:%4.2f   sample:%s\n", i,
             Ds2VoiceStateName(state), rate, volume, SampleName(sample));
    line(user, text);
  }
  line(user, "");
  line(user, "3D EMITTERS");
  for (const DS2EMITTER *e = Ds2GetEmitters(); e; e = e->GetNext()) {
    char text[160];
    snprintf(text, sizeof text, "(%6.2f, %6.2f, %6.2f)  state:%s  sample:%s\n", e->position.x, e->position.y,
             e->position.z, Ds2EmitterStateName(e->state), SampleName(e->sample));
    line(user, text);
  }
}

void ScriptLines(LINEFN line, void *user) {
  line(user, "LUA SCRIPTS");
  SCRIPTMGR *scripts = ScriptMgrGet();
  for (const SCRIPT *s = scripts ? scripts->GetFirstScript() : nullptr; s; s = s->GetNextScript()) {
    char text[400];
    // The time is what is left until the script wakes: a wake time of 12.5 at clock 10 prints
    // 2.50, and it turns negative once the clock has passed the wake time.
    snprintf(text, sizeof text, "time:%6.2f  state:%s  autoDel:%i  %32s\n", s->GetWakeTime() - s->GetClock(),
             ScriptStateName(s->GetWaitState()), s->IsAutoDelete() ? 1 : 0, s->GetName());
    line(user, text);
  }
}

struct DRAWPEN {
  TEXFONT2 *font;
  float y;
};

// The pen carries the height from call to call, so lines stack downwards in the order they are
// sent.
void DrawLine(void *user, const char *text) {
  DRAWPEN *pen = static_cast<DRAWPEN *>(user);
  pen->font->DrawTextA(10, pen->y, text);
  pen->y += pen->font->GetLineHeight();
}

}  // namespace

void MENUDEBUG::PageLines(int page, LINEFN line, void *user) {
  switch (page) {
  case 1:
    PadLines(line, user);
    break;
  case 2:
    line(user, "VIDEO");
    break;
  case 3:
    AudioLines(line, user);
    break;
  case 4:
    ScriptLines(line, user);
    break;
  case 5:
    line(user, "PHYSICS");
    break;
  }
}

int MENUDEBUG::Draw() {
  if (!active || page < 1 || page >= MENUDEBUG_PAGES)
    return 2;
  if (!font)
    return 1;
  MATRIX4 kept, ortho;
  // The text is placed in screen pixels, which needs an orthographic projection. The one in force
  // is kept and put back after the page, or whatever is drawn next would inherit the flat one.
  D3dGetProjectionMatrix(&kept);
  I3dOrthoMatrix(&ortho, static_cast<float>(gDx9.screenWidth), static_cast<float>(gDx9.screenHeight), 0, 200);
  I3dSetProjectionTransform(&ortho, 1);
  // The font is found by name and may have other users, so each setting the page depends on is
  // written again here.
  font->SetScale(1, 1);
  font->SetSpacing(0);
  font->SetCharSpacing(0);
  font->SetHAlign(0);
  font->SetVAlign(0);
  font->SetColor(0xFF30FF30);
  DRAWPEN pen = {font, 30};
  PageLines(page, DrawLine, &pen);
  I3dSetProjectionTransform(&kept, 1);
  return 1;
}
