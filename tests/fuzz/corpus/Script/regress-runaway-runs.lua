-- Each of these would run for ever without the manager's limits.
pcall(string.find, string.rep('a', 5000), string.rep('a*', 8) .. 'b')
pcall(string.rep, '', 2^30)
local it = string.rep('a', 200):gmatch('a*a*b')
for i = 1, 100 do it() end
xpcall(function() while true do end end, function() while true do end end)
while true do pcall(function() while true do end end) end
