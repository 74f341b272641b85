// Off-screen targets of the device kernel: one pass drawn into a kernel
// texture-table texture, the shadow-map pair (a colour and a depth texture
// drawn as one target), and a copy of part of the current render target
// into a table texture. Passes do not nest: a begin is refused while a pass
// runs. A pass switches the screen and target sizes to its own and puts
// back those of before at its end. Its default-pool surfaces live until the
// pass ends (the shadow map's textures until D3dFreeShadowMap), so a device
// reset is refused meanwhile. Window thread only.
#pragma once

// 0, or -1 with nothing changed: no device, a pass running, a free, cube or
// out-of-range handle, or the device refusing the temporary target.
int D3dBeginRenderToTexture(int textureIndex);
// Copies the pass into level 0 of the table texture and puts back the
// target, depth surface and sizes of before. -1 without a pass, or when the
// copy fails (the table texture is gone or not 32-bit colour); the target
// is put back all the same.
int D3dEndRenderToTexture();

// A size x size colour target and D24S8 depth texture (one made before
// replaces the old). 0, or -1 with no shadow map.
int D3dCreateShadowMap(int size);
// Ends a shadow-map pass still running, then releases the pair.
void D3dFreeShadowMap();
int D3dBeginShadowMap();  // -1 without a shadow map or with a pass running
int D3dEndShadowMap();    // -1 without a shadow-map pass
// Bind the colour or the depth texture on a stage (0-7) straight on the
// device; the drawing layer's record of that stage becomes unknown. -1 for
// a bad stage or without a shadow map.
int D3dSetShadowMapColor(int stage);
int D3dSetShadowMapTexture(int stage);
// Developer dump: the depth texture's size x size 32-bit words to
// "test.raw" in the program folder. 0 or -1.
int D3dDumpShadowMap();

// Copies the rectangle of the current render target to the top-left corner
// of level 0 of a table texture of the same colour size. 0 or -1 (bad
// handle, rectangle outside either surface, formats that differ).
int D3dCopyTargetToTexture(int textureIndex, int left, int top, int right, int bottom);
