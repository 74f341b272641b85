// The screen border frame: four bars in clip space (x, y from -1 to 1,
// z 1), drawn with identity world, view and projection. Bars are s clip
// units wide at the sides and aspect x s high at top and bottom, so they
// look equally thick in pixels; v runs from 0 at the screen edge to 0.96875
// at the bar's inner edge.
#pragma once

class I3DMESH;

// A new static mesh of 16 vertices (format 0x21) and 8 triangles, for the
// viewport's aspect ratio now; null when the buffers cannot be made.
I3DMESH *I3dCreateLetterboxMesh(float thickness);
