-- The aircraft script of the proof host's runs: it says which sounds ended.
function ostrane(...)
  return {}
end

function soundEndCallback(entry, sound)
  print(string.format("sound %d of entry %d ended\n", sound, entry))
end

function LuaLoadLog() end
function LuaSaveLog() return {} end
function LuaLoadFlight() end
function LuaSaveFlight() return {} end
