/*
 * Builds and takes down the scene in which placed entities are drawn to a real GL back buffer, so
 * that a test can make an entity, clear, draw and read pixels back. The entity classes are
 * registered before the root is created, and the tree is destroyed before the registry stops.
 */
#include "PlacedGlKit.h"

#include <gtest/gtest.h>

#include "Graphics/I3dParticles.h"
#include "Graphics/I3dState.h"
#include "entity/EntClass.h"
#include "entity/EntBase.h"
#include "entity/EntClassTestKit.h"
#include "entity/EntClasses.h"
#include "entity/EntTree.h"
#include "world/WorldClasses.h"

void PlacedGlTest::SetUp() {
  ASSERT_TRUE(screen.ready);
  ASSERT_EQ(I3dParticlesInit(3000, 50), 0);
  I3dParticlesSetCulling(0);
  white = GlScreen::Texture("PlacedGlWhite", 4, 4, [](int, int) { return 0xFFFFFFFFu; });
  I3dSetDefaultTexture(white);
  ASSERT_NO_FATAL_FAILURE(EntTestStartClasses());
  ASSERT_NO_FATAL_FAILURE(EntTestAddClasses(gWorldClasses, gWorldClassCount, data.Path().c_str()));
  root = EntCreate("EntNull", nullptr);
  ASSERT_NE(root, nullptr);
  MATRIX4 view, projection;
  Mat4Identity(&view);
  // Moves the world origin to 10 units in front of the eye; at 90 degrees the picture there spans
  // -10 to 10.
  view.m[3][2] = 10;
  I3dSetViewTransform(&view);
  I3dSetProjectionTransform(I3dPerspectiveMatrix(&projection, 1.570796f, 1.0f, 1.0f, 100.0f), 0);
}

// Also runs when an assertion cut SetUp short, hence the null checks.
void PlacedGlTest::TearDown() {
  if (root)
    root->DestroyTree();
  EntResetClasses();
  EntClassRegistryStop();
  I3dParticlesShutdown();
  I3dSetDefaultTexture(nullptr);
  if (white)
    white->Release();
}

// A failed creation is recorded but the null is still returned, so callers must not assume an
// entity.
ENTBASE *PlacedGlTest::Make(const char *className, ENTBASE *parent) {
  ENTBASE *e = EntCreate(className, parent ? parent : root);
  EXPECT_NE(e, nullptr) << className;
  return e;
}

void PlacedGlTest::Clear(float r, float g, float b) {
  I3dSetClearColor(r, g, b);
  I3dSetClearDepth(1);
  I3dClear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
}

// The mask drops the top byte: 0xFF3366CC reads as 0x3366CC.
uint32_t PlacedGlTest::Rgb(int x, int y) { return D3dReadBackBufferPixel(x, y) & 0xFFFFFFu; }
