// The engine's procedural meshes, each a new I3DMESH with static buffers of
// format position, normal and one texture pair (0x23). Null when the
// arguments are out of range (the ellipsoid needs 2 stacks and 1 segment,
// grids 1 cell each way), when 16-bit indices cannot address the vertices,
// or when the device refuses the buffers. Free with I3dMeshDelete.
#pragma once

class I3DMESH;

// Centred ellipsoid with radii half the extents; (segments + 1) x
// (stacks - 1) + 2 vertices, (2 stacks - 2) x segments triangles.
I3DMESH *I3dCreateEllipsoid(int stacks, int segments, float extentX, float extentY, float extentZ);
I3DMESH *I3dCreateSphere(int stacks, int segments);  // diameter 1
I3DMESH *I3dCreateQuadMesh();                        // unit quad in the XZ plane
I3DMESH *I3dCreateGridMesh(int cellsX, int cellsZ);  // unit square, shared vertices
I3DMESH *I3dCreateTileMesh(int cellsX, int cellsZ);  // unit square, four vertices per cell
I3DMESH *I3dCreateBoxMesh();                         // arrow-shaped prism
