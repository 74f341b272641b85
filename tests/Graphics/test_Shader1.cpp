// Shaders as managed resources (find, shadowing by a newer namesake, release
// order) and the shader parameter slots.
#include <gtest/gtest.h>

#include <vector>

#include "Graphics/I3dShaderParams.h"
#include "Graphics/Shader1.h"

namespace {

// Exercises the reference-counted shader list and the numbered slots that hold shader colours,
// textures and matrices. A new shader starts with one reference, a successful find adds another,
// and the last release takes the shader off the global list. The tests therefore pair each find
// with a release and expect an empty list at the end. The pass callbacks log their number in this
// shared vector, which has to be cleared before each run that is compared.
std::vector<int> gPassesRun;
void PassA() { gPassesRun.push_back(0); }
void PassB() { gPassesRun.push_back(1); }

SHADER1 *MakeShader(const char *name) {
  SHADER1 *shader = new SHADER1();
  shader->SetName(name);
  return shader;
}

TEST(Shader1, FoundByNameKeyOrPathIgnoringCase) {
  SHADER1 *shader = MakeShader("DifTex");
  // The key is reduced to its bare name: folders with either slash and the extension drop out, and
  // case is ignored.
  for (const char *key : {"DIFTEX", "diftex", "Shaders\\DifTex.fx", "c:/x/difTEX"}) {
    SHADER1 *found = SHADER1::Find(key);
    EXPECT_EQ(found, shader) << key;
    if (found)
      found->Release();
  }
  EXPECT_EQ(SHADER1::Find("DifTex2"), nullptr);
  EXPECT_EQ(shader->GetRefCount(), 1);
  EXPECT_EQ(shader->Release(), 0);
  EXPECT_EQ(g_shaderList, nullptr);
}

TEST(Shader1, NewerNamesakeShadowsOlderUntilReleased) {
  SHADER1 *older = MakeShader("Water");
  SHADER1 *newer = MakeShader("WATER");
  SHADER1 *found = SHADER1::Find("water");
  EXPECT_EQ(found, newer);
  EXPECT_EQ(found->Release(), 1);  // still held by its creator, still listed
  EXPECT_EQ(SHADER1::Find("water"), newer);
  // The find just above added a reference that was not kept in a variable, so the count is 2 again
  // and two releases are needed to reach 0.
  newer->Release();
  EXPECT_EQ(newer->Release(), 0);
  found = SHADER1::Find("water");
  EXPECT_EQ(found, older);
  found->Release();
  older->Release();
  EXPECT_EQ(g_shaderList, nullptr);
}

TEST(Shader1, UnlinkKeepsTheOthersInOrder) {
  // The newest shader is at the head, so removing 0, 1 and 2 covers the tail, the middle and the
  // head of the list.
  for (int removed = 0; removed < 3; ++removed) {
    SHADER1 *s[3] = {MakeShader("A"), MakeShader("B"), MakeShader("C")};  // list: C, B, A
    s[removed]->Release();
    std::vector<MANAGEDRES *> left;
    for (MANAGEDRES *r = g_shaderList; r; r = r->next)
      left.push_back(r);
    std::vector<MANAGEDRES *> want;
    for (int i = 2; i >= 0; --i)
      if (i != removed)
        want.push_back(s[i]);
    EXPECT_EQ(left, want) << "removed " << removed;
    for (int i = 0; i < 3; ++i)
      if (i != removed)
        s[i]->Release();
  }
  EXPECT_EQ(g_shaderList, nullptr);
}

TEST(Shader1, PassesRunTheirCallbacks) {
  SHADER1 *shader = MakeShader("Passes");
  EXPECT_EQ(shader->GetNumPasses(), 0);
  EXPECT_EQ(shader->SetPass(0, PassA), 1);
  EXPECT_EQ(shader->SetPass(1, PassB), 2);
  EXPECT_TRUE(shader->Validate());
  gPassesRun.clear();
  for (int p = 0; p < shader->GetNumPasses(); ++p) {
    shader->BeginPass(p);
    shader->EndPass(p);
  }
  EXPECT_EQ(gPassesRun, (std::vector<int>{0, 1}));
  // Setting a pass makes it the last one: the count becomes index + 1, so rewriting pass 0 drops
  // pass 1. The refused indexes 8 and -1 leave that count alone.
  EXPECT_EQ(shader->SetPass(0, PassB), 1);
  EXPECT_EQ(shader->SetPass(8, PassA), -1);
  EXPECT_EQ(shader->SetPass(-1, PassA), -1);
  gPassesRun.clear();
  shader->BeginPass(1);  // beyond the passes now: nothing runs
  // No EndPass follows, yet the callback is logged: it runs when the pass begins.
  shader->BeginPass(0);
  EXPECT_EQ(gPassesRun, (std::vector<int>{1}));
  shader->Release();
}

TEST(I3dShaderParams, ColourFormsStayTogether) {
  I3dSetShaderColorArgb(1, 0x80FF0000u);
  COLOR4F *c = I3dGetShaderColor(1);
  EXPECT_FLOAT_EQ(c->r, 1.0f);
  EXPECT_FLOAT_EQ(c->g, 0.0f);
  EXPECT_FLOAT_EQ(c->b, 0.0f);
  EXPECT_FLOAT_EQ(c->a, 128.0f / 255.0f);
  COLOR4F in{1.0f, 0.5f, 0.0f, 1.0f};
  I3dSetShaderColor(2, &in);
  // Packing cuts the fraction: 0.5 * 255 = 127.5 becomes 7F.
  EXPECT_EQ(I3dGetShaderColorArgb(2), 0xFFFF7F00u);
  I3dSetShaderColorF(3, 1.0f, 1.0f, 0.5f, 0.0f);  // a, r, g, b
  EXPECT_EQ(I3dGetShaderColorArgb(3), 0xFFFF7F00u);
  EXPECT_FLOAT_EQ(I3dGetShaderColor(3)->g, 0.5f);
  I3dSetShaderColorArgb(9, 0x12345678u);  // outside the slots: ignored
  EXPECT_EQ(I3dGetShaderColorArgb(1), 0x80FF0000u);
}

TEST(I3dShaderParams, TextureFormsExcludeEachOther) {
  // Only stored and compared, never followed, so a made-up address will do.
  I3DTEXTURE2 *t = reinterpret_cast<I3DTEXTURE2 *>(0x1000);
  // Set first so that the texture pointer has something to push out. A slot holds either a handle
  // or a pointer; setting one resets the other to -1 or null.
  I3dSetShaderTexHandle(2, 7);
  I3dSetShaderTexture(2, t);
  EXPECT_EQ(I3dGetShaderTexHandle(2), -1);
  EXPECT_EQ(I3dGetShaderTexture(2), t);
  I3dSetShaderTexHandle(2, 7);
  EXPECT_EQ(I3dGetShaderTexHandle(2), 7);
  EXPECT_EQ(I3dGetShaderTexture(2), nullptr);
  EXPECT_EQ(I3dGetShaderTexHandle(5), -1);  // never set

  MATRIX4 m{};
  m.m[3][0] = 4.0f;
  I3dSetShaderMatrix(6, &m);
  EXPECT_EQ(I3dGetShaderMatrix(6)->m[3][0], 4.0f);
}

}  // namespace
