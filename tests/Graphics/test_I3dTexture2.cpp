// Textures of the drawing layer on the recording back end: loading and
// sharing by name, the default texture, damaged files, release, locks.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Graphics/D3dTexCaps.h"
#include "Graphics/I3dTexture2.h"
#include "Src/Image.h"
#include "Src/D3dTexFormat.h"
#include "GfxDeviceFixture.h"
#include "Src/GfxLogCapture.h"
#include "platform/DdsFixture.h"
#include "support/TestSupport.h"

namespace {

// Puts a 1 x 1 default texture in place for each test. TearDown expects an empty global list, so a
// test that forgets a Release fails there.
class I3dTexture2Test : public GfxDeviceTest {
protected:
  void SetUp() override {
    GfxDeviceTest::SetUp();
    fallback = I3DTEXTURE2::Create(1, 1, 1, TEXFMT_A8R8G8B8, "DefaultTexture", 0);
    ASSERT_NE(fallback, nullptr);
    I3dSetDefaultTexture(fallback);
  }
  void TearDown() override {
    // The default is unset before its reference is given back, so the layer is not left pointing
    // at a freed texture.
    I3dSetDefaultTexture(nullptr);
    fallback->Release();
    EXPECT_EQ(g_textureList, nullptr) << "a texture was not released";
    GfxDeviceTest::TearDown();
  }
  std::string Write(const std::string &name, const std::vector<uint8_t> &bytes) {
    std::string path = dir.File(name);
    EXPECT_TRUE(TmbWriteFile(path, std::string(bytes.begin(), bytes.end())));
    return path;
  }
  TmbTempDir dir;
  I3DTEXTURE2 *fallback = nullptr;
};

TEST_F(I3dTexture2Test, SharedByNameAcrossFolders) {
  Write("Grass.dds", DdsFile(8, 8, 0, kDdsFourCcDxt1, 0, std::vector<uint8_t>(32)));
  // Only Grass.dds was written. Asking for Grass.tga shows that the loader replaces the extension
  // with .dds.
  I3DTEXTURE2 *a = I3DTEXTURE2::CreateFromFile(dir.File("Grass.tga").c_str(), nullptr, I3DTEX_REUSE);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a, fallback);
  EXPECT_STREQ(a->name, "GRASS");
  EXPECT_EQ(a->format, TEXFMT_DXT1);
  EXPECT_EQ(a->texture->GetLevelCount(), 1u);  // mip-map count 0 reads as one level
  // Folder, case and extension play no part in the lookup: this path also comes down to GRASS,
  // finds the loaded texture and adds a reference.
  I3DTEXTURE2 *b = I3DTEXTURE2::CreateFromFile("Elsewhere\\grass.tga", nullptr, I3DTEX_REUSE);
  EXPECT_EQ(b, a);
  EXPECT_EQ(a->GetRefCount(), 2);
  EXPECT_TRUE(I3dTexExists("Any\\Folder\\grass.bmp"));
  EXPECT_EQ(a->Release(), 1);
  EXPECT_EQ(a->Release(), 0);
  // The answer comes from the loaded textures and not from the disk, where Grass.dds still lies.
  EXPECT_FALSE(I3dTexExists("grass"));
  EXPECT_EQ(I3dTexGetList(), fallback);
}

TEST_F(I3dTexture2Test, LoadsFromTwoThreadsShareOneTexture) {
  // The model-loading worker and the window thread may ask for one file at once.
  std::string path = Write("Bush.dds", DdsFile(4, 4, 1, kDdsFourCcDxt1, 0, std::vector<uint8_t>(8)));
  std::vector<I3DTEXTURE2 *> got[2];
  auto load = [&](std::vector<I3DTEXTURE2 *> *out) {
    for (int i = 0; i < 50; ++i)
      out->push_back(I3DTEXTURE2::CreateFromFile(path.c_str(), nullptr, I3DTEX_REUSE));
  };
  // Each thread loads the file fifty times without releasing, which makes 100 references to one
  // object. If lookup and insertion by name were not one step, both threads could create a
  // texture, and the pointer comparison would show it.
  std::thread worker(load, &got[0]);
  load(&got[1]);
  worker.join();
  I3DTEXTURE2 *first = got[0][0];
  ASSERT_NE(first, nullptr);
  for (const auto &list : got)
    for (I3DTEXTURE2 *t : list)
      EXPECT_EQ(t, first);
  EXPECT_EQ(first->GetRefCount(), 100);
  for (const auto &list : got)
    for (I3DTEXTURE2 *t : list)
      t->Release();
}

TEST_F(I3dTexture2Test, MissingOrDamagedFilesGiveTheDefaultTexture) {
  // A 64 x 16 DXT1 chain of seven levels needs 512 + 128 + 32 + 16 + 8 + 8 + 8 = 712 bytes, so 700
  // cuts it inside the last levels.
  Write("Cut.dds", DdsFile(64, 16, 7, kDdsFourCcDxt1, 0, std::vector<uint8_t>(700)));
  // Five levels of 16 x 16 need 128 + 32 + 8 + 8 + 8 = 184 bytes; these 128 cover level 0 alone.
  Write("Lies.dds", DdsFile(16, 16, 5, kDdsFourCcDxt1, 0, std::vector<uint8_t>(128)));
  struct Case {
    const char *file;
    const char *line;
  } cases[] = {
      {"Missing.tga", "I3DTEXTURE2::CreateFromDds("},
      {"Cut.tga", "truncated pixel data"},
      {"Lies.tga", "truncated pixel data"},
  };
  int count = fallback->GetRefCount();
  for (const Case &c : cases) {
    GfxLogCapture log;
    std::string path = dir.File(c.file);
    EXPECT_EQ(I3DTEXTURE2::CreateFromFile(path.c_str(), nullptr, I3DTEX_REUSE | I3DTEX_NODEFAULT), nullptr) << c.file;
    EXPECT_EQ(I3DTEXTURE2::CreateFromFile(path.c_str(), nullptr, I3DTEX_REUSE), fallback) << c.file;
    // A default texture handed out carries a reference the caller must release, just like a loaded
    // one. The call with I3DTEX_NODEFAULT returned null and added none.
    EXPECT_EQ(fallback->GetRefCount(), ++count) << c.file;
    EXPECT_TRUE(log.Saw(c.line)) << c.file << ": " << log.Text();
  }
  // Releases until one reference is left, which is the one TearDown gives back.
  while (count-- > 1)
    fallback->Release();
  I3dSetDefaultTexture(nullptr);
  EXPECT_EQ(I3DTEXTURE2::CreateFromFile(dir.File("Missing.tga").c_str(), nullptr, 0), nullptr);
}

TEST_F(I3dTexture2Test, DdsLevelsAreCopiedIntoTheirLevels) {
  // DXT1 takes 8 bytes per 4 x 4 block, with at least one block each way. Level 3 is 8 x 2, so two
  // blocks and 16 bytes; levels 4 to 6 need one block each.
  const size_t sizes[7] = {512, 128, 32, 16, 8, 8, 8};
  std::vector<uint8_t> payload;
  // Each level is filled with its own byte, so data copied into the wrong level shows.
  for (int i = 0; i < 7; ++i)
    payload.insert(payload.end(), sizes[i], static_cast<uint8_t>(0x10 + i));
  std::string path = Write("Bark.dds", DdsFile(64, 16, 7, kDdsFourCcDxt1, 0, payload));
  I3DTEXTURE2 *t = I3DTEXTURE2::CreateFromDds(path.c_str(), "Bark", 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(I3DTEXTURE2::GetWidth(t), 64);  // level 0's
  EXPECT_EQ(I3DTEXTURE2::GetHeight(t), 16);
  for (int i = 0; i < 7; ++i) {
    // 16 >> 5 and 16 >> 6 are 0, so the size function itself must count a zero height as one row
    // of blocks.
    EXPECT_EQ(I3dTexLevelSize(64 >> i, TEXFMT_DXT1, 16 >> i), static_cast<int>(sizes[i])) << i;
    void *bits;
    int w, h, pitch;
    ASSERT_EQ(I3DTEXTURE2::Lock(t, i, &bits, &w, &h, &pitch), 0);
    EXPECT_EQ(w, (64 >> i) ? 64 >> i : 1);
    // The last byte is tested because a copy that stops short would still get the first one right.
    EXPECT_EQ(static_cast<uint8_t *>(bits)[sizes[i] - 1], 0x10 + i) << i;
    EXPECT_EQ(I3DTEXTURE2::Unlock(t, i), 0);
  }
  t->Release();
}

TEST_F(I3dTexture2Test, LevelSizeTable) {
  // For the DXT formats the pitch is that of a row of blocks. DXT5 at width 16 has 4 blocks of 16
  // bytes, so 64, and height 0 still counts as one row. Width 2 in DXT1 rounds up to one 8-byte
  // block. R5G6B5 gives 0 for both results.
  struct Case {
    int width, format, height, size, pitch;
  } cases[] = {
      {8, TEXFMT_R8G8B8, 2, 48, 24},   {8, TEXFMT_A8R8G8B8, 2, 64, 32}, {8, TEXFMT_X8R8G8B8, 2, 64, 32},
      {8, TEXFMT_A8, 2, 16, 8},        {8, TEXFMT_L8, 2, 16, 8},        {8, TEXFMT_R5G6B5, 2, 0, 0},
      {2, TEXFMT_DXT1, 2, 8, 8},       {16, 26, 8, 128, 64},            {16, TEXFMT_DXT5, 0, 64, 64},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(I3dTexLevelSize(c.width, c.format, c.height), c.size) << c.format;
    EXPECT_EQ(I3dTexRowPitch(c.width, c.format), c.pitch) << c.format;
  }
  // Ids without a device format are not created; the creation line is logged all the same.
  GfxLogCapture log;
  EXPECT_EQ(I3DTEXTURE2::Create(4, 4, 1, TEXFMT_R8G8B8, "RGB", 0), nullptr);
  EXPECT_TRUE(log.Saw("  D3dTexCreate(4, 0, RGB)"));
}

TEST_F(I3dTexture2Test, FileNamesMatchWithoutCaseFolderOrExtension) {
  I3DTEXTURE2 *t = I3DTEXTURE2::Create(4, 4, 1, TEXFMT_A8, "Arial", 0);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(I3DTEXTURE2::HasFileName(t, "Fonts\\Arial.DDS"));
  EXPECT_TRUE(I3DTEXTURE2::HasFileName(t, "arial"));
  EXPECT_FALSE(I3DTEXTURE2::HasFileName(t, "Fonts\\Arial2.dds"));
  EXPECT_FALSE(I3DTEXTURE2::HasFileName(nullptr, "Arial"));
  EXPECT_FALSE(I3DTEXTURE2::HasFileName(t, nullptr));
  // A COLOR4F carries the rectangle. On this 4 x 4 texture r goes from 1 to 1 / 4 = 0.25 and a
  // from 4 to 1.
  COLOR4F rect{1, 2, 3, 4}, uv{};
  I3dPixelRectToUv(&uv, t, &rect);
  EXPECT_FLOAT_EQ(uv.r, 0.25f);
  EXPECT_FLOAT_EQ(uv.a, 1.0f);
  t->Release();
}

TEST_F(I3dTexture2Test, ReleaseForgetsTheStagesAndLockFailuresAreReported) {
  I3DTEXTURE2 *t = I3DTEXTURE2::Create(4, 4, 1, TEXFMT_A8R8G8B8, "Stage", 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(I3dSetTexture(3, t), 0);
  EXPECT_EQ(gDx9.cache.stageTexture[3], t);
  EXPECT_EQ(gDx9.cache.stage[3].textureHandle, -1);
  Dx9Texture *bound = nullptr;
  gDx9.device->GetTexture(3, &bound);
  EXPECT_EQ(bound, t->texture);
  // GetTexture hands out a reference of its own, which has to be given back or the device texture
  // would outlive its owner.
  bound->Release();
  EXPECT_EQ(I3dSetTexture(8, t), -1);

  Dx9Hooks().lockResult = D3DERR_INVALIDCALL;
  {
    GfxLogCapture log;
    void *bits = nullptr;
    // The -7 marks the width, so a failed lock that wrote to its outputs would show.
    int w = -7, h, pitch;
    EXPECT_EQ(I3DTEXTURE2::Lock(t, 0, &bits, &w, &h, &pitch), -1);
    EXPECT_EQ(w, -7);
    EXPECT_TRUE(log.Saw("I3DTEXTURE2:Lock() ERROR could not lock texture!"));
  }
  Dx9Hooks().lockResult = D3D_OK;

  EXPECT_EQ(t->Release(), 0);
  // The last release must also clear the cached stage pointer, which would otherwise point at a
  // freed texture.
  EXPECT_EQ(gDx9.cache.stageTexture[3], nullptr);
  EXPECT_EQ(I3dSetTexture(3, nullptr), 0);  // null unbinds
  gDx9.device->GetTexture(3, &bound);
  EXPECT_EQ(bound, nullptr);
}

// A texture its last owner lets go leaves the device's stages (whose
// bindings hold a reference, as Direct3D's do), so it goes at once.
TEST_F(I3dTexture2Test, ATextureLetGoLeavesTheDeviceStages) {
  I3DTEXTURE2 *t = I3DTEXTURE2::Create(4, 4, 1, TEXFMT_A8R8G8B8, "Bound", 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(I3dSetTexture(2, t), 0);
  EXPECT_EQ(t->Release(), 0);
  EXPECT_EQ(gDx9.device->GetState().texture[2], nullptr);
}

}  // namespace

// The lock as an image record, and what the device takes as textures.
TEST_F(I3dTexture2Test, LockInfoAndSupportedFormats) {
  I3DTEXTURE2 *t = I3DTEXTURE2::Create(8, 4, 2, TEXFMT_A8R8G8B8, "Locked", 0);
  ASSERT_NE(t, nullptr);
  IMAGE image{};
  // Level 1 of 8 x 4 is 4 x 2. Four pixels of 4 bytes need 16 bytes a row, and the pitch may be
  // larger because rows can be padded.
  ASSERT_EQ(I3DTEXTURE2::GetLockInfo(t, 1, &image), 0);
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 2);
  EXPECT_GE(image.pitch, 16);
  EXPECT_EQ(image.type, TEXFMT_A8R8G8B8);
  EXPECT_EQ(image.bytesPerPixel, 4);
  EXPECT_NE(image.pixels, nullptr);
  EXPECT_EQ(I3DTEXTURE2::Unlock(t, 1), 0);
  IMAGE untouched{};
  // The texture has two levels, so level 5 fails and must leave the record as it was.
  EXPECT_EQ(I3DTEXTURE2::GetLockInfo(t, 5, &untouched), -1);
  EXPECT_EQ(untouched.pixels, nullptr);
  t->Release();

  EXPECT_EQ(D3dTexFormatSupported(TEXFMT_A8R8G8B8), 1);
  EXPECT_EQ(D3dTexFormatSupported(TEXFMT_DXT1), 1);
  EXPECT_EQ(D3dTexFormatSupported(99), 0);
  Dx9Object *kept = gDx9.d3d;
  gDx9.d3d = nullptr;
  // Without the Direct3D object there is nothing to ask, and the answer is -1, distinct from the 0
  // of an unsupported format.
  EXPECT_EQ(D3dTexFormatSupported(TEXFMT_A8R8G8B8), -1);
  gDx9.d3d = kept;
}

