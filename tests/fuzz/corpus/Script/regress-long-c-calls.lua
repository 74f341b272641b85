-- One C call that works long with no instruction in it: parses of a chain
-- of "or" (its work grows with the square of the terms), given whole, in
-- one piece, from a file run or a menu's script file; gsub through chained
-- tables and calling a C function for each match.
local chain = "return a" .. string.rep(" or a", 20000)
pcall(loadstring, chain)
local piece = chain
pcall(load, function() local p = piece piece = nil return p end)
System.DoFile("Other.lua")
local card = Entity.Create("MenuTitleCard", Entity.FindName(Game.GetRootEntity(), "Menus"))
Entity.SetString(card, "scriptFile", "Other.lua")
Entity.Start(card)
local t = {} local last = t
for i = 1, 98 do local link = {} setmetatable(last, {__index = link}) last = link end
last.x = "y"
string.gsub(string.rep("x", 2^12), ".", t)
string.gsub(string.rep("x0", 2^12), "(.)(.)", string.rep)
loadstring(chain)
#--#
return a or a or a or a or a or a or a or a or a or a or a or a or a or a or a or a or a or a or a or a
