// Developer operations on the current render target and on image records:
// a noise effect over the target's top-left corner and a plain pixel copy.
#pragma once

struct IMAGE;

// The top-left 100 x 100 pixels of the current render target (less when the
// target is smaller): in row order, every inner pixel takes the value of a
// random neighbour (SlRand(4): right, left, below, above), changed pixels
// feeding later ones.
void D3dScrambleBackBuffer();
// src's height x pitch pixel bytes into dst's pixels: 0, or -1 (nothing
// copied) for a null image or when dst holds fewer bytes.
int D3dImageCopyPixels(IMAGE *dst, const IMAGE *src);
