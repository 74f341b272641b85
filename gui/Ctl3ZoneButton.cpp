/*
 * Turns a zone in normalised coordinates into a pixel rectangle and draws nothing. Start computes
 * it once and Update repeats this only with autoLayout; without that, a moved zone or a resized
 * back buffer needs a call to Refresh.
 */
#include "gui/Ctl3ZoneButton.h"

#include "gui/Ctl3StaticGraphic.h"

const EntClassInfo CTL3ZONEBUTTON::classInfo("CTL3ZONEBUTTON", &CTL3BUTTONBASE::classInfo);
ENTCLASSSTATICS CTL3ZONEBUTTON::statics("ZoneButton");

static void ZoneDeclare(VARDB2 *table) { CTL3_KEY_NAME(*table); }

intptr_t EcZoneButton(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3ZONEBUTTON::statics, EntMake<CTL3ZONEBUTTON>, ZoneDeclare, nullptr,
                                nullptr};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3ZONEBUTTON::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  pointerOver = false;
  radio = false;
  pulseTimer = 0;
  pulseSize = 0;
  autoLayout = false;
  return 0;
}

int CTL3ZONEBUTTON::Start() {
  Refresh();
  CTL3BUTTONBASE::Start();
  return 0;
}

int CTL3ZONEBUTTON::Update(float) {
  if (autoLayout)
    Refresh();
  return 1;
}

int CTL3ZONEBUTTON::Refresh() {
  float w, h;
  Ctl3GetBackBuffer(&w, &h);
  // The full screen is 2 units wide: on 800 pixels, x -0.5 with width 1 runs from 200 to 600.
  const CTL3RECT zone{(position.x + 1) / 2 * w, (position.y + 1) / 2 * h, (position.x + width + 1) / 2 * w,
                      (position.y + height + 1) / 2 * h};
  AnchorRect(&screenRect, &zone);
  return 1;
}
