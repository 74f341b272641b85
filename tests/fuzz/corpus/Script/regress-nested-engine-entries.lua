-- A title card whose script's Start makes another card of the same script
-- file and starts it: each level runs on fresh threads (bounded here).
local card = Entity.Create("MenuTitleCard", Entity.FindName(Game.GetRootEntity(), "Menus"))
Entity.SetString(card, "scriptFile", "Other.lua")
Entity.Start(card)
#--#
function Start(menu)
  depth = (depth or 0) + 1
  if depth < 40 then
    local card = Entity.Create("MenuTitleCard", Entity.FindName(Game.GetRootEntity(), "Menus"))
    Entity.SetString(card, "scriptFile", "Other.lua")
    Entity.Start(card)
  end
end
