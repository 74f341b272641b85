/*
 * Draws the sky as a half sphere coloured per vertex and closed below by a flat ground disc.
 * Refresh builds the mesh at unit size, blending from the fog colour at the horizon to the sky
 * colour and mixing in a glow around the sun. Draw scales it to kRadius, turns it by the angles
 * that Update advances and lowers it by yOffset. Colours and sun angles reach the mesh only
 * through Refresh, while position, yOffset and the rates act without a rebuild.
 */
#include "world/EntSkyDome.h"

#include <cmath>

#include "Graphics/I3dMesh.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dState.h"
#include "Graphics/Shader1.h"
#include "Src/ColorByte.h"
#include "Src/Dx9KernelView.h"
#include "Src/MathMat4.h"
#include "world/EntEnvironment.h"
#include "world/WorldDraw.h"

const EntClassInfo ENTSKYDOME::classInfo("ENTSKYDOME", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTSKYDOME::statics("SkyDome");
SHADER1 *ENTSKYDOME::shader = nullptr;

static const float kRadius = 1200;
// SkyDomeIndices holds plain numbers that follow from these: 7 * 16 = 112 starts the top ring, 8 *
// 16 = 128 is the apex and 129 the ground centre. Change them together.
static const int kRings = 8, kSegments = 16;
static const float kSkyElevation = 0.785398f;  // full sky colour from 45 degrees

static int SkyDomeCmdCopyFog(void *obj) {
  static_cast<ENTSKYDOME *>(obj)->CopyFogFromEnvironment();
  return 0;
}

static void SkyDomeDeclare(VARDB2 *table) {
  VARDB2 &db = *table;
  db.AddSeparator("General");
  db.AddStringDefault("name", VAR2_OFFSET(ENTBASE, name), "", sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddVector3Xyz("pos", VAR2_OFFSET(ENTTYPICAL, position), 0, 0, 0, VF_DEFAULT);
  db.AddSeparator("Colors");
  db.AddColor4bDefault("skyColor", VAR2_OFFSET(ENTSKYDOME, skyColor), 0xFFFFFFFF, VF_DEFAULT);
  db.AddColor4bDefault("sunColor", VAR2_OFFSET(ENTSKYDOME, sunColor), 0xFFFFFFFF, VF_DEFAULT);
  db.AddColor4bDefault("fogColor", VAR2_OFFSET(ENTSKYDOME, fogColor), 0xFFFFFFFF, VF_DEFAULT);
  db.AddColor4bDefault("groundColor", VAR2_OFFSET(ENTSKYDOME, groundColor), 0xFFFFFFFF, VF_DEFAULT);
  db.AddSeparator("Sun Highlight Position");
  db.AddFloat("sunAzimuth", VAR2_OFFSET(ENTSKYDOME, sunAzimuth), 0, VF_DEFAULT);
  db.AddFloat("sunElevation", VAR2_OFFSET(ENTSKYDOME, sunElevation), 0, VF_DEFAULT);
  db.AddSeparator("Movement");
  db.AddFloat("yawRate", VAR2_OFFSET(ENTSKYDOME, yawRate), 0, VF_DEFAULT);
  db.AddFloat("pitchRate", VAR2_OFFSET(ENTSKYDOME, pitchRate), 0, VF_DEFAULT);
  db.AddFloat("yOffset", VAR2_OFFSET(ENTSKYDOME, yOffset), 0, VF_DEFAULT);
  db.AddSeparator("Underwater Features");
  db.AddFloat("waterElv", VAR2_OFFSET(ENTSKYDOME, waterElv), -10, VF_DEFAULT);
  db.AddCommand("Copy Fog From Environment", SkyDomeCmdCopyFog, VF_DEFAULT);
}

intptr_t EcSkyDome(EntNode *node, int kind, int a, void *p, int b) {
  if (kind == ECM_DECLARE) {
    if (!ENTSKYDOME::shader)
      ENTSKYDOME::shader = SHADER1::Find("SkyDome");
  } else if (kind == ECM_RELEASE) {
    if (ENTSKYDOME::shader)
      ENTSKYDOME::shader->Release();
    ENTSKYDOME::shader = nullptr;
  }
  return EntTypicalClassProc(&ENTSKYDOME::statics, EntMake<ENTSKYDOME>, SkyDomeDeclare, node,
                             kind, a, p, b);
}

int ENTSKYDOME::Init(EntNode *node) {
  ENTTYPICAL::Init(node);
  yaw = pitch = 0;
  yawRate = pitchRate = 0;
  // These starting values differ from the table's defaults: yOffset, for one, begins at 96 and not
  // at 0.
  skyColor = 0xFF223B7B;
  fogColor = 0xFFAEC3DE;
  sunColor = 0xFFFFFF8F;
  groundColor = 0xFF7F7F7F;
  sunAzimuth = 0;
  sunElevation = 0.5235987f;
  yOffset = 96;
  waterElv = -10;
  mesh = nullptr;
  return 0;
}

int ENTSKYDOME::Start() {
  ENTTYPICAL::Start();
  Refresh();
  return 1;
}

int ENTSKYDOME::Update(float dt) {
  yaw += yawRate * dt;
  pitch += pitchRate * dt;
  return 0;
}

// The sun glows on vertices closer than 1 to the highlight direction.
static uint32_t SkyDomeGlow(float x, float y, float z, const float *sun, uint32_t sunColor,
                            uint32_t base) {
  float dx = x - sun[0], dy = y - sun[1], dz = z - sun[2];
  float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Both points lie on the unit sphere, where a distance of 1 means 60 degrees apart. At distance
  // 0 the vertex has the pure sun colour, at 0.25 it is a quarter of the way to base.
  return d < 1 ? D3dLerpArgb(sunColor, base, d) : base;
}

static void SkyDomeVertex(I3DMESH *mesh, float x, float y, float z, uint32_t argb) {
  mesh->SetPosition(x, y, z);
  mesh->vertexBuffer->SetColor(argb);
  mesh->NextVertex();
}

static void SkyDomeIndices(I3DMESH *mesh) {
  for (int i = 0; i < kRings - 1; ++i)
    for (int j = 0; j < kSegments; ++j) {
      // The wrap closes the seam: in the lowest band j = 15 gives the quad 15, 31, 16, 0.
      int next = (j + 1) % kSegments;
      mesh->AddQuad(static_cast<uint16_t>(16 * i + j), static_cast<uint16_t>(16 * (i + 1) + j),
                    static_cast<uint16_t>(16 * (i + 1) + next), static_cast<uint16_t>(16 * i + next));
    }
  for (int k = 0; k < kSegments; ++k) {
    int next = (k + 1) % kSegments;
    // The apex fan runs round its ring backwards and the ground fan forwards, so that both wind
    // the same way as the quads when seen from inside the dome.
    mesh->AddTriangle(128, static_cast<uint16_t>(112 + next), static_cast<uint16_t>(112 + k));
  }
  for (int k = 0; k < kSegments; ++k)
    mesh->AddTriangle(129, static_cast<uint16_t>(k), static_cast<uint16_t>((k + 1) % kSegments));
}

int ENTSKYDOME::Refresh() {
  I3dMeshDelete(mesh);
  mesh = nullptr;  // a refused new below must not leave the freed mesh here
  mesh = new I3DMESH();
  // The two constants must cover 8 * 16 + 2 = 130 vertices and 7 * 16 * 2 + 16 + 16 = 256
  // triangles.
  if (!mesh->Create(VF_POSITION | VF_DIFFUSE, SKYDOME_VERTICES, SKYDOME_TRIANGLES) ||
      !mesh->Lock()) {
    I3dMeshDelete(mesh);
    mesh = nullptr;
    return 0;
  }
  float cosE = std::cos(sunElevation);
  // Azimuth runs from +x towards +z, while the segment angle h below starts at +z. A sun at
  // azimuth 0 therefore stands over segment 4, where h is 90 degrees.
  float sun[3] = {std::cos(sunAzimuth) * cosE, std::sin(sunElevation), std::sin(sunAzimuth) * cosE};
  const float ringStep = 1.570796f / kRings, segmentStep = 6.283185f / kSegments;
  uint32_t ring = fogColor;
  for (int i = 0; i < kRings; ++i) {
    float l = static_cast<float>(i) * ringStep;
    // Rings are 11.25 degrees apart, so rings 1 to 3 go 0.25, 0.5 and 0.75 of the way to skyColor,
    // and ring 4, at 45 degrees, reaches it.
    if (i == 0)
      ring = fogColor;
    else if (l >= kSkyElevation)
      ring = skyColor;
    else
      ring = D3dLerpArgb(fogColor, skyColor, l / kSkyElevation);
    for (int j = 0; j < kSegments; ++j) {
      float h = static_cast<float>(j) * segmentStep;
      float x = std::sin(h) * std::cos(l), y = std::sin(l), z = std::cos(h) * std::cos(l);
      // The horizon ring takes no glow, so the rim keeps the fog colour all round however low the
      // sun stands.
      SkyDomeVertex(mesh, x, y, z, i == 0 ? ring : SkyDomeGlow(x, y, z, sun, sunColor, ring));
    }
  }
  // ring still holds skyColor from the top ring. The apex must be written before the ground
  // centre, as the indices expect them at 128 and 129.
  SkyDomeVertex(mesh, 0, 1, 0, SkyDomeGlow(0, 1, 0, sun, sunColor, ring));
  SkyDomeVertex(mesh, 0, 0, 0, groundColor);
  SkyDomeIndices(mesh);
  mesh->Unlock();
  return 0;
}

int ENTSKYDOME::Draw() {
  if (!(statics.classFlags & ECF_DRAW) || !mesh || !shader)
    return 1;
  MATRIX4 world;
  Mat4Identity(&world);
  world.m[0][0] = world.m[1][1] = world.m[2][2] = kRadius;
  Mat4RotateY(&world, yaw);
  Mat4RotateX(&world, pitch);
  world.m[3][0] = position.x;
  world.m[3][1] = position.y - yOffset;
  world.m[3][2] = position.z;
  I3dSetWorldTransform(&world);
  // Saved here and restored after EndPass, so that a fog change made by the pass does not leak
  // into later draws.
  uint32_t fog = gDx9.cache.fogEnable;
  shader->BeginPass(0);
  WORLDDEPTHRANGE depth = WorldBeginSkyDepth();
  mesh->Draw();
  WorldEndSkyDepth(depth);
  shader->EndPass(0);
  I3dSetFogEnable(fog);
  return 0;
}

int ENTSKYDOME::Destroy() {
  I3dMeshDelete(mesh);
  mesh = nullptr;
  return ENTTYPICAL::Destroy();
}

int ENTSKYDOME::CopyFogFromEnvironment() {
  ENTBASE *root = GetRoot();
  ENTBASE *found = root ? root->FindClass("Environment") : nullptr;
  if (!found)
    return -1;
  // The cast relies on FindClass having matched the class by name. This sets the field alone; the
  // vertex colours take it up at the next Refresh.
  const float *clr = static_cast<ENTENVIRONMENT *>(found)->fogClr;
  fogColor = ColorRgbToArgb(clr[0], clr[1], clr[2]);
  return 0;
}
