// Where the hunt's bottom panel puts its parts, in menu units from the
// screen's bottom centre: the hunter-vision strip across it with its label,
// the hearts beside the strip's channel, and below them the ammunition row
// and the equipment icons. Laid out so that nothing overlaps on a 640-wide
// screen; the dashboard texture's channel ends at the right inset.
#pragma once

enum {
  HUDLAYOUT_METER_X = -296, HUDLAYOUT_METER_Y = -116,
  HUDLAYOUT_METER_WIDTH = 592, HUDLAYOUT_METER_HEIGHT = 128,
  HUDLAYOUT_METER_LEFT_INSET = 42, HUDLAYOUT_METER_RIGHT_INSET = 172,
  HUDLAYOUT_LABEL_X = -250, HUDLAYOUT_LABEL_Y = -78,
  HUDLAYOUT_HEALTH_X = 244, HUDLAYOUT_HEALTH_Y = -78, HUDLAYOUT_HEALTH_SPACING = 0,
  HUDLAYOUT_AMMO_X = -276, HUDLAYOUT_AMMO_Y = -46,
  HUDLAYOUT_ICONS_X = 57, HUDLAYOUT_ICONS_Y = -54,
};
