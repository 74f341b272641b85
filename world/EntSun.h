// The sun "Sun": a disc on a sphere of radius 2000 about `center`, placed by
// heading and elevation that may turn at constant rates. It draws the disc
// as a camera-facing billboard, drives one directional kernel light with its
// light colour, lays a glare over the screen while the camera looks into it,
// and owns a lens flare ("LensFlare") made at Start as the last child of
// "VeryLast", else "World", else the root. The time of day writes its
// elevation, light colour and scale and calls Refresh.
#pragma once

#include <cstdint>

#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class ENTLENSFLARE;
class I3DTEXTURE2;
class SHADER1;

enum { SUN_RADIUS = 2000 };

class ENTSUN : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;
  static I3DTEXTURE2 *discTexture;   // "SunDisc", the fallback disc
  static I3DTEXTURE2 *glareTexture;  // "Glare"
  static SHADER1 *overlay;           // "DifTexOverlay"

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // takes a directional kernel light; 0
  int Start() override;              // disc texture and lens flare; 1
  int Update(float dt) override;     // turns, refreshes, fades the glare; 0
  int Refresh() override;            // position, light and flare; 1
  int Draw() override;               // the disc; 0, or 1 when the class is hidden
  int DrawPost() override;           // the glare; 0, or 1 when the class flag 16 is clear
  int Destroy() override;            // frees the light and destroys the flare

  float HeadingNow() const { return azimuth + headingOffset; }
  float ElevationNow() const { return elevation + elevationOffset; }
  // The flare made at Start while it lives; null otherwise.
  ENTLENSFLARE *GetFlare() const;

  char sunFile[260];
  VECTOR3 center;
  float azimuth, elevation;
  float yawRate, pitchRate;
  float scale;
  uint32_t sunColor;
  float lightColor[3];
  bool drawHalos, drawGlare;
  float glareDecayRate;

  float headingOffset = 0, elevationOffset = 0;
  I3DTEXTURE2 *texture = nullptr;  // one reference
  int lightIndex = -1;
  bool lightEnable = true;
  ENTBASE *flare = nullptr;  // checked against the live entities before use
  float glare = 0;           // 0..255
};

// The glare target for a sun seen at cosine d from the view direction: 0 up
// to 0.97, rising to 255 at d = 1.
float SunGlareTarget(float d);

intptr_t EcSun(EntNode *node, int kind, int a, void *p, int b);
