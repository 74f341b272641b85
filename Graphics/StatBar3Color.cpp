/*
 * Draws a value bar as two quads through one shared shader pointer, whose single reference is tied
 * to the number of live bars.
 */
#include "Graphics/StatBar3Color.h"

#include "Graphics/I3dQuads.h"
#include "Graphics/I3dShaderParams.h"
#include "Graphics/Shader1.h"

namespace {

int g_statBarCount;
SHADER1 *g_statBarShader;

// The "Color" pass takes the colour as its texture factor from slot 0.
void StatBarFill(SHADER1 *shader, uint32_t colour, float x0, float y0, float x1, float y1) {
  I3dSetShaderColorArgb(0, colour);
  shader->BeginPass(0);
  I3dDrawQuad(x0, y0, x1, y1, 1);
  shader->EndPass(0);
}

}  // namespace

STATBAR3COLOR::STATBAR3COLOR() {
  // Only the step from 0 to 1 looks the shader up; after a failed search, later bars do not retry
  // until the count is back at 0.
  if (g_statBarCount++ == 0)
    g_statBarShader = SHADER1::Find("Color");
}

STATBAR3COLOR::~STATBAR3COLOR() {
  if (--g_statBarCount > 0 || !g_statBarShader)
    return;
  g_statBarShader->Release();
  g_statBarShader = nullptr;
}

uint32_t STATBAR3COLOR::GetFillColor() const {
  // Both tests are strict: with the default levels, exactly 0.9 is yellow and exactly 0.75 is
  // green.
  if (value > redLevel)
    return redColor;
  if (value > yellowLevel)
    return yellowColor;
  return greenColor;
}

void STATBAR3COLOR::Draw() const {
  if (!g_statBarShader)
    return;
  StatBarFill(g_statBarShader, backgroundColor, x0, y0, x1, y1);
  StatBarFill(g_statBarShader, GetFillColor(), x0, y0, GetFillX1(), y1);
}
