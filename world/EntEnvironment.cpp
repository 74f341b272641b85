/*
 * Keeps a world's ambient light, fog, projected cloud and caustic textures and wind up to date.
 * Start loads the textures, Update moves the wind, the scroll offsets and the caustic frame, and
 * Draw turns the offsets into projection matrices and applies one of two sets of fog and ambient
 * light. Update and Draw meet through shared projection state: Update records there whether the
 * eye is under water, and Draw reads it back to choose the set. Destroy takes its textures out of
 * that shared state before it releases them.
 */
#include "world/EntEnvironment.h"

#include <cmath>

#include "Graphics/EnvProjection.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Mdl3Lod.h"
#include "Src/D3dTex.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathMat4Inverse.h"
#include "Src/SlDataPath.h"
#include "Src/SlSys.h"

const EntClassInfo ENTENVIRONMENT::classInfo("ENTENVIRONMENT", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTENVIRONMENT::statics("Environment");

// Lower bound of the wind strength. It must stay above zero because UpdateWind divides by the
// strength.
static const float kWindMagMin = 1.1920929e-7f;
static const float kProjectionTilt = 1.0471973f;  // 60 degrees about x

static VAR2 *EnvAddRanged(VARDB2 &db, const char *key, int offset, float def, float min,
                          float max, float step) {
  VAR2 *var = db.AddFloat(key, offset, def, VF_DEFAULT);
  // The pointer may be null and is then passed on as it is, so callers that go on to set a help
  // text test it again.
  if (var)
    var->SetFloatRange(min, max, step);
  return var;
}

static void EnvDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("General:");
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "test", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddString("environTexName", VAR2_OFFSET(ENTENVIRONMENT, environTexName),
               sizeof(ENTENVIRONMENT::environTexName), VF_DEFAULT);
  db.AddColor3Rgb("ambient", VAR2_OFFSET(ENTENVIRONMENT, ambient), 1, 1, 1, VF_DEFAULT);
  db.AddSeparator("Fog:");
  db.AddBool("fogEnable", VAR2_OFFSET(ENTENVIRONMENT, fogEnable), true, VF_DEFAULT);
  if (VAR2 *v = EnvAddRanged(db, "fogStart", VAR2_OFFSET(ENTENVIRONMENT, fogStart), 4, -500, 2000, 1))
    v->SetHelpText("Distance from camera at which the fog effect begins.");
  if (VAR2 *v = EnvAddRanged(db, "fogEnd", VAR2_OFFSET(ENTENVIRONMENT, fogEnd), 5, -500, 2000, 1))
    v->SetHelpText("Distance from camera at which the fog effect is solid.");
  db.AddColor3Rgb("fogClr", VAR2_OFFSET(ENTENVIRONMENT, fogClr), 1, 1, 1, VF_DEFAULT);
  db.AddSeparator("Underwater Fog:");
  db.AddBool("uwFogEnable", VAR2_OFFSET(ENTENVIRONMENT, uwFogEnable), true, VF_DEFAULT);
  db.AddFloat("uwFogElv", VAR2_OFFSET(ENTENVIRONMENT, uwFogElv), 10, VF_DEFAULT);
  // The negative start puts the eye already inside the fog: between -10 and 20, linear fog is at a
  // third of its strength at distance 0, since 10 of the 30 units are behind the eye.
  db.AddFloat("uwFogStart", VAR2_OFFSET(ENTENVIRONMENT, uwFogStart), -10, VF_DEFAULT);
  db.AddFloat("uwFogEnd", VAR2_OFFSET(ENTENVIRONMENT, uwFogEnd), 20, VF_DEFAULT);
  db.AddColor3Rgb("uwFogClr", VAR2_OFFSET(ENTENVIRONMENT, uwFogClr), 1, 1, 1, VF_DEFAULT);
  db.AddColor3Rgb("uwAmbient", VAR2_OFFSET(ENTENVIRONMENT, uwAmbient), 1, 1, 1, VF_DEFAULT);
  db.AddSeparator("Projected Clouds:");
  db.AddString("cloudTexName", VAR2_OFFSET(ENTENVIRONMENT, cloudTexName),
               sizeof(ENTENVIRONMENT::cloudTexName), VF_DEFAULT);
  EnvAddRanged(db, "cloudTile", VAR2_OFFSET(ENTENVIRONMENT, cloudTile), 1, 0.01f, 20, 0.01f);
  EnvAddRanged(db, "cloudURate", VAR2_OFFSET(ENTENVIRONMENT, cloudURate), 1, 0.1f, 10, 0.1f);
  EnvAddRanged(db, "cloudVRate", VAR2_OFFSET(ENTENVIRONMENT, cloudVRate), 1, 0.1f, 10, 0.1f);
  db.AddSeparator("Underwater Caustics:");
  db.AddString("causticTexName", VAR2_OFFSET(ENTENVIRONMENT, causticTexName),
               sizeof(ENTENVIRONMENT::causticTexName), VF_DEFAULT);
  EnvAddRanged(db, "causticTile", VAR2_OFFSET(ENTENVIRONMENT, causticTile), 1, 0.01f, 20, 0.01f);
  EnvAddRanged(db, "causticFrameRate", VAR2_OFFSET(ENTENVIRONMENT, causticFrameRate), 20, 0.1f,
               60, 0.1f);
  EnvAddRanged(db, "causticURate", VAR2_OFFSET(ENTENVIRONMENT, causticURate), 1, 0.1f, 10, 0.1f);
  EnvAddRanged(db, "causticVRate", VAR2_OFFSET(ENTENVIRONMENT, causticVRate), 1, 0.1f, 10, 0.1f);
  db.AddSeparator("Wind:");
  // Outside the range UpdateWind keeps: 10 is cut to 1 by the first update. The heading beside it
  // is in radians and needs no wrapping, as only its sine and cosine are used.
  db.AddFloat("windMag", VAR2_OFFSET(ENTENVIRONMENT, windMag), 10, VF_DEFAULT);
  db.AddFloat("windDir", VAR2_OFFSET(ENTENVIRONMENT, windDir), 11, VF_DEFAULT);
  db.AddVector3Xyz("wind", VAR2_OFFSET(ENTENVIRONMENT, wind), 0, 0, 0, VF_DEFAULT);
}

intptr_t EcEnvironment(EntNode *node, int kind, int a, void *p, int b) {
  return EntTypicalClassProc(&ENTENVIRONMENT::statics, EntMake<ENTENVIRONMENT>, EnvDeclare,
                             node, kind, a, p, b);
}

ENTENVIRONMENT *EnvGetEntity() {
  return static_cast<ENTENVIRONMENT *>(ENTENVIRONMENT::statics.instances);
}

// Gives GetWind a still wind to copy until the first UpdateWind fills in the force.
ENTENVIRONMENT::ENTENVIRONMENT() {
  windRecord.force.Set(0, 0, 0);
  windRecord.marker = -1;
  windRecord.extra.Set(0, 0, 0);
}

int ENTENVIRONMENT::Init(EntNode *node) {
  // Script-made entities get no property load: start them from the table.
  if (varDb)
    varDb->ResetDefaults(this);
  ENTTYPICAL::Init(node);
  position.Set(0, 0, 0);
  environTexName[0] = 0;
  cloudTexName[0] = 0;
  causticTexName[0] = 0;
  // -1 stands for no cube map. Start loads one only while the handle is -1, so a second Start
  // keeps the map it has, although it loads the cloud texture again.
  cubeMap = -1;
  cloudTexture = nullptr;
  SetFlag(EF_PASSABLE);
  return 0;
}

int ENTENVIRONMENT::Start() {
  ENTTYPICAL::Start();
  if (cubeMap == -1) {
    cubeMap = environTexName[0] ? D3dCubeTexFromFile(-1, gDp.MakePath(environTexName), "ENVIRON")
                                : -1;
    Mdl3SetEnvironmentTexture(cubeMap);
    EnvSetReflectionMap(cubeMap);
  }
  if (cloudTexName[0]) {
    if (cloudTexture)
      cloudTexture->Release();
    cloudTexture = nullptr;  // a refused load below must not leave the released one here
    cloudTexture = I3DTEXTURE2::CreateFromFile(gDp.MakePath(cloudTexName), nullptr, I3DTEX_REUSE);
  }
  cloudU = cloudV = 0;
  EnvSetCloudTexture(cloudTexture);
  if (causticTexName[0])
    causticFrames.Load(gDp.MakePath(causticTexName));
  causticU = causticV = 0;
  causticFrame = 0;
  causticTimer = 0;
  EnvSetCausticFrame(causticFrames.GetTexture(0));
  windRecord.extra.Set(0, 0, 0);
  // Done here as well as in Update, so that a Draw coming before the first Update already works
  // with finite tiles.
  RefuseNonFinite();
  return 0;
}

// A damaged file's NaN or infinity would make every projection and offset
// NaN for good: such a value becomes the fallback.
static void EnvRefuseNonFinite(float *value, float fallback) {
  if (!std::isfinite(*value))
    *value = fallback;
}

// Rates stop, tiles go back to 1, the caustic frame rate to 0 (held frame).
void ENTENVIRONMENT::RefuseNonFinite() {
  // The lists hold the addresses of the fields, so the loops repair the fields themselves. A tile
  // falls back to 1, not 0, because it multiplies the texture coordinates: 0 would collapse them
  // all to one texel, while 1 repeats the texture once per world unit along x.
  for (float *rate : {&cloudURate, &cloudVRate, &causticURate, &causticVRate, &causticFrameRate})
    EnvRefuseNonFinite(rate, 0);
  for (float *tile : {&cloudTile, &causticTile})
    EnvRefuseNonFinite(tile, 1);
}

// A random walk of strength and heading, taken one step per call whatever the frame time, so the
// wind wanders faster at a higher frame rate. The strength moves by up to 0.1 a call and stays
// between kWindMagMin and 1.
void ENTENVIRONMENT::UpdateWind() {
  windMag += SlRandFloatRange(-0.1f, 0.1f);
  if (windMag > 1)
    windMag = 1;
  else if (!(windMag >= kWindMagMin))  // a NaN from a damaged file settles too
    windMag = kWindMagMin;
  // The weaker the wind, the further it may turn in one call: 0.0087 radians either way at
  // strength 1, 0.087 at 0.1. Below about 0.0028 the quotient passes pi and is capped there, which
  // already allows any heading.
  float limit = 0.0087f / windMag;
  if (limit > 3.141592f)
    limit = 3.141592f;
  if (!std::isfinite(windDir))
    windDir = 0;  // a damaged file: the force would be NaN for good
  windDir += SlRandFloatRange(-limit, limit);
  // Heading 0 blows along +z and a quarter turn along +x. At full strength the force is 5 long.
  windRecord.force.Set(std::sin(windDir) * windMag * 5, 0, std::cos(windDir) * windMag * 5);
  windRecord.marker = -1;
}

// An offset scrolled by its rate; a huge finite rate must not run it to infinity.
static void EnvScroll(float *offset, float rate, float dt) {
  *offset += rate * dt;
  EnvRefuseNonFinite(offset, 0);
}

int ENTENVIRONMENT::Update(float dt) {
  // Draw picks its fog and ambient set by this flag, so it has to be set before Draw runs.
  EnvSetUnderwater(uwFogElv > gDx9.eyePosition.y);
  UpdateWind();
  RefuseNonFinite();  // scripts may set them at any time
  EnvScroll(&cloudU, cloudURate, dt);
  EnvScroll(&cloudV, cloudVRate, dt);
  EnvSetCloudTexture(cloudTexture);
  // Without caustic frames there is nothing to animate, and returning here also keeps GetTexture
  // from being asked for a frame of an empty set.
  if (causticFrames.count <= 0) {
    EnvSetCausticFrame(nullptr);
    return 0;
  }
  EnvScroll(&causticU, causticURate, dt);
  EnvScroll(&causticV, causticVRate, dt);
  if (causticFrameRate > 0) {  // 0 or less holds the frame
    causticTimer -= dt;
    // The timer counts down to the next frame and keeps its remainder, so the average rate holds:
    // at 20 frames a second each advance adds 0.05. One call advances one frame at most; after a
    // long dt the timer stays negative and the following calls catch up.
    if (causticTimer < 0) {
      causticTimer += 1 / causticFrameRate;
      if (++causticFrame >= causticFrames.count)
        causticFrame = 0;
    }
  }
  EnvSetCausticFrame(causticFrames.GetTexture(causticFrame));
  return 0;
}

// Camera space to texture coordinates: back to world space, tilted, scrolled
// and tiled.
static void EnvBuildProjection(MATRIX4 *out, const MATRIX4 *inverseView, float u, float v,
                               float tile) {
  const float c = std::cos(kProjectionTilt), s = std::sin(kProjectionTilt);
  *out = *inverseView;
  // Rows are points or axes multiplied from the left, so working on the columns appends each step
  // after the inverse view. The tilt makes the second coordinate depend on z as well as on height:
  // a ground point at y 0, z 10 gets about -8.66, where without the tilt the whole ground would
  // get one value.
  for (float *row : out->m) {
    float y = row[1], z = row[2];
    row[1] = y * c - z * s;
    row[2] = y * s + z * c;
    // Scaling by the fourth column moves only the translation row, not the axes. The tile is
    // applied afterwards and so scales the scroll too: an offset of 0.5 with a tile of 2 shifts
    // the texture by one whole repeat.
    row[0] += u * row[3];
    row[1] += v * row[3];
    for (int i = 0; i < 3; ++i)
      row[i] *= tile;
  }
}

static void EnvApplyFog(const float *ambient, bool enable, float start, float end,
                        const float *colour) {
  float farClip = D3dGetFarClip();
  I3dSetAmbient(ambient[0], ambient[1], ambient[2]);
  I3dSetFogTableMode(D3DFOG_LINEAR);
  I3dSetFogEnable(enable ? 1 : 0);
  I3dSetFogStart(start);
  // Fog has to be solid by the far plane, or geometry would be seen cut off there: an end of 2000
  // with a far clip of 1000 becomes 1000.
  I3dSetFogEnd(end < farClip ? end : farClip);
  I3dSetFogColor(colour[0], colour[1], colour[2]);
}

int ENTENVIRONMENT::Draw() {
  if (!(statics.classFlags & ECF_DRAW))
    return 1;
  MATRIX4 view, inverseView;
  D3dGetViewMatrix(&view);
  Mat4Inverse(&view, &inverseView);  // identity for a degenerate view
  // Both matrices are written in place into the shared projection state each time, above and below
  // water alike, so either is current when the eye crosses the surface.
  EnvBuildProjection(EnvGetCloudMatrix(), &inverseView, cloudU, cloudV, cloudTile);
  EnvBuildProjection(EnvGetCausticMatrix(), &inverseView, causticU, causticV, causticTile);
  if (EnvIsUnderwater())
    EnvApplyFog(uwAmbient, uwFogEnable, uwFogStart, uwFogEnd, uwFogClr);
  else
    EnvApplyFog(ambient, fogEnable, fogStart, fogEnd, fogClr);
  return 1;
}

int ENTENVIRONMENT::Destroy() {
  // The shared state holds plain pointers to these textures, so they are withdrawn before the
  // releases below.
  EnvSetCloudTexture(nullptr);
  EnvSetCausticFrame(nullptr);
  if (cubeMap != -1) {
    // Nothing may keep drawing with a handle whose slot can be reused.
    if (EnvGetReflectionMap() == cubeMap) {
      EnvSetReflectionMap(-1);
      Mdl3SetEnvironmentTexture(-1);
    }
    D3dTexRelease(cubeMap);
    cubeMap = -1;
  }
  if (cloudTexture) {
    cloudTexture->Release();
    cloudTexture = nullptr;
  }
  causticFrames.Release();
  return ENTTYPICAL::Destroy();
}
