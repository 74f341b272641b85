// Render targets of the Direct3D 9 stand-in on the recording back end:
// which textures can be targets, target and depth switching, the viewport
// and reset rules, read-only locks of drawn levels and the surface copy.
#include <gtest/gtest.h>

#include <cstring>

#include "Dx9TestDevice.h"

namespace {

// MakeTarget and Level0 hand out references that the test must release itself. Default-pool
// leftovers show up in LiveDefaultPoolResources, which several tests expect to be 0 at the end.
class Dx9TargetTest : public Dx9RecordTest {
protected:
  Dx9Texture *MakeTarget(uint32_t width, uint32_t height) {
    Dx9Texture *tex = nullptr;
    EXPECT_EQ(device->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                    D3DPOOL_DEFAULT, &tex),
              D3D_OK);
    return tex;
  }
  // The surface is a reference of its own, released separately from its texture.
  Dx9Surface *Level0(Dx9Texture *tex) {
    Dx9Surface *surface = nullptr;
    EXPECT_EQ(tex->GetSurfaceLevel(0, &surface), D3D_OK);
    return surface;
  }
  // A target's level can be locked only for reading, so the flag depends on the texture. The full
  // word is returned, alpha included.
  uint32_t Texel(Dx9Texture *tex, int x, int y) {
    D3DLOCKED_RECT lr;
    uint32_t flags = tex->IsTarget() ? uint32_t{D3DLOCK_READONLY} : 0u;
    EXPECT_EQ(tex->LockRect(0, &lr, nullptr, flags), D3D_OK);
    uint32_t v;
    std::memcpy(&v, static_cast<uint8_t *>(lr.pBits) + y * lr.Pitch + x * 4, 4);
    tex->UnlockRect(0);
    return v;
  }
};

TEST_F(Dx9TargetTest, UsagesMadeAndRefused) {
  // A colour target needs the default pool and a 32-bit colour format; a depth texture needs the
  // default pool and D24S8. The last two rows refuse a depth format without the depth usage, and
  // both usages together.
  struct Case {
    uint32_t usage, format, pool;
    bool made;
  } cases[] = {
      {D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, true},
      {D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, true},
      {D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, false},
      {D3DUSAGE_RENDERTARGET, D3DFMT_R5G6B5, D3DPOOL_DEFAULT, false},
      {D3DUSAGE_RENDERTARGET, D3DFMT_DXT1, D3DPOOL_DEFAULT, false},
      {D3DUSAGE_DEPTHSTENCIL, D3DFMT_D24S8, D3DPOOL_DEFAULT, true},
      {D3DUSAGE_DEPTHSTENCIL, D3DFMT_D24S8, D3DPOOL_MANAGED, false},
      {D3DUSAGE_DEPTHSTENCIL, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, false},
      {0, D3DFMT_D24S8, D3DPOOL_DEFAULT, false},
      {D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL, D3DFMT_D24S8, D3DPOOL_DEFAULT, false},
  };
  for (const Case &c : cases) {
    Dx9Texture *tex = nullptr;
    // Compares only success with failure, so a refusal may carry any error code.
    EXPECT_EQ(device->CreateTexture(8, 8, 1, c.usage, c.format, c.pool, &tex) == D3D_OK, c.made)
        << c.usage << " " << c.format << " " << c.pool;
    if (tex)
      tex->Release();
  }
  Dx9CubeTexture *cube = nullptr;
  // The same usage, format and pool make a plain texture above, but not a cube.
  EXPECT_EQ(device->CreateCubeTexture(8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &cube),
            D3DERR_INVALIDCALL);
  Dx9Surface *depth = nullptr;
  // D16 is refused as a separate depth surface, and so is D24S8 once multisampling is asked for.
  EXPECT_EQ(device->CreateDepthStencilSurface(8, 8, D3DFMT_D16, D3DMULTISAMPLE_NONE, 0, 0, &depth),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(device->CreateDepthStencilSurface(8, 8, D3DFMT_D24S8, 2, 0, 0, &depth), D3DERR_INVALIDCALL);
  // Shows that the accepted textures are gone after their release and that the refused calls left
  // nothing behind.
  EXPECT_EQ(device->LiveDefaultPoolResources(), 0);
}

TEST_F(Dx9TargetTest, TargetSwitchMovesTheViewportAndComesBack) {
  Dx9Texture *tex = MakeTarget(128, 32);  // wider than the 64 x 48 back buffer
  Dx9Surface *level = Level0(tex);
  Dx9Surface *backBuffer = nullptr;
  ASSERT_EQ(device->GetRenderTarget(0, &backBuffer), D3D_OK);
  EXPECT_EQ(backBuffer->GetKind(), Dx9Surface::BACKBUFFER);

  // Switching the target also resets the viewport to the whole of the new target, with no
  // SetViewport call.
  ASSERT_EQ(device->SetRenderTarget(0, level), D3D_OK);
  D3DVIEWPORT9 vp;
  device->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 128u);
  EXPECT_EQ(vp.Height, 32u);
  // Spans columns 64 to 127: 64 + 64 is exactly the target's width of 128, but past the back
  // buffer's 64.
  D3DVIEWPORT9 wide = {64, 0, 64, 32, 0.0f, 1.0f};
  EXPECT_EQ(device->SetViewport(&wide), D3D_OK);  // fits the target, not the back buffer
  Dx9Surface *current = nullptr;
  ASSERT_EQ(device->GetRenderTarget(0, &current), D3D_OK);
  // The very surface that was set comes back, with a new reference that has to be released.
  EXPECT_EQ(current, level);
  current->Release();

  ASSERT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
  device->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 64u);
  EXPECT_EQ(vp.Height, 48u);
  EXPECT_EQ(device->SetViewport(&wide), D3DERR_INVALIDCALL);
  // One switch each way is recorded; the last argument is 1 for the texture and 0 for the back
  // buffer.
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERTARGET, 0, 1), 1);
  EXPECT_EQ(record->Count(DX9CALL_SETRENDERTARGET, 0, 0), 1);
  backBuffer->Release();
  level->Release();
  tex->Release();
  EXPECT_EQ(device->LiveDefaultPoolResources(), 0);
}

TEST_F(Dx9TargetTest, WrongTargetsAreRefused) {
  Dx9Texture *plain = nullptr, *depthTex = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &plain), D3D_OK);
  ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_DEPTHSTENCIL, D3DFMT_D24S8, D3DPOOL_DEFAULT, &depthTex),
            D3D_OK);
  Dx9Texture *target = MakeTarget(8, 8);
  Dx9Surface *plainLevel = Level0(plain), *depthLevel = Level0(depthTex), *targetLevel = Level0(target);
  Dx9Surface *none = nullptr;
  // In turn: no surface at all, a good target at an index other than 0, a texture made without the
  // target usage, and a depth texture.
  struct Case {
    uint32_t index;
    Dx9Surface *surface;
  } cases[] = {{0, nullptr}, {1, targetLevel}, {0, plainLevel}, {0, depthLevel}};
  for (const Case &c : cases)
    EXPECT_EQ(device->SetRenderTarget(c.index, c.surface), D3DERR_INVALIDCALL);
  // Depth takes no colour surface, whether or not it could be a render target.
  EXPECT_EQ(device->SetDepthStencilSurface(targetLevel), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->SetDepthStencilSurface(plainLevel), D3DERR_INVALIDCALL);
  // The texture was made with one level, so 0 is its only valid index.
  EXPECT_EQ(plain->GetSurfaceLevel(1, &none), D3DERR_INVALIDCALL);
  for (Dx9Resource *r : {static_cast<Dx9Resource *>(plainLevel), static_cast<Dx9Resource *>(depthLevel),
                         static_cast<Dx9Resource *>(targetLevel), static_cast<Dx9Resource *>(plain),
                         static_cast<Dx9Resource *>(depthTex), static_cast<Dx9Resource *>(target)})
    r->Release();
}

TEST_F(Dx9TargetTest, DepthSurfaceChoicesAndClears) {
  Dx9Surface *autoDepth = nullptr;
  ASSERT_EQ(device->GetDepthStencilSurface(&autoDepth), D3D_OK);
  EXPECT_EQ(autoDepth->GetKind(), Dx9Surface::AUTODEPTH);
  D3DLOCKED_RECT lr;
  // Even a read-only lock, which target levels allow, is refused for the automatic depth buffer.
  EXPECT_EQ(autoDepth->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3DERR_INVALIDCALL);

  // With no depth surface bound, the getter reports D3DERR_NOTFOUND and a depth clear fails
  // instead of being ignored.
  ASSERT_EQ(device->SetDepthStencilSurface(nullptr), D3D_OK);
  Dx9Surface *none = nullptr;
  EXPECT_EQ(device->GetDepthStencilSurface(&none), D3DERR_NOTFOUND);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL);

  Dx9Surface *own = nullptr;
  // Smaller than the 64 x 48 back buffer, yet both binding and clearing it succeed.
  ASSERT_EQ(device->CreateDepthStencilSurface(16, 16, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, 0, &own), D3D_OK);
  ASSERT_EQ(device->SetDepthStencilSurface(own), D3D_OK);
  EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1.0f, 0), D3D_OK);
  Dx9Surface *current = nullptr;
  ASSERT_EQ(device->GetDepthStencilSurface(&current), D3D_OK);
  EXPECT_EQ(current, own);
  current->Release();

  ASSERT_EQ(device->SetDepthStencilSurface(autoDepth), D3D_OK);
  ASSERT_EQ(device->GetDepthStencilSurface(&current), D3D_OK);
  // Checks the kind and not the pointer, so the getter need not return the same object as
  // autoDepth.
  EXPECT_EQ(current->GetKind(), Dx9Surface::AUTODEPTH);
  current->Release();
  autoDepth->Release();
  own->Release();
  // own counts as gone because binding autoDepth made the device let go of it before the release
  // above.
  EXPECT_EQ(device->LiveDefaultPoolResources(), 0);
}

TEST_F(Dx9TargetTest, ResetWaitsForEveryTargetSurface) {
  D3DPRESENT_PARAMETERS pp = Dx9TestParams(64, 48, D3DFMT_D24S8);
  Dx9Texture *tex = MakeTarget(16, 16);
  Dx9Surface *level = Level0(tex);
  Dx9Surface *depth = nullptr;
  ASSERT_EQ(device->CreateDepthStencilSurface(16, 16, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, 0, &depth), D3D_OK);
  ASSERT_EQ(device->SetRenderTarget(0, level), D3D_OK);
  ASSERT_EQ(device->SetDepthStencilSurface(depth), D3D_OK);
  // Gives up the test's own references, so whatever blocks the reset below is held by the device
  // alone.
  level->Release();
  tex->Release();
  depth->Release();
  // The device still holds them as its target.
  EXPECT_EQ(device->Reset(&pp), D3DERR_INVALIDCALL);

  Dx9Surface *backBuffer = nullptr, *autoDepth = nullptr;
  // GetBackBuffer is needed here: GetRenderTarget would return the texture's level, which is still
  // current.
  device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  // Replacing the target and the depth surface drops the device's last hold on both.
  device->SetRenderTarget(0, backBuffer);
  device->SetDepthStencilSurface(nullptr);
  EXPECT_EQ(device->Reset(&pp), D3DERR_INVALIDCALL);  // the back-buffer view lives
  backBuffer->Release();
  // Passes once the view is released, even though the back buffer is still the current target.
  EXPECT_EQ(device->Reset(&pp), D3D_OK);
  // A reset brings back the automatic depth buffer.
  ASSERT_EQ(device->GetDepthStencilSurface(&autoDepth), D3D_OK);
  autoDepth->Release();
}

TEST_F(Dx9TargetTest, ClearsFillTheTargetAndLocksOnlyRead) {
  Dx9Texture *tex = MakeTarget(8, 4);
  Dx9Surface *level = Level0(tex);
  ASSERT_EQ(device->SetRenderTarget(0, level), D3D_OK);
  // A clear without rectangles is bounded by the viewport. This one covers columns 4 to 7 of the 8
  // x 4 target, so column 3 keeps its initial 0.
  D3DVIEWPORT9 right = {4, 0, 4, 4, 0.0f, 1.0f};
  device->SetViewport(&right);
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF112233, 1.0f, 0), D3D_OK);
  EXPECT_EQ(Texel(tex, 3, 0), 0u);
  EXPECT_EQ(Texel(tex, 4, 0), 0xFF112233u);
  EXPECT_EQ(Texel(tex, 7, 3), 0xFF112233u);
  // The back buffer is untouched.
  EXPECT_EQ(record->pixels[0], 0u);

  D3DLOCKED_RECT lr;
  // Without the read-only flag the lock of a target is refused.
  EXPECT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL);
  ASSERT_EQ(level->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
  // A level takes one lock at a time; a second is refused until UnlockRect.
  EXPECT_EQ(level->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3DERR_INVALIDCALL);
  EXPECT_EQ(level->UnlockRect(), D3D_OK);
  Dx9Surface *backBuffer = nullptr;
  device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  // Takes the level off the device, so that the releases below drop the last references.
  device->SetRenderTarget(0, backBuffer);
  backBuffer->Release();
  level->Release();
  tex->Release();
}

TEST_F(Dx9TargetTest, UpdateSurfaceCopiesRectanglesOfLikeFormats) {
  Dx9Texture *source = MakeTarget(8, 8);
  Dx9Surface *sourceLevel = Level0(source);
  ASSERT_EQ(device->SetRenderTarget(0, sourceLevel), D3D_OK);
  // Left and top are included, right and bottom are not: the second clear turns pixels 2 and 3 red
  // in both directions, over the dark blue of the first.
  D3DRECT block = {2, 2, 4, 4};
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000080, 1.0f, 0);
  device->Clear(1, &block, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);

  Dx9Texture *dest = nullptr, *small = nullptr, *narrow = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &dest), D3D_OK);
  ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &small), D3D_OK);
  ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &narrow), D3D_OK);
  Dx9Surface *destLevel = Level0(dest), *smallLevel = Level0(small), *narrowLevel = Level0(narrow);

  RECT rect = {2, 2, 4, 4};
  // The 2 x 2 block lands on columns 5 and 6 and rows 6 and 7, so (4, 6) just beside it stays 0.
  // Copying from A8R8G8B8 to X8R8G8B8 keeps the top byte.
  POINT at = {5, 6};
  ASSERT_EQ(device->UpdateSurface(sourceLevel, &rect, destLevel, &at), D3D_OK);
  EXPECT_EQ(Texel(dest, 5, 6), 0xFFFF0000u);
  EXPECT_EQ(Texel(dest, 6, 7), 0xFFFF0000u);
  EXPECT_EQ(Texel(dest, 4, 6), 0u);
  // A null point means (0, 0), where the block fills the 2 x 2 texture exactly.
  ASSERT_EQ(device->UpdateSurface(sourceLevel, &rect, smallLevel, nullptr), D3D_OK);
  EXPECT_EQ(Texel(small, 1, 1), 0xFFFF0000u);

  // outside ends at column 9 of an 8-wide source, and empty has equal left and right edges. With
  // tooFar the source fits, but 7 + 2 = 9 runs over the destination.
  RECT outside = {6, 6, 9, 8}, empty = {2, 2, 2, 4};
  POINT tooFar = {7, 7};
  // A null rectangle means the whole source, and 8 x 8 neither fits into 2 x 2 nor gets scaled
  // down.
  EXPECT_EQ(device->UpdateSurface(sourceLevel, nullptr, smallLevel, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->UpdateSurface(sourceLevel, &outside, destLevel, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->UpdateSurface(sourceLevel, &empty, destLevel, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->UpdateSurface(sourceLevel, &rect, destLevel, &tooFar), D3DERR_INVALIDCALL);
  // The sizes match here, so it is the 16-bit format that is refused: the copy does not convert.
  EXPECT_EQ(device->UpdateSurface(sourceLevel, nullptr, narrowLevel, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->UpdateSurface(destLevel, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);

  // From the back buffer.
  Dx9Surface *backBuffer = nullptr;
  device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  device->SetRenderTarget(0, backBuffer);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  // The last 4 x 4 pixels of the 64 x 48 back buffer, so texel (3, 3) of the copy is screen pixel
  // (63, 47).
  RECT corner = {60, 44, 64, 48};
  ASSERT_EQ(device->UpdateSurface(backBuffer, &corner, destLevel, nullptr), D3D_OK);
  EXPECT_EQ(Texel(dest, 3, 3), 0xFF00FF00u);
  // Refused calls are recorded too: two copies, six refusals and the copy from the back buffer
  // make 9.
  EXPECT_EQ(record->Count(DX9CALL_UPDATESURFACE), 9);

  // A 16-bit back buffer still reads back as 32-bit pixels.
  backBuffer->Release();
  D3DPRESENT_PARAMETERS pp = Dx9TestParams(64, 48, D3DFMT_D24S8);
  pp.BackBufferFormat = D3DFMT_R5G6B5;
  // A default-pool target would block the reset, as the back-buffer view released above would. The
  // managed textures and their levels can stay alive across it.
  sourceLevel->Release();
  sourceLevel = nullptr;
  source->Release();
  source = nullptr;
  ASSERT_EQ(device->Reset(&pp), D3D_OK);
  device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  // The 16-bit texture has the very format the back buffer was given, yet it is refused and the
  // 32-bit one accepted.
  EXPECT_EQ(device->UpdateSurface(backBuffer, &corner, narrowLevel, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->UpdateSurface(backBuffer, &corner, destLevel, nullptr), D3D_OK);
  for (Dx9Resource *r : {static_cast<Dx9Resource *>(backBuffer), static_cast<Dx9Resource *>(destLevel),
                         static_cast<Dx9Resource *>(smallLevel), static_cast<Dx9Resource *>(narrowLevel),
                         static_cast<Dx9Resource *>(dest), static_cast<Dx9Resource *>(small),
                         static_cast<Dx9Resource *>(narrow)})
    r->Release();
}

}  // namespace
