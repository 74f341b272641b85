-- Each instruction compares or joins long texts: the run's deadline ends it.
local s1 = string.rep("a", 2^20)
local s2 = s1 .. "b"
pcall(function() while true do local x = s1 < s2 end end)
while true do local x = s1 .. s1 end
