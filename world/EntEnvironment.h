// The environment entity "Environment": the lighting and atmosphere of a
// world. Each frame it sets the ambient light and the fog (the underwater
// set while the eye is below the water surface), fills the projected
// texture and its matrix (scrolling cloud shadows above water, animated
// caustics below) and lets the wind wander. At Start it loads the
// reflection cube map for reflective materials. One Environment per world;
// when there are several, the last one processed each frame wins. A
// non-finite scroll rate, tile or caustic frame rate (a damaged file, a
// script) is refused at Start and each update; a frame rate of 0 or less
// holds the caustic frame.
#pragma once

#include "Graphics/TexSet.h"
#include "Src/MathVec3.h"
#include "entity/EntClassModule.h"
#include "entity/EntTypical.h"

class I3DTEXTURE2;

// The wind as readers copy it; they use force.x and force.z.
struct ENVWIND {
  VECTOR3 force;  // 5 x strength in the heading's direction on x and z
  float marker;   // -1 after every update
  VECTOR3 extra;  // zero from Start
};

class ENTENVIRONMENT : public ENTTYPICAL {
public:
  static const EntClassInfo classInfo;
  static ENTCLASSSTATICS statics;

  ENTENVIRONMENT();

  ENT_CLASS_SLOTS(classInfo, statics)
  void SetClassFlags(int classFlags) override { statics.classFlags = classFlags; }

  int Init(EntNode *node) override;  // defaults, passable; 0
  int Start() override;              // loads the textures; 0
  int Update(float dt) override;     // 0: nothing below is updated
  int Draw() override;               // applies the fog and ambient; 1
  int DrawDev() override { return 1; }
  int Destroy() override;

  float GetWaterElevation() const { return uwFogElv; }
  void GetWind(ENVWIND *out) const { *out = windRecord; }
  void UpdateWind();
  void RefuseNonFinite();  // rates to 0, tiles to 1

  char environTexName[260];
  float ambient[3];
  bool fogEnable;
  float fogStart, fogEnd;
  float fogClr[3];
  bool uwFogEnable;
  float uwFogElv, uwFogStart, uwFogEnd;
  float uwFogClr[3];
  float uwAmbient[3];
  char cloudTexName[260];
  float cloudTile, cloudURate, cloudVRate;
  char causticTexName[260];
  float causticTile, causticFrameRate, causticURate, causticVRate;
  float windMag, windDir;
  VECTOR3 wind;  // stored only

  int cubeMap = -1;  // kernel texture handle
  I3DTEXTURE2 *cloudTexture = nullptr;
  float cloudU = 0, cloudV = 0;
  TEXSET causticFrames;
  float causticTimer = 0;
  int causticFrame = 0;
  float causticU = 0, causticV = 0;
  ENVWIND windRecord;
};

// The most recently initialised Environment still alive, or null.
ENTENVIRONMENT *EnvGetEntity();

intptr_t EcEnvironment(EntNode *node, int kind, int a, void *p, int b);
