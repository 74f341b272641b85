#include "tools/datagen/DgHud.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/datagen/DgAnimalSounds.h"
#include "tools/datagen/DgImage.h"

namespace {

// Texel coordinates of (u, v) in a size-texel-wide square or strip.
float Texel(float u, int size) { return (u + 1) * 0.5f * static_cast<float>(size); }

float Clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// Signed distance to the rounded rectangle (x0, y0)-(x1, y1) of corner radius r.
float RoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  const float dx = std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r);
  const float dy = std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r);
  const float ox = dx > 0 ? dx : 0, oy = dy > 0 ? dy : 0;
  const float inside = std::fmin(std::fmax(dx, dy), 0.0f);
  return std::sqrt(ox * ox + oy * oy) + inside - r;
}

// Distance from (x, y) to the segment a-b; *t gets the place along it (0..1).
float Segment(float x, float y, float ax, float ay, float bx, float by, float *t = nullptr) {
  const float dx = bx - ax, dy = by - ay;
  float s = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
  s = Clamp01(s);
  if (t)
    *t = s;
  return std::hypot(x - ax - s * dx, y - ay - s * dy);
}

// Coverage of a shape at signed distance d (texels), antialiased over one texel.
float Cover(float d) { return Clamp01(0.5f - d); }

// The parts sheet, 128 x 32: a paw print in texels 0..31 (the burst's
// icon) and the health pip, a red heart, in its rectangle.
DGTEXEL Parts(float u, float v) {
  const float x = Texel(u, 128), y = Texel(v, 32);
  if (x < 32) {
    const float pads[5][3] = {{16, 21, 7}, {7, 12, 3.5f}, {12.5f, 7, 3.5f}, {19.5f, 7, 3.5f}, {25, 12, 3.5f}};
    float d = 1e9f;
    for (const auto &p : pads)
      d = std::fmin(d, std::hypot((x - p[0]) * (p[2] > 4 ? 0.85f : 1.0f), y - p[1]) - p[2]);
    return {1, 1, 1, Cover(d)};
  }
  if (x >= DG_HUD_PIP_X0 && x < DG_HUD_PIP_X1 + 1 && y >= DG_HUD_PIP_Y0 && y < DG_HUD_PIP_Y1 + 1) {
    // The heart curve (x^2 + y^2 - 1)^3 = x^2 y^3 over the pip's cell.
    const float hx = (x - (DG_HUD_PIP_X0 + DG_HUD_PIP_X1 + 1) * 0.5f) / 10.5f * 1.2f;
    const float hy = -((y - DG_HUD_PIP_Y0) / 21.0f * 2.5f - 1.3f);
    const float a = hx * hx + hy * hy - 1;
    const float f = a * a * a - hx * hx * hy * hy * hy;
    const float shine = 0.35f * Clamp01(1 - std::hypot(hx + 0.45f, hy - 0.45f) / 0.4f);
    return {0.85f + shine, 0.08f + shine, 0.1f + shine, Clamp01(-f * 12)};
  }
  return {0, 0, 0, 0};
}

// The vision meter, 592 x 128 in a 1024 x 256 texture: a dark rimmed
// dashboard, the red channel from the left inset to the right one (the
// hearts stand right of it), and the glow around the dashboard. The meter's top stands 116 above the screen's
// bottom; the dashboard reaches down to it and holds the rows drawn over its
// lower part (equipment icons 70-112, ammunition and health), the channel
// above them.
constexpr float kDashX0 = 8, kDashY0 = 24, kDashX1 = DG_HUD_METER_WIDTH - 8, kDashY1 = 115;
constexpr float kChanX0 = DG_HUD_METER_INSET, kChanY0 = 36;
constexpr float kChanX1 = DG_HUD_METER_WIDTH - DG_HUD_METER_RIGHT_INSET, kChanY1 = 62;

DGTEXEL DashBlack(float u, float v) {
  const float x = Texel(u, 1024), y = Texel(v, 256);
  const float d = RoundRect(x, y, kDashX0, kDashY0, kDashX1, kDashY1, 22);
  const float channel = RoundRect(x, y, kChanX0 - 3, kChanY0 - 3, kChanX1 + 3, kChanY1 + 3, 10);
  const float rim = d > -3 ? 1.0f : 0.0f;
  const float tone = channel < 0 ? 0.02f : 0.1f + 0.06f * (kDashY1 - y) / (kDashY1 - kDashY0);
  return {tone + rim * 0.75f, tone + rim * 0.6f, tone + rim * 0.3f, Cover(d) * 0.9f};
}

DGTEXEL DashRed(float u, float v) {
  const float x = Texel(u, 1024), y = Texel(v, 256);
  const float d = RoundRect(x, y, kChanX0, kChanY0, kChanX1, kChanY1, 8);
  const float shade = 1.1f - 0.6f * Clamp01((y - kChanY0) / (kChanY1 - kChanY0));
  return {0.95f * shade, 0.12f * shade, 0.08f * shade, Cover(d)};
}

DGTEXEL DashGlow(float u, float v) {
  const float x = Texel(u, 1024), y = Texel(v, 256);
  const float d = RoundRect(x, y, kDashX0, kDashY0, kDashX1, kDashY1, 22);
  const float a = d < 0 ? 0.35f : std::exp(-d / 9);
  return {1, 0.78f, 0.3f, x > DG_HUD_METER_WIDTH ? 0.0f : a};
}

// The scope mask: clear inside the lens, black outside it, with thin
// reticle lines that stop short of the centre, so the aim point stays clear.
DGTEXEL ZoomMask(float u, float v) {
  const float r = std::hypot(u, v);
  const float px = 2.0f / DG_HUD_MASK_SIZE;
  const float edge = DgSmooth(0.92f, 0.94f, r);
  const bool onLine = (std::fabs(u) < 1.5f * px || std::fabs(v) < 1.5f * px) && r > 0.12f;
  return {0, 0, 0, std::fmax(edge, onLine ? 0.85f : 0.0f)};
}

// Three claw strokes across the texture, thick in their middle.
DGTEXEL Slash(float u, float v) {
  const float x = Texel(u, 256), y = Texel(v, 256);
  float cover = 0;
  for (int i = 0; i < 3; ++i) {
    const float o = (i - 1) * 52.0f;
    float t;
    const float d = Segment(x, y, 60 + o, 24, 196 + o, 232, &t);
    const float width = 2 + 11 * std::sqrt(std::fmax(0.0f, 1 - std::fabs(2 * t - 1)));
    cover = std::fmax(cover, Cover(d - width));
  }
  return {1, 1, 1, cover};
}

// A splash: a main blot and droplets thrown around it.
DGTEXEL Spatter(float u, float v) {
  const float drops[][3] = {{0, 0, 0.32f},        {0.3f, 0.12f, 0.18f}, {-0.25f, 0.2f, 0.16f},
                            {0.1f, -0.3f, 0.15f}, {0.55f, -0.4f, 0.07f}, {-0.6f, -0.35f, 0.06f},
                            {0.7f, 0.45f, 0.05f}, {-0.5f, 0.62f, 0.05f}, {0.2f, 0.75f, 0.04f},
                            {-0.78f, 0.1f, 0.04f}};
  float d = 1e9f;
  for (const auto &p : drops)
    d = std::fmin(d, std::hypot(u - p[0], v - p[1]) - p[2]);
  return {1, 1, 1, Cover(d * 128)};
}

// The edge glow strip: v 0 at the screen edge, 0.97 at its inner border.
DGTEXEL GlowStrip(float, float v) {
  const float along = (v + 1) / 2;
  const float a = (1 - along) * (1 - along);
  return {1, 1, 1, a};
}

// Cartridge thumbnails, 33 x 33 in a 64 x 64 texture: slim upright rounds
// at the cell's left (the row steps 6 texels), the arrow across the cell.
DGTEXEL Round(float x, float y, float top, float neck, float width, DGTEXEL tip, DGTEXEL body) {
  if (y < top || y > 31 || x < 1 || x > 1 + width)
    return {0, 0, 0, 0};
  const float cx = 1 + width / 2;
  if (y < neck) {
    const float half = width / 2 * std::sqrt(Clamp01((y - top) / (neck - top)));
    return std::fabs(x - cx) <= half + 0.5f ? tip : DGTEXEL{0, 0, 0, 0};
  }
  const float shade = 0.75f + 0.35f * (1 - std::fabs(x - cx) / (width / 2 + 0.5f));
  return {body.r * shade, body.g * shade, body.b * shade, 1};
}

const DGTEXEL kBrass = {0.95f, 0.75f, 0.3f, 1}, kCopper = {0.85f, 0.45f, 0.25f, 1};

DGTEXEL ThumbWinMag(float u, float v) { return Round(Texel(u, 64), Texel(v, 64), 1, 9, 5, kCopper, kBrass); }
DGTEXEL ThumbAe(float u, float v) { return Round(Texel(u, 64), Texel(v, 64), 13, 19, 6, kCopper, kBrass); }
DGTEXEL ThumbGauge(float u, float v) {
  const float x = Texel(u, 64), y = Texel(v, 64);
  const DGTEXEL hull = Round(x, y, 5, 5.5f, 6, kBrass, {0.8f, 0.12f, 0.1f, 1});
  return y > 25 && hull.a > 0 ? kBrass : hull;
}
DGTEXEL ThumbArrow(float u, float v) {
  const float x = Texel(u, 64), y = Texel(v, 64);
  if (x > 33 || y > 33)
    return {0, 0, 0, 0};
  const float shaft = Segment(x, y, 4, 29, 27, 6);
  const float head = Segment(x, y, 24, 9, 31, 2) - 2.5f;
  const float fletch = std::fmin(Segment(x, y, 3, 25, 8, 30), Segment(x, y, 2, 26, 7, 31)) - 1.2f;
  if (Cover(head) > 0)
    return {0.75f, 0.78f, 0.8f, Cover(head)};
  if (Cover(fletch) > 0)
    return {0.9f, 0.2f, 0.15f, Cover(fletch)};
  return {0.55f, 0.38f, 0.2f, Cover(shaft - 1)};
}

// "None" thumbnails of the equipment bar, 43 x 43 in a 64 x 64 texture (the
// scope slot's 85 x 43 in a 128 x 64 one, the outline in its middle): a
// dark tile with the grey outline of the item and a red bar across it.
typedef float (*DGOUTLINE)(float x, float y);  // distance to the item's outline

DGTEXEL NoneTileSized(float u, float v, DGOUTLINE outline, int textureWidth, float tileWidth) {
  const float shift = (tileWidth - 42) / 2, x = Texel(u, textureWidth), y = Texel(v, 64);
  const float tile = RoundRect(x, y, 3.5f, 3.5f, tileWidth - 2.5f, 39.5f, 6);  // a clear margin, as the items' tiles
  if (Cover(tile) <= 0)
    return {0, 0, 0, 0};
  const float bar = Segment(x - shift, y, 8, 35, 35, 8) - 1.5f;
  if (Cover(bar) > 0.5f)
    return {0.8f, 0.15f, 0.1f, 1};
  const float line = Cover(std::fabs(outline(x - shift, y)) - 1.2f);
  const float g = 0.12f + 0.45f * line;
  return {g, g, g, 0.85f * Cover(tile)};
}
DGTEXEL NoneTile(float u, float v, DGOUTLINE outline) { return NoneTileSized(u, v, outline, 64, 42); }

float ScopeOutline(float x, float y) {
  return std::fmin(std::hypot(x - 21.5f, y - 21.5f) - 13, std::fmin(Segment(x, y, 21.5f, 11, 21.5f, 32) + 12,
                                                                    Segment(x, y, 11, 21.5f, 32, 21.5f) + 12));
}
float GlassesOutline(float x, float y) {
  return std::fmin(std::fmin(std::hypot(x - 13, y - 22) - 7, std::hypot(x - 30, y - 22) - 7),
                   Segment(x, y, 20, 21, 23, 21) + 6);
}
float GloveOutline(float x, float y) {
  float d = RoundRect(x, y, 12, 20, 30, 36, 5);
  for (int i = 0; i < 4; ++i)
    d = std::fmin(d, RoundRect(x, y, 12.5f + i * 4.5f, 8 + (i == 0 || i == 3 ? 3 : 0), 15.5f + i * 4.5f, 22, 1.5f));
  return d;
}
float ScentOutline(float x, float y) {
  return std::fmin(RoundRect(x, y, 13, 16, 30, 36, 4), RoundRect(x, y, 18, 8, 25, 16, 1));
}
float CamoOutline(float x, float y) {
  return std::fmin(std::fmin(std::hypot(x - 15, y - 16) - 6, std::hypot(x - 27, y - 26) - 7),
                   std::hypot(x - 14, y - 30) - 4);
}

DGTEXEL NoneScope(float u, float v) { return NoneTileSized(u, v, ScopeOutline, 128, 84); }
DGTEXEL NoneGlasses(float u, float v) { return NoneTile(u, v, GlassesOutline); }
DGTEXEL NoneGlove(float u, float v) { return NoneTile(u, v, GloveOutline); }
DGTEXEL NoneScent(float u, float v) { return NoneTile(u, v, ScentOutline); }
DGTEXEL NoneCamo(float u, float v) { return NoneTile(u, v, CamoOutline); }

// The message burst's fanfare: a rising sweep under a bright two-note chord.
std::vector<float> BurstSound() {
  constexpr float kTwoPi = 6.2831853f;
  std::vector<float> out(static_cast<size_t>(0.9f * DG_SOUND_RATE));
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / DG_SOUND_RATE;
    phase += kTwoPi * (220 + 660 * std::min(1.0f, t / 0.35f)) / DG_SOUND_RATE;
    float chord = 0;
    if (t > 0.3f) {
      const float u = t - 0.3f;
      chord = (0.3f * std::sin(kTwoPi * 880 * u) + 0.25f * std::sin(kTwoPi * 1318.5f * u)) *
              std::min(1.0f, u / 0.01f) * std::exp(-u / 0.25f);
    }
    out[i] = 0.35f * std::sin(phase) * std::exp(-t / 0.4f) + chord;
  }
  return out;
}

const DGTEXTUREFILE kTextures[] = {
    {"TMB1HudParts.dds", 128, 32, Parts},
    {"TMB1HudDashboardBlack.dds", 1024, 256, DashBlack},
    {"TMB1HudDashboardRed.dds", 1024, 256, DashRed},
    {"TMB1HudDashboardGlow.dds", 1024, 256, DashGlow},
    {"ZoomMask1.dds", DG_HUD_MASK_SIZE, DG_HUD_MASK_SIZE, ZoomMask},
    {"Tmb1HudDamageSlash.dds", 256, 256, Slash},
    {"Tmb1HudDamageSpatter.dds", 256, 256, Spatter},
    {"TMB1HudOuterGlowStrip.dds", 64, 64, GlowStrip},
    {"Models/Accessories/ThumbShell300WinMag.dds", 64, 64, ThumbWinMag},
    {"Models/Accessories/ThumbShell50AE.dds", 64, 64, ThumbAe},
    {"Models/Accessories/ThumbShell20Gauge.dds", 64, 64, ThumbGauge},
    {"Models/Accessories/ThumbArrow.dds", 64, 64, ThumbArrow},
    {"Models/Accessories/ThumbBrelinNone.dds", 128, 64, NoneScope},
    {"Models/Accessories/ThumbGlassesNone.dds", 64, 64, NoneGlasses},
    {"Models/Accessories/ThumbSunglassesNone.dds", 64, 64, NoneGlasses},  // the stage loadout's name for it
    {"Models/Accessories/ThumbGloveNone.dds", 64, 64, NoneGlove},
    {"Models/Accessories/ThumbScentNone.dds", 64, 64, NoneScent},
    {"Models/Accessories/ThumbCamoNone.dds", 64, 64, NoneCamo},
};

}  // namespace

int DgHudWriteAll(const char *outFolder) {
  const std::string out(outFolder);
  if (DgImageWriteList(out, kTextures) != 0)
    return -1;
  return DgWriteWave(out + "/Sound/Hud/MessageBurst.wav", DgPcm(BurstSound()));
}
