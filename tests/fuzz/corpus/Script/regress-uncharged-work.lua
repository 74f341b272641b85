-- Work no instruction counts: parsing, a plain search past a zero byte,
-- beeps, a collector paced to collect always, a tree of fresh coroutines.
pcall(function() local s = "--" .. string.rep("x", 2^16) while true do loadstring(s) end end)
pcall(string.find, string.rep("\0", 2^16), string.rep("\0", 2^12) .. "b", 1, true)
pcall(function() while true do Script.Beep(440, 10000) end end)
collectgarbage("setpause", 0)
collectgarbage("setstepmul", 2^30)
pcall(collectgarbage, "stop")
local function spawn(d) while true do if d < 6 then coroutine.resume(coroutine.create(spawn), d + 1) end end end
spawn(0)
