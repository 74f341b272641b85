// The hunt HUD's textures, drawn in code: the parts sheet (the burst's paw
// and the health pip), the vision meter's dashboard, fill and glow, the
// scope mask, the strike slash and spatters, the edge glow strip, the
// cartridge thumbnails of the four calibres and the "none" thumbnails of
// the equipment bar; and the message burst's sound.
#pragma once

// Texel places the HUD elements cut out of these textures.
enum {
  DG_HUD_PIP_X0 = 78, DG_HUD_PIP_Y0 = 2, DG_HUD_PIP_X1 = 101, DG_HUD_PIP_Y1 = 22,  // in "TMB1HudParts.dds"
  DG_HUD_METER_WIDTH = 592, DG_HUD_METER_HEIGHT = 128,                              // the dashboard strip
  DG_HUD_METER_INSET = 42,                                                          // fill at value 0
  DG_HUD_METER_RIGHT_INSET = 172,  // unfilled at full: the hearts stand right of the channel
  DG_HUD_MASK_SIZE = 512,                                                           // "ZoomMask1.dds"
};

// Writes every HUD texture under outFolder, and "Sound/Hud/MessageBurst.wav":
// 0, or -1 after a message.
int DgHudWriteAll(const char *outFolder);
