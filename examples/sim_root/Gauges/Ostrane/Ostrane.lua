-- Velloc Mk40 systems script: one piston engine with its starter, gauges,
-- electrics and sounds. The module calls ostrane() every frame with input
-- slots 1 to 199 as its arguments and applies the entries of the table it
-- returns to the output slots. The maintenance log and each saved flight
-- keep a few of this script's numbers.

-- The family's sound pack (Qev/Velloc/Sounds.pk).
local HUM = 1    -- the engine's hum, looped while it runs
local CLICK = 2  -- a switch
local CHIME = 3  -- the engine has caught

local FRAME_HOURS = 1 / (60 * 3600)  -- the host runs 60 frames a second

-- Kept in the maintenance log.
local engineHours = 0
local overhaulHours = 0
local starts = 0
-- Kept with each saved flight.
local fuelUsed = 0
local oilTemp = 15

local rpm = 0
local running = false
local cranking = false
local hum = 0
-- A sound made and never played lives until the aircraft is unloaded. The
-- unload ends every sound and the ids kept name none after the reload, and
-- a looping sound's end is never reported: this one's end, reported on the
-- first frame after the reload, says that the hum must be made again.
local unloadWatch = 0
local lastBattery = nil
local lastStarter = 0
local soundsEnded = 0

local function say(text)
  print("[Ostrane] " .. text .. "\n")
end

local function click()
  local id = Sound.Create(CLICK)
  Sound.Play(id)
end

local function approach(value, target, rate)
  return value + (target - value) * rate
end

local function startHum()
  hum = Sound.Create(HUM, true)
  Sound.Play(hum)
end

local function startEngine()
  running = true
  starts = starts + 1
  Sound.Play(Sound.Create(CHIME))
  startHum()
  say(string.format("engine caught at %d rpm, start %d", rpm, starts))
end

local function stopEngine(why)
  running = false
  if hum ~= 0 then
    Sound.Stop(hum)
    hum = 0
  end
  say("engine stopped: " .. why)
end

-- The table ostrane() hands back, filled anew each frame: a new table every
-- frame would only make garbage for the collector.
local out = {}

function ostrane(...)
  -- Argument n is input slot n. The few slots read here are picked out
  -- with select rather than copying all 199 into a table each frame.
  local throttle, rpmLever, _, paused, _, ias, _, mixture = ...
  local oat = select(21, ...)
  local battery, starter, _, _, magneto1, magneto2 = select(46, ...)
  local magnetos = magneto1 > 0.5 or magneto2 > 0.5
  local fuel = select(77, ...)
  if unloadWatch == 0 then unloadWatch = Sound.Create(CLICK) or 0 end

  if battery ~= lastBattery then
    if lastBattery ~= nil then click() end
    say("battery " .. (battery > 0.5 and "on" or "off"))
    lastBattery = battery
  end
  if starter ~= lastStarter then
    say("starter " .. (starter > 0.5 and "engaged" or "released"))
    lastStarter = starter
  end

  if paused < 0.5 then
    cranking = starter > 0.5 and battery > 0.5 and not running
    local target = 0
    if running then
      target = 700 + 1800 * throttle / 100
    elseif cranking then
      target = 400
    end
    rpm = approach(rpm, target, 0.05)
    if cranking and rpm > 350 and magnetos and mixture > 10 then startEngine() end
    if running and (mixture <= 10 or not magnetos) then
      stopEngine(mixture <= 10 and "mixture cut off" or "magnetos off")
    end
    if running then
      engineHours = engineHours + FRAME_HOURS
      overhaulHours = overhaulHours + FRAME_HOURS
      fuelUsed = fuelUsed + rpm / 2500 * 12 * FRAME_HOURS
      oilTemp = approach(oilTemp, 60 + rpm / 100, 0.002)
      if hum == 0 then startHum() end
      if hum ~= 0 then
        Sound.Pitch(hum, rpm / 1500)
        Sound.Volume(hum, 0.4 + 0.6 * throttle / 100)
      end
    else
      oilTemp = approach(oilTemp, oat, 0.001)
    end
  end

  local horsepower = running and 180 * rpm / 2500 * throttle / 100 or 0
  local volts = battery > 0.5 and (running and 28 or 24) or 0
  out[0], out[1] = throttle, rpmLever
  out[40], out[41] = horsepower, rpm > 0 and horsepower * 5252 / rpm or 0
  out[42], out[43], out[44] = rpm, engineHours, overhaulHours
  out[50] = running and 10 + 20 * throttle / 100 or 29.9
  out[51], out[53], out[54] = rpm, running and 60 or 0, oilTemp
  out[60], out[70] = ias, fuel
  out[120], out[121] = volts, running and 12 or (cranking and -60 or 0)
  out[199] = 0
  return out
end

function soundEndCallback(pack, id)
  if id == unloadWatch then
    -- Made again next frame, with the hum while the engine runs.
    unloadWatch, hum = 0, 0
    say("reloaded: every sound was ended by the unload")
    return
  end
  soundsEnded = soundsEnded + 1
  say(string.format("sound %d (pack entry %d) ended, %d so far", id, pack, soundsEnded))
end

-- Entry 100 set to 1 asks for the save; entries 1 to 99 are stored.
function LuaSaveLog()
  say(string.format("log saved: %.4f engine hours, %d starts", engineHours, starts))
  return {[0] = 0, engineHours, overhaulHours, starts, [100] = 1}
end

function LuaLoadLog(hours, overhaul, startCount)
  engineHours, overhaulHours, starts = hours, overhaul, startCount
  say(string.format("log loaded: %.4f engine hours, %d starts", engineHours, starts))
end

function LuaSaveFlight()
  say(string.format("flight saved: %.3f gallons used, oil %.1f C", fuelUsed, oilTemp))
  return {[0] = 0, fuelUsed, oilTemp, [100] = 1}
end

function LuaLoadFlight(used, oil)
  fuelUsed, oilTemp = used, oil
  say(string.format("flight loaded: %.3f gallons used, oil %.1f C", fuelUsed, oilTemp))
end

say("Velloc Mk40 systems script loaded")
