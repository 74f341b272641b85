-- A repeated item followed by a %f without its set: Lua's own error.
pcall(string.find, "a", "a*%fx")
pcall(string.match, "a", "a*%f")
pcall(string.gsub, "a", "a*%fx", "")
pcall(function() for _ in string.gmatch("a", "a*%fx") do end end)
