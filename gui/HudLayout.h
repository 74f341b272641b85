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

// Several hunters have a column each across the top of a 640-wide screen,
// from the screen's centre: the score ends 10 short of its column's right
// edge (the widest, "999,999", fits), the chain line 40 below it, then the
// ammunition row and the reload hint centred under it.
enum {
  HUDLAYOUT_COLUMNS_LEFT = -320, HUDLAYOUT_COLUMN_WIDTH = 160,
  HUDLAYOUT_COLUMN_SCORE_X = 150, HUDLAYOUT_COLUMN_SCORE_Y = 10,
  HUDLAYOUT_COLUMN_AMMO_X = 20, HUDLAYOUT_COLUMN_AMMO_Y = 70,
  HUDLAYOUT_COLUMN_HINT_X = 80, HUDLAYOUT_COLUMN_HINT_Y = 106,
};
