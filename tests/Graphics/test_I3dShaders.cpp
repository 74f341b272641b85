// Built-in shaders: every pass's render, stage and sampler states (one row
// per shader, exact sets: nothing missing, nothing extra), the cache on a
// second run, materials of the lit passes, texture selection by handle or
// object, and the shader table's references.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "GfxDeviceFixture.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/I3dShaders.h"
#include "Graphics/I3dState.h"
#include "Graphics/I3dTexture2.h"
#include "Graphics/Shader1.h"
#include "Src/D3dTex.h"
#include "Src/D3dTexFormat.h"
#include "platform/d3d9/Dx9RecordBackend.h"

namespace {

using States = std::map<uint32_t, uint32_t>;
using Stage = std::array<uint32_t, 3>;  // stage, type, value
using Stages = std::vector<Stage>;

// Four different bytes, so a factor whose channels were swapped on the way to the device would not
// match.
constexpr uint32_t kFactor = 0x80402010u;

// The DifTex row relies on the order: unlitBase brings no culling, and the Raster part after it
// puts D3DCULL_CCW in its place.
States Join(std::initializer_list<States> parts) {
  States all;  // later parts override earlier ones
  for (const States &p : parts)
    for (const auto &state : p)
      all[state.first] = state.second;
  return all;
}

// A write of -1 leaves the state out of the set. As the sets are compared whole, this means that
// the pass must not send it, as in the FontBasic row.
States Z(uint32_t enable, int write, uint32_t func) {
  States s{{D3DRS_ZENABLE, enable}, {D3DRS_ZFUNC, func}};
  if (write >= 0)
    s[D3DRS_ZWRITEENABLE] = static_cast<uint32_t>(write);
  return s;
}
States Raster(uint32_t cull, uint32_t fill, uint32_t lighting) {
  return {{D3DRS_CULLMODE, cull}, {D3DRS_FILLMODE, fill}, {D3DRS_LIGHTING, lighting}};
}
const States kBlend{{D3DRS_ALPHABLENDENABLE, 1}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}};
const States kNoAlphaTest{{D3DRS_ALPHATESTENABLE, 0}};
const States kFactorState{{D3DRS_TEXTUREFACTOR, kFactor}};
// A ref of -1 says that the pass switches the test on without sending a reference value. Placed
// after unlitBase, it overrides the disabled alpha test there.
States AlphaGreater(int ref) {
  States s{{D3DRS_ALPHATESTENABLE, 1}, {D3DRS_ALPHAFUNC, D3DCMP_GREATER}};
  if (ref >= 0)
    s[D3DRS_ALPHAREF] = static_cast<uint32_t>(ref);
  return s;
}
States Specular(uint32_t on) { return {{D3DRS_SPECULARENABLE, on}}; }
const States kFogOff{{D3DRS_FOGENABLE, 0}};
// The specular source is a separate choice because the two ColorLit rows expect the pass not to
// send it.
States MaterialSources(bool specular) {
  States s{{D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
           {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL},
           {D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL}};
  if (specular)
    s[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_MATERIAL;
  return s;
}

// Unlike Join this keeps duplicates, so a state that a pass sends twice would have to be listed
// twice.
Stages Cat(std::initializer_list<Stages> parts) {
  Stages all;
  for (const Stages &p : parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}
Stages Op(uint32_t stage, uint32_t colorOp, uint32_t c1, uint32_t c2, uint32_t alphaOp, uint32_t a1, uint32_t a2) {
  return {{stage, D3DTSS_COLOROP, colorOp}, {stage, D3DTSS_COLORARG1, c1}, {stage, D3DTSS_COLORARG2, c2},
          {stage, D3DTSS_ALPHAOP, alphaOp}, {stage, D3DTSS_ALPHAARG1, a1}, {stage, D3DTSS_ALPHAARG2, a2}};
}
// The second arguments are missing on purpose: SELECTARG1 reads only the first, and the passes are
// expected not to send the others.
Stages Select(uint32_t arg) {
  return {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, arg},
          {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}, {0, D3DTSS_ALPHAARG1, arg}};
}
// A disabled colour operation ends the chain of texture stages, so the stages after it need no
// states.
Stages Off(uint32_t stage) { return {{stage, D3DTSS_COLOROP, D3DTOP_DISABLE}, {stage, D3DTSS_ALPHAOP, D3DTOP_DISABLE}}; }
Stages Coords(uint32_t stage, uint32_t index, uint32_t flags) {
  return {{stage, D3DTSS_TEXCOORDINDEX, index}, {stage, D3DTSS_TEXTURETRANSFORMFLAGS, flags}};
}
// Address modes and the min and mag filters only; a pass that also sent a mip filter would fail
// the exact comparison.
Stages Sampling(uint32_t stage, uint32_t filter) {
  return {{stage, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP},
          {stage, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP},
          {stage, D3DSAMP_MINFILTER, filter},
          {stage, D3DSAMP_MAGFILTER, filter}};
}
// Stage 1 makes its texture coordinates from the camera-space position through the stage's texture
// matrix, which is why the rows using it also expect a transform for stage 1. The texture is laid
// over the result of stage 0 by its own alpha.
Stages Projected() {
  return Cat({Coords(1, D3DTSS_TCI_CAMERASPACEPOSITION | 1, D3DTTFF_COUNT2),
              {{1, D3DTSS_COLOROP, D3DTOP_BLENDTEXTUREALPHA},
               {1, D3DTSS_COLORARG1, D3DTA_TEXTURE},
               {1, D3DTSS_COLORARG2, D3DTA_CURRENT},
               {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE}},
              Off(2)});
}

// One expected result. With a null pass the shader is looked up by name; otherwise the function is
// called directly.
struct PassRow {
  const char *name;
  SHADERPASSFN pass;
  States render;
  Stages stages;
  Stages samplers;
  // Compared in the order of sending, unlike the stage and sampler lists, which are sorted first.
  std::vector<uint32_t> transforms;  // texture matrices sent (D3DTS_TEXTURE0 + stage)
};

std::vector<PassRow> Rows() {
  const Stages factorTexture = Op(0, D3DTOP_MODULATE, D3DTA_TFACTOR, D3DTA_TEXTURE, D3DTOP_MODULATE, D3DTA_TFACTOR,
                                  D3DTA_TEXTURE);
  const Stages diffuseTexture = Op(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE, D3DTOP_MODULATE, D3DTA_DIFFUSE,
                                   D3DTA_TEXTURE);
  // Shared by the unlit rows. Parts that follow it in a Join replace single states, so its place
  // in the list matters.
  const States unlitBase = Join({Raster(D3DCULL_NONE, D3DFILL_SOLID, 0), Specular(0), kBlend, kNoAlphaTest, kFactorState});
  return {
      {"WireUnlit", nullptr,
       Join({Z(1, 1, D3DCMP_LESSEQUAL), kNoAlphaTest, Raster(D3DCULL_NONE, D3DFILL_WIREFRAME, 0), kBlend, kFactorState}),
       Cat({Select(D3DTA_TFACTOR), Off(1)}), {}, {}},
      {"ColorLit", nullptr,
       Join({Z(1, 1, D3DCMP_LESSEQUAL), AlphaGreater(2), Raster(D3DCULL_CCW, D3DFILL_SOLID, 1), Specular(1), kBlend,
             MaterialSources(false)}),
       Cat({Select(D3DTA_DIFFUSE), Off(1)}), {}, {}},
      {"ColorLit2Side", nullptr,
       Join({Z(1, 1, D3DCMP_LESSEQUAL), AlphaGreater(254), Raster(D3DCULL_NONE, D3DFILL_SOLID, 1), Specular(1), kBlend,
             MaterialSources(false)}),
       Cat({Select(D3DTA_DIFFUSE), Off(1)}), {}, {}},
      {"ColorUnlit", nullptr, Join({Z(1, 1, D3DCMP_LESSEQUAL), unlitBase}), Cat({Select(D3DTA_TFACTOR), Off(1)}), {}, {}},
      {"Hud", nullptr, Join({Z(0, 0, D3DCMP_ALWAYS), unlitBase}),
       Cat({factorTexture, Coords(0, 0, D3DTTFF_DISABLE), Off(1)}), Sampling(0, D3DTEXF_POINT), {}},
      {"HudTexMat", nullptr, Join({Z(0, 0, D3DCMP_ALWAYS), unlitBase}),
       Cat({factorTexture, Coords(0, 0, D3DTTFF_COUNT2), Off(1)}), Sampling(0, D3DTEXF_LINEAR), {D3DTS_TEXTURE0}},
      {"DifCloud", nullptr,
       Join({Z(1, 1, D3DCMP_LESSEQUAL), AlphaGreater(10), Raster(D3DCULL_CCW, D3DFILL_SOLID, 1), Specular(1), kBlend,
             MaterialSources(true)}),
       Cat({diffuseTexture, Coords(0, 0, D3DTTFF_DISABLE), Projected()}),
       Cat({Sampling(0, D3DTEXF_LINEAR), Sampling(1, D3DTEXF_POINT)}), {D3DTS_TEXTURE0 + 1}},
      {"FontBasic", nullptr, Join({Z(0, -1, D3DCMP_ALWAYS), unlitBase, kFogOff}),
       Cat({Op(0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE),
            Coords(0, 0, D3DTTFF_DISABLE), Off(1)}),
       Sampling(0, D3DTEXF_LINEAR), {}},
      {"Color", nullptr, Join({Z(0, 1, D3DCMP_LESSEQUAL), unlitBase}), Cat({Select(D3DTA_TFACTOR), Off(1)}), {}, {}},
      {"DifTex", nullptr,
       Join({Z(1, 1, D3DCMP_LESSEQUAL), unlitBase, Raster(D3DCULL_CCW, D3DFILL_SOLID, 0)}),
       Cat({factorTexture, Coords(0, 0, D3DTTFF_DISABLE), Off(1)}), {}, {}},
      {"DifTexTrans", nullptr,
       Join({Z(1, 1, D3DCMP_LESSEQUAL), unlitBase, Raster(D3DCULL_CCW, D3DFILL_SOLID, 0)}),
       Cat({factorTexture, Coords(0, 0, D3DTTFF_COUNT3), Off(1)}), {}, {D3DTS_TEXTURE0}},
      {"DifTex2Side", nullptr, Join({Z(1, 1, D3DCMP_LESSEQUAL), unlitBase, AlphaGreater(-1)}),
       Cat({factorTexture, Coords(0, 0, D3DTTFF_DISABLE), Off(1)}), {}, {}},
      {"DifTex2SideProj", nullptr, Join({Z(1, 1, D3DCMP_LESSEQUAL), unlitBase, AlphaGreater(-1)}),
       Cat({factorTexture, Coords(0, 0, D3DTTFF_DISABLE), Projected()}), Sampling(1, D3DTEXF_POINT), {D3DTS_TEXTURE0 + 1}},
      {"DifTexOverlay", nullptr, Join({Z(0, 0, D3DCMP_ALWAYS), unlitBase, kFogOff}),
       Cat({factorTexture, Coords(0, 0, D3DTTFF_DISABLE), Off(1)}), {}, {}},
      {"SkyDome", nullptr,
       Join({Z(0, 0, D3DCMP_ALWAYS), kNoAlphaTest, Raster(D3DCULL_CCW, D3DFILL_SOLID, 0), kFogOff,
             {{D3DRS_ALPHABLENDENABLE, 0}}}),
       Cat({{{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_DIFFUSE},
             {0, D3DTSS_ALPHAOP, D3DTOP_DISABLE}},
            Off(1)}),
       {}, {}},
      {"Dif", I3dDifPass,
       Join({Z(1, 1, D3DCMP_LESSEQUAL), AlphaGreater(0), Raster(D3DCULL_CCW, D3DFILL_SOLID, 1), Specular(1), kBlend,
             MaterialSources(true)}),
       Cat({diffuseTexture, Coords(0, 0, D3DTTFF_DISABLE), Off(1)}), Sampling(0, D3DTEXF_LINEAR), {}},
  };
}

// Creates the built-in shaders for each test and puts a known colour in slot 0, which the rows
// expect to find again as the texture factor.
class I3dShadersTest : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    I3dCreateShaders();
    I3dSetShaderColorArgb(0, kFactor);
  }
  void TearDown() override {
    I3dReleaseShaders();
    GfxDeviceTest::TearDown();
  }
  // The ASSERT lines leave only this helper, not the test that called it.
  void Run(const PassRow &row) {
    if (row.pass) {
      row.pass();
      return;
    }
    SHADER1 *shader = SHADER1::Find(row.name);
    ASSERT_NE(shader, nullptr) << row.name;
    ASSERT_EQ(shader->GetNumPasses(), 1);
    shader->BeginPass(0);
    // Gives back the reference that Find added.
    shader->Release();
  }
  // Keeps the last value sent for each state, so a state sent twice shows up once, with the value
  // the device ends up with.
  States SentRender() const {
    States sent;
    for (const Dx9Call &c : record->calls)
      if (c.kind == DX9CALL_SETRENDERSTATE)
        sent[c.a] = c.b;
    return sent;
  }
  // Keeps every call, repeats included, and sorts them: the order of sending does not matter, but
  // one call too many does.
  Stages Sent(Dx9CallKind kind) const {
    Stages sent;
    for (const Dx9Call &c : record->calls)
      if (c.kind == kind)
        sent.push_back({c.a, c.b, c.c});
    std::sort(sent.begin(), sent.end());
    return sent;
  }
  // Picks out the eight texture matrices; world, view and projection transforms are left aside.
  std::vector<uint32_t> TextureTransforms() const {
    std::vector<uint32_t> sent;
    for (const Dx9Call &c : record->calls)
      if (c.kind == DX9CALL_SETTRANSFORM && c.a >= D3DTS_TEXTURE0 && c.a <= D3DTS_TEXTURE0 + 7)
        sent.push_back(c.a);
    return sent;
  }
};

TEST_F(I3dShadersTest, EveryPassSetsExactlyItsStates) {
  // Takes a copy of the row, because its lists are sorted in place below.
  for (PassRow row : Rows()) {
    SCOPED_TRACE(row.name);
    I3dResetDeviceCache();  // every cached state unknown: all the pass names are sent
    // Comes after the cache reset, so that the record holds nothing but the calls of the pass.
    record->Forget();
    Run(row);
    EXPECT_EQ(SentRender(), row.render);
    std::sort(row.stages.begin(), row.stages.end());
    std::sort(row.samplers.begin(), row.samplers.end());
    EXPECT_EQ(Sent(DX9CALL_SETTEXTURESTAGESTATE), row.stages);
    EXPECT_EQ(Sent(DX9CALL_SETSAMPLERSTATE), row.samplers);
    EXPECT_EQ(TextureTransforms(), row.transforms);
  }
}

// The first run fills the cache. On the second, each render state already has its value and is
// held back, while stage states go to the device every time, as many as the row lists.
TEST_F(I3dShadersTest, SecondRunSendsNoRenderStateButStagesAgain) {
  for (const PassRow &row : Rows()) {
    SCOPED_TRACE(row.name);
    Run(row);
    record->Forget();
    Run(row);
    EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE), 0);
    EXPECT_EQ(record->Count(DX9CALL_SETTEXTURESTAGESTATE), static_cast<int>(row.stages.size()));
  }
}

TEST_F(I3dShadersTest, LitPassesBuildTheMaterialFromFloatSlots) {
  const float slots[4][4] = {{0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}, {0.9f, 0.1f, 0.2f, 0.3f},
                             {0.4f, 0.5f, 0.6f, 0.7f}};
  // The setter takes alpha first, while the table holds red, green, blue, alpha: slot 0 gets red
  // 0.1 and alpha 0.4.
  for (int i = 0; i < 4; ++i)
    I3dSetShaderColorF(i, slots[i][3], slots[i][0], slots[i][1], slots[i][2]);
  struct Case {
    SHADERPASSFN pass;
    int ambient, diffuse, specular, emissive;  // slot, or -1 for black
  };
  // The two ColorLit passes build ambient, diffuse and specular from slot 0 and leave emissive
  // black. The other two take slots 0 to 3 in the order ambient, diffuse, specular, emissive.
  for (const Case &c : {Case{I3dColorLitPass, 0, 0, 0, -1}, Case{I3dColorLit2SidePass, 0, 0, 0, -1},
                        Case{I3dDifCloudPass, 0, 1, 2, 3}, Case{I3dDifPass, 0, 1, 2, 3}}) {
    record->Forget();
    c.pass();
    EXPECT_EQ(record->Count(DX9CALL_SETMATERIAL), 1);
    // Reads the material back from the device, so the check covers what was really set there.
    D3DMATERIAL9 m{};
    gDx9.device->GetMaterial(&m);
    auto expectRgb = [](const D3DCOLORVALUE &v, int slot) {
      static const float black[4] = {0, 0, 0, 0};
      // Reads red, green and blue as an array starting at r, which needs the three to lie next to
      // each other in that order.
      const float *want = slot < 0 ? black : &I3dGetShaderColor(slot)->r;
      EXPECT_FLOAT_EQ(v.r, want[0]);
      EXPECT_FLOAT_EQ(v.g, want[1]);
      EXPECT_FLOAT_EQ(v.b, want[2]);
    };
    expectRgb(m.Ambient, c.ambient);
    expectRgb(m.Diffuse, c.diffuse);
    // Alpha is compared for the diffuse colour alone.
    EXPECT_FLOAT_EQ(m.Diffuse.a, I3dGetShaderColor(c.diffuse)->a);
    expectRgb(m.Specular, c.specular);
    expectRgb(m.Emissive, c.emissive);
    EXPECT_FLOAT_EQ(m.Power, 10.0f);
  }
}

// A slot names its texture by table handle or by object, and the setter called last decides which
// one the pass binds.
TEST_F(I3dShadersTest, HudTakesTheHandleOrTheObjectOfItsSlot) {
  ASSERT_EQ(D3dTexInit(4), 0);
  const int handle = D3dTexCreate(4, 4, TEXFMT_A8R8G8B8, 1, "Table", 0);
  ASSERT_GE(handle, 0);
  I3DTEXTURE2 *object = I3DTEXTURE2::Create(4, 4, 1, TEXFMT_A8R8G8B8, "Object", 0);
  ASSERT_NE(object, nullptr);

  I3dSetShaderTexHandle(0, handle);
  I3dHudPass();
  EXPECT_EQ(gDx9.cache.stage[0].textureHandle, handle);
  I3dSetShaderTexture(0, object);
  I3dHudPass();
  // A handle of -1 in the cache says that the stage no longer holds a table texture; the object is
  // noted in stageTexture instead.
  EXPECT_EQ(gDx9.cache.stage[0].textureHandle, -1);
  EXPECT_EQ(gDx9.cache.stageTexture[0], object);

  // Unbinds the object first, since the cache still points to it.
  I3dSetTexture(0, nullptr);
  object->Release();
  D3dTexShutdown();
}

TEST_F(I3dShadersTest, SkyDomeLeavesFactorAndTexturesAlone) {
  // Drops the calls made during set-up, so that the counts below belong to the pass alone.
  record->Forget();
  I3dSkyDomePass();
  EXPECT_EQ(record->Count(DX9CALL_SETTEXTURE), 0);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERSTATE, D3DRS_TEXTUREFACTOR), 0);
}

// Follows the references of one shader: the table holds one and Find adds one, which makes two.
TEST_F(I3dShadersTest, TableHoldsOneReferenceEach) {
  EXPECT_EQ(I3dGetShaderCount(), I3D_BUILTIN_SHADERS);
  SHADER1 *hud = SHADER1::Find("Hud");
  ASSERT_NE(hud, nullptr);
  // The name is kept in upper case, yet Find accepts it in mixed case.
  EXPECT_STREQ(hud->GetName(), "HUD");
  EXPECT_EQ(hud->GetNumPasses(), 1);
  EXPECT_EQ(hud->GetRefCount(), 2);
  // The table lets go of its references here, and the shader lives on through the one the test
  // holds. TearDown makes the same call again, so it must also work on an emptied table.
  I3dReleaseShaders();
  EXPECT_EQ(I3dGetShaderCount(), 0);
  EXPECT_EQ(hud->GetRefCount(), 1);
  // Release returns the references left, and at zero the shader also leaves the global list.
  EXPECT_EQ(hud->Release(), 0);
  EXPECT_EQ(g_shaderList, nullptr);
}

}  // namespace
