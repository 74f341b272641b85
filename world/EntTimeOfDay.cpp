#include "world/EntTimeOfDay.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "Src/ColorByte.h"
#include "entity/EntLive.h"
#include "world/EntEnvironment.h"
#include "world/EntSkyDome.h"
#include "world/EntSun.h"
#include "world/StaticObject.h"

const EntClassInfo ENTTIMEOFDAY::classInfo("ENTTIMEOFDAY", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTTIMEOFDAY::statics("TimeOfDay");

// With timeScale 1 a whole day lasts about twelve days of play.
static const float kDayPerSecond = 9.6450617e-7f;

static const TODKEY kDayKeys[TOD_KEYS] = {
    {0.2f, {0.1f, 0.1f, 0.1f}, {0, 0, 0}, {0, 0, 0}, 0.06f},
    {0.3f, {0.2f, 0.2f, 0.2f}, {1, 1, 0}, {0.5f, 0.5f, 0.5f}, 0.03f},
    {0.4f, {0.3f, 0.3f, 0.3f}, {1, 1, 1}, {1, 1, 1}, 0.02f},
    {0.6f, {0.3f, 0.3f, 0.3f}, {1, 1, 1}, {1, 1, 1}, 0.02f},
    {0.7f, {0.2f, 0.2f, 0.2f}, {1, 0, 1}, {0.5f, 0.5f, 0.5f}, 0.03f},
    {0.8f, {0.1f, 0.1f, 0.1f}, {0, 0, 0}, {0, 0, 0}, 0.06f},
};

static void TodDeclare(VARDB2 *vars) {
  VARDB2 &db = *vars;
  db.AddSeparator("General:");
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddBool("paused", VAR2_OFFSET(ENTTIMEOFDAY, paused), false, VF_DEFAULT);
  if (VAR2 *v = db.AddFloat("timeScale", VAR2_OFFSET(ENTTIMEOFDAY, timeScale), 0, VF_DEFAULT))
    v->SetFloatRange(0.5f, 200, 0.5f);
  if (VAR2 *v = db.AddFloat("time", VAR2_OFFSET(ENTTIMEOFDAY, time), 0.5f, VF_DEFAULT))
    v->SetFloatRange(0, 1, 0.041666668f);
  for (int i = 0; i < TOD_KEYS; ++i) {
    int at = VAR2_OFFSET(ENTTIMEOFDAY, keys) + i * (int)sizeof(TODKEY);
    char key[32];
    snprintf(key, sizeof key, "KeyFrame %d", i);
    db.AddSeparator(key);
    snprintf(key, sizeof key, "time%d", i);
    db.AddFloat(key, at + (int)offsetof(TODKEY, time), 0, VF_DEFAULT);
    snprintf(key, sizeof key, "ambient%d", i);
    db.AddColor3Rgb(key, at + (int)offsetof(TODKEY, ambient), 1, 1, 1, VF_DEFAULT);
    snprintf(key, sizeof key, "light%d", i);
    db.AddColor3Rgb(key, at + (int)offsetof(TODKEY, light), 1, 1, 1, VF_DEFAULT);
    snprintf(key, sizeof key, "fog%d", i);
    db.AddColor3Rgb(key, at + (int)offsetof(TODKEY, fog), 1, 1, 1, VF_DEFAULT);
    snprintf(key, sizeof key, "sunScale%d", i);
    db.AddFloat(key, at + (int)offsetof(TODKEY, sunScale), 0.2f, VF_DEFAULT);
  }
}

static float TodClockOf(ENTBASE *clock) { return static_cast<ENTTIMEOFDAY *>(clock)->GetTime(); }

intptr_t EcTimeOfDay(EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
    ENTTIMEOFDAY::statics.varDb.SetName(ENTTIMEOFDAY::statics.name);
    TodDeclare(&ENTTIMEOFDAY::statics.varDb);
    StaticObjectSetTimeFn(TodClockOf);
    return 0;
  default:
    return EntClassProcCommon(&ENTTIMEOFDAY::statics, EntMake<ENTTIMEOFDAY>, node, kind, a, p, b);
  }
}

int ENTTIMEOFDAY::Init(EntNode *) {
  if (VARDB2 *db = GetVarDb())
    db->ResetDefaults(this);
  timeScale = 1;
  memcpy(keys, kDayKeys, sizeof(kDayKeys));
  keys[TOD_KEYS] = keys[0];
  return 0;
}

// A damaged world file may hold NaN or infinities: one such value would
// reach the environment every frame, and a NaN clock never recovers.
static void TodKeepFinite(float *values, int count, float fallback) {
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(values[i]))
      values[i] = fallback;
}

static float TodClamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

int ENTTIMEOFDAY::Start() {
  time = std::isfinite(time) ? TodClamp(time, 0, 1) : 0.5f;
  timeScale = std::isfinite(timeScale) ? TodClamp(timeScale, 0, 200) : 1;
  keys[TOD_KEYS] = keys[0];
  ENTBASE *root = GetRoot();
  sun = root ? root->FindName("Sun") : nullptr;
  skyDome = root ? root->FindName("SkyDome") : nullptr;
  environment = root ? root->FindName("Environment") : nullptr;
  return 0;
}

int ENTTIMEOFDAY::Update(float dt) {
  if (paused)
    return 1;
  TodKeepFinite(&timeScale, 1, 1);
  time += dt * timeScale * kDayPerSecond;
  if (time > 1)
    time -= 1;
  Refresh();
  return 1;
}

static void TodLerp(float *out, const float *from, const float *to, int count, float u) {
  for (int i = 0; i < count; ++i)
    out[i] = from[i] + u * (to[i] - from[i]);
}

void ENTTIMEOFDAY::Evaluate(TODKEY *out) {
  TodKeepFinite(&time, 1, 0.5f);
  for (int i = 0; i < TOD_KEYS; ++i)
    TodKeepFinite(reinterpret_cast<float *>(&keys[i]), sizeof(TODKEY) / sizeof(float), 0);
  keys[TOD_KEYS] = keys[0];
  int next = 0;
  while (next < TOD_KEYS && keys[next].time < time)
    ++next;
  int prev = next == 0 ? TOD_KEYS - 1 : next - 1;
  float t = time;
  float span = keys[next].time - keys[prev].time;
  if (prev == TOD_KEYS - 1) {
    span = keys[0].time + 1 - keys[prev].time;
    // At key frame 0's own time too, or the fraction runs far below 0.
    if (t <= keys[0].time)
      t += 1;
  }
  // Equal neighbouring times (a section without key frames has all six at
  // 0) would divide by zero: take the earlier key frame as it is.
  float u = span > 0 ? (t - keys[prev].time) / span : 0;
  if (time == keys[next].time)  // a key frame's own time gives that key frame
    u = 1;
  // A clock left above 1 by a long step, or unordered key frames, must not
  // extrapolate past the segment's ends.
  u = u < 0 ? 0 : (u > 1 ? 1 : u);
  const TODKEY &a = keys[prev], &b = keys[next];
  out->time = time;
  TodLerp(out->ambient, a.ambient, b.ambient, 3, u);
  TodLerp(out->light, a.light, b.light, 3, u);
  TodLerp(out->fog, a.fog, b.fog, 3, u);
  TodLerp(&out->sunScale, &a.sunScale, &b.sunScale, 1, u);
}

// A driven entity of that kind while it lives; an entity destroyed since
// Start is forgotten, so nothing is written through a stale pointer.
template <class T>
static T *TodDriven(ENTBASE **held) {
  if (*held && !EntLiveFind(*held))
    *held = nullptr;
  return EntAs<T>(*held);
}

int ENTTIMEOFDAY::Refresh() {
  TODKEY now;
  Evaluate(&now);
  float elevation = now.time * 6.283185f - 1.570796f;
  if (ENTSUN *s = TodDriven<ENTSUN>(&sun)) {
    s->elevation = elevation;
    memcpy(s->lightColor, now.light, sizeof(s->lightColor));
    s->scale = now.sunScale;
    s->Refresh();
  }
  if (ENTSKYDOME *dome = TodDriven<ENTSKYDOME>(&skyDome)) {
    dome->SetSunElevation(elevation);
    dome->SetSunColor(ColorRgbToArgb(now.light[0], now.light[1], now.light[2]));
    dome->SetSkyColor(ColorRgbToArgb(now.ambient[0] * 1.5f, now.ambient[1] * 1.5f, now.ambient[2] * 2));
    dome->SetFogColor(ColorRgbToArgb(now.fog[0], now.fog[1], now.fog[2]));
    dome->Refresh();
  }
  if (ENTENVIRONMENT *env = TodDriven<ENTENVIRONMENT>(&environment)) {
    memcpy(env->ambient, now.ambient, sizeof(env->ambient));
    memcpy(env->fogClr, now.fog, sizeof(env->fogClr));
  }
  return 1;
}
