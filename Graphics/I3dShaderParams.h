// Shader parameter slots: 8 each of matrices, colours (kept both as an ARGB
// word and as floats r, g, b, a, always together), kernel texture handles and
// texture objects (a slot holds one texture form; setting one clears the
// other). Drawing code fills the slots a shader reads before its passes;
// nothing resets them, and a texture in a slot holds no reference. Slot
// indices outside 0-7 are ignored by the setters and read as slot 0.
// Window thread only.
#pragma once

#include <cstdint>

#include "Src/Color4f.h"
#include "Src/MathMat4.h"

class I3DTEXTURE2;

void I3dSetShaderMatrix(int slot, const MATRIX4 *matrix);
MATRIX4 *I3dGetShaderMatrix(int slot);
void I3dSetShaderColorArgb(int slot, uint32_t argb);
void I3dSetShaderColor(int slot, const COLOR4F *color);
void I3dSetShaderColorF(int slot, float a, float r, float g, float b);
uint32_t I3dGetShaderColorArgb(int slot);
COLOR4F *I3dGetShaderColor(int slot);
void I3dSetShaderTexHandle(int slot, int handle);
void I3dSetShaderTexture(int slot, I3DTEXTURE2 *texture);
int I3dGetShaderTexHandle(int slot);
I3DTEXTURE2 *I3dGetShaderTexture(int slot);
