/*
 * Holds the values that drawing code hands to shader passes, in one global set of slots. Setters
 * drop a bad index, while getters fall back to slot 0 and so can return a reference or pointer
 * without a null check. Paired forms of a value are updated together in the setters.
 */
#include "Graphics/I3dShaderParams.h"

namespace {

constexpr int kSlots = 8;

struct ShaderSlots {
  MATRIX4 matrix[kSlots];
  uint32_t argb[kSlots];
  COLOR4F color[kSlots];
  // -1 means no handle. The explicit start values matter because a zeroed array would make each
  // slot appear to hold handle 0.
  int32_t texHandle[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1};
  I3DTEXTURE2 *texture[kSlots];
};

ShaderSlots gSlots;

bool I3dSlotOk(int slot) { return slot >= 0 && slot < kSlots; }
int I3dSlotRead(int slot) { return I3dSlotOk(slot) ? slot : 0; }

// Truncates rather than rounds, so 0.5 gives 127. Nothing is clamped: 2.0 gives 510, which the
// mask cuts to 254 so that it cannot spill into the neighbouring channel.
uint32_t I3dColorByte(float value) { return static_cast<uint32_t>(static_cast<int32_t>(value * 255.0f)) & 0xFF; }

}  // namespace

void I3dSetShaderMatrix(int slot, const MATRIX4 *matrix) {
  if (I3dSlotOk(slot) && matrix)
    gSlots.matrix[slot] = *matrix;
}

MATRIX4 *I3dGetShaderMatrix(int slot) { return &gSlots.matrix[I3dSlotRead(slot)]; }

void I3dSetShaderColorArgb(int slot, uint32_t argb) {
  if (!I3dSlotOk(slot))
    return;
  gSlots.argb[slot] = argb;
  gSlots.color[slot].Set(static_cast<float>((argb >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
}

void I3dSetShaderColor(int slot, const COLOR4F *color) {
  if (!I3dSlotOk(slot) || !color)
    return;
  gSlots.color[slot] = *color;
  gSlots.argb[slot] = I3dColorByte(color->a) << 24 | I3dColorByte(color->r) << 16 |
                      I3dColorByte(color->g) << 8 | I3dColorByte(color->b);
}

void I3dSetShaderColorF(int slot, float a, float r, float g, float b) {
  COLOR4F color;
  color.Set(r, g, b, a);
  I3dSetShaderColor(slot, &color);
}

uint32_t I3dGetShaderColorArgb(int slot) { return gSlots.argb[I3dSlotRead(slot)]; }

// Points at the live slot. Writing through it would leave the packed word behind, so changes
// belong in the setters.
COLOR4F *I3dGetShaderColor(int slot) { return &gSlots.color[I3dSlotRead(slot)]; }

// Clears the object even when handle is -1, which leaves the slot with no texture.
void I3dSetShaderTexHandle(int slot, int handle) {
  if (!I3dSlotOk(slot))
    return;
  gSlots.texHandle[slot] = handle;
  gSlots.texture[slot] = nullptr;
}

void I3dSetShaderTexture(int slot, I3DTEXTURE2 *texture) {
  if (!I3dSlotOk(slot))
    return;
  gSlots.texture[slot] = texture;
  gSlots.texHandle[slot] = -1;
}

int I3dGetShaderTexHandle(int slot) { return gSlots.texHandle[I3dSlotRead(slot)]; }

I3DTEXTURE2 *I3dGetShaderTexture(int slot) { return gSlots.texture[I3dSlotRead(slot)]; }
