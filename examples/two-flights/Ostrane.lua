-- A small systems script for the two-flights example. Its own state is the
-- number of flights the aircraft has flown, which it keeps in the
-- maintenance log, and the flight each saved flight was saved on, which it
-- keeps in that flight's companion file.
local flightsBefore = 0
local savedOnFlight = 0

function ostrane(...)
  return {}
end

function LuaLoadLog(flights)
  flightsBefore = flights
  print(string.format("script: log loaded, %d flight(s) flown before this one\n", flights))
end

-- Entry 100 set to 1 asks the store to save; entries 1 to 100 are stored.
function LuaSaveLog()
  return {flightsBefore + 1, [100] = 1}
end

function LuaLoadFlight(flight)
  savedOnFlight = flight
  print(string.format("script: saved flight loaded, saved on flight %d\n", flight))
end

function LuaSaveFlight()
  return {flightsBefore + 1, [100] = 1}
end
