/*
 * Registers the viewport class and does its per-frame work. Update moves the fade towards its
 * target; Draw sets the view through ApplyView, draws the root's tree and then lays the fade over
 * the result. The main, developer and selected passes share one drawing flag, so a nested visit to
 * the same viewport returns early. Camera and draw root are looked up again through EntLiveFind at
 * the time of use, because the stored pointers may be stale. The fade shader belongs to the class:
 * declaring finds it, releasing gives it back.
 */
#include "entity/EntViewport.h"

#include <cmath>

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dScene.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dState.h"
#include "Graphics/Shader1.h"
#include "Src/Ds2Device.h"
#include "Src/Dx9KernelView.h"
#include "Src/I3dViewport.h"
#include "Src/MathMat4View.h"
#include "entity/EntLive.h"

const EntClassInfo ENTVIEWPORT::classInfo("ENTVIEWPORT", &ENTTYPICAL::classInfo);
ENTCLASSSTATICS ENTVIEWPORT::statics("Viewport");
SHADER1 *ENTVIEWPORT::fadeShader = nullptr;
// Raised in the constructor and lowered in the destructor; EcViewport checks it against
// VIEWPORT_LIVE_MAX before making another.
static int gViewportsLive = 0;

ENTVIEWPORT::ENTVIEWPORT() { gViewportsLive++; }
ENTVIEWPORT::~ENTVIEWPORT() { gViewportsLive--; }
int ENTVIEWPORT::CountLive() { return gViewportsLive; }

static void EntViewportDeclare(const char *dataPath) {
  ENTTYPICAL::SetDataPath(dataPath);
  // A repeated declare must not take a second reference, since the release gives back just one.
  if (!ENTVIEWPORT::fadeShader)
    ENTVIEWPORT::fadeShader = SHADER1::Find("ColorUnlit");
  VARDB2 &db = ENTVIEWPORT::statics.varDb;
  db.SetName(ENTVIEWPORT::statics.name);
  db.AddSeparator("General:");
  db.AddString("name", VAR2_OFFSET(ENTBASE, name), sizeof(ENTBASE::name), VF_DEFAULT);
  db.AddColor3Rgb("color", VAR2_OFFSET(ENTVIEWPORT, color), 0, 0, 0, VF_DEFAULT);
  db.AddFloat("x", VAR2_OFFSET(ENTVIEWPORT, x), 0, VF_DEFAULT);
  db.AddFloat("y", VAR2_OFFSET(ENTVIEWPORT, y), 0, VF_DEFAULT);
  db.AddFloat("width", VAR2_OFFSET(ENTVIEWPORT, width), 640, VF_DEFAULT);
  db.AddFloat("height", VAR2_OFFSET(ENTVIEWPORT, height), 480, VF_DEFAULT);
  if (VAR2 *far = db.AddFloat("farClip", VAR2_OFFSET(ENTVIEWPORT, farClip), 2500, VF_DEFAULT))
    far->SetFloatRange(500, 5000, 100);
  db.AddBool("clear", VAR2_OFFSET(ENTVIEWPORT, clear), false, VF_DEFAULT);
  db.AddBool("setEarPos", VAR2_OFFSET(ENTVIEWPORT, setEarPos), false, VF_DEFAULT);
  db.AddVoid("entDrawRoot", VAR2_OFFSET(ENTVIEWPORT, drawRoot), nullptr, VF_DEFAULT);
  db.AddVoid("entCamera", VAR2_OFFSET(ENTVIEWPORT, camera), nullptr, VF_DEFAULT);
  db.AddSeparator("Fader:");
  db.AddFloat("fadeRate", VAR2_OFFSET(ENTVIEWPORT, fadeRate), 1, VF_DEFAULT);
  db.AddFloat("fadeTarget", VAR2_OFFSET(ENTVIEWPORT, fadeTarget), 0, VF_DEFAULT);
  db.AddFloat("fadeAlpha", VAR2_OFFSET(ENTVIEWPORT, fadeAlpha), 0, VF_DEFAULT);
}

intptr_t EcViewport(EntNode *node, int kind, int a, void *p, int b) {
  switch (kind) {
  case ECM_DECLARE:
    EntViewportDeclare(static_cast<const char *>(p));
    return 0;
  case ECM_RESET:
    return ENTTYPICAL::ResetClass();
  case ECM_RELEASE:
    if (ENTVIEWPORT::fadeShader) {
      ENTVIEWPORT::fadeShader->Release();
      // Cleared so that a later declare looks the shader up again and DrawFade skips a released
      // one.
      ENTVIEWPORT::fadeShader = nullptr;
    }
    return ENTTYPICAL::ReleaseClass();
  case ECM_CREATE:
    if (!EntClassMayMake(&ENTVIEWPORT::statics, ENTVIEWPORT::CountLive(), VIEWPORT_LIVE_MAX,
                         "too many viewports open"))
      return -1;
    [[fallthrough]];
  default:
    return EntClassProcCommon(&ENTVIEWPORT::statics, EntMake<ENTVIEWPORT>, node, kind, a, p, b);
  }
}

int ENTVIEWPORT::Init(EntNode *) {
  if (varDb)
    varDb->ResetDefaults(this);
  // Has to follow ResetDefaults, whose declared size is 640 by 480.
  width = static_cast<float>(gDx9.screenWidth);
  height = static_cast<float>(gDx9.screenHeight);
  fadeRate = 1;
  fadeTarget = 0;
  fadeAlpha = 0;
  // DrawSelectedTree calls DrawSelected just on entities with this flag, so without it the
  // viewport would miss that pass.
  SetFlag(EF_HIGHLIGHT);
  return 0;
}

int ENTVIEWPORT::Destroy() {
  EntNodeMarkDead(node);
  delete this;
  return 0;
}

int ENTVIEWPORT::Update(float dt) {
  // With alpha 0.1, target 0, rate 1 and dt 0.25 the step would reach -0.15; the clamp stops it at
  // 0.
  float step = dt * fadeRate;
  if (fadeTarget < fadeAlpha)
    fadeAlpha = std::fmax(fadeAlpha - step, fadeTarget);
  else if (fadeTarget > fadeAlpha)
    fadeAlpha = std::fmin(fadeAlpha + step, fadeTarget);
  return 0;
}

ENTBASE *ENTVIEWPORT::GetLiveCamera() const { return EntLiveFind(camera); }

ENTBASE *ENTVIEWPORT::GetLiveDrawRoot() const {
  ENTBASE *root = EntLiveFind(drawRoot);
  // Starts at the viewport itself, so naming it as its own draw root is refused as well as naming
  // an ancestor.
  for (const ENTBASE *e = this; e && root; e = e->GetParent())
    if (e == root)
      return nullptr;
  return root;
}

// Marks the viewport as drawing for the scope; a viewport met again inside
// its own drawing (viewports whose subtrees hold each other) is skipped.
class EntViewportVisit {
public:
  // A nested visit keeps a null flag, so its destructor leaves the outer visit's mark in place.
  explicit EntViewportVisit(bool *drawing) : flag(*drawing ? nullptr : drawing) {
    if (flag)
      *flag = true;
  }
  ~EntViewportVisit() {
    if (flag)
      *flag = false;
  }
  bool Entered() const { return flag != nullptr; }

private:
  bool *flag;
};

int ENTVIEWPORT::Draw() {
  EntViewportVisit visit(&drawing);
  if (!visit.Entered() || !(GetClassFlags() & ECF_DRAW))
    return 1;
  // Runs without a draw root too, so an empty viewport can still clear its rectangle.
  ApplyView(true);
  if (ENTBASE *root = GetLiveDrawRoot()) {
    root->DrawTree();
    DrawFade();
  }
  return 1;
}

int ENTVIEWPORT::DrawDev() {
  EntViewportVisit visit(&drawing);
  ENTBASE *root = visit.Entered() ? GetLiveDrawRoot() : nullptr;
  if (root) {
    // No clearing here, which keeps what Draw has already put in the rectangle.
    ApplyView(false);
    root->DrawDevTree();
  }
  return 1;
}

int ENTVIEWPORT::DrawSelected() {
  EntViewportVisit visit(&drawing);
  ENTBASE *root = visit.Entered() ? GetLiveDrawRoot() : nullptr;
  if (root) {
    ApplyView(false);
    root->DrawSelectedTree();
  }
  return 1;
}

int ENTVIEWPORT::DrawPost() {
  if (ENTBASE *cam = GetLiveCamera())
    cam->DrawPostTree();
  return 1;
}

// Whole pixels of a rectangle field, which files and scripts may fill with
// anything: NaN gives 0, and the range stays far inside int (the device's
// fit test then refuses what lies off the target).
static int EntPixels(float value) {
  // Without this test fmin would drop the NaN and return the limit, giving 1048576 pixels.
  if (std::isnan(value))
    return 0;
  const float limit = 1 << 20;
  return static_cast<int>(std::lround(std::fmax(-limit, std::fmin(value, limit))));
}

void ENTVIEWPORT::ApplyView(bool allowClear) {
  D3dSetFarClip(4000);
  // Tested after rounding: a width of 0.4 also selects the whole screen, and x, y and height are
  // then ignored.
  if (EntPixels(width) == 0)
    I3dSetViewport(0, 0, gDx9.screenWidth, gDx9.screenHeight, 0, 1);
  else
    I3dSetViewport(EntPixels(x), EntPixels(y), EntPixels(width), EntPixels(height), 0, 1);
  // Comes after the viewport is set, because Direct3D confines a clear to the current viewport.
  if (allowClear && clear) {
    I3dSetClearDepth(1);
    I3dSetClearStencil(0);
    I3dSetClearColor(color[0], color[1], color[2]);
    I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL);
  }
  ENTBASE *cam = GetLiveCamera();
  EntView view{};
  // The rectangle and the clear already stand at this point; just the transforms, eye position and
  // listener are left alone.
  if (!cam || !cam->GetCameraView(&view))
    return;
  I3dSetViewTransform(&view.view);
  D3dSetEyePosition(&view.eye);
  MATRIX4 projection;
  if (view.perspective) {
    I3dPerspectiveMatrix(&projection, view.fov, I3dGetAspect(), 0.1f, farClip);
    I3dSetProjectionTransform(&projection, 0);
  } else {
    Mat4OrthoLH(&projection, view.width, view.height, 0.1f, farClip);
    I3dSetProjectionTransform(&projection, 1);
  }
  if (setEarPos) {
    const float(*m)[4] = view.view.m;
    VECTOR3 at(m[0][1], m[1][1], m[2][1]);
    VECTOR3 up(m[0][2], m[1][2], m[2][2]);
    Ds2SetListenerPos(&view.eye);
    Ds2SetListenerOrient(&at, &up);
  }
}

void ENTVIEWPORT::DrawFade() {
  if (fadeAlpha <= 0 || !fadeShader)
    return;
  MATRIX4 identity;
  // With identity transforms the quad's corners are clip coordinates, so -1 to 1 fills the
  // viewport whatever the camera was.
  Mat4Identity(&identity);
  I3dSetViewTransform(&identity);
  I3dSetWorldTransform(&identity);
  I3dSetProjectionTransform(&identity, 0);
  // Alpha 0.5 gives 127 and the colour 0x7F000000, black with alpha in the top byte; values from 1
  // up are held at 255 to fit that byte.
  uint32_t alpha = fadeAlpha >= 1 ? 255u : static_cast<uint32_t>(fadeAlpha * 255);
  I3dSetShaderColorArgb(0, alpha << 24);
  fadeShader->BeginPass(0);
  // Depth testing is off so that nearer scene pixels cannot hide the fade, and goes back on for
  // later drawing.
  I3dSetZEnable(0);
  I3dDrawQuad(-1, -1, 1, 1, 0.01f);
  I3dSetZEnable(1);
  fadeShader->EndPass(0);
}
