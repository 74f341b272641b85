// Shared primitive meshes of the device kernel (sphere, hemisphere, cone,
// cylinder, arrow, textured box, wire box, and a disc written per draw),
// drawn with a world matrix, states and texture set by the caller. Built
// once by the first D3dPrimitivesInit, freed by D3dPrimitivesShutdown.
// Vertices are opaque white (the wire box green); normals are not written.
#pragma once

#include <cstdint>

int D3dPrimitivesInit();      // 0; -1 when the device refuses a mesh (none kept)
int D3dPrimitivesShutdown();  // 0
bool D3dPrimitivesReady();

void D3dDrawSphere();       // 224 triangles, 121 vertices
void D3dDrawSpherePart2();  // the upper hemisphere: the first 112 triangles
void D3dDrawCone();         // fan of 32 triangles
void D3dDrawCylinder();     // 124 triangles
void D3dDrawArrow();        // 3 triangles
void D3dDrawBox();          // 12 triangles
void D3dDrawWireBox();      // 12 lines
// A fan of 32 triangles of radius 1 in the XZ plane, written into the
// current kernel vertex buffer (position and diffuse colour, 34 vertices or
// more); nothing is drawn when that buffer cannot be locked.
void D3dDrawDisc(uint32_t centreColour, uint32_t rimColour);
// Two triangles from (x0, y0) to (x1, y1) at depth z, the left edge in one
// colour and the right in the other, texture (0, 0) to (1, 1), written into
// the current kernel vertex buffer (position, diffuse, one texture pair);
// nothing is drawn when that buffer cannot be locked.
void D3dDrawGradientRect(float x0, float y0, float x1, float y1, float z, uint32_t leftColour,
                         uint32_t rightColour);
