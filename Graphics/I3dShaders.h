// The built-in shaders: fifteen one-pass SHADER1 made once at start-up, each
// pass a fixed-function state set. Render states go through the state cache
// (sent only on a change); stage and sampler states are always sent; the lit
// passes build the kept material from the float colour slots. States a pass
// does not name keep what the previous pass or the caller left. Slots read:
// packed colour 0 (texture factor), float colours 0-3 (materials), texture 0,
// 1 (projected, DifTex2SideProj) and 4 (projected, DifCloud), matrices 0, 1
// and 4 (texture transforms). Hud, HudTexMat and DifCloud take a slot's
// kernel texture handle when it is not -1, else its texture object; every
// other textured pass takes the object only. Window thread only.
#pragma once

class SHADER1;

enum { I3D_MAX_SHADERS = 20, I3D_BUILTIN_SHADERS = 15 };

// Creates and names the fifteen in table order (the table keeps one
// reference each); users find them with SHADER1::Find.
void I3dCreateShaders();
// Gives back the table's references; shaders others hold stay alive.
void I3dReleaseShaders();
int I3dGetShaderCount();
SHADER1 *I3dGetShader(int index);

void I3dWireUnlitPass();
void I3dColorLitPass();
void I3dColorLit2SidePass();
void I3dColorUnlitPass();
void I3dHudPass();
void I3dHudTexMatPass();
void I3dDifCloudPass();
void I3dFontBasicPass();
void I3dColorPass();
void I3dDifTexPass();
void I3dDifTexTransPass();
void I3dDifTex2SidePass();
void I3dDifTex2SideProjPass();
void I3dDifTexOverlayPass();
void I3dSkyDomePass();
// Stage 1 shows a slot's projected texture: coordinates from the
// camera-space position through a matrix slot, blended over the current
// colour by the texture's alpha, alpha left alone; stage 2 off. With
// handleOrObject the texture slot's kernel handle wins when it has one.
void I3dStageProjected(int textureSlot, int matrixSlot, bool handleOrObject);
// The single pass of the model layer's "Dif" shader.
void I3dDifPass();
