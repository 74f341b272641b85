// The engine's own textures, drawn in code: the default texture handed out
// for missing files, the particle sprite and the mouse-pointer shapes.
// Each returns an owning IMAGE (A8R8G8B8; free with ImgFree) or null.
#pragma once

struct IMAGE;

enum {
  DG_CURSOR_CELL = 76,    // each shape's cell is this many texels square (edges included),
  DG_CURSOR_FIRST = 75,   // shape n starting at row FIRST + n x CELL
  DG_CURSOR_SHAPES = 10,
};

// Light grey with a faint check, so a missing texture still reads as a surface.
IMAGE *DgMakeDefaultTexture();
// A white disc fading smoothly to transparent at its rim.
IMAGE *DgMakeParticle();
// The shapes in a column, white with a dark rim: 0 a ring with a centre dot
// at (38, 41), which is also the reticle's cell 1 (cells of 76 from row 0,
// hot spot 38, 40); 1 a wide ring at (38, 41), the reticle's empty-clip
// cell 2, whose rim passes the pointer's hot spot (24, 24); 2 an arrow whose
// tip is (0, 0); 3-9 cross-hairs at (24, 24).
IMAGE *DgMakeCursors();

// Writes DefaultTexture.dds, Particles.dds and Menu/Tmb1Cursors.dds into
// outFolder: 0, or -1 after a message.
int DgTexturesWriteAll(const char *outFolder);
