/*
 * Shows a spinning 3D model in its own viewport and fades from one model to the next. There are
 * two slots, each with a model, a light colour and a view distance: current is the one drawn, and
 * SetModel loads into the other. Update runs the fade and flips current once the old model is
 * dark. Draw swaps the scene's lights for its own around DrawModel, which sets the camera and puts
 * the view, projection and viewport back. GetModelBounds repeats DrawModel's transform by hand, so
 * the two have to change together.
 */
#include "gui/Ctl3Model2.h"

#include <cmath>
#include <cstring>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/Mdl3Ex.h"
#include "Graphics/Mdl3Lod.h"
#include "Graphics/Shader1.h"
#include "Src/Dx9KernelLights.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/I3dWideScale.h"
#include "Src/MathMat4.h"
#include "gui/Ctl3Draw.h"

const EntClassInfo CTL3MODEL2::classInfo("CTL3MODEL2", &CTL3BASE::classInfo);
ENTCLASSSTATICS CTL3MODEL2::statics("Ctl3Model2");
SHADER1 *CTL3MODEL2::shaders[1];

static const char *const kModelShaders[] = {"Color", nullptr};
enum { CTL3MODEL_MAX_LIGHTS = 64 };

static void Model2Declare(VARDB2 *table) {
  VARDB2 &db = *table;
  CTL3_KEY_NAME(db);
  CTL3_KEY_POS(db, "pos");
  db.AddFloat("height", VAR2_OFFSET(CTL3BASE, height), 1, VF_DEFAULT);
  db.AddFloat("horizScale", VAR2_OFFSET(CTL3BASE, horizScale), 1, VF_DEFAULT);
  db.AddFloat("vertScale", VAR2_OFFSET(CTL3BASE, vertScale), 1, VF_DEFAULT);
  db.AddFloat("italic", VAR2_OFFSET(CTL3BASE, italic), 1, VF_DEFAULT);
  db.AddInt("horizAlign", VAR2_OFFSET(CTL3BASE, horizAlign), 1, VF_DEFAULT);
  db.AddInt("vertAlign", VAR2_OFFSET(CTL3BASE, vertAlign), 1, VF_DEFAULT);
  db.AddInt("viewportWidth", VAR2_OFFSET(CTL3MODEL2, viewport[2]), 0, VF_DEFAULT);
  db.AddInt("viewportHeight", VAR2_OFFSET(CTL3MODEL2, viewport[3]), 0, VF_DEFAULT);
}

intptr_t EcCtl3Model2(EntNode *node, int kind, int a, void *p, int b) {
  static const CTL3CLASS cls = {&CTL3MODEL2::statics, EntMake<CTL3MODEL2>, Model2Declare, kModelShaders,
                                CTL3MODEL2::shaders};
  return Ctl3ClassProc(&cls, node, kind, a, p, b);
}

int CTL3MODEL2::Init(EntNode *entityNode) {
  CTL3BASE::Init(entityNode);
  models[0] = models[1] = nullptr;
  viewDistance[0] = 0;
  viewDistance[1] = 1.0f;
  current = 0;
  fadeTime = 0.5f;
  // 60 degrees in radians.
  fov = 1.0471976f;
  autoFit = true;
  heightShare = 0;
  keepOrigin = false;
  blend = 1.0f;
  SetViewport(0, 0, 320, 200);
  spinAngle = spinRate = 0;
  memset(lightColor, 0, sizeof lightColor);
  SetLightColor(1, 1, 1);
  // With the timer at 0, the first Update ends this fade-out at once, flips current from 0 to 1
  // and starts the fade-in. A model set before then was loaded into slot 1 and so appears without
  // a wait.
  state = CTL3MODEL_FADEOUT;
  timer = 0;
  shutDown = false;
  return 0;
}

CTL3MODEL2 *CTL3MODEL2::SetViewport(int x, int y, int w, int h) {
  viewport[0] = x;
  viewport[1] = y;
  viewport[2] = w;
  viewport[3] = h;
  return this;
}

void CTL3MODEL2::SetLightColor(float r, float g, float b) {
  lightColor[current][0] = r;
  lightColor[current][1] = g;
  lightColor[current][2] = b;
}

// Sets the colour for the slot SetModel loads into, so the model still on screen keeps its own
// light until the flip.
CTL3MODEL2 *CTL3MODEL2::SetOtherLightColor(float r, float g, float b) {
  float *c = lightColor[1 - current];
  c[0] = r;
  c[1] = g;
  c[2] = b;
  return this;
}

// The hidden slot's old model is released first. A null or empty name leaves the slot empty, and
// the control then fades out to nothing. During a fade-out just the hidden model is replaced and
// the fade runs on.
void CTL3MODEL2::SetModel(const char *fileName) {
  MDL3EX *&slot = models[1 - current];
  if (slot)
    slot->Release();
  slot = fileName && fileName[0] ? MDL3EX::Create(MakePath(fileName)) : nullptr;
  if (state != CTL3MODEL_FADEOUT) {
    state = CTL3MODEL_FADEOUT;
    // Turns a fade-in round at its present brightness. With fadeTime 0.5 and 0.2 left, blend is 1
    // - 0.4 = 0.6; the timer becomes 0.3, and 0.3 / 0.5 is again 0.6.
    timer = fadeTime - timer;
  }
}

// Shows the other slot at once at full brightness, dropping a fade in progress.
void CTL3MODEL2::SwapModel() {
  current = 1 - current;
  state = CTL3MODEL_IDLE;
  blend = 1;
}

int CTL3MODEL2::Shutdown() {
  // The flag makes a second Shutdown do nothing.
  if (!shutDown) {
    shutDown = true;
    Destroy();
  }
  return 0;
}

int CTL3MODEL2::Destroy() {
  for (MDL3EX *&m : models) {
    if (m)
      m->Release();
    m = nullptr;
  }
  return CTL3BASE::Destroy();
}

int CTL3MODEL2::Update(float dt) {
  // The spin goes by the delta from gCtl3RealDelta, while the fades below count down by dt itself.
  spinAngle += gCtl3RealDelta(dt) * spinRate;
  if (state == CTL3MODEL_FADEOUT) {
    timer -= dt;
    if (timer <= 0) {
      // The flip happens at zero brightness, so the change of model is not seen.
      current = 1 - current;
      state = CTL3MODEL_FADEIN;
      timer = fadeTime;
      blend = 0;
    } else {
      blend = timer / fadeTime;
    }
  } else if (state == CTL3MODEL_FADEIN) {
    timer -= dt;
    if (timer <= 0) {
      state = CTL3MODEL_IDLE;
      blend = 1;
    } else {
      // Mirrors the fade-out: with 0.4 of 0.5 left, blend is 0.2 here and 0.8 there.
      blend = 1 - timer / fadeTime;
    }
  }
  return 1;
}

// The slot's own distance applies unless autoFit replaces it; heightShare can then move the camera
// back but not closer. Without geometry there is no box to fit, so the slot's distance is returned
// unchanged.
float CTL3MODEL2::GetCameraDistance() const {
  const MDL3EX *model = models[current];
  if (!model || !model->geometry || model->geometry->numNodes < 1)
    return viewDistance[current];
  const MDL3NODE &root = model->geometry->nodes[0];
  const float extents[3] = {root.boundMax.x - root.boundMin.x, root.boundMax.y - root.boundMin.y,
                            root.boundMax.z - root.boundMin.z};
  float distance = viewDistance[current];
  // Puts the camera where the box's largest side, taken at the model's middle, fills the view's
  // height: a side of 2 gives 1 / tan(30 degrees), about 1.73.
  if (autoFit)
    distance = std::fmax(extents[0], std::fmax(extents[1], extents[2])) / 2 / std::tan(fov / 2);
  if (heightShare > 0) {
    // Turned, the box's nearest edge comes within r of the axis, where its
    // top, half its height above the middle, looks tallest.
    const float r = std::hypot(extents[0], extents[2]) / 2;
    // For a box of 1 by 2 by 1 and a share of 0.5, r is about 0.71 and the second term 3.46, so
    // the camera stands at least 4.17 away.
    distance = std::fmax(distance, r + extents[1] / 2 / (heightShare * std::tan(fov / 2)));
  }
  return distance;
}

int CTL3MODEL2::Draw() {
  const MDL3EX *model = models[current];
  if (!visible || !model || !model->geometry || model->geometry->numNodes < 1)
    return 1;
  int saved[CTL3MODEL_MAX_LIGHTS];
  const int lights = gDx9.numLights < CTL3MODEL_MAX_LIGHTS ? gDx9.numLights : CTL3MODEL_MAX_LIGHTS;
  // The scene's lights would shine on the model too. Their enabled flags are kept so that only
  // those that were on are turned on again below.
  for (int i = 0; i < lights; ++i) {
    saved[i] = gDx9.lights[i].enabled;
    if (saved[i])
      D3dLightEnable(i, 0);
  }
  int light = -1;
  // If no light can be created the model is still drawn, with the ambient colour set in DrawModel.
  if (lightColor[current][0] > 0 && (light = D3dLightCreate()) >= 0) {
    D3dLightSetType(light, 1);
    D3dLightSetDiffuse(light, 1, 1, 1);
    D3dLightSetSpecular(light, 1, 1, 1);
    D3dLightSetPosition(light, 50, 50, -50);
    D3dLightSetRange(light, 1000);
    D3dLightSetAttenuationMode(light, 0);
  }
  DrawModel(model);
  if (light >= 0)
    D3dLightFree(light);
  for (int i = 0; i < lights; ++i)
    if (saved[i])
      D3dLightEnable(i, 1);
  return 1;
}

// Centres the viewport on the anchored position. x and width are divided by the wide scale, y and
// height are not: with scale 1.25, centre x 400 and width 320, the width is 256 and left is 320 -
// 128 = 192. Past the left or top edge the rectangle is moved to 0 and keeps its size.
void CTL3MODEL2::GetViewRect(int *left, int *top, int *width, int *height) const {
  VECTOR3 centre;
  AnchorPoint(&centre, &position);
  const float wide = I3dGetWideScale();
  const float w = static_cast<float>(viewport[2]) / wide;
  *left = static_cast<int>(std::fmax(0.0f, centre.x / wide - w / 2));
  *top = static_cast<int>(std::fmax(0.0f, centre.y - static_cast<float>(viewport[3]) / 2));
  *width = static_cast<int>(w);
  *height = viewport[3];
}

// Gives the screen area the model's box covers over a whole turn, so the result does not depend on
// spinAngle. When it returns false, out is not written.
bool CTL3MODEL2::GetModelBounds(CTL3RECT *out) const {
  const MDL3EX *model = models[current];
  if (!model || !model->geometry || model->geometry->numNodes < 1)
    return false;
  int left, top, width, height;
  GetViewRect(&left, &top, &width, &height);
  const MDL3NODE &root = model->geometry->nodes[0];
  const VECTOR3 shift = keepOrigin ? VECTOR3{0, 0, 0}
                                   : VECTOR3{-(root.boundMin.x + root.boundMax.x) / 2,
                                             -(root.boundMin.y + root.boundMax.y) / 2,
                                             -(root.boundMin.z + root.boundMax.z) / 2};
  const float d = GetCameraDistance(), yScale = 1 / std::tan(fov / 2), xScale = yScale / I3dGetAspect();
  const float wide = I3dGetWideScale();
  *out = CTL3RECT{1e9f, 1e9f, -1e9f, -1e9f};
  enum { TURN_STEPS = 64 };
  // The turn is sampled every 5.625 degrees, and the rectangle, which starts inside out, grows to
  // take in each projected corner.
  for (int step = 0; step < TURN_STEPS; ++step) {
    const float a = 6.2831853f * static_cast<float>(step) / TURN_STEPS, c = std::cos(a), s = std::sin(a);
    // The three bits pick the maximum or minimum on x, y and z: corner 5 is maximum x, minimum y,
    // maximum z.
    for (int corner = 0; corner < 8; ++corner) {
      const float x = (corner & 1 ? root.boundMax.x : root.boundMin.x) + shift.x;
      const float y = (corner & 2 ? root.boundMax.y : root.boundMin.y) + shift.y;
      const float z = (corner & 4 ? root.boundMax.z : root.boundMin.z) + shift.z;
      // The lower limit keeps a corner at or behind the camera from dividing by zero or flipping
      // sides.
      const float depth = std::fmax(0.01f, -x * s + z * c + d);
      const float sx = (x * c + z * s) * xScale / depth, sy = y * yScale / depth;
      // Maps -1..1 onto the viewport and multiplies by the wide scale, which undoes the division
      // in GetViewRect.
      const float px = (static_cast<float>(left) + (sx + 1) / 2 * static_cast<float>(width)) * wide;
      const float py = static_cast<float>(top) + (1 - sy) / 2 * static_cast<float>(height);
      out->left = std::fmin(out->left, px);
      out->right = std::fmax(out->right, px);
      out->top = std::fmin(out->top, py);
      out->bottom = std::fmax(out->bottom, py);
    }
  }
  return true;
}

void CTL3MODEL2::DrawModel(const MDL3EX *model) {
  MATRIX4 savedView, savedProjection, m;
  D3dGetViewMatrix(&savedView);
  D3dGetProjectionMatrix(&savedProjection);
  int vx, vy, vw, vh;
  float vMin, vMax;
  I3dGetViewport(&vx, &vy, &vw, &vh, &vMin, &vMax);

  int left, top, width, height;
  GetViewRect(&left, &top, &width, &height);
  I3dSetViewport(left, top, width, height, 0, 1);
  D3dSetFarClip(200);
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&m, fov, I3dGetAspect(), 0.1f, 100), 1);

  // The viewport's depth starts empty: an invisible quad written with depth 10.
  Mat4Identity(&m);
  I3dSetWorldTransform(&m);
  I3dSetViewTransform(&m);
  if (shaders[0]) {
    I3dSetShaderColorArgb(0, 0);
    shaders[0]->BeginPass(0);
    I3dSetZEnable(1);
    // Overwrites whatever depth is already there. Left in place, nearer depth from earlier drawing
    // would hide parts of the model under the LESSEQUAL test set further down.
    I3dSetZFunc(D3DCMP_ALWAYS);
    I3dSetZWriteEnable(1);
    I3dDrawQuad(-100, -100, 100, 100, 10);
    shaders[0]->EndPass(0);
  }

  const MDL3NODE &root = model->geometry->nodes[0];
  const float d = GetCameraDistance();
  Mat4Identity(&m);
  // Moves the middle of the box onto the axis, so the model turns about its own centre: a box from
  // x 0 to 4 is shifted by -2. With keepOrigin it turns about the model's origin.
  if (!keepOrigin) {
    m.m[3][0] = -(root.boundMin.x + root.boundMax.x) / 2;
    m.m[3][1] = -(root.boundMin.y + root.boundMax.y) / 2;
    m.m[3][2] = -(root.boundMin.z + root.boundMax.z) / 2;
  }
  Mat4RotateY(&m, spinAngle);
  // Added after the rotation; before it, the model would circle the camera instead of turning in
  // place.
  m.m[3][2] += d;
  I3dSetWorldTransform(&m);
  const VECTOR3 eye{0, 0, d};
  D3dSetEyePosition(&eye);

  const float *ambient = lightColor[current];
  I3dSetAmbient(ambient[0], ambient[1], ambient[2]);
  I3dSetZFunc(D3DCMP_LESSEQUAL);
  I3dSetZEnable(1);
  I3dSetZWriteEnable(1);
  I3dSetCullMode(D3DCULL_CCW);
  I3dSetFogEnable(0);
  Mdl3SetLodScale(1);
  // The fade is applied as brightness. It is set back to 1 after the draw so that models drawn
  // later are not dimmed.
  Mdl3SetBrightness(blend);
  model->Draw();
  Mdl3SetBrightness(1);

  I3dSetViewport(vx, vy, vw, vh, vMin, vMax);
  I3dSetViewTransform(&savedView);
  I3dSetProjectionTransform(&savedProjection, 1);
  // The world matrix was not saved, so it is left as identity.
  Mat4Identity(&m);
  I3dSetWorldTransform(&m);
}
